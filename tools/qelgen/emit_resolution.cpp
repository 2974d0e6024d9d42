#include "emit_resolution.h"

#include "naming.h"
#include "templates.h"

#include <set>
#include <vector>

namespace qelgen {
namespace {

const char* const kResolutionTable = R"({{banner}}#include "{{utility_header}}"
#include "utility/ResolutionTable.h"

{{includes}}
namespace {{namespace}} {

using resolution::Entry;
using resolution::Row;

// Row<block type, forward attribute member, inverse attribute member>: the forward member is that of the class
// that declares the attribute last as seen from the block type. The rows live in a member of the utility, which
// as a friend of every entity class may name their members; the accessors are in utility/ResolutionTable.h.
const resolution::Block* {{utility}}::ResolutionTable() {
{{handler_arrays}}
    static const resolution::Block blocks[] = {
{{blocks}}        {nullptr, nullptr, nullptr, 0},
    };
    return blocks;
}

}  // namespace {{namespace}}
)";

const char* const kInclude = R"(#include "{{header}}"
)";

const char* const kHandlerArray = R"(    static const resolution::Handler handlers{{number}}[] = {  // {{block}}
{{rows}}    };
)";

const char* const kHandlerRow = R"(        Row<{{block}}, &{{declarer}}::{{forward}}, &{{target}}::{{inverse}}>(),
)";

const char* const kBlockRow = R"(        Entry<{{block}}>("{{entity}}", handlers{{number}}),
)";

// Each row rendered in order, one after the other.
std::string RenderRows(const char* row, const std::vector<Vars>& rows) {
    std::string out;
    for (const Vars& vars : rows) out += Render(row, vars);
    return out;
}

}  // namespace

GeneratedFile EmitResolutionTable(const Derived& d, const std::string& banner) {
    const auto name = [&](EntityIndex e) { return d.entities[e].decl->name; };
    std::set<std::string> headers;
    std::vector<Vars> arrays, blocks;
    for (std::size_t b = 0; b < d.blocks.size(); ++b) {
        const Block& block = d.blocks[b];
        const std::string number = std::to_string(b + 1);
        std::vector<Vars> rows;
        for (const Handler& h : block.handlers) {
            rows.push_back({{"block", name(block.entity)},
                            {"declarer", name(h.forwardDeclarer)},
                            {"forward", naming::MemberName(h.forwardAttribute)},
                            {"target", name(h.target)},
                            {"inverse", naming::MemberName(h.inverseAttribute)}});
            headers.insert({naming::EntityHeader(name(h.forwardDeclarer)), naming::EntityHeader(name(h.target))});
        }
        headers.insert(naming::EntityHeader(name(block.entity)));
        arrays.push_back({{"number", number}, {"block", name(block.entity)}, {"rows", RenderRows(kHandlerRow, rows)}});
        blocks.push_back({{"number", number}, {"block", name(block.entity)}, {"entity", name(block.entity)}});
    }
    std::vector<Vars> includes;
    for (const std::string& header : headers) includes.push_back({{"header", header}});

    return {naming::ResolutionTableSource(), Render(kResolutionTable, {{"banner", banner},
                                                                       {"utility_header", naming::UtilityHeader()},
                                                                       {"includes", RenderRows(kInclude, includes)},
                                                                       {"namespace", d.schema->name},
                                                                       {"utility", naming::kUtilityClass},
                                                                       {"handler_arrays", RenderRows(kHandlerArray, arrays)},
                                                                       {"blocks", RenderRows(kBlockRow, blocks)}})};
}

}  // namespace qelgen
