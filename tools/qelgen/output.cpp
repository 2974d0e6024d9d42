#include "output.h"

#include "model.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace qelgen {

namespace fs = std::filesystem;

// A failure part-way (a name the file system refuses, a full disk) must leave the old set as it was, not a mix:
// every changed file is written to a staging directory inside the root first, and only once all of them are
// written are they renamed into place, which within one file system does not fail for the reasons writing does.
int WriteChanged(const std::string& root, const std::vector<GeneratedFile>& files) {
    std::vector<const GeneratedFile*> changed;
    for (const auto& f : files) {
        std::ifstream in(fs::path(root) / f.path, std::ios::binary);
        if (in) {
            const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == f.content) continue;
        }
        changed.push_back(&f);
    }
    if (changed.empty()) return 0;

    const fs::path staging = fs::path(root) / ".qelgen-staging";
    std::error_code error;
    fs::remove_all(staging, error);  // left over from an interrupted run
    auto fail = [&](const fs::path& path, const std::string& reason) {
        fs::remove_all(staging, error);
        throw SchemaError("cannot write " + path.string() + (reason.empty() ? "" : ": " + reason));
    };
    for (const GeneratedFile* f : changed) {
        const fs::path path = staging / f->path;
        fs::create_directories(path.parent_path(), error);
        if (error) fail(fs::path(root) / f->path, error.message());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << f->content;
        out.close();
        if (!out) fail(fs::path(root) / f->path, "");
    }
    for (const GeneratedFile* f : changed) {
        const fs::path path = fs::path(root) / f->path;
        fs::create_directories(path.parent_path(), error);
        if (error) fail(path, error.message());
    }
    for (const GeneratedFile* f : changed) {
        const fs::path path = fs::path(root) / f->path;
        fs::rename(staging / f->path, path, error);
        if (error) fail(path, error.message());
    }
    fs::remove_all(staging, error);
    return static_cast<int>(changed.size());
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
