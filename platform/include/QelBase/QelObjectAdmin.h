#ifndef QELBASE_QELOBJECTADMIN_H
#define QELBASE_QELOBJECTADMIN_H

#include <QelBase/QelExport.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace QEL_BASE {

class QelEntity;

// One population of entity instances.
class QEL_BASE_API QelAbstractObjectAdmin {
public:
    virtual ~QelAbstractObjectAdmin();
    // The key of this population's instance lists in the runtime types.
    virtual unsigned int GetAdminId() = 0;
    // The instance with that number, null when there is none.
    virtual QelEntity* GetEntity(int entityNumber) = 0;
};

// An in-memory population. Each admin has its own id (counted from 1 through the process). It owns
// its instances; its destructor deletes them and drops its instance lists from every runtime type.
class QEL_BASE_API QelObjectAdmin : public QelAbstractObjectAdmin {
public:
    QelObjectAdmin();
    QelObjectAdmin(const QelObjectAdmin&) = delete;
    QelObjectAdmin& operator=(const QelObjectAdmin&) = delete;
    ~QelObjectAdmin() override;

    unsigned int GetAdminId() override;
    QelEntity* GetEntity(int entityNumber) override;

    // Creates an instance of the registered type, gives it the number and appends it to the type's
    // instance list for this admin. An unknown type, or a number below 1 or already taken, is a
    // std::invalid_argument naming it; a creator that makes nothing is a std::runtime_error.
    // Either way nothing changes.
    QelEntity* CreateEntity(const std::string& entityName, const std::string& schemaName,
                            int entityNumber);
    std::size_t GetNofEntities() const;

private:
    unsigned int m_id;
    std::unordered_map<int, std::unique_ptr<QelEntity>> m_entities;
};

}  // namespace QEL_BASE

#endif
