// The schema library as the loading tests reach it from outside: its file, its schema name, the exported names of
// its static data members and its enumerations' literal maps.
#ifndef QELPLIB_TESTS_LOADING_SCHEMA_LIBRARY_H
#define QELPLIB_TESTS_LOADING_SCHEMA_LIBRARY_H

#include "DynamicLibrary.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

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

using LiteralMap = std::map<std::string, int>;

// The six enumerations as the generator's catalogue lists them, in the library's load order, each with its
// literals in order (a literal's value is its position) and the name of its exported literal map.
struct Enumeration {
    std::string name;
    std::string map;
    std::vector<std::string> literals;
};
inline const std::vector<Enumeration>& Enumerations() {
    static const std::vector<Enumeration> enumerations = [] {
        std::vector<Enumeration> all;
#define QEL_CATALOGUE_ENUMERATION(Name, map) all.push_back({#Name, #map, {}});
#define QEL_CATALOGUE_LITERAL(Type, literal) all.back().literals.push_back(#literal);
#include "schema/SchemaCatalogue.inc"
        return all;
    }();
    return enumerations;
}

// What a literal map holds once filled.
inline LiteralMap Expected(const Enumeration& e) {
    LiteralMap expected;
    for (std::size_t i = 0; i < e.literals.size(); ++i) expected[e.literals[i]] = static_cast<int>(i);
    return expected;
}

// The library's literal map of the enumeration, null when it is not exported.
inline const LiteralMap* MapOf(const DynamicLibrary& library, const Enumeration& e) {
    return static_cast<const LiteralMap*>(library.Symbol(Mangled(e.name, e.map, true)));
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
