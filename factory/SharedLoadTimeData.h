// What a copy of the library does when its load-time data (schema/LoadTimeData.cpp in the build tree) turns out to
// be another copy's. Used by the library alone; not installed.
//
// On Linux the exported data binds by name. A copy loaded from another path, without RTLD_DEEPBIND, into a process
// that has the library already (linked with it, or loaded with RTLD_GLOBAL) reaches that first copy's literal
// maps, initresult flags and factory statics in place of its own. Its static initialisation then constructs and
// fills the first copy's maps once more and registers their destruction a second time; its factory finds the
// first copy's singleton created, stores that same pointer again and registers nothing, so the registry keeps the
// first copy's types, whose code stays loaded at least as long as this copy (the loader keeps an object loaded
// while another one uses its symbols).
//
// Made before the first map is constructed, an object of this class swaps the literals of every map found filled
// into a map of its own. The shared map is left empty, and an empty std::map owns no memory (libstdc++, libc++),
// so this copy's construction over it loses nothing. The object is destroyed right after this copy has destroyed
// the maps again (at exit before the first copy's statics, or when this copy is unloaded) and moves each kept map
// back into place: every construction is matched by one destruction, and the maps are whole all along except
// during this copy's own load.
// Windows DLLs each keep their own data, so there no map is ever found filled.
#ifndef QELPLIB_FACTORY_SHAREDLOADTIMEDATA_H
#define QELPLIB_FACTORY_SHAREDLOADTIMEDATA_H

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA {

class SharedLoadTimeData {
public:
    // An enumeration class's literal map, and its initresult, which is true before the map's construction only
    // when another copy of the library has filled it.
    struct LiteralMap {
        std::map<std::string, int>* map;
        const bool* filled;
    };

    // Keeps the literals of the maps filled already and, when there are any, says once, as a warning through the
    // runtime's log sink, that this copy shares another copy's data and how to load a copy with data of its own.
    explicit SharedLoadTimeData(std::initializer_list<LiteralMap> maps);
    // Runs once this copy has destroyed the maps: puts the kept literals back in their place.
    ~SharedLoadTimeData();

    SharedLoadTimeData(const SharedLoadTimeData&) = delete;
    SharedLoadTimeData& operator=(const SharedLoadTimeData&) = delete;

private:
    struct Kept {
        std::map<std::string, int>* place;
        std::map<std::string, int> literals;
    };
    std::vector<Kept> m_kept;
};

}  // namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA

#endif
