// Writes generated files below a root, leaving a file untouched when its content is unchanged, so that the
// build recompiles only what a schema edit really changed.
#ifndef QELGEN_OUTPUT_H
#define QELGEN_OUTPUT_H

#include "emit.h"

#include <string>
#include <vector>

namespace qelgen {

// Returns the number of files written. On failure it throws, leaving every file as it was.
int WriteChanged(const std::string& root, const std::vector<GeneratedFile>& files);

// Fails when the paths differ from the list in expectedListFile (one path per line), naming the difference.
void CheckExpectedFiles(const std::string& expectedListFile, const std::vector<GeneratedFile>& files);

}  // namespace qelgen

#endif
