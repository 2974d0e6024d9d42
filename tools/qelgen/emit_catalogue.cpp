// The catalogue of the schema: its declarations as X-macro entries, for code that needs the schema's types by
// name without reading the schema file again (the test suites).
#include "emitters.h"

#include "naming.h"

#include <string>
#include <vector>

namespace qelgen {
namespace {

const char* const kCatalogue = Template(R"({{banner}}// The declarations of the schema, one entry each, for code that needs its types by name:
//   {{namespace}}
// Define the entries you use, then include this file: an entry left undefined expands to nothing, and every
// entry is undefined again at the end, so that the file can be included once more with other definitions.
//
//   QEL_CATALOGUE_ENUMERATION(Name, map)              every enumeration, in the order the library loads them;
//                                                     map is its literal map
//   QEL_CATALOGUE_LITERAL(Enumeration, LITERAL)       its literals in order (a literal's number is its place)
//   QEL_CATALOGUE_SELECT(Name)                        every select, in the schema file's order
//   QEL_CATALOGUE_ALTERNATIVE(Select, Name, kind)     its alternatives in declaration order; kind is E (an entity
//                                                     type), S (a select type) or T (a defined type without a
//                                                     class)
//   QEL_CATALOGUE_ENTITY(Name)                        every entity, in schema order (the order of registration)
//   QEL_CATALOGUE_SUPERTYPE(Entity, Supertype)        its direct supertypes in declaration order
//   QEL_CATALOGUE_ATTRIBUTE(Entity, name, kind, inv)  its own attributes in declaration order; name as the schema
//                                                     writes it (it may be a C++ keyword), kind one of S R I B L A
//                                                     or a select or enumeration, inv true for an inverse one

#ifndef QEL_CATALOGUE_ENUMERATION
#define QEL_CATALOGUE_ENUMERATION(Name, map)
#endif
#ifndef QEL_CATALOGUE_LITERAL
#define QEL_CATALOGUE_LITERAL(Enumeration, LITERAL)
#endif
#ifndef QEL_CATALOGUE_SELECT
#define QEL_CATALOGUE_SELECT(Name)
#endif
#ifndef QEL_CATALOGUE_ALTERNATIVE
#define QEL_CATALOGUE_ALTERNATIVE(Select, Name, kind)
#endif
#ifndef QEL_CATALOGUE_ENTITY
#define QEL_CATALOGUE_ENTITY(Name)
#endif
#ifndef QEL_CATALOGUE_SUPERTYPE
#define QEL_CATALOGUE_SUPERTYPE(Entity, Supertype)
#endif
#ifndef QEL_CATALOGUE_ATTRIBUTE
#define QEL_CATALOGUE_ATTRIBUTE(Entity, name, kind, inv)
#endif
{{enumerations}}{{selects}}{{entities}}
#undef QEL_CATALOGUE_ENUMERATION
#undef QEL_CATALOGUE_LITERAL
#undef QEL_CATALOGUE_SELECT
#undef QEL_CATALOGUE_ALTERNATIVE
#undef QEL_CATALOGUE_ENTITY
#undef QEL_CATALOGUE_SUPERTYPE
#undef QEL_CATALOGUE_ATTRIBUTE
)");

const char* const kEnumerationEntry = Template(R"(
QEL_CATALOGUE_ENUMERATION({{name}}, {{map}})
{{literals}})");
const char* const kLiteralRow = Template(R"(QEL_CATALOGUE_LITERAL({{enumeration}}, {{literal}})
)");

const char* const kSelectEntry = Template(R"(
QEL_CATALOGUE_SELECT({{name}})
{{alternatives}})");
const char* const kAlternativeRow = Template(R"(QEL_CATALOGUE_ALTERNATIVE({{select}}, {{alternative}}, {{kind}})
)");

const char* const kEntityEntry = Template(R"(
QEL_CATALOGUE_ENTITY({{name}})
{{supertypes}}{{attributes}})");
const char* const kSupertypeRow = Template(R"(QEL_CATALOGUE_SUPERTYPE({{entity}}, {{supertype}})
)");
const char* const kAttributeRow = Template(R"(QEL_CATALOGUE_ATTRIBUTE({{entity}}, {{attribute}}, {{kind}}, {{inverse}})
)");

// Kinds as the schema file writes them, so that the entries read like its lines.
Row EnumerationEntry(const EnumerationDecl& en) {
    const std::string literals = RenderEach(en.literals, [&](const std::string& literal) {
        return Row{kLiteralRow, {{"enumeration", en.name}, {"literal", literal}}};
    });
    return {kEnumerationEntry, {{"name", en.name}, {"map", naming::LiteralMap(en.name)}, {"literals", literals}}};
}

Row SelectEntry(const SelectDecl& sel) {
    const std::string alternatives = RenderEach(sel.alternatives, [&](const Alternative& alt) {
        return Row{kAlternativeRow, {{"select", sel.name}, {"alternative", alt.name}, {"kind", std::string(1, alt.kind)}}};
    });
    return {kSelectEntry, {{"name", sel.name}, {"alternatives", alternatives}}};
}

Row EntityEntry(const EntityDecl& decl) {
    const std::string supertypes = RenderEach(decl.supertypes, [&](const std::string& s) {
        return Row{kSupertypeRow, {{"entity", decl.name}, {"supertype", s}}};
    });
    const std::string attributes = RenderEach(decl.own, [&](const AttributeDecl& a) {
        return Row{kAttributeRow,
                   {{"entity", decl.name}, {"attribute", a.name}, {"kind", a.kind}, {"inverse", a.inverse ? "true" : "false"}}};
    });
    return {kEntityEntry, {{"name", decl.name}, {"supertypes", supertypes}, {"attributes", attributes}}};
}

}  // namespace

std::vector<GeneratedFile> EmitCatalogue(const FileValues& values) {
    const Derived& d = values.derived;
    const std::string entities = RenderEach(d.schemaOrder, [&](EntityIndex e) { return EntityEntry(values.Decl(e)); });
    return {{naming::CatalogueInclude(),
             Render(kCatalogue, values.Source({{"enumerations", RenderEach(d.schema->enumerations, EnumerationEntry)},
                                               {"selects", RenderEach(d.schema->selects, SelectEntry)},
                                               {"entities", entities}}))}};
}

}  // namespace qelgen
