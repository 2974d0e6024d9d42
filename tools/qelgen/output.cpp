#include "output.h"

#include "model.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace qelgen {

namespace fs = std::filesystem;

int WriteChanged(const std::string& root, const std::vector<GeneratedFile>& files) {
    int written = 0;
    for (const auto& f : files) {
        const fs::path path = fs::path(root) / f.path;
        {
            std::ifstream in(path, std::ios::binary);
            if (in) {
                const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                if (old == f.content) continue;
            }
        }
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << f.content;
        if (!out) throw SchemaError("cannot write " + path.string());
        ++written;
    }
    return written;
}

void CheckExpectedFiles(const std::string& expectedListFile, const std::vector<GeneratedFile>& files) {
    std::ifstream in(expectedListFile);
    if (!in) throw SchemaError(expectedListFile + ": cannot open");
    std::set<std::string> expected, actual;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) expected.insert(line);
    for (const auto& f : files) actual.insert(f.path);
    std::ostringstream message;
    for (const auto& p : expected)
        if (!actual.count(p)) message << "\n  expected by the build but not generated: " << p;
    for (const auto& p : actual)
        if (!expected.count(p)) message << "\n  generated but unknown to the build: " << p;
    if (!message.str().empty()) throw SchemaError("the build's list of generated files is out of step:" + message.str());
}

}  // namespace qelgen
