// A host of the library built from names.schema: it includes every public header and walks each kind of
// generated member whose name comes from the schema, so that a name that hides or overrides a runtime member
// shows as a wrong answer here, not only as a compile error.
#include "schema/QelPLIB.h"
#include "factory/EXPRESS_CLASSES_PLIB_Factory.h"
#include "utility/EXPRESS_CLASSES_PLIB_Utility.h"

#include <QelBase/QelBase.h>

#include <iostream>
#include <memory>
#include <string>

namespace plib = ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA;

namespace {

int failures = 0;

void Expect(bool ok, const std::string& what) {
    if (!ok) {
        std::cerr << "accepted names host: " << what << "\n";
        ++failures;
    }
}

// Counts the visits that reach the classes named like the visitor and like standard types.
class Counter : public plib::EXPRESS_CLASSES_PLIB_Visitor {
public:
    explicit Counter(QEL_BASE::QelAbstractObjectAdmin* admin)
        : QEL_BASE::QelEntityVisitor(admin), EXPRESS_CLASSES_PLIB_Visitor(admin) {}
    void VisitVisitor(plib::Visitor*) override { ++visitors; }
    void Visituint32_t(plib::uint32_t*) override { ++widths; }
    void Visitnumber(plib::number*) override {}
    int visitors = 0;
    int widths = 0;
};

}  // namespace

int main() {
    const auto& types = QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeTypes();
    Expect(types.size() == 5, "loading registered " + std::to_string(types.size()) + " entity types, not 5");

    // A value of an enumeration named like a standard type, with literals named like its functions.
    plib::size_t width;
    width.SetQelEnumeration(plib::size_t::FILE);
    Expect(width.GetQelEnumerationString() == "FILE", "size_t holds " + width.GetQelEnumerationString());
    plib::vector letters;
    letters.SetQelEnumeration("strlen");
    Expect(letters.GetQelEnumerationString() == "strlen", "vector holds " + letters.GetQelEnumerationString());

    // The runtime's tests answer as the runtime's, beside the generated ones.
    plib::function value;
    Expect(value.IsNotProvided(), "a fresh select value is provided");
    value.SetQelReal(1.5);
    Expect(value.IsQelReal() && !value.Istype(), "a select value set to a real");
    value.AddQelSelectTypeName("type");
    Expect(value.Istype(), "a select value named as type");

    QEL_BASE::QelObjectAdmin admin;
    QEL_BASE::QelEntity* visitor = admin.CreateEntity("Visitor", plib::kSchemaName, 1);
    QEL_BASE::QelEntity* number = admin.CreateEntity("number", plib::kSchemaName, 2);
    QEL_BASE::QelEntity* width32 = admin.CreateEntity("uint32_t", plib::kSchemaName, 3);
    Expect(visitor && number && width32, "the admin made no instance of a registered type");
    if (!visitor || !number || !width32) return 1;
    visitor->GetMember("out")->SetQelLink(1);
    plib::function* out = static_cast<plib::function*>(visitor->GetMember("out"));
    Expect(out->IsVisitor(&admin) && out->IsBase(&admin), "out names a Visitor, which is a Base");
    number->GetMember("self")->SetQelLink(1);
    width32->GetMember("self")->SetQelLink(1);

    std::unique_ptr<plib::EXPRESS_CLASSES_PLIB_Utility> utility(new plib::EXPRESS_CLASSES_PLIB_Utility());
    QEL_BASE::QelUtility::GetInstance(true)->ResolveInverseRelations(&admin);
    auto* members = dynamic_cast<QEL_BASE::QelAggregation*>(visitor->GetMember("members"))->GetQelAggregation();
    Expect(members && members->size() == 2, "Visitor.members after resolving: " + visitor->GetMember("members")->ToString());

    Counter counter(&admin);
    for (QEL_BASE::QelEntity* e : {visitor, number, width32}) e->Accept(&counter);
    Expect(counter.visitors == 1 && counter.widths == 1, "the visits reached the wrong classes");
    utility.reset();

    if (failures == 0) std::cout << "accepted names host: every check passed\n";
    return failures == 0 ? 0 : 1;
}
