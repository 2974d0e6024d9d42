#include <QelBase/QelObjectAdmin.h>

#include <QelBase/QelEntity.h>
#include <QelBase/QelRuntime.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace QEL_BASE {

namespace {

unsigned int NextAdminId() {
    static unsigned int next = 1;
    return next++;
}

}  // namespace

QelAbstractObjectAdmin::~QelAbstractObjectAdmin() = default;

QelObjectAdmin::QelObjectAdmin() : m_id(NextAdminId()), m_count(0) {}

QelObjectAdmin::~QelObjectAdmin() {
    // Lists first, so that no runtime type hands out an instance being deleted. Once the registry
    // is gone (QelBase unloading) no type hands out anything any more.
    if (QelRuntimeRegistry* registry = QelRuntimeRegistry::IfAlive()) {
        for (QelEntityRuntimeType* type : registry->GetEntityRuntimeTypes()) {
            type->m_instances.erase(m_id);
        }
    }
    for (QelEntity* entity : m_dense) {
        delete entity;
    }
    for (const std::pair<const int, QelEntity*>& entry : m_sparse) {
        delete entry.second;
    }
}

unsigned int QelObjectAdmin::GetAdminId() { return m_id; }

QelEntity* QelObjectAdmin::Find(int entityNumber) const {
    // A number may sit in the hash map although the table has grown past it since.
    if (entityNumber >= 0 && static_cast<std::size_t>(entityNumber) < m_dense.size() &&
        m_dense[entityNumber]) {
        return m_dense[entityNumber];
    }
    if (m_sparse.empty()) {
        return nullptr;
    }
    std::unordered_map<int, QelEntity*>::const_iterator found = m_sparse.find(entityNumber);
    return found == m_sparse.end() ? nullptr : found->second;
}

QelEntity* QelObjectAdmin::GetEntity(int entityNumber) { return Find(entityNumber); }

std::size_t QelObjectAdmin::GetNofEntities() const { return m_count; }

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
    if (Find(entityNumber)) {
        throw std::invalid_argument("entity number " + std::to_string(entityNumber) +
                                    " is taken already");
    }
    // Up to twice the population plus some slack, so that the table stays at least about half full.
    const std::size_t slot = static_cast<std::size_t>(entityNumber);
    const bool dense = slot < m_dense.size() || slot <= 2 * m_count + 1024;
    std::unique_ptr<QelEntity> entity(type->CreateInstance());
    if (!entity) {
        throw std::runtime_error("the creator of " + schemaName + "::" + entityName +
                                 " made no instance");
    }
    entity->SetEntityNumber(entityNumber);
    QelEntity* created = entity.get();
    if (dense) {
        if (slot >= m_dense.size()) {
            m_dense.resize(slot + 1);
        }
        m_dense[slot] = created;
    } else {
        m_sparse.emplace(entityNumber, created);
    }
    try {
        type->m_instances[m_id].push_back(created);
    } catch (...) {
        auto list = type->m_instances.find(m_id);
        if (list != type->m_instances.end() && list->second.empty()) {
            type->m_instances.erase(list);
        }
        if (dense) {
            m_dense[slot] = nullptr;
        } else {
            m_sparse.erase(entityNumber);
        }
        throw;
    }
    entity.release();
    ++m_count;
    return created;
}

}  // namespace QEL_BASE
