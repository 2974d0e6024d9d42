#include "output.h"

#include "model.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace qelgen {

namespace fs = std::filesystem;

namespace {

// One file put in place: what has to be undone if a later one fails.
struct Placed {
    fs::path target;
    fs::path backup;                   // where the old file was moved; empty when there was none
    bool installed = false;            // the new file is at target
    std::vector<fs::path> createdDirs; // directories made for target, outermost first
};

// The directories create_directories would make for dir, outermost first.
std::vector<fs::path> MissingDirs(fs::path dir) {
    std::vector<fs::path> missing;
    std::error_code error;
    for (; !dir.empty() && fs::status(dir, error).type() == fs::file_type::not_found; dir = dir.parent_path())
        missing.insert(missing.begin(), dir);
    return missing;
}

// Removes dirs innermost first, each only if it is empty.
void RemoveDirs(const std::vector<fs::path>& dirs) {
    std::error_code error;
    for (auto dir = dirs.rbegin(); dir != dirs.rend(); ++dir) fs::remove(*dir, error);
}

// Undoes the steps in reverse order. It goes on past a step it cannot undo, so that as much as possible is
// restored; what it could not undo is left as the failed run left it (an old file it could not move back is
// lost with the staging directory), and the next good run rewrites every file whose content differs.
void Restore(const std::vector<Placed>& steps) {
    std::error_code error;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->installed) fs::remove(step->target, error);
        if (!step->backup.empty()) fs::rename(step->backup, step->target, error);
        RemoveDirs(step->createdDirs);
    }
}

}  // namespace

// A failure part-way (a name the file system refuses, a full disk, a directory where a file belongs) must leave
// the old set as it was, not a mix. Every changed file is written to a staging directory inside the root first
// (same file system, so moving is a rename); only once all are written are they moved into place, each old file
// first moved aside into the staging directory. If a move fails, the moves so far are undone in reverse order;
// only when all succeed are the old files dropped.
int WriteChanged(const std::string& root, const std::vector<GeneratedFile>& files) {
    const fs::path staging = fs::path(root) / ".qelgen-staging";
    std::error_code error;
    fs::remove_all(staging, error);  // left over from a run that was killed

    std::vector<const GeneratedFile*> changed;
    for (const auto& f : files) {
        const fs::path target = fs::path(root) / f.path;
        if (fs::is_regular_file(target, error)) {  // reading a directory would throw
            std::ifstream in(target, std::ios::binary);
            const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in && old == f.content) continue;
        }
        changed.push_back(&f);
    }
    if (changed.empty()) return 0;

    const fs::path fresh = staging / "new", replaced = staging / "old";
    const std::vector<fs::path> rootDirs = MissingDirs(root);
    std::vector<Placed> steps;
    auto fail = [&](const fs::path& path, const std::string& reason) {
        Restore(steps);
        fs::remove_all(staging, error);
        RemoveDirs(rootDirs);
        throw SchemaError("cannot write " + path.string() + (reason.empty() ? "" : ": " + reason));
    };
    for (const GeneratedFile* f : changed) {
        const fs::path path = fresh / f->path;
        fs::create_directories(path.parent_path(), error);
        if (error) fail(fs::path(root) / f->path, error.message());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << f->content;
        out.close();
        if (!out) fail(fs::path(root) / f->path, "");
    }
    for (const GeneratedFile* f : changed) {
        const fs::path target = fs::path(root) / f->path;
        steps.push_back({target, {}, false, MissingDirs(target.parent_path())});
        Placed& step = steps.back();
        fs::create_directories(target.parent_path(), error);
        if (error) fail(target, error.message());
        // A directory in the way is not ours to move aside: the rename below fails on it.
        const fs::file_status old = fs::symlink_status(target, error);
        if (fs::exists(old) && !fs::is_directory(old)) {
            const fs::path backup = replaced / f->path;
            fs::create_directories(backup.parent_path(), error);
            if (error) fail(target, error.message());
            fs::rename(target, backup, error);
            if (error) fail(target, error.message());
            step.backup = backup;
        }
        fs::rename(fresh / f->path, target, error);
        if (error) fail(target, error.message());
        step.installed = true;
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
