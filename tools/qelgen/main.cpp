// qelgen: generates the schema classes of QelPLIB from the schema file.
//   qelgen --schema FILE --out DIR [--expect LISTFILE] [--reserved-macros MACROFILE]
// MACROFILE lists the macros of the headers the generated code includes, as the compiler's -dM -E prints them;
// the schema may name none of them.
#include "derive.h"
#include "emit.h"
#include "output.h"
#include "reader.h"

#include <exception>
#include <iostream>
#include <string>

namespace {

const char* const kUsage = "usage: qelgen --schema FILE --out DIR [--expect LISTFILE] [--reserved-macros MACROFILE]\n";

int UsageError(const std::string& problem) {
    std::cerr << "qelgen: " << problem << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string schemaPath, outDir, expectList, macroList;
    for (int i = 1; i < argc; i += 2) {
        const std::string flag = argv[i];
        std::string* value = flag == "--schema"            ? &schemaPath
                             : flag == "--out"             ? &outDir
                             : flag == "--expect"          ? &expectList
                             : flag == "--reserved-macros" ? &macroList
                                                           : nullptr;
        if (!value) return UsageError("unknown option " + flag);
        if (i + 1 == argc) return UsageError("option " + flag + " needs a value");
        *value = argv[i + 1];
    }
    if (schemaPath.empty() || outDir.empty()) return UsageError("--schema and --out are required");
    try {
        const qelgen::Schema schema = qelgen::ReadSchemaFile(schemaPath);
        const qelgen::HeaderMacros macros = macroList.empty() ? qelgen::HeaderMacros() : qelgen::ReadHeaderMacrosFile(macroList);
        const qelgen::Derived derived = qelgen::Derive(schema, macros);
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
