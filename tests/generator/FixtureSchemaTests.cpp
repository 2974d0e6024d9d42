// The derivation rules on schemas small enough to show one rule each, and the faults the reader and the
// derivation must reject with a message that leads to the place.

#include "GeneratorTestSupport.h"

#include "derive.h"
#include "reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace qelgen_test {
namespace {

using qelgen::Derive;
using qelgen::Derived;
using qelgen::HeaderMacros;
using qelgen::NameBucket;
using qelgen::Schema;
using qelgen::SchemaError;

// D reaches A over B and over C; the file lists the classes against emission order and D names C before B.
const char* const kDiamond =
    "schema FIX\n"
    "entity D\n"
    "  supertypes: C, B\n"
    "  own: d R\n"
    "  table: shared, c, b, d\n"
    "entity C\n"
    "  supertypes: A\n"
    "  own: c I\n"
    "  table: shared, c\n"
    "entity B\n"
    "  supertypes: A\n"
    "  own: b L\n"
    "  table: shared, b\n"
    "entity A\n"
    "  supertypes: none\n"
    "  own: shared S\n"
    "  table: shared\n";

// D names C before B, so the walk from D goes to C first, enters A and then C, and on reaching B
// finds A already entered. That gives the parts A, C, B, and the table takes its entries in the
// same order with D's own d last. A second copy of A would show up here as a second shared entry.
TEST(FixtureDiamond, SharedAncestorIsOnePartAndOneEntry) {
    const Schema schema = ReadText(kDiamond);
    const Derived d = Derive(schema);
    const auto& D = d.Entity("D");

    EXPECT_EQ(Names({"A", "C", "B"}), NamesOf(d, D.ancestors)) << "post-order walk in declaration order, A once";
    // The place of c before b comes from D's own supertypes line, not from the names or from
    // emission order, where B stands before C. Swapping the two supertypes of D would swap these
    // entries.
    EXPECT_EQ(Names({"shared", "c", "b", "d"}), MemberNames(D));
    EXPECT_EQ(Names({"A", "C", "B", "D"}), DeclarerNames(d, D));
    // The count takes in inherited entries as well as own ones: shared, c, b and d make 4,
    // although D itself declares only d.
    EXPECT_EQ(4, D.nofExplicit);
    EXPECT_EQ(0, D.nofInverse);
    // The index is where D's own entries begin. Three entries come from A, C and B at positions 0
    // to 2, so d stands at 3.
    EXPECT_EQ(3, D.externalMappingStartIndex);
    // B and C both need only A before them, so the rule on supertypes leaves their order open. The
    // file has C before B and D names C first, yet B is expected first, so neither of those
    // decides the tie.
    EXPECT_EQ(Names({"A", "B", "C", "D"}), NamesOf(d, d.emissionOrder)) << "every class after its supertypes";
    // The file lists D, C, B, A, so this order is built by the derivation and does not follow the
    // lines of the file.
    EXPECT_EQ(Names({"A", "B", "C", "D"}), NamesOf(d, d.schemaOrder));
    // Type numbers run along schemaOrder and not along the file. A stands at place 0 and D at
    // place 3, and their numbers are 3 apart as well, so a class inserted between them in that
    // order would shift the number of D.
    EXPECT_EQ(3546, d.Entity("A").typeNumber);
    EXPECT_EQ(3549, D.typeNumber);
}

TEST(FixtureDiamond, SubtypeListHoldsTheSharedSubtypeOnceAtItsFirstPlace) {
    const Schema schema = ReadText(kDiamond);
    const Derived d = Derive(schema);
    // The lists expected below hold only if B falls into a lower bucket than C. The ASSERT ends
    // the test here if NameBucket ever orders them otherwise, so that a changed hash is reported
    // as such and not as a wrong subtype list.
    ASSERT_LT(NameBucket("B", 512), NameBucket("C", 512));
    EXPECT_EQ(Names({"B", "C"}), NamesOf(d, d.Entity("A").directSubtypes));
    // Each subtype is walked down before it is entered itself: from A the walk takes B first, goes
    // on to D, enters D and then B. When it comes to C it meets D again, skips it and enters C,
    // which gives D, B, C.
    EXPECT_EQ(Names({"D", "B", "C"}), NamesOf(d, d.Entity("A").descendants));
    EXPECT_EQ(Names({"D"}), NamesOf(d, d.Entity("B").descendants));
    // A class without subtypes gets an empty list and not one that holds the class itself.
    EXPECT_TRUE(d.Entity("D").descendants.empty());
}

// Q declares z before redeclaring y; y keeps the place P gave it, and R below Q still reaches Q's object.
const char* const kRedeclaration =
    "schema FIX\n"
    "entity P\n"
    "  supertypes: none\n"
    "  own: x S, y L\n"
    "  table: x, y\n"
    "entity Q\n"
    "  supertypes: P\n"
    "  own: z I, y L (r)\n"
    "  table: x, y, z\n"
    "entity R\n"
    "  supertypes: Q\n"
    "  own: w B\n"
    "  table: x, y, z, w\n";

// Two things are checked apart from each other: the place of an entry, which the first declaration
// fixes, and the object the entry stands for, which the redeclaration replaces. The member names
// alone could not tell them apart, so the declarers are compared too.
TEST(FixtureRedeclaration, KeepsInheritedPlaceAndTargetsRedeclarer) {
    const Schema schema = ReadText(kRedeclaration);
    const Derived d = Derive(schema);
    const auto& Q = d.Entity("Q");
    const auto& R = d.Entity("R");

    EXPECT_EQ(Names({"x", "y", "z"}), MemberNames(Q));
    // The names list and this list are parallel. Entry 1 is y, first placed there by P but now
    // declared by Q, and entry 2 is z, which Q adds after the inherited places even though its own
    // line names z before y.
    EXPECT_EQ(Names({"P", "Q", "Q"}), DeclarerNames(d, Q));
    // The mark comes from the (r) in Q's own line. Entry 1 must lead to that declaration, since
    // P's y carries no mark.
    EXPECT_TRUE(Q.members[1].attribute->decl->redeclared);
    // Q inherits the places of x and y but redeclares y, so only x counts and the index is 1. It
    // therefore differs from the position of z, the first attribute that is new in Q, which is 2.
    EXPECT_EQ(1, Q.externalMappingStartIndex) << "a redeclared attribute is not counted as inherited";

    EXPECT_EQ(Names({"x", "y", "z", "w"}), MemberNames(R));
    EXPECT_EQ(Names({"P", "Q", "Q", "R"}), DeclarerNames(d, R));
    // The comparison is one of identity: both entries must refer to the same attribute. Equal
    // names and kinds would not be enough, because P's y has the same name and kind as Q's.
    EXPECT_EQ(Q.members[1].attribute, R.members[1].attribute) << "R's entry is Q's declaration";
    // R redeclares nothing, so x, y and z all count as inherited and w stands at 3. The y that Q
    // redeclared counts as inherited again one class further down.
    EXPECT_EQ(3, R.externalMappingStartIndex);
    // P is looked at last to show that the redeclaration below it does not reach back up. Its
    // table and its declarers must read as if Q did not exist.
    EXPECT_EQ(Names({"x", "y"}), MemberNames(d.Entity("P")));
    EXPECT_EQ(Names({"P", "P"}), DeclarerNames(d, d.Entity("P"))) << "the supertype keeps its own object";
}

// B redeclares a; C inherits A's a unchanged. D: B, C reaches a from B's table first, and B is the most
// derived class that declares it, so both readings of the entry rule give B's object.
TEST(FixtureRedeclaration, DiamondWithOneRedeclaringBranchTakesTheRedeclarer) {
    // A is an ancestor of B, so the object C passes on is the one that B has replaced, and D can
    // take B's without a choice between equals. The case in kFaults where both B and C redeclare a
    // has no such order between the two and must be refused.
    const Schema schema = ReadText(
        "schema FIX\n"
        "entity A\n"
        "  supertypes: none\n"
        "  own: a S\n"
        "  table: a\n"
        "entity B\n"
        "  supertypes: A\n"
        "  own: a S (r)\n"
        "  table: a\n"
        "entity C\n"
        "  supertypes: A\n"
        "  own: none\n"
        "  table: a\n"
        "entity D\n"
        "  supertypes: B, C\n"
        "  own: none\n"
        "  table: a\n");
    // The likely way for this rule to break is a derivation that sees two different objects for a
    // and reports a conflict. Catching the error turns that into a failure carrying the
    // derivation's own message.
    try {
        const Derived d = Derive(schema);
        // A single declarer is expected because D has a single entry. The list would read A if the
        // entry came from C's table, and would hold two names if both objects were kept.
        EXPECT_EQ(Names({"B"}), DeclarerNames(d, d.Entity("D")));
    } catch (const SchemaError& e) {
        ADD_FAILURE() << "B and A are one line of descent, yet: " << e.what();
    }
}

// link is declared by SRC, declared again by SUB and once more by SUB_AGAIN below SUB. BYSTANDER has an
// unrelated attribute of the same name.
const char* const kInverse =
    "schema FIX\n"
    "entity TARGET\n"
    "  supertypes: none\n"
    "  own: key S | refs A\n"
    "  table: key | refs\n"
    "entity TARGET_SUB\n"
    "  supertypes: TARGET\n"
    "  own: extra S\n"
    "  table: key, extra | refs\n"
    "entity SRC\n"
    "  supertypes: none\n"
    "  own: link L\n"
    "  table: link\n"
    "entity PLAIN\n"
    "  supertypes: SRC\n"
    "  own: none\n"
    "  table: link\n"
    "entity SUB\n"
    "  supertypes: SRC\n"
    "  own: link L (r)\n"
    "  table: link\n"
    "entity SUB_LEAF\n"
    "  supertypes: SUB\n"
    "  own: none\n"
    "  table: link\n"
    "entity SUB_AGAIN\n"
    "  supertypes: SUB\n"
    "  own: link L (r)\n"
    "  table: link\n"
    "entity AGAIN_LEAF\n"
    "  supertypes: SUB_AGAIN\n"
    "  own: none\n"
    "  table: link\n"
    "entity BYSTANDER\n"
    "  supertypes: none\n"
    "  own: link L\n"
    "  table: link\n"
    "inverse TARGET.refs <- SRC.link\n"
    "inverse TARGET.refs <- SUB.link\n"
    "inverse TARGET.refs <- SUB_AGAIN.link\n";

// The three inverse lines name three declaring classes, but six types hold a link object that
// feeds refs, and each of them gets a block of its own. PLAIN, SUB_LEAF and AGAIN_LEAF declare
// nothing and read the object of the nearest class above them that does.
TEST(FixtureInverse, BlockPerHoldingTypeReadingTheObjectItsTableHolds) {
    const Schema schema = ReadText(kInverse);
    const Derived d = Derive(schema);

    std::vector<std::pair<std::string, std::string>> read;  // block type, class whose object it reads
    // Starting at 0 lets the first block pass whatever its bucket is, since the value is unsigned.
    unsigned lastBucket = 0;
    for (const auto& block : d.blocks) {
        // The blocks are grouped by 128 buckets, while the subtype order in the diamond test is
        // asked for with 512. The two counts can order the same names differently, so one must not
        // be used in place of the other.
        EXPECT_EQ(NameBucket(NameOf(d, block.entity), 128), block.bucket);
        // Equal buckets are allowed, because two type names may fall into the same one. Nothing is
        // asserted here about the order of blocks within a bucket.
        EXPECT_LE(lastBucket, block.bucket) << "blocks by ascending bucket";
        lastBucket = block.bucket;
        // A fatal check is needed because the next lines index the first handler, which an empty
        // list does not have. It also proves that a type is fed by one relation only: SUB must not
        // get a second handler through the line for SRC.link.
        ASSERT_EQ(1u, block.handlers.size()) << NameOf(d, block.entity);
        const auto& h = block.handlers[0];
        EXPECT_EQ("link", h.forwardAttribute);
        // link has the kind L in each class that declares it. The counterpart with kind A is the
        // test after this one.
        EXPECT_FALSE(h.aggregate);
        // The target is the class that declares refs and not TARGET_SUB, which merely inherits it.
        EXPECT_EQ("TARGET", NameOf(d, h.target));
        EXPECT_EQ("refs", h.inverseAttribute);
        // The position counts through the whole table of TARGET, explicit entries first: key is 0
        // and refs is 1. In TARGET_SUB the same attribute stands at 2, after key and extra, so the
        // number is good only together with the target's class.
        EXPECT_EQ(1, h.inversePosition);
        read.emplace_back(NameOf(d, block.entity), NameOf(d, h.forwardDeclarer));
    }
    // The blocks come in bucket order, which depends on the hash. Sorting the pairs by type name
    // makes the comparison independent of it, and the order itself has been checked in the loop.
    std::sort(read.begin(), read.end());
    // The pairs are written in sorted order to match. In each one the second name is the class
    // itself if it declares link, and otherwise the closest class above that does: AGAIN_LEAF
    // reads SUB_AGAIN's object and not SUB's or SRC's.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"AGAIN_LEAF", "SUB_AGAIN"}, {"PLAIN", "SRC"},       {"SRC", "SRC"},
        {"SUB", "SUB"},              {"SUB_AGAIN", "SUB_AGAIN"}, {"SUB_LEAF", "SUB"}};
    EXPECT_EQ(expected, read) << "no block for BYSTANDER, TARGET or TARGET_SUB";
    const auto& targetSub = d.Entity("TARGET_SUB");
    // TARGET_SUB has the own explicit attribute extra, which goes before the inherited refs. The
    // bar in the table line keeps the two groups apart, so an inherited inverse attribute moves
    // back as subclasses add explicit ones.
    EXPECT_EQ(Names({"key", "extra", "refs"}), MemberNames(targetSub)) << "inherited inverse after own explicit";
    // Moving to position 2 does not change whose attribute it is.
    EXPECT_EQ("TARGET", NameOf(d, targetSub.members[2].declarer));
}

TEST(FixtureInverse, AggregateForwardAttributeGivesAggregateHandlers) {
    // T has no explicit attribute at all and S holds its forward attribute in second place, so the
    // positions on the two sides differ: back is at 0 in T and many is at 1 in S.
    const Schema schema = ReadText(
        "schema FIX\n"
        "entity T\n"
        "  supertypes: none\n"
        "  own: none | back A\n"
        "  table: none | back\n"
        "entity S\n"
        "  supertypes: none\n"
        "  own: name S, many A\n"
        "  table: name, many\n"
        "inverse T.back <- S.many\n");
    const Derived d = Derive(schema);
    // Only S holds many, so there is one block. Both sizes are asserted before the indexing that
    // follows.
    ASSERT_EQ(1u, d.blocks.size());
    ASSERT_EQ(1u, d.blocks[0].handlers.size());
    EXPECT_TRUE(d.blocks[0].handlers[0].aggregate);
    // This is the position of back in T's table, where no explicit entry stands before it. A 1
    // here would be the position of many in S, taken from the wrong side of the relation.
    EXPECT_EQ(0, d.blocks[0].handlers[0].inversePosition);
}

// A case passes when the reader or the derivation throws a SchemaError whose message contains all
// the expected parts, in any order. The text is a plain pointer that owns nothing, so a text put
// together at start-up must live in a string that outlasts the tests, as the constants ahead of
// kFaults do.
struct FaultCase {
    const char* what;
    const char* text;
    std::vector<std::string> expected;  // parts of the message
};

// Macros of the kinds that the build's compilers list for the generated code's compilation, object-like and
// function-like, and declarations of the kinds the project's headers hold; every case below is derived with them.
HeaderMacros TableMacros() {
    // EOF, NULL, errno, EINVAL, ERANGE, offsetof and INT8_C are each used as a name by a case in
    // kFaults. Removing a line here makes the matching case fail, because the name would no longer
    // be refused as a macro.
    std::istringstream in(
        "#define EOF (-1)\n"
        "#define NULL __null\n"
        "#define errno (*__errno_location ())\n"
        "#define EINVAL 22\n"
        "#define ERANGE 34\n"
        "#define offsetof(TYPE, MEMBER) __builtin_offsetof (TYPE, MEMBER)\n"
        "#define INT8_C(c) c\n");
    // The second argument names the origin of the list. It comes back in messages, and the case
    // with the literal EOF expects it there in brackets.
    return qelgen::ReadHeaderMacros(in, "table macros");
}

// The result joins the two sources of names that a schema must not use, macros and header
// declarations. It is built afresh on each call, so one case cannot change what the next one sees.
qelgen::ReservedNames TableReserved() {
    qelgen::ReservedNames reserved;
    reserved.macros = TableMacros();
    // The scanned text holds public, protected, private and static members, and cases in kFaults
    // use IsNotProvided, ToString, Log, m_entityNumber and RegisterImplementation. Access makes no
    // difference: a private member is refused as well. The messages expected there say table.h
    // without the directory given here.
    qelgen::ScanHeader("namespace QEL_BASE {\n"
                       "class QEL_BASE_API QelAttribute {\n"
                       "public:\n"
                       "    virtual bool IsNotProvided();\n"
                       "};\n"
                       "class QEL_BASE_API QelEntity {\n"
                       "public:\n"
                       "    virtual const std::string ToString();\n"
                       "private:\n"
                       "    int m_entityNumber;\n"
                       "};\n"
                       "class QEL_BASE_API QelEntityVisitor {\n"
                       "protected:\n"
                       "    void Log(QelEntity* entity, const char* message, QelLogLevel level);\n"
                       "};\n"
                       "class QEL_BASE_API QelUtility {\n"
                       "    static void RegisterImplementation(QelUtility* implementation);\n"
                       "};\n"
                       "}  // namespace QEL_BASE\n"
                       "namespace FIX {\n"
                       "class QELPLIB_API EXPRESS_CLASSES_PLIB_Factory : public QEL_BASE::QelObjectFactory {};\n"
                       "}  // namespace FIX\n",
                       "include/table.h", reserved.headers);
    return reserved;
}

// The longest name the generated files' names can carry, and one character more.
const std::string kLongestName(100, 'Z');
const std::string kTooLongEntity = "schema FIX\n"
                                   "entity " + kLongestName + "Z\n"
                                   "  supertypes: none\n"
                                   "  own: none\n"
                                   "  table: none\n";
const std::string kTooLongAttribute = "schema FIX\n"
                                      "entity A\n"
                                      "  supertypes: none\n"
                                      "  own: " + kLongestName + "z S\n"
                                      "  table: " + kLongestName + "z\n";

// A line of supertypes E0 <- E1 <- ... of the given number of classes, written from E0 down or from the deepest
// class up, or closed into a cycle by E0 naming the deepest class; and the line on which entity E<k> begins in it.
std::string SupertypeLine(int classes, bool deepestFirst, bool closed = false) {
    std::string text = "schema FIX\n";
    for (int i = 0; i < classes; ++i) {
        // For three classes written deepest first, i runs 0, 1, 2 and k runs 2, 1, 0, so the file
        // begins with E2, whose supertype has not been read yet.
        const int k = deepestFirst ? classes - 1 - i : i;
        // Only E0 reaches the inner choice. With three classes E2 names E1 and E1 names E0; E0
        // then names nothing, or E2 if the line is closed. For a single closed class E0 would name
        // itself.
        const std::string supertype = k ? "E" + std::to_string(k - 1) : closed ? "E" + std::to_string(classes - 1) : "none";
        text += "entity E" + std::to_string(k) + "\n  supertypes: " + supertype + "\n  own: none\n  table: none\n";
    }
    return text;
}
std::string LineOfEntity(int k, int classes, bool deepestFirst) {
    return std::to_string(2 + 4 * (deepestFirst ? classes - 1 - k : k));
}

// select S1: S2 S, select S2: S3 S, ... on lines 2, 3, ...; the last one lists a defined type, or the one before it.
std::string SelectChain(int selects, bool cycleAtEnd) {
    // Select S<i> stands on line i + 1. A chain of 3 reads S1: S2, S2: S3 and S3: X, or S3: S2 if
    // it ends in a cycle. In that form S1 leads to the cycle of S2 and S3 without lying on it. A
    // cycle needs at least 2 selects, since a single one would name S0, which does not exist.
    std::string text = "schema FIX\n";
    // The loop stops one short of the count, because the last select is the one whose alternative
    // differs.
    for (int i = 1; i < selects; ++i) text += "select S" + std::to_string(i) + ": S" + std::to_string(i + 1) + " S\n";
    text += "select S" + std::to_string(selects) + ": " + (cycleAtEnd ? "S" + std::to_string(selects - 1) + " S\n" : "X T\n");
    return text;
}

// The number must stay above kMaxSupertypeDepth, or the long line of supertypes would be accepted
// and its case would fail. Its size also matters for the cycles and the chain of selects: a walk
// that called itself once for each class or select would go 60000 calls deep.
const int kLongChain = 60000;
// One class more than the limit is the smallest line that must fail. FixtureDepth derives a line
// of exactly the limit and expects success, so the two together fix the border.
const std::string kLinePastTheLimit = SupertypeLine(qelgen::kMaxSupertypeDepth + 1, false);
// Here many classes lie beyond the limit, and the file begins with the worst of them, E59999. The
// case still expects the first class past the limit to be named, so the message cannot depend on
// which class is read or visited first.
const std::string kLongLineDeepestFirst = SupertypeLine(kLongChain, true);
const std::string kSelectChainEndingInACycle = SelectChain(kLongChain, true);
// Counting depth along this line would never come to an end, as E0 continues at E59999. The case
// expects the word cycle and not the depth message, so cycles have to be recognised ahead of any
// limit on depth.
const std::string kLongCycleOfSupertypes = SupertypeLine(kLongChain, false, true);
// Both cases on depth share this text. It gives the length of the named class's line, one more
// than the limit, and not the length of the whole chain, which is 60000 in the second case.
const std::string kDepthFault = "ends a line of " + std::to_string(qelgen::kMaxSupertypeDepth + 1) +
                                " classes through its supertypes, more than the " + std::to_string(qelgen::kMaxSupertypeDepth);
// Classes are numbered from 0, so E<k> ends a line of k + 1 classes. The class whose number equals
// the limit is thus the first one past it.
const std::string kPastTheLimit = "E" + std::to_string(qelgen::kMaxSupertypeDepth);

const FaultCase kFaults[] = {
    // ---- derivation ----
    {"member table written down differs",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: a S, b S\n"
     "  table: b, a\n",
     {"fixture:2: entity A:", "'b, a | none'", "'a, b | none'"}},
    {"inverse group written down differs",
     "schema FIX\n"
     "entity T\n"
     "  supertypes: none\n"
     "  own: a L | back A\n"
     "  table: a, back\n"
     "entity S\n"
     "  supertypes: none\n"
     "  own: f L\n"
     "  table: f\n"
     "inverse T.back <- S.f\n",
     {"fixture:2: entity T:", "'a, back | none'", "'a | back'"}},
    {"(r) without an ancestor attribute",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: a S (r)\n"
     "  table: a\n",
     {"fixture:2: entity A:", "a is marked (r) but no ancestor declares it"}},
    {"redeclaration without (r)",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: a S\n"
     "  table: a\n"
     "entity B\n"
     "  supertypes: A\n"
     "  own: a S\n"
     "  table: a\n",
     {"fixture:6: entity B:", "a is declared again without the (r) mark"}},
    {"kind change on redeclaration",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: a S\n"
     "  table: a\n"
     "entity B\n"
     "  supertypes: A\n"
     "  own: a I (r)\n"
     "  table: a\n",
     {"fixture:6: entity B:", "changes its kind from S to I"}},
    {"both branches of a diamond redeclare",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: a S\n"
     "  table: a\n"
     "entity B\n"
     "  supertypes: A\n"
     "  own: a S (r)\n"
     "  table: a\n"
     "entity C\n"
     "  supertypes: A\n"
     "  own: a S (r)\n"
     "  table: a\n"
     "entity D\n"
     "  supertypes: B, C\n"
     "  own: none\n"
     "  table: a\n",
     {"fixture:14: entity D:", "attribute a", "from B and from C"}},
    {"unknown supertype",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: Z\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity A:", "unknown supertype Z"}},
    {"cycle",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: B\n"
     "  own: none\n"
     "  table: none\n"
     "entity B\n"
     "  supertypes: A\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity A:", "cycle"}},
    {"class its own supertype",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: A\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity A:", "cycle"}},
    {"unknown kind",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: a Q\n"
     "  table: a\n",
     {"fixture:2: entity A:", "attribute a has unknown kind Q"}},
    {"inverse attribute not an aggregate",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: a S | back L\n"
     "  table: a | back\n",
     {"fixture:2: entity A:", "inverse attribute back is not an aggregate"}},
    {"inverse attribute fed by nothing",
     "schema FIX\n"
     "entity T\n"
     "  supertypes: none\n"
     "  own: none | back A\n"
     "  table: none | back\n",
     {"fixture:2: entity T:", "back is fed by no forward attribute"}},
    {"inverse relation naming a source that no type holds",
     "schema FIX\n"
     "entity T\n"
     "  supertypes: none\n"
     "  own: none | back A\n"
     "  table: none | back\n"
     "entity S\n"
     "  supertypes: none\n"
     "  own: f L\n"
     "  table: f\n"
     "entity X\n"
     "  supertypes: none\n"
     "  own: f L\n"
     "  table: f\n"
     "entity Y\n"
     "  supertypes: X\n"
     "  own: f L (r)\n"
     "  table: f\n"
     "inverse T.back <- S.f\n"
     "inverse T.back <- Y.f\n",
     {"fixture:19: inverse T.back <- Y.f:", "no type holds that forward attribute object"}},
    {"redeclared forward attribute missing from the inverse relations",
     "schema FIX\n"
     "entity T\n"
     "  supertypes: none\n"
     "  own: none | back A\n"
     "  table: none | back\n"
     "entity S\n"
     "  supertypes: none\n"
     "  own: f L\n"
     "  table: f\n"
     "entity SUB\n"
     "  supertypes: S\n"
     "  own: f L (r)\n"
     "  table: f\n"
     "inverse T.back <- S.f\n",
     {"fixture:10: entity SUB:", "reads SUB.f", "T.back"}},
    {"inverse relation from an attribute that is no link",
     "schema FIX\n"
     "entity T\n"
     "  supertypes: none\n"
     "  own: none | back A\n"
     "  table: none | back\n"
     "entity S\n"
     "  supertypes: none\n"
     "  own: f S\n"
     "  table: f\n"
     "inverse T.back <- S.f\n",
     {"fixture:10: inverse T.back <- S.f:", "S declares no such explicit link or aggregate"}},
    {"inverse relation to an attribute that is not inverse",
     "schema FIX\n"
     "entity T\n"
     "  supertypes: none\n"
     "  own: back A\n"
     "  table: back\n"
     "entity S\n"
     "  supertypes: none\n"
     "  own: f L\n"
     "  table: f\n"
     "inverse T.back <- S.f\n",
     {"fixture:10: inverse T.back <- S.f:", "T declares no such inverse attribute"}},
    {"select alternative naming no entity",
     "schema FIX\n"
     "select S: X T, NOWHERE E\n",
     {"fixture:2: select S:", "alternative NOWHERE is not a known type of its kind"}},
    {"enumeration repeating a literal",
     "schema FIX\n"
     "enumeration E: X, Y, X\n",
     {"fixture:2: enumeration E:", "repeats a literal"}},
    // ---- names the generated code could not compile ----
    {"attribute named like the member table",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: m_members S\n"
     "  table: m_members\n",
     {"fixture:2: entity A: attribute m_members: its data member m_members is an identifier of the generated code"}},
    {"attribute named like the creation function",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: New S\n"
     "  table: New\n",
     {"fixture:2: entity A: attribute New:", "is an identifier of the generated code"}},
    {"attribute named like the member access",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: GetMember S\n"
     "  table: GetMember\n",
     {"fixture:2: entity A: attribute GetMember:", "is an identifier of the generated code"}},
    {"attribute named like the visitor dispatch",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: Accept S\n"
     "  table: Accept\n",
     {"fixture:2: entity A: attribute Accept:", "is an identifier of the generated code"}},
    {"attribute named like the copy's parameter",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: other S\n"
     "  table: other\n",
     {"fixture:2: entity A: attribute other:", "is an identifier of the generated code"}},
    {"attributes that collide after naming",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: class S, class_ S\n"
     "  table: class, class_\n",
     {"fixture:2: entity A:", "attributes class and class_ both give the data member class_"}},
    {"attribute named like its class",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: A S\n"
     "  table: A\n",
     {"fixture:2: entity A: attribute A:", "named like its class"}},
    {"attribute that hides a class of the schema",
     "schema FIX\n"
     "enumeration E: X, Y\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: E E\n"
     "  table: E\n",
     {"fixture:3: entity A: attribute E:", "would hide the schema's class E"}},
    {"attribute named like a macro of the library",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: QELPLIB_API S\n"
     "  table: QELPLIB_API\n",
     {"fixture:2: entity A: attribute QELPLIB_API:", "macros"}},
    {"entity named by a keyword",
     "schema FIX\n"
     "entity int\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity int:", "the name is a C++ keyword"}},
    {"select named by a keyword",
     "schema FIX\n"
     "select new: X T\n",
     {"fixture:2: select new:", "the name is a C++ keyword"}},
    {"enumeration named by a keyword",
     "schema FIX\n"
     "enumeration namespace: X, Y\n",
     {"fixture:2: enumeration namespace:", "the name is a C++ keyword"}},
    {"literal that is an alternative token",
     "schema FIX\n"
     "enumeration E: X, and\n",
     {"fixture:2: enumeration E:", "literal and is a C++ alternative token"}},
    {"schema named by a keyword",
     "schema namespace\n",
     {"fixture:1: schema namespace:", "the name is a C++ keyword"}},
    {"entity named like the runtime's namespace",
     "schema FIX\n"
     "entity QEL_BASE\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity QEL_BASE:", "the runtime's namespace"}},
    {"select named like the standard library's namespace",
     "schema FIX\n"
     "select std: X T\n",
     {"fixture:2: select std:", "the standard library's namespace"}},
    {"entity named like the visitor",
     "schema FIX\n"
     "entity EXPRESS_CLASSES_PLIB_Visitor\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity EXPRESS_CLASSES_PLIB_Visitor:", "is an identifier of the generated code"}},
    {"entity named like a row template of the resolution table",
     "schema FIX\n"
     "entity Row\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity Row:", "is an identifier of the generated code"}},
    {"enumeration named like the load-time data's accessor template",
     "schema FIX\n"
     "enumeration LiteralMapOf: X, Y\n",
     {"fixture:2: enumeration LiteralMapOf:", "is an identifier of the generated code"}},
    {"entity named like a member function of the utility",
     "schema FIX\n"
     "entity ResolutionTable\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity ResolutionTable:", "is an identifier of the generated code"}},
    {"entity named like a member function of the factory",
     "schema FIX\n"
     "entity Init\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity Init:", "is an identifier of the generated code"}},
    {"entity named like a member function of the runtime's utility base",
     "schema FIX\n"
     "entity RegisterImplementation\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity RegisterImplementation: the name is declared in table.h, which the generated code includes"}},
    {"entity named like a registration list",
     "schema FIX\n"
     "entity kSuper_A\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity kSuper_A:", "begins like the generated code's kSuper_... names"}},
    {"entity named like a member of every entity class",
     "schema FIX\n"
     "entity New\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity New:", "is an identifier of the generated code"}},
    {"entity name reserved to the implementation",
     "schema FIX\n"
     "entity A__B\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity A__B:", "reserved to the C++ implementation"}},
    {"literal named like its class",
     "schema FIX\n"
     "enumeration E: X, E\n",
     {"fixture:2: enumeration E:", "literal E is named like its class"}},
    {"literal named like a member of the enumeration class",
     "schema FIX\n"
     "enumeration LEVEL: level_map, Init\n",
     {"fixture:2: enumeration LEVEL:", "literal level_map is named like the literal map"}},
    {"alternative listed twice",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n"
     "select S: A E, X T, A E\n",
     {"fixture:6: select S:", "alternative A is listed twice"}},
    {"selects whose include guards coincide",
     "schema FIX\n"
     "select Foo: X T\n"
     "select FOO: Y T\n",
     {"fixture:3: select FOO:", "the name differs from that of select Foo (line 2) in case alone"}},
    {"select that lists itself",
     "schema FIX\n"
     "select S: X T, S S\n",
     {"fixture:2: select S:", "lists itself"}},
    {"selects that list each other",
     "schema FIX\n"
     "select A: X T, B S\n"
     "select B: A S\n",
     {"fixture:2: select A:", "lies on a cycle of selects: A -> B -> A"}},
    {"literal that is a macro of the headers",
     "schema FIX\n"
     "enumeration LEVEL: MIN, NOM, EOF, MAX\n",
     {"fixture:2: enumeration LEVEL: literal EOF is a macro of the generated code's compilation",
      "(table macros)"}},
    {"literal that is a function-like macro",
     "schema FIX\n"
     "enumeration WIDTH: INT8_C, INT16_C\n",
     {"fixture:2: enumeration WIDTH: literal INT8_C is a macro"}},
    {"entity that is a macro",
     "schema FIX\n"
     "entity errno\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity errno: the name is a macro"}},
    {"attribute that is a function-like macro",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: offsetof I\n"
     "  table: offsetof\n",
     {"fixture:2: entity A: attribute offsetof: its data member offsetof is a macro"}},
    {"select that is a macro",
     "schema FIX\n"
     "select NULL: X T\n",
     {"fixture:2: select NULL: the name is a macro"}},
    {"enumeration that is a macro",
     "schema FIX\n"
     "enumeration ERANGE: LOW, HIGH\n",
     {"fixture:2: enumeration ERANGE: the name is a macro"}},
    {"schema that is a macro",
     "schema EINVAL\n",
     {"fixture:1: schema EINVAL: the name is a macro"}},
    {"select named like the member table",
     "schema FIX\n"
     "select m_members: X T\n",
     {"fixture:2: select m_members:", "is an identifier of the generated code"}},
    {"enumeration named like the creation function",
     "schema FIX\n"
     "enumeration New: A, B\n",
     {"fixture:2: enumeration New:", "is an identifier of the generated code"}},
    {"enumeration named like an inherited member function",
     "schema FIX\n"
     "enumeration ToString: A, B\n",
     {"fixture:2: enumeration ToString:", "is declared in table.h"}},
    // Each entity header includes its supertypes' headers; the class one past the limit is named, wherever the
    // file lists it.
    {"line of supertypes one class past the limit", kLinePastTheLimit.c_str(),
     {"fixture:" + LineOfEntity(qelgen::kMaxSupertypeDepth, qelgen::kMaxSupertypeDepth + 1, false) + ": entity " +
          kPastTheLimit + ": " + kDepthFault}},
    {"long line of supertypes written from its deepest class", kLongLineDeepestFirst.c_str(),
     {"fixture:" + LineOfEntity(qelgen::kMaxSupertypeDepth, kLongChain, true) + ": entity " + kPastTheLimit + ": " +
          kDepthFault}},
    // A cycle has no depth: however long, it is reported as a cycle, from the first class in schema order.
    {"cycle of supertypes far longer than the limit", kLongCycleOfSupertypes.c_str(),
     {"fixture:2: entity E0: lies on a cycle of supertypes"}},
    {"long chain of selects ending in a cycle", kSelectChainEndingInACycle.c_str(),
     {"fixture:" + std::to_string(kLongChain) + ": select S" + std::to_string(kLongChain - 1) +
      ": lies on a cycle of selects: S" + std::to_string(kLongChain - 1) + " -> S" + std::to_string(kLongChain) + " -> S" +
      std::to_string(kLongChain - 1)}},
    {"select named like an inherited private member",
     "schema FIX\n"
     "select m_entityNumber: X T\n",
     {"fixture:2: select m_entityNumber:", "is declared in table.h"}},
    {"entity named like a member of a runtime base class",
     "schema FIX\n"
     "entity Log\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity Log: the name is declared in table.h, which the generated code includes"}},
    {"alternative whose test would override a runtime test",
     "schema FIX\n"
     "select S: NotProvided T\n",
     {"fixture:2: select S: alternative NotProvided: its test IsNotProvided is declared in table.h"}},
    {"entity named like the visit operation of another",
     "schema FIX\n"
     "entity VisitCLASS\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n"
     "entity CLASS\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2: entity VisitCLASS: the name is the visit operation of entity CLASS"}},
    {"select that differs from an entity in case alone",
     "schema FIX\n"
     "select Class_bsu: X T\n"
     "entity CLASS_BSU\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:3: entity CLASS_BSU: the name differs from that of select Class_bsu (line 2) in case alone"}},
    {"type named like a Windows device",
     "schema FIX\n"
     "select Com7: X T\n",
     {"fixture:2: select Com7: the name is a device name on Windows"}},
    {"schema other than the one the factory is written for",
     "schema OTHER\n",
     {"fixture:1: schema OTHER: the library's factory and utility are written for the schema FIX"}},
    // ---- reader ----
    {"second schema line",
     "schema FIX\n"
     "enumeration E: X, Y\n"
     "schema OTHER\n",
     {"fixture:3:", "second 'schema' line; the first is line 1"}},
    {"unknown line",
     "schema FIX\n"
     "entitee A\n",
     {"fixture:2:", "unknown line 'entitee A'"}},
    {"attribute without kind",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: a\n"
     "  table: a\n",
     {"fixture:4:", "attribute 'a'"}},
    {"entity block without table line",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: a S\n"
     "entity B\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:5:", "entity A needs one each of supertypes:, own: and table:"}},
    {"second own line",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: a S\n"
     "  own: b S\n"
     "  table: a, b\n",
     {"fixture:5:", "second 'own:' in entity A"}},
    {"entity line outside an entity",
     "schema FIX\n"
     "  own: a S\n",
     {"fixture:2:", "'own:' outside an entity block"}},
    {"select alternative of unknown kind",
     "schema FIX\n"
     "select S: A X\n",
     {"fixture:2:", "select alternative 'A X'"}},
    {"inverse line without arrow",
     "schema FIX\n"
     "inverse T.a S.b\n",
     {"fixture:2:", "expected 'TARGET.attribute <- CLASS.attribute'"}},
    {"entity name that is no name",
     "schema FIX\n"
     "entity 9A\n",
     {"fixture:2:", "'9A' is not a name"}},
    {"empty list item",
     "schema FIX\n"
     "entity A\n"
     "  supertypes: none\n"
     "  own: a S, , b S\n"
     "  table: a, b\n",
     {"fixture:4:", "empty item"}},
    {"no schema line",
     "# nothing but a comment\n"
     "enumeration E: X, Y\n",
     {"fixture:2:", "no 'schema' line"}},
    // The build lists the generated files from the lines '^entity NAME', '^select NAME:' and '^enumeration NAME:',
    // reading any byte but printable ASCII and tab as a line break: what it would read otherwise is refused.
    {"indented entity line",
     "schema FIX\n"
     "  entity A\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2:", "begins with 'entity ' at its first column"}},
    {"tab after the entity keyword",
     "schema FIX\n"
     "entity\tA\n"
     "  supertypes: none\n"
     "  own: none\n"
     "  table: none\n",
     {"fixture:2:", "begins with 'entity ' at its first column"}},
    {"two spaces after the select keyword",
     "schema FIX\n"
     "select  S: X T\n",
     {"fixture:2:", "begins with 'select ' at its first column"}},
    {"indented enumeration line",
     "schema FIX\n"
     "\tenumeration E: X, Y\n",
     {"fixture:2:", "begins with 'enumeration ' at its first column"}},
    {"indented schema line",
     " schema FIX\n",
     {"fixture:1:", "begins with 'schema ' at its first column"}},
    {"tab after the inverse keyword",
     "schema FIX\n"
     "inverse\tT.a <- S.b\n",
     {"fixture:2:", "begins with 'inverse ' at its first column"}},
    {"space before a select's colon",
     "schema FIX\n"
     "select S : X T\n",
     {"fixture:2:", "the colon must follow the name S directly"}},
    {"tab before an enumeration's colon",
     "schema FIX\n"
     "enumeration E\t: X, Y\n",
     {"fixture:2:", "the colon must follow the name E directly"}},
    {"control byte hiding a declaration in a comment",
     "schema FIX\n"
     "# old\x01" "entity B\n",
     {"fixture:2:", "byte 0x01 at column 6", "printable ASCII characters and tabs only"}},
    {"non-ASCII byte in a comment",
     "schema FIX\n"
     "# caf\xc3\xa9\n",
     {"fixture:2:", "byte 0xC3 at column 6"}},
    {"carriage return inside a line",
     "schema FIX\n"
     "# x\rentity B\n",
     {"fixture:2:", "byte 0x0D at column 4"}},
    {"entity name longer than file names can carry", kTooLongEntity.c_str(),
     {"fixture:2:", "has 101 characters, more than the 100"}},
    {"attribute name longer than the limit", kTooLongAttribute.c_str(),
     {"fixture:4:", "has 101 characters, more than the 100"}},
};

// GoogleTest finds this function through the namespace of FaultCase, so it has to stay beside the
// struct. Without it a failing case would be printed as the raw bytes of the object, pointers
// included.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class Fault : public ::testing::TestWithParam<FaultCase> {};

// One body serves the faults of both stages. The cases also settle which fault is reported when a
// text has more than one: where S.f is no link, T.back is left without a source too, and the
// message must still point at the inverse line.
TEST_P(Fault, IsRejectedNamingThePlace) {
    const FaultCase& c = GetParam();
    try {
        // Reading stays inside the try because the cases for the reader end here, before anything
        // is derived.
        const Schema schema = ReadText(c.text);
        // The reserved names are passed for each case, including those that test other rules. A
        // new case must therefore avoid the names in TableMacros and TableReserved unless it is
        // about them, or it may be refused for the wrong reason.
        const Derived d = Derive(schema, TableReserved());
        // This line is reached only if both calls return, which means the fault went unnoticed.
        ADD_FAILURE() << c.what << ": accepted";
    } catch (const SchemaError& e) {
        const std::string message = e.what();
        // The check for each part does not stop the loop, so one run lists all the parts that the
        // message lacks.
        for (const auto& part : c.expected)
            EXPECT_NE(std::string::npos, message.find(part)) << c.what << ": '" << message << "' lacks '" << part << "'";
    }
}

// The cases are numbered by their place in the array, and that number is part of the test name.
// Adding a case in the middle renumbers those after it, which matters to anyone who filters tests
// by name.
INSTANTIATE_TEST_SUITE_P(Schema, Fault, ::testing::ValuesIn(kFaults));

// The limits themselves pass: a name of the longest length, and line breaks written as CR LF.
TEST(FixtureReader, AcceptsTheLongestNameAndCarriageReturnLineBreaks) {
    // A carriage return is taken as part of the line break only directly before the line feed;
    // kFaults has one in the middle of a line, which is refused. The attribute e beside the
    // enumeration E is accepted, while an attribute spelled exactly E is a fault there.
    const Schema schema = ReadText("schema FIX\r\n"
                                   "enumeration E: X, Y\r\n"
                                   "entity " + kLongestName + "\r\n"
                                   "  supertypes: none\r\n"
                                   "  own: e E\r\n"
                                   "  table: e\r\n");
    // The reserved names are given here too, so the longest name has to get through the checks of
    // the derivation and not just through the reader's count.
    const Derived d = Derive(schema, TableReserved());
    EXPECT_EQ(Names({kLongestName}), NamesOf(d, d.schemaOrder));
    // The last literal on the line shows whether the carriage return was removed: if it stayed,
    // the second name would be Y followed by that byte.
    EXPECT_EQ(Names({"X", "Y"}), schema.enumerations.at(0).literals);
}

TEST(FixtureReader, MacroListHoldsOnlyDefineLines) {
    std::istringstream in("#define A 1\n"
                          "\n"
                          "#undef A\n");
    try {
        qelgen::ReadHeaderMacros(in, "list");
        ADD_FAILURE() << "accepted";
    } catch (const SchemaError& e) {
        // The whole message is compared, unlike in kFaults, where parts are enough. The word list
        // at its beginning is the name passed to ReadHeaderMacros.
        EXPECT_EQ(std::string("list:3: not a '#define NAME ...' line"), e.what());
    }
}

// What a header declares, as the generated code meets it: members, types, enumerators and namespaces, but not
// parameters, template parameters, comments, directives or what bodies and initialisers hold.
TEST(HeaderDeclarations, AreTheNamesOfNamespaceAndClassScopes) {
    // The scan adds to an object the caller supplies, which is how TableReserved can fill a member
    // of its own structure.
    qelgen::HeaderDeclarations d;
    // The text puts names that count beside names that do not. Param, argument, local, why and
    // count must all be missing from the result, and so must QEL_GUARD_H and Commented. The harder
    // declarators are QelLogSink and m_creator, whose names stand inside brackets, and m_entry,
    // which follows the body of the struct it is declared with.
    qelgen::ScanHeader(R"(#define QEL_GUARD_H
namespace QEL_BASE {
// class Commented {};
template <class Param> struct Holder { using Type = Param; };
enum QelLogLevel { QelLogDebug = 0, QelLogError = QelLogDebug + 1 };
typedef void (*QelLogSink)(QelLogLevel level, const char* message);
class QEL_BASE_API QelThing : public Holder<int> {
public:
    explicit QelThing(int argument = 3);
    virtual std::list<QelThing*>* Children() const;
    int Inline(int x) { int local = x; return local; }
    [[noreturn]] void Fail(const char* why);
    QelThing* (*m_creator)(int count);
    static const char* const kTable[2];
    bool operator==(const QelThing& other) const;
private:
    struct Entry { int m_a, m_b; } m_entry;
    friend struct QelFriend;
};
}  // namespace QEL_BASE
)",
                       "thing.h", d);
    // Only the keys are collected. QelThing is met as a class and again as its constructor but is
    // expected once, and the operator adds no name.
    std::vector<std::string> names;
    for (const auto& entry : d.names) names.push_back(entry.first);
    // The list is in the order of the character codes, capitals before small letters, which is why
    // kTable comes after Type and QEL_BASE before QelFriend. A name added to the header text has
    // to be put in at its sorted place.
    EXPECT_EQ(Names({"Children", "Entry", "Fail", "Holder", "Inline", "QEL_BASE", "QelFriend", "QelLogDebug",
                     "QelLogError", "QelLogLevel", "QelLogSink", "QelThing", "Type", "kTable", "m_a", "m_b",
                     "m_creator", "m_entry"}),
              names);
    // The namespace is recorded under the class's own name. The export macro in front of it must
    // not be taken for the name of the class.
    EXPECT_EQ("QEL_BASE", d.classNamespaces.at("QelThing"));
    // A friend declaration names a class of the enclosing namespace, not a nested one, so
    // QelFriend belongs to QEL_BASE although it appears within QelThing.
    EXPECT_EQ("QEL_BASE", d.classNamespaces.at("QelFriend"));
    // Each name keeps the header it was found in, as passed to ScanHeader. Messages about a clash
    // can thus say where the other declaration is.
    EXPECT_EQ("thing.h", d.names.at("m_creator"));
}

// The limits of depth pass: a line of supertypes of the most classes, and selects chained through any number
// of others, whose headers include none of one another's.
TEST(FixtureDepth, LongestLineOfSupertypesAndLongChainOfSelectsAreAccepted) {
    // The deepest class is written first, so the reader meets each class before its supertype, and
    // the derivation cannot count depth in file order.
    const Schema line = ReadText(SupertypeLine(qelgen::kMaxSupertypeDepth, true));
    const Derived d = Derive(line);
    // With numbering from 0, the last of the permitted classes has the number one below the limit.
    // It ends a line of exactly the limit, itself included.
    const auto& deepest = d.Entity("E" + std::to_string(qelgen::kMaxSupertypeDepth - 1));
    // Its ancestors are the other classes of the line, so one fewer than the limit. E0 must have
    // as many descendants, which checks the same line from the other end.
    EXPECT_EQ(static_cast<std::size_t>(qelgen::kMaxSupertypeDepth - 1), deepest.ancestors.size());
    EXPECT_EQ(static_cast<std::size_t>(qelgen::kMaxSupertypeDepth - 1), d.Entity("E0").descendants.size());
    // E0 is the last entity in the file but has to be emitted first. With a single line of descent
    // there is only one valid order, so the two ends can be stated outright.
    EXPECT_EQ("E0", NameOf(d, d.emissionOrder.front()));
    EXPECT_EQ(deepest.index, d.emissionOrder.back());

    // This chain ends in a defined type and not in a cycle. It has 60000 selects and is to be
    // accepted, so the limit that holds for supertypes must not be applied to selects.
    const Schema selects = ReadText(SelectChain(kLongChain, false));
    EXPECT_EQ(static_cast<std::size_t>(kLongChain), Derive(selects).selects.size());
}

// AA only inherits from the cycle; the message must send the reader to a class on it.
TEST(FixtureFault, CycleReachedFromOutsideNamesAClassOnTheCycle) {
    // AA comes before X and Y in the file and by name, so a walk that starts there goes to X, Y
    // and back to X. Naming the class where the walk began would send the reader to AA, whose own
    // supertypes line is not part of the loop.
    const Schema schema = ReadText(
        "schema FIX\n"
        "entity AA\n"
        "  supertypes: X\n"
        "  own: none\n"
        "  table: none\n"
        "entity X\n"
        "  supertypes: Y\n"
        "  own: none\n"
        "  table: none\n"
        "entity Y\n"
        "  supertypes: X\n"
        "  own: none\n"
        "  table: none\n");
    // Derive is the call expected to throw; the text itself is well formed, so it is read outside
    // the try.
    try {
        const Derived d = Derive(schema);
        ADD_FAILURE() << "accepted";
    } catch (const SchemaError& e) {
        const std::string message = e.what();
        // Either class of the cycle will do, as both lines are equally at fault. The search
        // includes the word entity and the colon, so it matches the place named by the message and
        // not a mere mention of X or Y in a list of the cycle.
        EXPECT_TRUE(message.find("entity X:") != std::string::npos || message.find("entity Y:") != std::string::npos)
            << message;
    }
}

}  // namespace
}  // namespace qelgen_test
