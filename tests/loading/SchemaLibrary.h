// The schema library as the loading tests reach it from outside: its file, its schema name and the exported
// names of its static data members.
#ifndef QELPLIB_TESTS_LOADING_SCHEMA_LIBRARY_H
#define QELPLIB_TESTS_LOADING_SCHEMA_LIBRARY_H

#include "DynamicLibrary.h"

#include <string>

namespace loadtest {

inline const std::string kLibrary = QELPLIB_FILE;
inline const std::string kSchema = "ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA";

inline std::string LengthPrefixed(const std::string& name) { return std::to_string(name.size()) + name; }

// The start of the exported names of a schema class's members, e.g. for LEVEL
//   _ZN46ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA5LEVEL
inline std::string MangledClass(const std::string& className) {
    return "_ZN" + LengthPrefixed(kSchema) + LengthPrefixed(className);
}

// The exported name of a static data member of a schema class, e.g. for LEVEL::level_map
//   _ZN46ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA5LEVEL9level_mapB5cxx11E
// (the maps' type holds std::string, hence the cxx11 tag).
inline std::string Mangled(const std::string& className, const std::string& member, bool cxx11Tag) {
    return MangledClass(className) + LengthPrefixed(member) + (cxx11Tag ? "B5cxx11" : "") + "E";
}

// The library never frees its factory. Once the library is unmapped nothing points at the factory any more, so
// the factories of unloaded libraries are kept here, where leak checking looks (a plain array: leak checking
// runs after the program's statics are destroyed; volatile: an optimised build would drop stores nothing reads).
inline void* volatile g_factoriesOfUnloadedLibraries[16] = {};

// The loaded library's factory (null when the symbol is missing), kept for leak checking.
inline void* KeepFactory(const DynamicLibrary& library) {
    const std::string name = Mangled("EXPRESS_CLASSES_PLIB_Factory", "instance", false);
    void* const* instance = static_cast<void* const*>(library.Symbol(name));
    void* factory = instance ? *instance : nullptr;
    for (void* volatile& kept : g_factoriesOfUnloadedLibraries) {
        if (!kept || kept == factory) {
            kept = factory;
            break;
        }
    }
    return factory;
}

}  // namespace loadtest

#endif
