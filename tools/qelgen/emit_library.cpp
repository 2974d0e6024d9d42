// The files of the library as a whole: the load-time data, the schema name header and the umbrella header.
#include "emitters.h"

#include "naming.h"

namespace qelgen {
namespace {

const char* const kLoadTimeData = Template(R"({{banner}}// The library's static data whose order matters, in one translation unit, where C++ fixes the order of
// initialisation (as written) and of destruction (reversed): the literal maps first, each filled right after it
// is constructed, and only before them what a copy of the library that finds another copy's maps keeps aside.
{{includes}}
namespace {{namespace}} {
namespace {

// The enumeration classes' literal maps and initresult flags, protected members reached as a derived class may.
template <class Enumeration>
struct LiteralMapOf;
{{literalMaps}}
// First of all: what a copy of the library sharing another copy's maps keeps aside (factory/SharedLoadTimeData.h).
SharedLoadTimeData sharedLoadTimeData{
{{sharedMaps}}};

}  // namespace
{{definitions}}
}  // namespace {{namespace}}
)");

const char* const kLiteralMapOf = Template(R"(
template <>
struct LiteralMapOf<{{name}}> : {{name}} {
    static constexpr std::map<std::string, int>* map = &{{map}};
    static constexpr const bool* filled = &initresult;
};
)");

const char* const kSharedMap = Template(R"(    {LiteralMapOf<{{name}}>::map, LiteralMapOf<{{name}}>::filled},
)");

const char* const kLoadTimeEnumeration = Template(R"(
std::map<std::string, int> {{name}}::{{map}};
bool {{name}}::initresult = {{name}}::Init();
)");

const char* const kLoadTimeFactory = Template(R"(
// Last of all: creating the factory registers every entity type.
bool {{factory}}::isInstanceCreated = false;
{{factory}}* {{factory}}::instance = {{factory}}::GetInstance();
)");

const char* const kSchemaNameHeader = Template(R"({{banner}}#ifndef {{guard}}
#define {{guard}}

namespace {{namespace}} {

// The namespace of the schema's classes, and the schema name their types are registered under.
constexpr const char* kSchemaName = "{{namespace}}";

}  // namespace {{namespace}}

#endif
)");

const char* const kUmbrella = Template(R"({{banner}}#ifndef {{guard}}
#define {{guard}}

// Every class of the schema {{namespace}}.
{{includes}}
#endif
)");

}  // namespace

std::vector<GeneratedFile> EmitLoadTimeData(const FileValues& values) {
    const auto& enumerations = values.derived.schema->enumerations;
    std::vector<std::string> headers;
    for (const auto& en : enumerations) headers.push_back(naming::EnumerationHeader(en.name));
    const std::string definitions =
        RenderEach(enumerations, [](const EnumerationDecl& en) {
            return Row{kLoadTimeEnumeration, {{"name", en.name}, {"map", naming::LiteralMap(en.name)}}};
        }) +
        Render(kLoadTimeFactory, {{"factory", naming::kFactoryClass}});
    const std::string literalMaps = RenderEach(enumerations, [](const EnumerationDecl& en) {
        return Row{kLiteralMapOf, {{"name", en.name}, {"map", naming::LiteralMap(en.name)}}};
    });
    const std::string sharedMaps =
        RenderEach(enumerations, [](const EnumerationDecl& en) { return Row{kSharedMap, {{"name", en.name}}}; });
    const std::string includes =
        Group(Includes(headers)) + Group(Includes({naming::FactoryHeader(), "factory/SharedLoadTimeData.h"}));
    return {{naming::LoadTimeDataSource(),
             Render(kLoadTimeData, values.Source({{"includes", includes},
                                                  {"literalMaps", literalMaps},
                                                  {"sharedMaps", sharedMaps},
                                                  {"definitions", definitions}}))}};
}

std::vector<GeneratedFile> EmitLibraryHeaders(const FileValues& values) {
    const auto& d = values.derived;
    std::vector<std::string> entities, selects, enumerations;
    for (EntityIndex e : d.emissionOrder) entities.push_back(naming::EntityHeader(values.Decl(e).name));
    for (const auto& sel : d.schema->selects) selects.push_back(naming::SelectHeader(sel.name));
    for (const auto& en : d.schema->enumerations) enumerations.push_back(naming::EnumerationHeader(en.name));
    const std::string includes = Group(Includes({naming::SchemaNameHeader()})) + Group(Includes(entities)) +
                                 Group(Includes(selects)) + Group(Includes(enumerations)) +
                                 Group(Includes({naming::VisitorHeader()}));

    const std::string schemaName = naming::SchemaNameHeader();
    const std::string umbrella = naming::UmbrellaHeader();
    return {{schemaName, Render(kSchemaNameHeader, values.Header(schemaName))},
            {umbrella, Render(kUmbrella, values.Header(umbrella, {{"includes", includes}}))}};
}

}  // namespace qelgen
