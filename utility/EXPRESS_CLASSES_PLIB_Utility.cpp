#include "utility/EXPRESS_CLASSES_PLIB_Utility.h"

#include "schema/SchemaName.h"
#include "utility/ResolutionTable.h"

#include <QelBase/QelEntity.h>
#include <QelBase/QelObjectAdmin.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA {
namespace {

// What one handler's inverse accessor answered for the referred instances met so far, by their most-derived
// type. Within a complete object, what a cast finds is fixed by the object's type and by the part the cast
// starts from, so one cast answers for every instance of that type; the answer is kept as the offset of the
// inverse aggregate from the whole object, or as none. The answers last one pass, so that none outlives the
// types it names (a library unloaded, another loaded at its address).
class InverseOffsets {
public:
    QEL_BASE::QelAggregation* Find(QEL_BASE::QelEntity* referred, const resolution::Handler& handler) {
        // One type_info object is one type; a type that has two (a library's classes seen from one loaded on its
        // own) only gets a second entry.
        const std::type_info* type = &typeid(*referred);
        char* whole = static_cast<char*>(dynamic_cast<void*>(referred));
        const std::ptrdiff_t part = reinterpret_cast<char*>(referred) - whole;
        for (const Answer& answer : m_answers)
            if (answer.type == type && answer.part == part)
                return answer.found ? reinterpret_cast<QEL_BASE::QelAggregation*>(whole + answer.offset) : nullptr;
        QEL_BASE::QelAggregation* inverse = handler.inverse(referred);
        const std::ptrdiff_t offset = inverse ? reinterpret_cast<char*>(inverse) - whole : 0;
        m_answers.push_back({type, part, inverse != nullptr, offset});
        return inverse;
    }

private:
    struct Answer {
        const std::type_info* type;
        // The offset of the QelEntity the cast starts from, in the whole object: the schema classes have one, a
        // host's class might have more.
        std::ptrdiff_t part;
        bool found;
        std::ptrdiff_t offset;
    };
    std::vector<Answer> m_answers;
};

void Resolve(QEL_BASE::QelAbstractObjectAdmin* admin, QEL_BASE::QelEntity* referring, int entityNumber,
             const resolution::Handler& handler, InverseOffsets& offsets) {
    QEL_BASE::QelEntity* referred = admin->GetEntity(entityNumber);
    QEL_BASE::QelAggregation* inverse = referred ? offsets.Find(referred, handler) : nullptr;
    if (!inverse) return;
    // The aggregate owns the link once AddValue has taken it; until then it is ours to release.
    std::unique_ptr<QEL_BASE::QelLink> link(new QEL_BASE::QelLink(referring->GetEntityNumber()));
    inverse->AddValue(link.get());
    link.release();
}

}  // namespace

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
        // One memory per handler: its inverse accessor is fixed, so the referred instance's type picks the answer.
        std::vector<InverseOffsets> offsets(static_cast<std::size_t>(block->nofHandlers));
        for (QEL_BASE::QelEntity* referring : *instances) {
            void* asBlockType = block->cast(referring);
            if (!asBlockType) continue;
            for (int h = 0; h < block->nofHandlers; ++h) {
                const resolution::Handler& handler = block->handlers[h];
                QEL_BASE::QelAttribute* forward = handler.forward(asBlockType);
                if (forward->IsNotProvided() || forward->IsOmitted()) continue;
                if (!handler.aggregate) {
                    Resolve(admin, referring, forward->GetQelLink(), handler, offsets[h]);
                    continue;
                }
                // The row's kind follows from the member's type, so this is the aggregation member itself.
                auto* aggregate = static_cast<QEL_BASE::QelAggregation*>(forward);
                for (QEL_BASE::QelAttribute* element : *aggregate->GetQelAggregation())
                    Resolve(admin, referring, element->GetQelLink(), handler, offsets[h]);
            }
        }
    }
}

}  // namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA
