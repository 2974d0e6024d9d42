// The schema's utility: created by the host with new, it installs itself as the runtime's utility
// implementation (deleting the one installed before); its ResolveInverseRelations fills the inverse attributes
// of a complete population.
#ifndef QELPLIB_UTILITY_EXPRESS_CLASSES_PLIB_UTILITY_H
#define QELPLIB_UTILITY_EXPRESS_CLASSES_PLIB_UTILITY_H

#include "schema/QelPLIBExport.h"

#include <QelBase/QelAttribute.h>
#include <QelBase/QelRuntime.h>

namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA {

namespace resolution {
struct Block;
}  // namespace resolution

class QELPLIB_API EXPRESS_CLASSES_PLIB_Utility : public QEL_BASE::QelUtility {
public:
    // Installs this object and deletes the previous implementation: create utilities with new, and do not use
    // or delete one after a newer one has replaced it.
    EXPRESS_CLASSES_PLIB_Utility();
    // A copy is never installed; assignment leaves the installation as it is.
    EXPRESS_CLASSES_PLIB_Utility(const EXPRESS_CLASSES_PLIB_Utility& other);
    EXPRESS_CLASSES_PLIB_Utility& operator=(const EXPRESS_CLASSES_PLIB_Utility& other);

    // For every reference through a forward attribute that has an inverse, appends to the referenced instance's
    // inverse aggregate a link holding the referring instance's entity number. Run it once the population is
    // complete; a second run appends everything again. References that resolve to nothing (or to an instance of
    // another type) are skipped. A null admin does nothing.
    void ResolveInverseRelations(QEL_BASE::QelAbstractObjectAdmin* admin) override;

    // Uninstalls this object if it is still the installed implementation; never throws.
    ~EXPRESS_CLASSES_PLIB_Utility() override;

private:
    // The blocks in the order the pass runs them, generated from the schema file; ends with a null entityName.
    static const resolution::Block* ResolutionTable();
};

}  // namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA

#endif
