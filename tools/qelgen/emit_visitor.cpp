// The entity visitor: one visit operation per entity, in schema order.
#include "emitters.h"

#include "naming.h"

namespace qelgen {
namespace {

const char* const kVisitorHeader = Template(R"({{banner}}#ifndef {{guard}}
#define {{guard}}

#include "schema/QelPLIBExport.h"

#include <QelBase/QelEntity.h>

namespace {{namespace}} {

{{forward_declarations}}
// Derive from it and override the visits you need; Accept calls the visit of the instance's own class.
class QELPLIB_API {{visitor}} : public virtual QEL_BASE::QelEntityVisitor {
public:
{{lifecycle}}
    void VisitQelExternalMappingEntity(QEL_BASE::QelExternalMappingEntity* entity) override;
{{visit_decls}}};

}  // namespace {{namespace}}

#endif
)");

const char* const kAdminConstructorDecl = Template(R"(    explicit {{visitor}}(QEL_BASE::QelAbstractObjectAdmin* admin);
)");

const char* const kForwardDeclaration = Template(R"(class {{entity}};
)");

const char* const kVisitDecl = Template(R"(    virtual void {{visit}}({{entity}}* entity);
)");

const char* const kVisitorSource = Template(R"({{banner}}#include "{{header}}"

{{includes}}
namespace {{namespace}} {
namespace {

const char* const kNotImplemented = "not implemented so far";
const QEL_BASE::QelLogLevel kNotImplementedLevel = static_cast<QEL_BASE::QelLogLevel>(1);

}  // namespace

{{lifecycle}}
void {{visitor}}::VisitQelExternalMappingEntity(QEL_BASE::QelExternalMappingEntity* entity) {
    Log(entity, kNotImplemented, kNotImplementedLevel);
}
{{visit_defs}}
}  // namespace {{namespace}}
)");

const char* const kAdminConstructorDef = Template(R"(
{{visitor}}::{{visitor}}(QEL_BASE::QelAbstractObjectAdmin* admin) : QEL_BASE::QelEntityVisitor(admin) {}
)");

const char* const kVisitDef = Template(R"(
void {{visitor}}::{{visit}}({{entity}}* entity) { Log(entity, kNotImplemented, kNotImplementedLevel); }
)");

const char* const kVisitorBase = Template("QEL_BASE::QelEntityVisitor");

}  // namespace

std::vector<GeneratedFile> EmitVisitor(const FileValues& values) {
    const auto& order = values.derived.schemaOrder;
    auto name = [&](EntityIndex e) { return values.Decl(e).name; };
    // In the visitor's scope a member of its runtime base could hide an entity class named without its namespace.
    auto qualified = [&](EntityIndex e) { return naming::Qualified(values.nameSpace, name(e)); };
    std::vector<std::string> headers;
    for (EntityIndex e : order) headers.push_back(naming::EntityHeader(name(e)));
    const std::string forward = RenderEach(order, [&](EntityIndex e) { return Row{kForwardDeclaration, {{"entity", name(e)}}}; });
    const std::string visitDecls = RenderEach(order, [&](EntityIndex e) {
        return Row{kVisitDecl, {{"visit", naming::VisitOperation(name(e))}, {"entity", qualified(e)}}};
    });
    const std::string visitDefs = RenderEach(order, [&](EntityIndex e) {
        return Row{kVisitDef, {{"visitor", naming::kVisitorClass}, {"visit", naming::VisitOperation(name(e))}, {"entity", qualified(e)}}};
    });
    const Vars visitor = {{"visitor", naming::kVisitorClass}};
    const std::string declarations = LifecycleDeclarations(naming::kVisitorClass, Render(kAdminConstructorDecl, visitor));
    const std::string definitions =
        LifecycleDefinitions(naming::kVisitorClass, kVisitorBase, Render(kAdminConstructorDef, visitor));

    const std::string header = naming::VisitorHeader();
    return {{header, Render(kVisitorHeader, values.Header(header, {{"forward_declarations", forward},
                                                                   {"visitor", naming::kVisitorClass},
                                                                   {"lifecycle", declarations},
                                                                   {"visit_decls", visitDecls}}))},
            {naming::VisitorSource(), Render(kVisitorSource, values.Source({{"header", header},
                                                                            {"includes", Includes(headers)},
                                                                            {"lifecycle", definitions},
                                                                            {"visitor", naming::kVisitorClass},
                                                                            {"visit_defs", visitDefs}}))}};
}

}  // namespace qelgen
