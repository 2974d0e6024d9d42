// qelgen: generates the schema classes of QelPLIB from the schema file.
//   qelgen --schema FILE --out DIR [--expect LISTFILE]
#include "derive.h"
#include "emit.h"
#include "output.h"
#include "reader.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    std::string schemaPath, outDir, expectList;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--schema") schemaPath = argv[i + 1];
        else if (flag == "--out") outDir = argv[i + 1];
        else if (flag == "--expect") expectList = argv[i + 1];
        else {
            std::cerr << "qelgen: unknown option " << flag << "\n";
            return 2;
        }
    }
    if (schemaPath.empty() || outDir.empty()) {
        std::cerr << "usage: qelgen --schema FILE --out DIR [--expect LISTFILE]\n";
        return 2;
    }
    try {
        const qelgen::Schema schema = qelgen::ReadSchemaFile(schemaPath);
        const qelgen::Derived derived = qelgen::Derive(schema);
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
