// The utility's resolution table: one row per handler, naming the block type, the forward attribute member it
// reads and the inverse attribute member it feeds. The code the rows point at is hand-written, in
// utility/ResolutionTable.h.
#include "emitters.h"

#include "naming.h"

#include <set>

namespace qelgen {
namespace {

const char* const kResolutionTable = Template(R"({{banner}}#include "{{utility_header}}"
#include "utility/ResolutionTable.h"
{{includes}}
namespace {{namespace}} {

using resolution::Entry;
using resolution::Row;

// Row<block type, forward attribute member, inverse attribute member>: the forward member is that of the class
// that declares the attribute last as seen from the block type. The rows live in a member of the utility, which
// as a friend of every entity class may name their members.
const resolution::Block* {{utility}}::ResolutionTable() {
{{handler_arrays}}
    static const resolution::Block blocks[] = {
{{blocks}}        {nullptr, nullptr, nullptr, 0},
    };
    return blocks;
}

}  // namespace {{namespace}}
)");

const char* const kHandlerArray = Template(R"(    static const resolution::Handler handlers{{number}}[] = {  // {{block}}
{{rows}}    };
)");

const char* const kHandlerRow = Template(R"(        Row<{{block_class}}, &{{declarer}}::{{forward}}, &{{target}}::{{inverse}}>(),
)");

const char* const kBlockRow = Template(R"(        Entry<{{block_class}}>("{{block}}", handlers{{number}}),
)");

}  // namespace

std::vector<GeneratedFile> EmitResolutionTable(const FileValues& values) {
    const auto& blocks = values.derived.blocks;
    const auto name = [&](EntityIndex e) { return values.Decl(e).name; };
    // The rows stand in a member function of the utility, where a member of the utility could hide a class named
    // without its namespace.
    const auto qualified = [&](EntityIndex e) { return naming::Qualified(values.nameSpace, name(e)); };
    std::set<std::string> headers;
    std::vector<Row> arrays, entries;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::string block = name(blocks[b].entity);
        const std::string number = std::to_string(b + 1);
        headers.insert(naming::EntityHeader(block));
        const std::string rows = RenderEach(blocks[b].handlers, [&](const Handler& h) {
            headers.insert({naming::EntityHeader(name(h.forwardDeclarer)), naming::EntityHeader(name(h.target))});
            return Row{kHandlerRow, {{"block_class", qualified(blocks[b].entity)},
                                     {"declarer", qualified(h.forwardDeclarer)},
                                     {"forward", naming::MemberName(h.forwardAttribute)},
                                     {"target", qualified(h.target)},
                                     {"inverse", naming::MemberName(h.inverseAttribute)}}};
        });
        arrays.push_back({kHandlerArray, {{"number", number}, {"block", block}, {"rows", rows}}});
        entries.push_back({kBlockRow, {{"number", number}, {"block", block}, {"block_class", qualified(blocks[b].entity)}}});
    }
    return {{naming::ResolutionTableSource(),
             Render(kResolutionTable,
                    values.Source({{"utility", naming::kUtilityClass},
                                   {"utility_header", naming::UtilityHeader()},
                                   {"includes", Group(Includes({headers.begin(), headers.end()}))},
                                   {"handler_arrays", RenderRows(arrays)},
                                   {"blocks", RenderRows(entries)}}))}};
}

}  // namespace qelgen
