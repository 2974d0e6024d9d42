// Attribute value kinds: provided state, wrong-kind setters, string forms, ownership and copies.

#include "TestSupport.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace qeltest {
namespace {

using Make = std::function<QelAttribute*()>;
using Set = std::function<void(QelAttribute&)>;

// An enumeration test double that reaches the map-taking setters.
class Sense : public QelEnumeration {
public:
    // Static storage keeps the address handed to the setter valid however long a Sense, or a copy
    // of one, lives.
    static const std::map<std::string, int> literals;
    // The qualified call picks the base setter that takes a literal map as well as the literal.
    // Code that holds a QelAttribute has to cast to Sense before it can call this.
    void Set(const std::string& literal) { QelEnumeration::SetQelEnumeration(literal, &literals); }
};
const std::map<std::string, int> Sense::literals = {{"AHEAD", 0}, {"EXACT", 1}, {"BEHIND", 2}};

// Each kind with a way to give it a value through its own setter.
struct Kind {
    // Must match the spelling used in the acceptedBy lists and by the Recorder, and must occur in
    // the exception messages. The Sense entry therefore carries the name QelEnumeration, not its
    // own class name.
    const char* name;
    // Returns a new object without a value. The caller owns it, and the tests wrap it in a
    // unique_ptr at once.
    Make make;
    // Apply it only to an object made by the same entry: the boolean and enumeration setters use
    // static_cast, which does not check the type.
    Set set;
};

// Builds a new table on each call. The range-for loops below may iterate the returned temporary
// directly, because the loop keeps it alive until it ends. A new attribute kind added here is
// picked up by the state, foreign-setter and visitor tests together.
std::vector<Kind> Kinds() {
    return {
        {"QelString", [] { return new QelString; }, [](QelAttribute& a) { a.SetQelString("a"); }},
        {"QelReal", [] { return new QelReal; }, [](QelAttribute& a) { a.SetQelReal(1.5); }},
        {"QelInteger", [] { return new QelInteger; }, [](QelAttribute& a) { a.SetQelInteger(4); }},
        {"QelBoolean", [] { return new QelBoolean; },
         [](QelAttribute& a) { static_cast<QelBoolean&>(a).SetQelBoolean(true); }},
        {"QelLink", [] { return new QelLink; }, [](QelAttribute& a) { a.SetQelLink(7); }},
        {"QelAggregation", [] { return new QelAggregation; },
         [](QelAttribute& a) { a.AddValue(new QelLink(3)); }},
        {"QelEnumeration", [] { return new Sense; },
         [](QelAttribute& a) { static_cast<Sense&>(a).Set("EXACT"); }},
        {"QelSelect", [] { return new QelSelect; }, [](QelAttribute& a) { a.SetQelInteger(9); }},
    };
}

TEST(AttributeState, NotProvidedUntilAValueIsSet) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<QelAttribute> value(kind.make());
        EXPECT_TRUE(value->IsNotProvided());
        EXPECT_FALSE(value->IsOmitted());
        EXPECT_EQ("$", value->ToString());

        // The object is still not provided at this point, so the star shows that omission takes
        // precedence over the dollar sign in the string form.
        value->SetOmitted(true);
        EXPECT_EQ("*", value->ToString());
        // One setter call has to clear both flags, since the object enters it both omitted and not
        // provided.
        kind.set(*value);
        EXPECT_FALSE(value->IsNotProvided());
        EXPECT_FALSE(value->IsOmitted()) << "setting a value ends the omission";

        // The flags are plain flags: they do not touch the value.
        const std::string form = value->ToString();
        // For the QelInteger entry the form goes from 4 to $ and, once the flag is cleared, back
        // to 4. The number has to survive while it is hidden.
        value->SetNotProvided(true);
        EXPECT_TRUE(value->IsNotProvided());
        EXPECT_EQ("$", value->ToString());
        value->SetNotProvided(false);
        EXPECT_EQ(form, value->ToString());
    }
}

// The default constructor leaves a link without a value, whereas the constructor taking a number
// counts as setting one, with no setter call needed.
TEST(AttributeState, LinkConstructedWithNumberIsProvided) {
    EXPECT_TRUE(QelLink().IsNotProvided());
    QelLink link(12);
    EXPECT_FALSE(link.IsNotProvided());
    EXPECT_EQ(12, link.GetQelLink());
}

// Every setter that does not belong to the object's kind throws std::logic_error naming the
// operation and the kind, and leaves value and flags as they were.
TEST(AttributeState, ForeignSettersThrowAndChangeNothing) {
    struct Setter {
        const char* operation;
        // Kinds for which this operation is legitimate; the loop skips them. QelSelect stands in
        // each row because a select can take on a value of these kinds, so no select is exercised
        // in this test.
        std::vector<std::string> acceptedBy;
        Set call;
    };
    // One link is offered again and again: six kinds refuse AddValue, each tried without and with
    // a value, which makes twelve calls on the same object.
    QelLink* orphan = new QelLink(5);  // must stay ours when AddValue refuses it
    const std::vector<Setter> setters = {
        {"SetQelReal", {"QelReal", "QelSelect"}, [](QelAttribute& a) { a.SetQelReal(2.5); }},
        {"SetQelInteger", {"QelInteger", "QelSelect"}, [](QelAttribute& a) { a.SetQelInteger(1); }},
        {"SetQelString", {"QelString", "QelSelect"}, [](QelAttribute& a) { a.SetQelString("x"); }},
        {"SetQelLink", {"QelLink", "QelSelect"}, [](QelAttribute& a) { a.SetQelLink(2); }},
        {"AddValue", {"QelAggregation", "QelSelect"}, [&](QelAttribute& a) { a.AddValue(orphan); }},
        {"SetQelEnumeration", {"QelEnumeration", "QelSelect"},
         [](QelAttribute& a) { a.SetQelEnumeration("AHEAD"); }},
        {"AddQelSelectTypeName", {"QelSelect"},
         [](QelAttribute& a) { a.AddQelSelectTypeName("LABEL"); }},
    };
    for (const Kind& kind : Kinds()) {
        for (const Setter& setter : setters) {
            // The list holds std::string and the name is a C string, so the comparison is by
            // content and not by address.
            if (std::find(setter.acceptedBy.begin(), setter.acceptedBy.end(), kind.name) !=
                setter.acceptedBy.end()) {
                continue;
            }
            SCOPED_TRACE(std::string(setter.operation) + " on " + kind.name);
            // The empty object shows that a refused call does not make it provided; the filled one
            // shows that its earlier value is kept.
            for (bool provided : {false, true}) {
                std::unique_ptr<QelAttribute> value(kind.make());
                if (provided) {
                    kind.set(*value);
                }
                // Taken before the call as the reference for the check after it: $ for an object
                // without a value, or for example 4 for a filled QelInteger.
                const std::string before = value->ToString();
                try {
                    setter.call(*value);
                    // Records the failure without leaving the test, so the state checks after the
                    // catch block still run for this combination.
                    ADD_FAILURE() << "no exception";
                } catch (const std::logic_error& error) {
                    EXPECT_NE(std::string::npos, std::string(error.what()).find(setter.operation))
                        << error.what();
                    // The operation name cannot satisfy this search by accident. SetQelReal
                    // contains QelReal, for instance, but that pair was skipped above as an
                    // accepted one.
                    EXPECT_NE(std::string::npos, std::string(error.what()).find(kind.name))
                        << error.what();
                }
                EXPECT_EQ(before, value->ToString());
                EXPECT_EQ(!provided, value->IsNotProvided());
            }
        }
    }
    // This delete relies on each AddValue above having been refused. The kinds that would take
    // ownership, aggregation and select, are skipped, so the link still has no other owner.
    delete orphan;
}

// Getters differ from setters here: asking for a foreign kind yields zero instead of an exception.
// The stored values are nonzero, so a conversion would show: 2.5 would come back as 2 from
// GetQelInteger, and link 7 as 7.
TEST(AttributeState, ForeignGettersAnswerNeutralValues) {
    QelInteger integer;
    integer.SetQelInteger(42);
    QelReal real;
    real.SetQelReal(2.5);
    QelLink link(7);
    QelString text;
    text.SetQelString("abc");

    EXPECT_EQ(0.0, integer.GetQelReal());
    EXPECT_EQ(0, integer.GetQelLink());
    EXPECT_EQ(0, real.GetQelInteger());
    EXPECT_EQ(0, link.GetQelInteger());
    EXPECT_EQ(0.0, link.GetQelReal());
    EXPECT_EQ(0, text.GetQelLink());
    EXPECT_EQ(0, text.GetQelInteger());
}

TEST(AttributeToString, ExchangeFileForms) {
    // This helper and the ones after it return a new object owned by whoever receives it: the
    // unique_ptr in the loop below, or the aggregation it is added to.
    auto text = [](const std::string& s) {
        QelString* v = new QelString;
        v->SetQelString(s);
        return v;
    };
    auto real = [](double d) {
        QelReal* v = new QelReal;
        v->SetQelReal(d);
        return v;
    };
    auto integer = [](int i) {
        QelInteger* v = new QelInteger;
        v->SetQelInteger(i);
        return v;
    };
    auto boolean = [](bool b) {
        QelBoolean* v = new QelBoolean;
        v->SetQelBoolean(b);
        return v;
    };
    // AddValue is what makes the aggregation provided. An empty vector would leave it unset and
    // printing $, so the case for () builds its object by hand.
    auto list = [](std::vector<QelAttribute*> elements) {
        QelAggregation* v = new QelAggregation;
        for (QelAttribute* e : elements) {
            v->AddValue(e);
        }
        return v;
    };
    struct Case {
        const char* expected;
        // A function rather than a finished object, so that each value is created only when its
        // case runs and is owned from then on by the loop.
        std::function<QelAttribute*()> make;
    };
    // Quotes inside a string are doubled, so it's 'x' becomes 'it''s ''x'''. A real keeps its
    // decimal point even without a fraction: 2.0 gives 2. and 1e20 gives 1.e+20, with the point
    // placed before the exponent.
    const std::vector<Case> cases = {
        {"'abc'", [&] { return text("abc"); }},
        {"''", [&] { return text(""); }},
        {"'it''s ''x'''", [&] { return text("it's 'x'"); }},
        {"42", [&] { return integer(42); }},
        {"-7", [&] { return integer(-7); }},
        {"1.5", [&] { return real(1.5); }},
        {"2.", [&] { return real(2.0); }},
        {"-0.25", [&] { return real(-0.25); }},
        {"0.1", [&] { return real(0.1); }},
        {"100.", [&] { return real(100.0); }},
        {"1.e+20", [&] { return real(1e20); }},
        {"1.25e-07", [&] { return real(1.25e-7); }},
        {".T.", [&] { return boolean(true); }},
        {".F.", [&] { return boolean(false); }},
        {"#7", [] { return new QelLink(7); }},
        {"(1,'a',#3)", [&] { return list({integer(1), text("a"), new QelLink(3)}); }},
        {"((1,2),$,(#4))",
         [&] { return list({list({integer(1), integer(2)}), new QelAggregation, list({new QelLink(4)})}); }},
        {"()", [] {
             QelAggregation* v = new QelAggregation;
             // Clearing the flag without adding an element separates an aggregation that is
             // provided but empty, printed as (), from one that has no value, printed as $.
             v->SetNotProvided(false);
             return v;
         }},
        {".BEHIND.", [] {
             Sense* v = new Sense;
             v->Set("BEHIND");
             return v;
         }},
        {"'chosen'", [] {
             QelSelect* v = new QelSelect;
             // The select prints the held string exactly as a QelString would, with no wrapping of
             // its own.
             v->SetQelString("chosen");
             return v;
         }},
        {"$", [] { return new QelSelect; }},
        {"*", [&] {
             // Value 3, not provided and omitted all apply at once, and the star wins over both
             // the number and the dollar sign.
             QelAttribute* v = integer(3);
             v->SetNotProvided(true);
             v->SetOmitted(true);
             return v;
         }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QelAttribute> value(c.make());
        EXPECT_EQ(c.expected, value->ToString());
    }
}

TEST(AttributeVisitor, AcceptCallsTheOperationOfItsKindWithItself) {
    struct Recorder : QelAttributeVisitor {
        void VisitQelString(QelString* v) override { Seen("QelString", v); }
        void VisitQelReal(QelReal* v) override { Seen("QelReal", v); }
        void VisitQelInteger(QelInteger* v) override { Seen("QelInteger", v); }
        void VisitQelBoolean(QelBoolean* v) override { Seen("QelBoolean", v); }
        void VisitQelLink(QelLink* v) override { Seen("QelLink", v); }
        void VisitQelAggregation(QelAggregation* v) override { Seen("QelAggregation", v); }
        void VisitQelSelect(QelSelect* v) override { Seen("QelSelect", v); }
        void VisitQelEnumeration(QelEnumeration* v) override { Seen("QelEnumeration", v); }
        // Takes the base pointer, so the address can be compared with the one Accept was called
        // on, whatever the kind.
        void Seen(const std::string& kind, QelAttribute* value) {
            seen.push_back(kind);
            object = value;
        }
        std::vector<std::string> seen;
        QelAttribute* object = nullptr;
    };
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<QelAttribute> value(kind.make());
        Recorder recorder;
        value->Accept(&recorder);
        // Comparing with a one-element list also catches a second dispatch, for example to the
        // operation of another kind.
        EXPECT_EQ(std::vector<std::string>{kind.name}, recorder.seen);
        EXPECT_EQ(value.get(), recorder.object);
        // A null visitor has to be tolerated. The check is simply that the call returns.
        value->Accept(nullptr);
    }
    // The base visitor does nothing for any kind.
    QelAttributeVisitor nothing;
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<QelAttribute> value(kind.make());
        value->Accept(&nothing);
    }
}

TEST(Aggregation, OwnsItsElementsAndRefusesNull) {
    QelAggregation aggregation;
    ASSERT_NE(nullptr, aggregation.GetQelAggregation());
    EXPECT_TRUE(aggregation.GetQelAggregation()->empty());

    // The pointer is kept to show further down that the aggregation stores this very object and
    // not a copy of it.
    QelLink* first = new QelLink(1);
    aggregation.AddValue(first);
    aggregation.AddValue(new QelLink(2));
    // The refusal must come before anything is stored, which is why the size is still two
    // afterwards.
    EXPECT_THROW(aggregation.AddValue(nullptr), std::invalid_argument);
    ASSERT_EQ(2u, aggregation.GetQelAggregation()->size());
    EXPECT_EQ(first, aggregation.GetQelAggregation()->front());
    EXPECT_EQ("(#1,#2)", aggregation.ToString());
    // The elements are deleted with the aggregation; LeakSanitizer reports it otherwise.
}

// Copies are deep at every level: after the source is gone, the copy still holds its own values.
TEST(Aggregation, CopiesAreDeep) {
    // Builds one element for each thing a copy could get wrong: a nested aggregation, a select, an
    // enumeration with its literal map, and an element that carries only a flag.
    auto nested = [] {
        QelAggregation* outer = new QelAggregation;
        QelAggregation* inner = new QelAggregation;
        inner->AddValue(new QelLink(4));
        QelString* text = new QelString;
        text->SetQelString("x");
        inner->AddValue(text);
        outer->AddValue(inner);
        QelSelect* select = new QelSelect;
        select->SetQelLink(9);
        outer->AddValue(select);
        Sense* sense = new Sense;
        sense->Set("AHEAD");
        outer->AddValue(sense);
        QelInteger* omitted = new QelInteger;
        omitted->SetOmitted(true);
        outer->AddValue(omitted);
        return outer;
    };
    const std::string form = "((#4,'x'),#9,.AHEAD.,*)";

    std::unique_ptr<QelAggregation> source(nested());
    QelAggregation copied(*source);
    QelAggregation assigned;
    // Gives the target content of its own, so the assignment is tested as a replacement and not as
    // an append: #100 must not appear in the form checked later.
    assigned.AddValue(new QelLink(100));  // replaced by the assignment, and freed
    assigned = *source;
    // Copies the list of pointers, not the elements. After the reset the pointers are used only
    // for comparing addresses. Both copies were made while the source was alive, so none of their
    // elements can have received a reused address.
    std::list<QelAttribute*> sourceElements = *source->GetQelAggregation();
    source.reset();

    for (QelAggregation* copy : {&copied, &assigned}) {
        EXPECT_EQ(form, copy->ToString());
        for (QelAttribute* element : *copy->GetQelAggregation()) {
            EXPECT_EQ(sourceElements.end(),
                      std::find(sourceElements.begin(), sourceElements.end(), element));
        }
        auto inner = dynamic_cast<QelAggregation*>(copy->GetQelAggregation()->front());
        ASSERT_NE(nullptr, inner);
        // Changes the nested level of each copy separately. If the two copies shared the inner
        // aggregation, the second round would find #5 already there and the form check at the top
        // of the loop would fail.
        inner->AddValue(new QelLink(5));
        // The enumeration copy keeps its literal map: an unknown literal is still refused.
        QelAttribute* sense = *std::next(copy->GetQelAggregation()->begin(), 2);
        EXPECT_THROW(sense->SetQelEnumeration("SIDEWAYS"), std::invalid_argument);
        // A known literal is accepted after the refused one, so the exception left the enumeration
        // usable.
        sense->SetQelEnumeration("BEHIND");
    }
    EXPECT_EQ("((#4,'x',#5),#9,.BEHIND.,*)", copied.ToString());

    // Self-assignment through a second name. The elements, including the nested #5 and the changed
    // literal, must come through unharmed.
    QelAggregation& alias = assigned;
    assigned = alias;
    EXPECT_EQ("((#4,'x',#5),#9,.BEHIND.,*)", assigned.ToString());
}

// Building blocks for values nested inside one another.
QelAggregation* Aggregate(std::initializer_list<QelAttribute*> elements) {
    // Ownership of each element passes to the aggregation, and ownership of the aggregation to the
    // caller, so calls can be nested without cleanup in between.
    QelAggregation* aggregation = new QelAggregation;
    for (QelAttribute* element : elements) {
        aggregation->AddValue(element);
    }
    return aggregation;
}

QelSelect* Selected(QelAttribute* value) {  // a select holding (value)
    QelSelect* select = new QelSelect;
    // On a select, AddValue wraps the value in an aggregation that the select holds. For
    // Selected(SelectedText("x")), HeldValue gives that aggregation and its element 0 is the inner
    // select.
    select->AddValue(value);
    return select;
}

QelSelect* SelectedText(const std::string& text) {
    QelSelect* select = new QelSelect;
    // Here the select holds the string directly, with no aggregation in between.
    select->SetQelString(text);
    return select;
}

QelAttribute* Element(QelAttribute* aggregation, std::size_t position) {
    // Precondition: the attribute is a QelAggregation and position, counted from 0, is below its
    // size; neither is checked. The element remains the property of the aggregation.
    return *std::next(static_cast<QelAggregation*>(aggregation)->GetQelAggregation()->begin(),
                      position);
}

QelAttribute* HeldValue(QelAttribute* select) {
    return static_cast<QelSelect*>(select)->GetQelSelectValue();
}

// Assignment from a value that the target owns, directly or further down, or from the target
// itself: the old content is released only after the source has been copied.
TEST(Assignment, FromAValueInsideTheTargetEndsWithTheSourcesValue) {
    struct Case {
        const char* name;
        std::function<QelAttribute*()> target;
        // Finds the source by walking down from the target, so that the pointer refers to an
        // object inside the target, or to the target itself.
        std::function<QelAttribute*(QelAttribute*)> source;  // within the target
    };
    const Case cases[] = {
        {"aggregation from itself",
         [] { return Aggregate({new QelLink(1), Aggregate({new QelLink(2)})}); },
         [](QelAttribute* t) { return t; }},
        {"aggregation from its element",
         [] { return Aggregate({new QelLink(1), Aggregate({new QelInteger, new QelLink(2)})}); },
         [](QelAttribute* t) { return Element(t, 1); }},
        {"aggregation from an element two levels down",
         [] { return Aggregate({Aggregate({Aggregate({new QelLink(3)}), new QelLink(4)})}); },
         [](QelAttribute* t) { return Element(Element(t, 0), 0); }},
        {"aggregation from an omitted element",
         [] {
             QelAggregation* inner = Aggregate({new QelLink(5)});
             // The flag has to travel with the assignment: the target ends up printing * and not
             // (#5).
             inner->SetOmitted(true);
             return Aggregate({new QelLink(1), inner});
         },
         [](QelAttribute* t) { return Element(t, 1); }},
        {"aggregation from the aggregation its select element holds",
         [] { return Aggregate({Selected(new QelLink(6)), new QelLink(7)}); },
         [](QelAttribute* t) { return HeldValue(Element(t, 0)); }},
        {"select from itself", [] { return Selected(SelectedText("x")); },
         [](QelAttribute* t) { return t; }},
        {"select from a select in its aggregation",
         [] { return Selected(SelectedText("x")); },
         [](QelAttribute* t) { return Element(HeldValue(t), 0); }},
        {"select from a select two levels down",
         [] { return Selected(Aggregate({new QelLink(8), Selected(new QelLink(9))})); },
         [](QelAttribute* t) { return Element(Element(HeldValue(t), 0), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QelAttribute> target(c.target());
        QelAttribute* source = c.source(target.get());
        // The expected form must be taken first, because the assignment destroys a source that
        // lies inside the target. In the second case the target goes from (#1,($,#2)) to ($,#2).
        const std::string form = source->ToString();
        // The assignment is made through the concrete class on both sides. The reference casts
        // throw std::bad_cast if a case pairs a target with a source of another kind.
        if (auto* aggregation = dynamic_cast<QelAggregation*>(target.get())) {
            *aggregation = dynamic_cast<QelAggregation&>(*source);
        } else {
            dynamic_cast<QelSelect&>(*target) = dynamic_cast<QelSelect&>(*source);
        }
        // Only the saved form and the target are used here; source may point to a deleted object
        // by now.
        EXPECT_EQ(form, target->ToString());
    }
}

}  // namespace
}  // namespace qeltest
