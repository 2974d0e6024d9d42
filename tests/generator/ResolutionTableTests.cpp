// The inverse resolution table of the real schema: every block in the order the pass runs it, every handler in
// its block's order, and which class's forward attribute object each handler reads.

#include "GeneratorTestSupport.h"
#include "emit.h"
#include "naming.h"
#include "support/ResolutionBlocks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace qelgen_test {
namespace {

using qelgen::NameBucket;

// Forward attribute objects (by declaring class) and the blocks that read them, numbered from 1 as in
// qel_test::ResolutionBlocks.
struct ForwardAttribute {
    // The class that declares the inverse attribute, even where its subtypes inherit it.
    const char* target;
    const char* inverse;
    // Position in the table of target itself. Subtypes may hold the entry further back: definition
    // is at 2 here but at 3 in CLASS_BSU.
    int inversePosition;
    // The class whose own attribute the block type's table holds under the forward name, so one
    // inverse has several rows where that attribute is redeclared.
    const char* declarer;
    const char* forward;
    // True where the forward attribute holds several references, as defined_types does, and false
    // for a single link.
    bool aggregate;
    // In ascending order, because a test compares this list with the readers it collects in pass
    // order.
    std::vector<int> blocks;
};

// The blocks that read the attributes of CLASS, with block 4 for CLASS itself. Four rows share the
// list, which makes 15 * 4 = 60 of the 127 handlers.
const std::vector<int> kClassBlocks = {2, 4, 10, 14, 20, 24, 27, 32, 39, 42, 44, 53, 55, 57, 58};

const std::vector<ForwardAttribute>& ForwardAttributes() {
    // Built once, at the first call, so the returned reference stays valid for every later caller.
    static const std::vector<ForwardAttribute> rows = {
        {"APPLICATION_CONTEXT", "context_elements", 1, "APPLICATION_CONTEXT_ELEMENT", "frame_of_reference", false, {49}},
        {"BASIC_SEMANTIC_UNIT", "definition", 2, "CLASS", "identified_by", false, kClassBlocks},
        {"BASIC_SEMANTIC_UNIT", "definition", 2, "CLASS_RELATED_DICTIONARY_ELEMENT", "identified_by", false, {5}},
        {"BASIC_SEMANTIC_UNIT", "definition", 2, "DATA_TYPE_ELEMENT", "identified_by", false, {43}},
        {"BASIC_SEMANTIC_UNIT", "definition", 2, "DICTIONARY_ELEMENT", "identified_by", false, {15, 66}},
        {"BASIC_SEMANTIC_UNIT", "definition", 2, "DOCUMENT_ELEMENT", "identified_by", false, {21, 30, 48}},
        {"BASIC_SEMANTIC_UNIT", "definition", 2, "PROGRAM_LIBRARY_ELEMENT", "identified_by", false, {31}},
        {"BASIC_SEMANTIC_UNIT", "definition", 2, "PROPERTY_DET", "identified_by", false, {6, 23, 26, 36, 64}},
        {"BASIC_SEMANTIC_UNIT", "definition", 2, "SUPPLIER_ELEMENT", "identified_by", false, {25}},
        {"BASIC_SEMANTIC_UNIT", "definition", 2, "SUPPLIER_RELATED_DICTIONARY_ELEMENT", "identified_by", false, {33}},
        {"BASIC_SEMANTIC_UNIT", "referenced_by", 3, "CLASS_BSU_RELATED_CONTENT", "dictionary_definition", false, {37}},
        {"BASIC_SEMANTIC_UNIT", "referenced_by", 3, "CLASS_EXTENSION", "dictionary_definition", false,
         {19, 50, 56, 63, 67}},
        {"BASIC_SEMANTIC_UNIT", "referenced_by", 3, "CONTENT_ITEM", "dictionary_definition", false, {1, 40}},
        {"BASIC_SEMANTIC_UNIT", "referenced_by", 3, "DOCUMENT_CONTENT", "dictionary_definition", false, {45}},
        {"BASIC_SEMANTIC_UNIT", "referenced_by", 3, "PROGRAM_LIBRARY_CONTENT", "dictionary_definition", false, {9}},
        {"BASIC_SEMANTIC_UNIT", "referenced_by", 3, "SUPPLIER_BSU_RELATED_CONTENT", "dictionary_definition", false,
         {51}},
        {"CLASS", "associated_items", 11, "CLASS_BSU_RELATIONSHIP", "relating_class", false, {46, 54}},
        {"CLASS_BSU", "added_visible_data_types", 7, "DATA_TYPE_BSU", "name_scope", false, {61}},
        {"CLASS_BSU", "added_visible_properties", 6, "PROPERTY_BSU", "name_scope", false, {8}},
        {"CLASS_BSU", "subclasses", 5, "CLASS", "its_superclass", false, kClassBlocks},
        {"CLASS_EXTENSION_EXTERNAL_ITEM", "belongs_to", 3, "MODEL_CLASS_EXTENSION", "referenced_external_items", true,
         {19, 50, 63, 67}},
        {"DATA_TYPE_BSU", "defining_class", 5, "CLASS", "defined_types", true, kClassBlocks},
        {"DICTIONARY_IDENTIFICATION", "definition", 4, "DICTIONARY", "identified_by", false, {11, 16, 22, 28}},
        {"DOCUMENT_BSU", "associate_to_class", 5, "CLASS_BSU_RELATIONSHIP", "related_tokens", true, {54}},
        {"DOCUMENT_BSU", "associate_to_class", 5, "CLASS_DOCUMENT_RELATIONSHIP", "related_tokens", true, {46}},
        {"EXTERNAL_CONTENT", "content_of", 1, "EXTERNAL_ITEM", "content", false,
         {1, 3, 9, 12, 17, 18, 34, 37, 38, 45, 47, 51, 52, 65, 69}},
        {"EXTERNAL_FILE_UNIT", "unit_of", 2, "LANGUAGE_SPECIFIC_CONTENT", "content_files", true, {29}},
        {"LANGUAGE_SPECIFIC_CONTENT", "content_of", 3, "EXTERNAL_CONTENT", "consists_of", true, {7, 13, 59, 68}},
        {"PROGRAM_LIBRARY_BSU", "associated_to_supplier", 5, "SUPPLIER_BSU_RELATIONSHIP", "related_tokens", true, {35}},
        {"PROGRAM_LIBRARY_BSU", "associated_to_supplier", 5, "SUPPLIER_PROGRAM_LIBRARY_RELATIONSHIP", "related_tokens",
         true, {60}},
        {"PROPERTY_BSU", "describes_classes", 5, "CLASS", "described_by", true, kClassBlocks},
        {"REPRESENTATION_CONTEXT", "representations_in_context", 2, "REPRESENTATION", "context_of_items", false,
         {41, 62}},
        {"SUPPLIER_ELEMENT", "associated_items", 5, "SUPPLIER_BSU_RELATIONSHIP", "relating_supplier", false, {35, 60}},
    };
    return rows;
}

// The class whose object block b (from 1) reads for the inverse target.inverse, by the forward attribute rows.
std::string ExpectedDeclarer(int b, const std::string& target, const std::string& inverse) {
    // Stays empty when no row fits, and an empty name then fails the caller's comparison with the
    // real declarer.
    std::string found;
    for (const auto& row : ForwardAttributes())
        if (row.target == target && row.inverse == inverse)
            for (int x : row.blocks)
                if (x == b) {
                    // The rows for one inverse must not share a block: a block type's table has
                    // one entry for the forward attribute and hence one declarer.
                    EXPECT_EQ("", found) << "block " << b << " listed twice for " << target << "." << inverse;
                    found = row.declarer;
                }
    return found;
}

// Compares the derived blocks with the expected list position by position, so a block or handler
// in the wrong place fails even when the set as a whole is right.
TEST(ResolutionTable, BlocksAndHandlersInPassOrder) {
    const auto& d = PlibDerived();
    const auto& expected = qel_test::ResolutionBlocks();
    ASSERT_EQ(69u, expected.size());
    // Fatal, like the handler count below, because both lists are indexed with the same counter.
    ASSERT_EQ(expected.size(), d.blocks.size());
    for (std::size_t b = 0; b < expected.size(); ++b) {
        // Blocks are numbered from 1 in the rows and messages, while the vectors count from 0.
        const int number = static_cast<int>(b) + 1;
        const auto& block = d.blocks[b];
        const std::string name = NameOf(d, block.entity);
        EXPECT_EQ(expected[b].type, name) << "block " << number;
        ASSERT_EQ(expected[b].handlers.size(), block.handlers.size()) << "block " << number << " " << name;
        for (std::size_t h = 0; h < block.handlers.size(); ++h) {
            const auto& want = expected[b].handlers[h];
            const auto& got = block.handlers[h];
            const std::string where = "block " + std::to_string(number) + " " + name + " handler " + std::to_string(h);
            EXPECT_EQ(want.forward, got.forwardAttribute) << where;
            EXPECT_EQ(want.target, NameOf(d, got.target)) << where;
            EXPECT_EQ(want.inverse, got.inverseAttribute) << where;
            EXPECT_EQ(want.aggregate, got.aggregate) << where;
            // The expected list names no declarer, so it is looked up in the forward attribute
            // rows. Block 4 with BASIC_SEMANTIC_UNIT.definition gives CLASS, while block 15 with
            // the same inverse gives DICTIONARY_ELEMENT.
            EXPECT_EQ(ExpectedDeclarer(number, want.target, want.inverse), NameOf(d, got.forwardDeclarer)) << where;
        }
    }
}

// Starts from the rows instead of the blocks and collects the readers of each. Together with the
// sum at the end this leaves no handler outside the rows: they list 127 readers, as many as there
// are handlers.
TEST(ResolutionTable, EveryForwardAttributeObjectIsReadByItsBlocks) {
    const auto& d = PlibDerived();
    std::size_t listed = 0;
    for (const auto& row : ForwardAttributes()) {
        // Filled in pass order, so the comparison below also checks that the row lists its blocks
        // in ascending order.
        std::vector<int> readers;
        for (std::size_t b = 0; b < d.blocks.size(); ++b)
            for (const auto& h : d.blocks[b].handlers)
                if (NameOf(d, h.forwardDeclarer) == row.declarer && h.forwardAttribute == row.forward &&
                    NameOf(d, h.target) == row.target && h.inverseAttribute == row.inverse) {
                    // Converted to the numbering from 1 that row.blocks uses.
                    readers.push_back(static_cast<int>(b) + 1);
                    EXPECT_EQ(row.aggregate, h.aggregate) << row.declarer << "." << row.forward;
                    EXPECT_EQ(row.inversePosition, h.inversePosition) << row.target << "." << row.inverse;
                }
        EXPECT_EQ(row.blocks, readers) << row.declarer << "." << row.forward << " -> " << row.target << "." << row.inverse;
        // Adds the expected readers, not the collected ones; the check above has already compared
        // the two.
        listed += row.blocks.size();
    }
    EXPECT_EQ(33u, ForwardAttributes().size());
    EXPECT_EQ(127u, listed);
}

// Counts handlers and the distinct attributes at both ends: 127 handlers read 33 forward
// attributes and feed 18 inverse ones.
TEST(ResolutionTable, Totals) {
    const auto& d = PlibDerived();
    int handlers = 0, single = 0, aggregate = 0;
    // Pairs of class and attribute name, because a name alone is not unique: content_of is
    // declared by EXTERNAL_CONTENT and by LANGUAGE_SPECIFIC_CONTENT.
    std::set<std::pair<std::string, std::string>> forward, inverse;
    for (const auto& block : d.blocks)
        for (const auto& h : block.handlers) {
            ++handlers;
            (h.aggregate ? aggregate : single)++;
            // Uses the declarer and not the block type, so the 15 blocks that read
            // CLASS.identified_by add a single pair.
            forward.emplace(NameOf(d, h.forwardDeclarer), h.forwardAttribute);
            inverse.emplace(NameOf(d, h.target), h.inverseAttribute);
        }
    EXPECT_EQ(69u, d.blocks.size());
    EXPECT_EQ(127, handlers);
    // Single links and aggregates split the handlers: 84 + 43 = 127.
    EXPECT_EQ(84, single);
    EXPECT_EQ(43, aggregate);
    EXPECT_EQ(33u, forward.size());
    // As many as the schema declares, so each inverse attribute has at least one handler that
    // feeds it.
    EXPECT_EQ(18u, inverse.size());

    // Every inverse entry of every member table is one of the fed objects, so a pass fills them all.
    int inversePositions = 0;
    for (const auto& info : d.entities)
        for (const auto& m : info.members)
            if (m.inverse) {
                ++inversePositions;
                // Looks up m.declarer and not the class being walked, since an inherited inverse
                // is fed through the object of the class that declares it. Entry 3 of CLASS_BSU is
                // found as BASIC_SEMANTIC_UNIT.definition.
                EXPECT_EQ(1u, inverse.count({NameOf(d, m.declarer), m.name})) << info.decl->name << "." << m.name;
            }
    EXPECT_EQ(63, inversePositions);
}

// Checks the position stored in each handler twice: against the list below and against the member
// table itself, where the entry at that position has to bear the right name and be inverse.
TEST(ResolutionTable, InversePositions) {
    const auto& d = PlibDerived();
    // Positions count the explicit entries first. CLASS has eleven, at 0..10, so its inverse
    // stands at 11; the three of CLASS_BSU follow the two inherited inverses at 3 and 4.
    const std::map<std::pair<std::string, std::string>, int> positions = {
        {{"APPLICATION_CONTEXT", "context_elements"}, 1},
        {{"BASIC_SEMANTIC_UNIT", "definition"}, 2},
        {{"BASIC_SEMANTIC_UNIT", "referenced_by"}, 3},
        {{"CLASS", "associated_items"}, 11},
        {{"CLASS_BSU", "subclasses"}, 5},
        {{"CLASS_BSU", "added_visible_properties"}, 6},
        {{"CLASS_BSU", "added_visible_data_types"}, 7},
        {{"CLASS_EXTENSION_EXTERNAL_ITEM", "belongs_to"}, 3},
        {{"DATA_TYPE_BSU", "defining_class"}, 5},
        {{"DICTIONARY_IDENTIFICATION", "definition"}, 4},
        {{"DOCUMENT_BSU", "associate_to_class"}, 5},
        {{"EXTERNAL_CONTENT", "content_of"}, 1},
        {{"EXTERNAL_FILE_UNIT", "unit_of"}, 2},
        {{"LANGUAGE_SPECIFIC_CONTENT", "content_of"}, 3},
        {{"PROGRAM_LIBRARY_BSU", "associated_to_supplier"}, 5},
        {{"PROPERTY_BSU", "describes_classes"}, 5},
        {{"REPRESENTATION_CONTEXT", "representations_in_context"}, 2},
        {{"SUPPLIER_ELEMENT", "associated_items"}, 5},
    };
    // Collects the inverses that handlers really name, so a line of the list without a handler
    // shows up at the end.
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& block : d.blocks)
        for (const auto& h : block.handlers) {
            const std::pair<std::string, std::string> key{NameOf(d, h.target), h.inverseAttribute};
            // Fatal, because positions.at would throw for an inverse that is not listed.
            ASSERT_EQ(1u, positions.count(key)) << key.first << "." << key.second;
            EXPECT_EQ(positions.at(key), h.inversePosition) << key.first << "." << key.second;
            // The table of the declaring class, for which the position is valid; at throws if it
            // lies beyond the end.
            const auto& slot = d.Entity(key.first).members.at(h.inversePosition);
            EXPECT_EQ(key.second, slot.name);
            EXPECT_TRUE(slot.inverse);
            seen.insert(key);
        }
    // Each key seen is in the list, so equal sizes mean that the list has no line left over.
    EXPECT_EQ(positions.size(), seen.size());
}

// The pass order comes from name buckets: blocks by type name over 128 buckets, the handlers of a
// block by forward attribute name over 16. Renaming a type or an attribute can therefore move it
// in the pass.
TEST(ResolutionTable, BucketsOrderBlocksAndHandlers) {
    const auto& d = PlibDerived();
    std::map<unsigned, std::vector<int>> byBucket;
    for (std::size_t b = 0; b < d.blocks.size(); ++b) {
        const auto& block = d.blocks[b];
        EXPECT_EQ(NameBucket(NameOf(d, block.entity), 128), block.bucket);
        if (b > 0) {
            // Equal buckets are allowed for blocks. Their order within a bucket is not settled
            // here but by the comparison with the expected block list.
            EXPECT_LE(d.blocks[b - 1].bucket, block.bucket) << "block " << b + 1;
        }
        byBucket[block.bucket].push_back(static_cast<int>(b) + 1);
        for (std::size_t h = 0; h < block.handlers.size(); ++h) {
            EXPECT_EQ(NameBucket(block.handlers[h].forwardAttribute, 16), block.handlers[h].bucket);
            if (h > 0) {
                // Strictly ascending, unlike the blocks: two handlers of one block in the same
                // bucket would leave their order open.
                EXPECT_LT(block.handlers[h - 1].bucket, block.handlers[h].bucket) << "no shared handler bucket";
            }
        }
    }
    EXPECT_EQ(3u, d.blocks.front().bucket);
    EXPECT_EQ("DICTIONARY_EXTERNAL_ITEM", NameOf(d, d.blocks.front().entity));
    // The highest bucket there is, as 128 buckets run from 0 to 127.
    EXPECT_EQ(127u, d.blocks.back().bucket);
    EXPECT_EQ("DIALOGUE_RESOURCE", NameOf(d, d.blocks.back().entity));
    // A shared bucket holds neighbours in the pass, here four blocks, which is also the most any
    // bucket has.
    EXPECT_EQ(std::vector<int>({10, 11, 12, 13}), byBucket[23]);
    int shared = 0;
    for (const auto& [bucket, blocks] : byBucket) {
        EXPECT_LE(blocks.size(), 4u) << "bucket " << bucket;
        // Adds one for each bucket with two or more blocks, so the total counts buckets and not
        // blocks.
        shared += blocks.size() >= 2;
    }
    EXPECT_EQ(13, shared);

    // Index 3 is block 4, the first number in kClassBlocks.
    const auto& classBlock = d.blocks.at(3);
    ASSERT_EQ("CLASS", NameOf(d, classBlock.entity));
    EXPECT_EQ(11u, classBlock.bucket);
    std::vector<unsigned> handlerBuckets;
    for (const auto& h : classBlock.handlers) handlerBuckets.push_back(h.bucket);
    // Four handlers, one for each row that uses kClassBlocks, in ascending bucket order.
    EXPECT_EQ(std::vector<unsigned>({4, 9, 11, 12}), handlerBuckets);
}

// The generated table holds, block by block in pass order, one row per handler naming the block type, the
// forward member of the class the handler reads and the inverse member it feeds; every block refers to its own
// rows.
TEST(ResolutionTable, EmittedRowsAreTheBlocksHandlers) {
    // Stays empty if no emitted file has the expected path, which the assertion below turns into a
    // clear failure instead of missing rows.
    std::string text;
    for (const auto& file : qelgen::EmitAll(PlibDerived()))
        if (file.path == qelgen::naming::ResolutionTableSource()) text = file.content;
    ASSERT_FALSE(text.empty());

    // The words of a line, punctuation taken for spaces: "Row<S::X, &S::D::f, &S::T::i>()," gives Row X D f T i.
    const auto words = [](std::string line) {
        // The cast matters: isalnum is undefined for negative values, which a plain char can have.
        // Underscores stay, since they belong to the names.
        for (char& c : line)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = ' ';
        std::istringstream in(line);
        std::vector<std::string> out;
        // The schema's namespace qualifies every class named; it is not a word of the row.
        for (std::string word; in >> word;)
            if (word != "ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA") out.push_back(word);
        return out;
    };
    // Keyed by array name, because a block entry refers to its rows through that name and not by
    // standing next to them.
    std::map<std::string, std::vector<std::string>> arrays;  // array name -> "X: D.f -> T.i" per row
    // Kept in the order of the text, which has to be the pass order.
    std::vector<std::string> entries;                        // "X array" per block
    // Name of the array being read; rows belong to it until the next array header.
    std::string array;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Lines are told apart by their first word and the number of words, so a change in the
        // emitted layout has to be followed here.
        const std::vector<std::string> w = words(line);
        if (w.size() == 6 && w[0] == "static" && w[3] == "Handler") {
            array = w[4];
            // Looking the name up creates an empty list; one that already holds rows means the
            // same array was met before.
            EXPECT_TRUE(arrays[array].empty()) << array << " defined twice";
        } else if (w.size() == 6 && w[0] == "Row") {
            // Fatal, since a row ahead of any array header would belong to no block.
            ASSERT_FALSE(array.empty()) << line;
            // "Row X D f T i" becomes "X: D.f -> T.i", the form in which the expected rows are
            // built below.
            arrays[array].push_back(w[1] + ": " + w[2] + "." + w[3] + " -> " + w[4] + "." + w[5]);
        } else if (w.size() == 4 && w[0] == "Entry") {
            EXPECT_EQ(w[1], w[2]) << "a block's class and entity name";
            entries.push_back(w[1] + " " + w[3]);
        }
    }

    const auto& expected = qel_test::ResolutionBlocks();
    ASSERT_EQ(expected.size(), entries.size());
    int rows = 0;
    for (std::size_t b = 0; b < expected.size(); ++b) {
        const int number = static_cast<int>(b) + 1;
        const std::string type = expected[b].type;
        // The part before the first space is the block type and the part behind it the name of its
        // array.
        ASSERT_EQ(type, entries[b].substr(0, entries[b].find(' '))) << "block " << number;
        std::vector<std::string> want;
        // Builds the rows from the expected blocks and not from the derived ones, so the emitted
        // text is checked against the expectation itself.
        for (const auto& h : expected[b].handlers)
            want.push_back(type + ": " + ExpectedDeclarer(number, h.target, h.inverse) + "." + h.forward + " -> " +
                           h.target + "." + h.inverse);
        // An unknown array name gives an empty list, which fails for any block with handlers. The
        // comparison covers the order of the rows too.
        EXPECT_EQ(want, arrays[entries[b].substr(entries[b].find(' ') + 1)]) << "block " << number;
        rows += static_cast<int>(want.size());
    }
    // The same number as the derived handlers, so every one of them is expected in the text.
    EXPECT_EQ(127, rows);
}

// Searches by type name and returns a pointer into the derived blocks, or null when the type has
// none; callers have to test for null.
const qelgen::Block* BlockOf(const std::string& entity) {
    const auto& d = PlibDerived();
    for (const auto& block : d.blocks)
        if (NameOf(d, block.entity) == entity) return &block;
    return nullptr;
}

// Finding no block is the expected result here: having attributes is not enough, one of them has
// to be the forward side of an inverse.
TEST(ResolutionTable, TypesThatFeedNothingHaveNoBlock) {
    // DOCUMENT_BSU and TABLE_BSU hold a name_scope of their own that no inverse attribute names.
    for (const char* entity : {"DOCUMENT_BSU", "TABLE_BSU", "PROPERTY_VALUE", "DIC_CLASS_INSTANCE"})
        EXPECT_EQ(nullptr, BlockOf(entity)) << entity;
}

// A handler has to read the most derived object, the one the block type's member table holds under
// that name. An ancestor's object of the same name is not in that table.
TEST(ResolutionTable, HandlersReadTheObjectTheBlockTypesTableHolds) {
    const auto& d = PlibDerived();
    // Gives the declarer of every handler with that forward name, so an attribute read twice would
    // show as two names.
    const auto reads = [&](const std::string& entity, const std::string& forward) {
        const qelgen::Block* block = BlockOf(entity);
        std::vector<std::string> declarers;
        // A type without a block yields an empty list, which fails each comparison below.
        if (!block) return declarers;
        for (const auto& h : block->handlers)
            if (h.forwardAttribute == forward) declarers.push_back(NameOf(d, h.forwardDeclarer));
        return declarers;
    };
    EXPECT_EQ(Names({"CLASS"}), reads("CLASS", "identified_by")) << "never DICTIONARY_ELEMENT's object";
    // CLASS declares the object that stands at entry 0 of MATERIAL_CLASS_CASE_OF, several levels
    // further down.
    EXPECT_EQ(Names({"CLASS"}), reads("MATERIAL_CLASS_CASE_OF", "identified_by"));
    EXPECT_EQ(Names({"PROPERTY_DET"}), reads("CONDITION_DET", "identified_by"));
    // No class down to this one redeclares the attribute, so the object of DICTIONARY_ELEMENT is
    // still the right one.
    EXPECT_EQ(Names({"DICTIONARY_ELEMENT"}), reads("CLASS_AND_PROPERTY_ELEMENTS", "identified_by"));
    EXPECT_EQ(Names({"DOCUMENT_ELEMENT"}), reads("DOCUMENT_ELEMENT_WITH_HTTP_ACCESS", "identified_by"));
    // One block can read objects of different classes: DOCUMENT_CONTENT redeclares
    // dictionary_definition but takes content from EXTERNAL_ITEM, as entries 0 and 2 of its table
    // show.
    EXPECT_EQ(Names({"DOCUMENT_CONTENT"}), reads("DOCUMENT_CONTENT", "dictionary_definition"));
    EXPECT_EQ(Names({"EXTERNAL_ITEM"}), reads("DOCUMENT_CONTENT", "content"));
    EXPECT_EQ(Names({"CONTENT_ITEM"}), reads("DICTIONARY_EXTERNAL_ITEM", "dictionary_definition"));
    EXPECT_EQ(Names({"CLASS_EXTENSION"}), reads("EXPLICIT_MODEL_CLASS_EXTENSION", "dictionary_definition"));
    // The attribute comes from the second part of DIC_F_VIEW_INSTANCE, so lookups have to follow
    // both supertypes.
    EXPECT_EQ(Names({"REPRESENTATION"}), reads("DIC_F_VIEW_INSTANCE", "context_of_items"));
    EXPECT_EQ(Names({"DICTIONARY"}), reads("LIBRARY_IN_STANDARD_FORMAT", "identified_by"));
}

}  // namespace
}  // namespace qelgen_test
