// The utility's resolution table: per block type, the forward attribute objects it reads and the inverse
// aggregates they feed, with accessors that down-cast at run time.
#include "emitters.h"

#include "naming.h"

#include <set>

namespace qelgen {
namespace {

const char* const kResolutionTable = R"({{banner}}#include "{{utility_header}}"
{{includes}}
namespace {{namespace}} {

// Accessors are lambdas in here so that they share the utility's access to the classes' attribute members.
const {{utility}}::Block* {{utility}}::ResolutionTable() {
{{handler_arrays}}
    static const Block blocks[] = {
{{blocks}}        {nullptr, nullptr, 0},
    };
    return blocks;
}

}  // namespace {{namespace}}
)";

const char* const kHandler = R"(        // {{block}}: {{declarer}}.{{forward}} -> {{target}}.{{inverse}}
        {[](QEL_BASE::QelEntity* e) -> QEL_BASE::QelAttribute* {
             auto* x = dynamic_cast<{{block}}*>(e);
             return x ? &x->{{declarer}}::{{forward_member}} : nullptr;
         },
         {{aggregate}},
         [](QEL_BASE::QelEntity* e) -> QEL_BASE::QelAggregation* {
             auto* t = dynamic_cast<{{target}}*>(e);
             return t ? &t->{{target}}::{{inverse_member}} : nullptr;
         }},
)";

std::string Include(const std::string& path) { return "#include \"" + path + "\"\n"; }

}  // namespace

std::vector<GeneratedFile> EmitResolutionTable(const FileValues& values) {
    std::set<std::string> headers;
    std::string arrays, blocks;
    for (std::size_t b = 0; b < values.derived.blocks.size(); ++b) {
        const auto& block = values.derived.blocks[b];
        const std::string& name = values.Decl(block.entity).name;
        const std::string array = "handlers" + std::to_string(b + 1);
        headers.insert(name);
        arrays += "    // Block " + std::to_string(b + 1) + ": " + name + "\n    static const Handler " + array + "[] = {\n";
        for (const auto& h : block.handlers) {
            headers.insert(values.Decl(h.target).name);
            arrays += Render(kHandler, {{"block", name},
                                        {"declarer", values.Decl(h.forwardDeclarer).name},
                                        {"forward", h.forwardAttribute},
                                        {"forward_member", naming::MemberName(h.forwardAttribute)},
                                        {"target", values.Decl(h.target).name},
                                        {"inverse", h.inverseAttribute},
                                        {"inverse_member", naming::MemberName(h.inverseAttribute)},
                                        {"aggregate", h.aggregate ? "true" : "false"}});
        }
        arrays += "    };\n";
        blocks += "        {\"" + name + "\", " + array + ", " + std::to_string(block.handlers.size()) + "},\n";
    }
    std::string includes = "\n";
    for (const auto& h : headers) includes += Include(naming::EntityHeader(h));
    return {{naming::ResolutionTableSource(), Render(kResolutionTable, {{"banner", values.banner},
                                                                        {"utility", naming::kUtilityClass},
                                                                        {"utility_header", naming::UtilityHeader()},
                                                                        {"namespace", values.nameSpace},
                                                                        {"includes", includes},
                                                                        {"handler_arrays", arrays},
                                                                        {"blocks", blocks}})}};
}

}  // namespace qelgen
