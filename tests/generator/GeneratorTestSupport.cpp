/*
 * Parses the embedded schema once and derives from it once, handing callers references to those
 * shared objects; asking for the derivation first builds the schema too. The other helpers parse
 * inline schemas or produce name lists in input order, ready to compare with a list split from
 * text.
 */
#include "GeneratorTestSupport.h"

#include "EmbeddedSchema.h"
#include "reader.h"

#include <sstream>

namespace qelgen_test {

const qelgen::Schema& PlibSchema() {
    // If reading throws, the static stays uninitialised and the next call tries again.
    static const qelgen::Schema schema = [] {
        std::istringstream in(kEmbeddedSchema);
        return qelgen::ReadSchema(in, QEL_SCHEMA_FILE);
    }();
    return schema;
}

const qelgen::Derived& PlibDerived() {
    static const qelgen::Derived derived = qelgen::Derive(PlibSchema());
    return derived;
}

qelgen::Schema ReadText(const std::string& text) {
    std::istringstream in(text);
    return qelgen::ReadSchema(in, "fixture");
}

// An index outside the entities throws std::out_of_range through at().
std::string NameOf(const qelgen::Derived& d, qelgen::EntityIndex e) { return d.entities.at(e).decl->name; }

std::vector<std::string> NamesOf(const qelgen::Derived& d, const std::vector<qelgen::EntityIndex>& entities) {
    std::vector<std::string> names;
    for (qelgen::EntityIndex e : entities) names.push_back(NameOf(d, e));
    return names;
}

std::vector<std::string> MemberNames(const qelgen::EntityInfo& info) {
    std::vector<std::string> names;
    for (const auto& m : info.members) names.push_back(m.name);
    return names;
}

// Runs parallel to MemberNames: entry i declares member i, so names may repeat.
std::vector<std::string> DeclarerNames(const qelgen::Derived& d, const qelgen::EntityInfo& info) {
    std::vector<std::string> names;
    for (const auto& m : info.members) names.push_back(NameOf(d, m.declarer));
    return names;
}

std::vector<std::string> List(const std::string& commaSeparated) {
    std::vector<std::string> items;
    std::string item;
    // The added comma flushes the last item: "A, B" is scanned as "A, B,", which pushes B.
    for (char c : commaSeparated + ",") {
        if (c == ',') {
            // Skips empty items, so "A,,B" gives two.
            if (!item.empty()) items.push_back(item);
            item.clear();
        } else if (c != ' ' && c != '\n') {
            // Blanks vanish inside items too: "A B" becomes "AB".
            item += c;
        }
    }
    return items;
}

}  // namespace qelgen_test
