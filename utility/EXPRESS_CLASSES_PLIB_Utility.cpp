#include "utility/EXPRESS_CLASSES_PLIB_Utility.h"

#include "schema/SchemaName.h"
#include "utility/ResolutionTable.h"

#include <QelBase/QelEntity.h>
#include <QelBase/QelObjectAdmin.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA {

EXPRESS_CLASSES_PLIB_Utility::EXPRESS_CLASSES_PLIB_Utility() : QEL_BASE::QelUtility() {
    QEL_BASE::QelUtility* previous = RegisterImplementation(this);
    // The replaced one is no longer installed, so its own destructor leaves the installation alone.
    delete previous;
}

EXPRESS_CLASSES_PLIB_Utility::EXPRESS_CLASSES_PLIB_Utility(const EXPRESS_CLASSES_PLIB_Utility& other)
    : QEL_BASE::QelUtility(other) {}

EXPRESS_CLASSES_PLIB_Utility& EXPRESS_CLASSES_PLIB_Utility::operator=(const EXPRESS_CLASSES_PLIB_Utility& other) {
    QEL_BASE::QelUtility::operator=(other);
    return *this;
}

EXPRESS_CLASSES_PLIB_Utility::~EXPRESS_CLASSES_PLIB_Utility() {
    try {
        if (QEL_BASE::QelUtility::GetInstance(false) == this) RegisterImplementation(nullptr);
    } catch (const std::runtime_error&) {
        // Nothing to undo: the installation is the runtime's, and a destructor must not throw.
    }
}

void EXPRESS_CLASSES_PLIB_Utility::ResolveInverseRelations(QEL_BASE::QelAbstractObjectAdmin* admin) {
    if (!admin) return;
    for (const resolution::Block* block = ResolutionTable(); block->entityName; ++block) {
        const std::string schemaName = kSchemaName;
        const std::string entityName = block->entityName;
        const unsigned int adminId = admin->GetAdminId();
        const QEL_BASE::QelEntityRuntimeType* type =
            QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeType(entityName, schemaName);
        const std::list<QEL_BASE::QelEntity*>* instances = type ? type->GetInstanceList(adminId) : nullptr;
        if (!instances) continue;
        for (QEL_BASE::QelEntity* referring : *instances) {
            void* asBlockType = block->cast(referring);
            if (!asBlockType) continue;
            for (int h = 0; h < block->nofHandlers; ++h) {
                const resolution::Handler& handler = block->handlers[h];
                QEL_BASE::QelAttribute* forward = handler.forward(asBlockType);
                if (forward->IsNotProvided() || forward->IsOmitted()) continue;
                if (!handler.aggregate) {
                    Resolve(admin, referring, forward->GetQelLink(), handler);
                    continue;
                }
                // The row's kind follows from the member's type, so this is the aggregation member itself.
                auto* aggregate = static_cast<QEL_BASE::QelAggregation*>(forward);
                for (QEL_BASE::QelAttribute* element : *aggregate->GetQelAggregation())
                    Resolve(admin, referring, element->GetQelLink(), handler);
            }
        }
    }
}

void EXPRESS_CLASSES_PLIB_Utility::Resolve(QEL_BASE::QelAbstractObjectAdmin* admin, QEL_BASE::QelEntity* referring,
                                           int entityNumber, const resolution::Handler& handler) {
    QEL_BASE::QelEntity* referred = admin->GetEntity(entityNumber);
    QEL_BASE::QelAggregation* inverse = referred ? handler.inverse(referred) : nullptr;
    if (!inverse) return;
    // The aggregate owns the link once AddValue has taken it; until then it is ours to release.
    std::unique_ptr<QEL_BASE::QelLink> link(new QEL_BASE::QelLink(referring->GetEntityNumber()));
    inverse->AddValue(link.get());
    link.release();
}

}  // namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA
