/*
 * Keeps the process-wide table of entity runtime types, together with the current observer and
 * utility, two global pointers that are not owned here. Name lists grown with Add can be handed to
 * a QelEntityRuntimeType, which the registry then owns and finds by schema and entity name. Each
 * instance made through CreateInstance ties its type, so a replaced type lives on until its last
 * tie is undone. Once the registry is destroyed, Instance() throws while IfAlive() gives null.
 */
#include <QelBase/QelRuntime.h>

#include <QelBase/QelEntity.h>

#include "Internal.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace QEL_BASE {

namespace {

QelRuntimeObserver* g_observer = nullptr;
QelUtility* g_utility = nullptr;

// Takes a handed-over list into a value; never throws, so that no later list can leak.
std::vector<std::string> Adopt(std::vector<std::string>* list) noexcept {
    // The local owner deletes the emptied vector on return. A null pointer counts as an empty
    // list.
    std::unique_ptr<std::vector<std::string>> owned(list);
    return owned ? std::move(*owned) : std::vector<std::string>();
}

}  // namespace

QelRuntimeObserver* internal::Observer() { return g_observer; }

// Returns the former observer so that the caller can put it back. Null switches the hooks off. The
// pointer is not owned, so the observer must stay alive while it is installed.
QelRuntimeObserver* SetRuntimeObserver(QelRuntimeObserver* observer) {
    QelRuntimeObserver* previous = g_observer;
    g_observer = observer;
    return previous;
}

QelRuntimeObserver::~QelRuntimeObserver() = default;
// The hooks do nothing by default, so an observer overrides just the ones it needs.
void QelRuntimeObserver::OnRegistryGetInstance() {}
void QelRuntimeObserver::OnAdd(const std::vector<std::string>*, const std::string&, bool) {}
void QelRuntimeObserver::OnEntityRuntimeTypeConstructed(const std::string&) {}
void QelRuntimeObserver::OnRegisterEntityRuntimeType(const QelEntityRuntimeType&,
                                                     const std::string&) {}
void QelRuntimeObserver::OnUtilityGetInstance(bool) {}
void QelRuntimeObserver::OnUtilityRegisterImplementation(QelUtility*) {}

// ---- runtime types

QelRuntimeType::~QelRuntimeType() = default;

// Takes over the three lists, each of which may be null. They must be distinct vectors, because
// each Adopt call deletes the one it gets.
QelEntityRuntimeType::QelEntityRuntimeType(std::string entityName, std::string schemaName,
                                           Creator creator, int nofExplicitMembers,
                                           int nofInverseMembers, int externalMappingStartIndex,
                                           bool flag, std::vector<std::string>* superClasses,
                                           std::vector<std::string>* subClasses,
                                           std::vector<std::string>* memberNames, int typeNumber)
    : m_entityName(std::move(entityName)),
      m_schemaName(std::move(schemaName)),
      m_creator(creator),
      m_nofExplicitMembers(nofExplicitMembers),
      m_nofInverseMembers(nofInverseMembers),
      m_externalMappingStartIndex(externalMappingStartIndex),
      m_flag(flag),
      m_superClasses(Adopt(superClasses)),
      m_subClasses(Adopt(subClasses)),
      m_memberNames(Adopt(memberNames)),
      m_typeNumber(typeNumber),
      m_tied(0),
      m_released(false) {
    // After the lists are members: if the hook throws, the members free them.
    if (QelRuntimeObserver* observer = internal::Observer()) {
        observer->OnEntityRuntimeTypeConstructed(m_entityName);
    }
}

QelEntityRuntimeType::~QelEntityRuntimeType() = default;

const std::string& QelEntityRuntimeType::GetEntityName() const { return m_entityName; }
const std::string& QelEntityRuntimeType::GetSchemaName() const { return m_schemaName; }
QelEntityRuntimeType::Creator QelEntityRuntimeType::GetCreator() const { return m_creator; }
int QelEntityRuntimeType::GetNofExplicitMembers() const { return m_nofExplicitMembers; }
int QelEntityRuntimeType::GetNofInverseMembers() const { return m_nofInverseMembers; }
int QelEntityRuntimeType::GetExternalMappingStartIndex() const {
    return m_externalMappingStartIndex;
}
bool QelEntityRuntimeType::GetFlag() const { return m_flag; }
const std::vector<std::string>& QelEntityRuntimeType::GetSuperClasses() const {
    return m_superClasses;
}
const std::vector<std::string>& QelEntityRuntimeType::GetSubClasses() const {
    return m_subClasses;
}
const std::vector<std::string>& QelEntityRuntimeType::GetMemberNames() const {
    return m_memberNames;
}
int QelEntityRuntimeType::GetTypeNumber() const { return m_typeNumber; }

// Sets the type of the instance and counts it in m_tied, which keeps a replaced type alive. An
// instance made by calling GetCreator() directly gets neither from here. The result is null when
// there is no creator or when it returns null.
QelEntity* QelEntityRuntimeType::CreateInstance() const {
    QelEntity* entity = m_creator ? m_creator() : nullptr;
    if (entity) {
        entity->m_runtimeType = this;
        Tie();
    }
    return entity;
}

void QelEntityRuntimeType::Tie() const { ++m_tied; }

// Undoes one Tie. A count of 0 deletes the type only if the registry has let go of it; a
// registered type without instances stays. Nothing may touch the object after the delete.
void QelEntityRuntimeType::Untie() const {
    if (--m_tied == 0 && m_released) {
        delete this;
    }
}

// Called when the registry gives up the type. With 3 ties left it just sets m_released, and the
// third Untie deletes the type; with none the type goes at once.
void QelEntityRuntimeType::Release() {
    if (m_tied == 0) {
        delete this;
    } else {
        m_released = true;
    }
}

// Null means that this admin has no list here, as before its first instance of the type, so
// callers must test the result before iterating.
const std::list<QelEntity*>* QelEntityRuntimeType::GetInstanceList(unsigned int adminId) const {
    std::unordered_map<unsigned int, std::list<QelEntity*>>::const_iterator found =
        m_instances.find(adminId);
    return found == m_instances.end() ? nullptr : &found->second;
}

// ---- registry

namespace {

// A plain bool has no destructor, so it can still be read after the static registry is destroyed.
bool g_registryGone = false;

}  // namespace

QelRuntimeRegistry::QelRuntimeRegistry() = default;

QelRuntimeRegistry::~QelRuntimeRegistry() {
    // Types with living instances outlast the registry and are deleted by their last Untie.
    for (QelEntityRuntimeType* type : m_types) {
        type->Release();
    }
    g_registryGone = true;
}

QelRuntimeRegistry& QelRuntimeRegistry::Instance() {
    // Built while QelBase initialises (see below), so that it is destroyed after every library and
    // program that uses the runtime has destroyed its statics: when QelBase unloads.
    static QelRuntimeRegistry registry;
    if (g_registryGone) {
        throw std::logic_error("the runtime registry is gone: QelBase is unloading");
    }
    return registry;
}

// Tests the flag first because Instance() would throw, which the destructor of QelObjectAdmin
// could not let out.
QelRuntimeRegistry* QelRuntimeRegistry::IfAlive() { return g_registryGone ? nullptr : &Instance(); }

namespace {

[[maybe_unused]] const QelRuntimeRegistry* const g_registryBuiltWithQelBase =
    QelRuntimeRegistry::GetInstance();

}  // namespace

// Notifies the observer before the lookup, unlike Instance(), so the lookups in CreateEntity are
// not reported.
QelRuntimeRegistry* QelRuntimeRegistry::GetInstance() {
    if (QelRuntimeObserver* observer = internal::Observer()) {
        observer->OnRegistryGetInstance();
    }
    return &Instance();
}

bool QelRuntimeRegistry::Holds(const QelEntityRuntimeType* type) const {
    // A replaced type still alive for its instances is the registry's as well.
    return type->m_released || std::find(m_types.begin(), m_types.end(), type) != m_types.end();
}

void QelRuntimeRegistry::RegisterEntityRuntimeType(QelEntityRuntimeType* type,
                                                   const std::string& key) {
    if (!type) {
        throw std::invalid_argument("RegisterEntityRuntimeType of a null type");
    }
    // Tested before ownership is taken: registering the same object twice throws without deleting
    // what the registry already owns.
    if (Holds(type)) {
        throw std::invalid_argument("entity runtime type " + type->GetSchemaName() +
                                    "::" + type->GetEntityName() + " is registered already");
    }
    // From here on the type is deleted if the hook or an allocation throws.
    std::unique_ptr<QelEntityRuntimeType> owned(type);
    if (QelRuntimeObserver* observer = internal::Observer()) {
        observer->OnRegisterEntityRuntimeType(*type, key);
    }
    // Reserve everything first, so that nothing below the allocations can fail half way.
    std::pair<std::string, std::string> names(type->GetSchemaName(), type->GetEntityName());
    std::map<std::pair<std::string, std::string>, std::size_t>::iterator found =
        m_positions.find(names);
    if (found == m_positions.end()) {
        // With room reserved, push_back cannot reallocate and throw after the names have been
        // given a position. The first type gets position 0, the next one 1.
        m_types.reserve(m_types.size() + 1);
        m_positions.emplace(std::move(names), m_types.size());
        m_types.push_back(owned.release());
        return;
    }
    QelEntityRuntimeType*& slot = m_types[found->second];
    // For names already known, the new type takes over the position and the instance lists, so
    // GetInstanceList still finds entities made by the old type. Those entities stay tied to the
    // old type, which Release deletes now or leaves to the last Untie.
    type->m_instances.swap(slot->m_instances);
    QelEntityRuntimeType* replaced = slot;
    slot = owned.release();
    replaced->Release();
}

QelEntityRuntimeType* QelRuntimeRegistry::GetEntityRuntimeType(const std::string& entityName,
                                                               const std::string& schemaName) const {
    // The key is schema first, then entity, the reverse of the parameter order.
    std::map<std::pair<std::string, std::string>, std::size_t>::const_iterator found =
        m_positions.find(std::make_pair(schemaName, entityName));
    return found == m_positions.end() ? nullptr : m_types[found->second];
}

// In order of first registration; a replacement keeps the place of its predecessor.
const std::vector<QelEntityRuntimeType*>& QelRuntimeRegistry::GetEntityRuntimeTypes() const {
    return m_types;
}

// ---- factory base

void QelObjectFactory::Add(std::vector<std::string>*& list, std::string name, bool reset) {
    if (QelRuntimeObserver* observer = internal::Observer()) {
        observer->OnAdd(list, name, reset);
    }
    // A reset starts a new list and leaves the old vector alone, as a runtime type may have
    // adopted it.
    if (reset || !list) {
        std::unique_ptr<std::vector<std::string>> fresh(new std::vector<std::string>);
        // Reset with an empty name gives an empty list. Without reset an empty name is an element
        // like any other, so a null list becomes one holding a single empty string.
        if (!reset || !name.empty()) {
            fresh->push_back(std::move(name));
        }
        list = fresh.release();
    } else {
        list->push_back(std::move(name));
    }
}

// ---- utility

QelUtility::QelUtility() = default;
QelUtility::~QelUtility() = default;

QelUtility* QelUtility::GetInstance(bool mustExist) {
    if (QelRuntimeObserver* observer = internal::Observer()) {
        observer->OnUtilityGetInstance(mustExist);
    }
    if (!g_utility && mustExist) {
        throw std::runtime_error("no QelUtility implementation is installed");
    }
    return g_utility;
}

// Returns the former utility undeleted, leaving it to the caller. Passing null uninstalls, after
// which GetInstance(true) throws.
QelUtility* QelUtility::RegisterImplementation(QelUtility* implementation) {
    if (QelRuntimeObserver* observer = internal::Observer()) {
        observer->OnUtilityRegisterImplementation(implementation);
    }
    QelUtility* previous = g_utility;
    g_utility = implementation;
    return previous;
}

}  // namespace QEL_BASE
