/*
 * Owns entities by number and enters each one in the instance list of its runtime type, under the
 * id of this admin. CreateEntity keeps the map and the list in step, and the destructor removes
 * the lists before the entities die. Entity pointers handed out are borrowed and end with the
 * admin.
 */
#include <QelBase/QelObjectAdmin.h>

#include <QelBase/QelEntity.h>
#include <QelBase/QelRuntime.h>

#include <stdexcept>

namespace QEL_BASE {

namespace {

// Counts 1, 2, 3 and so on without going back to the id of a deleted admin, since the ids key
// instance lists in runtime types shared by all admins.
unsigned int NextAdminId() {
    static unsigned int next = 1;
    return next++;
}

}  // namespace

QelAbstractObjectAdmin::~QelAbstractObjectAdmin() = default;

QelObjectAdmin::QelObjectAdmin() : m_id(NextAdminId()) {}

QelObjectAdmin::~QelObjectAdmin() {
    // Lists first, so that no runtime type hands out an instance being deleted. Once the registry
    // is gone (QelBase unloading) no type hands out anything any more.
    if (QelRuntimeRegistry* registry = QelRuntimeRegistry::IfAlive()) {
        // Visiting the registered types is enough: a replaced type has passed its lists on to its
        // successor.
        for (QelEntityRuntimeType* type : registry->GetEntityRuntimeTypes()) {
            type->m_instances.erase(m_id);
        }
    }
    m_entities.clear();
}

unsigned int QelObjectAdmin::GetAdminId() { return m_id; }

QelEntity* QelObjectAdmin::GetEntity(int entityNumber) {
    std::unordered_map<int, std::unique_ptr<QelEntity>>::const_iterator found =
        m_entities.find(entityNumber);
    return found == m_entities.end() ? nullptr : found->second.get();
}

std::size_t QelObjectAdmin::GetNofEntities() const { return m_entities.size(); }

QelEntity* QelObjectAdmin::CreateEntity(const std::string& entityName,
                                        const std::string& schemaName, int entityNumber) {
    QelEntityRuntimeType* type =
        QelRuntimeRegistry::Instance().GetEntityRuntimeType(entityName, schemaName);
    if (!type) {
        throw std::invalid_argument("unknown entity type " + schemaName + "::" + entityName);
    }
    if (entityNumber < 1) {
        throw std::invalid_argument("entity number " + std::to_string(entityNumber) +
                                    " is below 1");
    }
    // Tested before an instance is made, so a duplicate number leaves the existing entity alone.
    if (m_entities.count(entityNumber) != 0) {
        throw std::invalid_argument("entity number " + std::to_string(entityNumber) +
                                    " is taken already");
    }
    std::unique_ptr<QelEntity> entity(type->CreateInstance());
    if (!entity) {
        throw std::runtime_error("the creator of " + schemaName + "::" + entityName +
                                 " made no instance");
    }
    entity->SetEntityNumber(entityNumber);
    QelEntity* created = entity.get();
    std::unordered_map<int, std::unique_ptr<QelEntity>>::iterator slot =
        m_entities.emplace(entityNumber, std::move(entity)).first;
    try {
        type->m_instances[m_id].push_back(created);
    } catch (...) {
        // The subscript may have made an empty list before push_back threw. Dropping it lets
        // GetInstanceList go on giving null for this admin; erasing the slot then deletes the
        // entity.
        auto list = type->m_instances.find(m_id);
        if (list != type->m_instances.end() && list->second.empty()) {
            type->m_instances.erase(list);
        }
        m_entities.erase(slot);
        throw;
    }
    return created;
}

}  // namespace QEL_BASE
