#include "factory/SharedLoadTimeData.h"

#include <QelBase/QelEntity.h>

#if defined(__linux__)
#  include <dlfcn.h>
#endif
#include <new>
#include <string>
#include <utility>

namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA {

namespace {

// The runtime's log sink, reached as a visitor reaches it.
struct LoadTimeLog : QEL_BASE::QelEntityVisitor {
    void Warn(const std::string& message) { Log(nullptr, message, QEL_BASE::QelLogWarning); }
};

// The file of the loaded object that holds address.
std::string FileOf(const void* address) {
#if defined(__linux__)
    Dl_info info;
    if (dladdr(address, &info) && info.dli_fname && *info.dli_fname) return info.dli_fname;
#else
    (void)address;
#endif
    return "an unknown file";
}

}  // namespace

SharedLoadTimeData::SharedLoadTimeData(std::initializer_list<LiteralMap> maps) {
    for (const LiteralMap& m : maps) {
        if (!*m.filled) continue;
        m_kept.push_back({m.map, {}});
        // A swap, not a move: it is certain to leave the shared map empty.
        m_kept.back().literals.swap(*m.map);
    }
    if (m_kept.empty()) return;
    LoadTimeLog().Warn("QelPLIB loaded from " + FileOf(this) + " shares the static data of the copy loaded from " +
                       FileOf(m_kept.front().place) +
                       ": it uses that copy's enumeration literal maps, and its factory registers no entity types "
                       "(the registry keeps that copy's). To load a copy with data of its own, use "
                       "dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND).");
}

SharedLoadTimeData::~SharedLoadTimeData() {
    // This copy has just destroyed the map in that place; the next destruction there ends the one put back.
    for (Kept& k : m_kept) new (k.place) std::map<std::string, int>(std::move(k.literals));
}

}  // namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA
