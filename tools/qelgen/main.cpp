// qelgen: generates the schema classes of QelPLIB from the schema file.
//   qelgen --schema FILE --out DIR [--expect LISTFILE] [--reserved-macros MACROFILE] [--reserved-headers HEADERLIST]
// MACROFILE (the option may be repeated) lists the macros the generated code is compiled with, as the compiler's -dM -E prints them;
// HEADERLIST names the project headers the generated code includes, one a line. The schema may name nothing
// that either defines or declares.
#include "derive.h"
#include "emit.h"
#include "output.h"
#include "reader.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage: qelgen --schema FILE --out DIR [--expect LISTFILE] [--reserved-macros MACROFILE] [--reserved-headers HEADERLIST]\n";

int UsageError(const std::string& problem) {
    std::cerr << "qelgen: " << problem << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string schemaPath, outDir, expectList, macroList, headerList;
    std::vector<std::string> macroLists;  // the option may be given more than once
    for (int i = 1; i < argc; i += 2) {
        const std::string flag = argv[i];
        std::string* value = flag == "--schema"            ? &schemaPath
                             : flag == "--out"             ? &outDir
                             : flag == "--expect"          ? &expectList
                             : flag == "--reserved-macros" ? &macroList
                             : flag == "--reserved-headers" ? &headerList
                                                           : nullptr;
        if (!value) return UsageError("unknown option " + flag);
        if (i + 1 == argc) return UsageError("option " + flag + " needs a value");
        *value = argv[i + 1];
        if (value == &macroList) macroLists.push_back(macroList);
    }
    if (schemaPath.empty() || outDir.empty()) return UsageError("--schema and --out are required");
    try {
        const qelgen::Schema schema = qelgen::ReadSchemaFile(schemaPath);
        qelgen::ReservedNames reserved;
        for (const auto& list : macroLists) {
            const qelgen::HeaderMacros more = qelgen::ReadHeaderMacrosFile(list);
            reserved.macros.names.insert(more.names.begin(), more.names.end());
            reserved.macros.source += (reserved.macros.source.empty() ? "" : ", ") + more.source;
        }
        if (!headerList.empty()) reserved.headers = qelgen::ReadHeaderListFile(headerList);
        const qelgen::Derived derived = qelgen::Derive(schema, reserved);
        const auto files = qelgen::EmitAll(derived);
        if (!expectList.empty()) qelgen::CheckExpectedFiles(expectList, files);
        const int written = qelgen::WriteChanged(outDir, files);
        std::cout << "qelgen: " << files.size() << " files for " << schema.entities.size() << " entities, "
                  << written << " changed\n";
    } catch (const std::exception& e) {
        std::cerr << "qelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
