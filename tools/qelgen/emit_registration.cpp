// The factory's registration table: one record per entity, in schema order, with its name lists.
#include "emitters.h"

#include "naming.h"

namespace qelgen {
namespace {

const char* const kRegistrationTable = Template(R"({{banner}}#include "{{factory_header}}"
{{includes}}
namespace {{namespace}} {
namespace {
{{lists}}
}  // namespace

const {{factory}}::Record* {{factory}}::Records() {
    static const Record records[] = {
{{records}}        {nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, 0},
    };
    return records;
}

}  // namespace {{namespace}}
)");

// The array names begin with the prefixes that the naming rules keep out of the schema's names.
const char* const kNameLists = Template(R"(
const char* const kSuper_{{name}}[] = {{{supertypes}}nullptr};
const char* const kSub_{{name}}[] = {{{subtypes}}nullptr};
const char* const kNames_{{name}}[] = {{{attributes}}nullptr};
)");

const char* const kListItem = Template(R"("{{item}}", )");

const char* const kRecord = Template(R"(        {"{{name}}", &{{class}}::New, {{explicit}}, {{inverse}}, {{emsi}}, kSuper_{{name}}, kSub_{{name}}, kNames_{{name}}, {{number}}},
)");

}  // namespace

std::vector<GeneratedFile> EmitRegistrationTable(const FileValues& values) {
    const auto& d = values.derived;
    auto qualified = [&](const std::vector<EntityIndex>& entities) {
        return RenderEach(entities, [&](EntityIndex e) {
            return Row{kListItem, {{"item", naming::Qualified(values.nameSpace, values.Decl(e).name)}}};
        });
    };
    std::vector<std::string> headers;
    std::vector<Row> lists, records;
    for (EntityIndex e : d.schemaOrder) {
        const auto& info = d.entities[e];
        const std::string& name = values.Decl(e).name;
        headers.push_back(naming::EntityHeader(name));
        lists.push_back({kNameLists, {{"name", name},
                                      {"supertypes", qualified(info.ancestors)},
                                      {"subtypes", qualified(info.descendants)},
                                      {"attributes", RenderEach(info.members, [](const MemberSlot& m) {
                                           return Row{kListItem, {{"item", m.name}}};
                                       })}}});
        // Named with its namespace: in the factory's member function a member of the factory could hide it.
        records.push_back({kRecord, {{"name", name},
                                     {"class", naming::Qualified(values.nameSpace, name)},
                                     {"explicit", std::to_string(info.nofExplicit)},
                                     {"inverse", std::to_string(info.nofInverse)},
                                     {"emsi", std::to_string(info.externalMappingStartIndex)},
                                     {"number", std::to_string(info.typeNumber)}}});
    }
    return {{naming::RegistrationTableSource(), Render(kRegistrationTable, values.Source({{"factory", naming::kFactoryClass},
                                                                                          {"factory_header", naming::FactoryHeader()},
                                                                                          {"includes", Group(Includes(headers))},
                                                                                          {"lists", RenderRows(lists)},
                                                                                          {"records", RenderRows(records)}}))}};
}

}  // namespace qelgen
