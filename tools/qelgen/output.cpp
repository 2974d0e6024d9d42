#include "output.h"

#include "model.h"

#include <algorithm>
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
    std::string path;                  // below the root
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

// Whether dir holds anything but directories.
bool HoldsFiles(const fs::path& dir) {
    std::error_code error;
    for (fs::recursive_directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error))
        if (!fs::is_directory(entry->symlink_status(error))) return true;
    return false;
}

// What undoing could not put back, as paths below the root.
struct Unrestored {
    std::vector<std::string> kept;    // old files still in the staging directory
    std::vector<std::string> strays;  // new files still in place, with no old file to take theirs
};

// Undoes the steps in reverse order. It goes on past a step it cannot undo, so that as much as possible is
// restored, and returns what it could not.
Unrestored Restore(const std::vector<Placed>& steps, FileMoves& moves) {
    Unrestored left;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        std::error_code removed, movedBack;
        if (step->installed) moves.Remove(step->target, removed);
        // Moving the old file back also replaces a new one that could not be removed.
        if (!step->backup.empty()) moves.Rename(step->backup, step->target, movedBack);
        if (movedBack) left.kept.push_back(step->path);
        else if (removed && step->backup.empty()) left.strays.push_back(step->path);
        RemoveDirs(step->createdDirs);
    }
    std::sort(left.kept.begin(), left.kept.end());
    std::sort(left.strays.begin(), left.strays.end());
    return left;
}

// "1 file", "2 files".
std::string Files(std::size_t count) { return std::to_string(count) + (count == 1 ? " file" : " files"); }

// "\n    a\n    b" for {"a", "b"}.
std::string Lines(const std::vector<std::string>& paths) {
    std::string lines;
    for (const auto& p : paths) lines += "\n    " + p;
    return lines;
}

}  // namespace

void FileMoves::Rename(const fs::path& from, const fs::path& to, std::error_code& error) { fs::rename(from, to, error); }
void FileMoves::Remove(const fs::path& path, std::error_code& error) { fs::remove(path, error); }

int WriteChanged(const std::string& root, const std::vector<GeneratedFile>& files) {
    FileMoves moves;
    return WriteChanged(root, files, moves);
}

// A failure part-way (a name the file system refuses, a full disk, a directory where a file belongs) must leave
// the old set as it was, not a mix. Every changed file is written to a staging directory inside the root first
// (same file system, so moving is a rename); only once all are written are they moved into place, each old file
// first moved aside into the staging directory. If a move fails, the moves so far are undone in reverse order;
// only when all succeed are the old files dropped. Old files that cannot be moved back stay where they were moved
// aside, and later runs refuse to write until someone has dealt with them: they may be the only copy of the last
// good run's output.
int WriteChanged(const std::string& root, const std::vector<GeneratedFile>& files, FileMoves& moves) {
    const fs::path staging = fs::path(root) / ".qelgen-staging";
    const fs::path fresh = staging / "new", replaced = staging / "old";
    if (HoldsFiles(replaced))
        throw SchemaError(replaced.string() + " holds files of the last good run that a failed or killed run moved " +
                          "aside: move them back to the same paths in " + root + ", or delete the directory; " +
                          "nothing written");
    std::error_code error;
    fs::remove_all(staging, error);  // new files staged by a killed run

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

    const std::vector<fs::path> rootDirs = MissingDirs(root);
    std::vector<Placed> steps;
    auto fail = [&](const fs::path& path, const std::string& reason) {
        std::string message = "cannot write " + path.string() + (reason.empty() ? "" : ": " + reason);
        const Unrestored left = Restore(steps, moves);
        fs::remove_all(left.kept.empty() ? staging : fresh, error);
        RemoveDirs(rootDirs);
        if (!left.kept.empty() || !left.strays.empty()) message += "; undoing the run failed too:";
        if (!left.kept.empty())
            message += "\n  " + Files(left.kept.size()) + " of the last good run could not be moved " +
                       "back; they are kept in " + replaced.string() + ", under the same paths as in " + root +
                       ", to be moved back there by hand:" + Lines(left.kept);
        if (!left.strays.empty())
            message += "\n  " + Files(left.strays.size()) + " of this run could not be removed from " + root +
                       ":" + Lines(left.strays);
        throw SchemaError(message);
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
        steps.push_back({f->path, target, {}, false, MissingDirs(target.parent_path())});
        Placed& step = steps.back();
        fs::create_directories(target.parent_path(), error);
        if (error) fail(target, error.message());
        // A directory in the way is not ours to move aside: the rename below fails on it.
        const fs::file_status old = fs::symlink_status(target, error);
        if (fs::exists(old) && !fs::is_directory(old)) {
            const fs::path backup = replaced / f->path;
            fs::create_directories(backup.parent_path(), error);
            if (error) fail(target, error.message());
            moves.Rename(target, backup, error);
            if (error) fail(target, error.message());
            step.backup = backup;
        }
        moves.Rename(fresh / f->path, target, error);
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
