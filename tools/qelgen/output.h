// Writes generated files below a root, leaving a file untouched when its content is unchanged, so that the
// build recompiles only what a schema edit really changed.
#ifndef QELGEN_OUTPUT_H
#define QELGEN_OUTPUT_H

#include "emit.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace qelgen {

// Returns the number of files written. On failure it throws, leaving every file as it was; when undoing fails
// too, it keeps the old files it could not move back in the staging directory and names them, and later calls
// refuse to write while they are there.
int WriteChanged(const std::string& root, const std::vector<GeneratedFile>& files);

// The moves and removals of WriteChanged, which a test replaces to make them fail part-way; these are
// std::filesystem's.
struct FileMoves {
    virtual ~FileMoves() = default;
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);
    virtual void Remove(const std::filesystem::path& path, std::error_code& error);
};
int WriteChanged(const std::string& root, const std::vector<GeneratedFile>& files, FileMoves& moves);

// Fails when the paths differ from the list in expectedListFile (one path per line), naming the difference.
void CheckExpectedFiles(const std::string& expectedListFile, const std::vector<GeneratedFile>& files);

}  // namespace qelgen

#endif
