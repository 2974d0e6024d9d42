// A libFuzzer target. Its input is a program of operations on the public API of QelBase and QelPLIB, one per
// line; it runs them and checks every answer against what it knows itself: the population as it created it
// (numbers, types, creation order), the kinds of the values, the string forms, and after a resolution pass the
// inverse aggregates as the resolution table (tests/support/ResolutionBlocks.h) says they must be. After a call
// that threw, the value it touched and its entity read as before. A failed check prints the operation and aborts,
// which libFuzzer records as a crash; so does every sanitizer report.
//
// The language. "#" starts a comment; a line that names no operation is skipped; a missing argument is 0 (or
// empty); numbers wrap into the range they pick from.
//   A      an administration slot, 0 or 1 (slot 0 holds one from the start); where a null administration is
//          allowed, 2 stands for it
//   E, F   an instance the program made or copied, by its place in that order
//   T      an entity type by name, or by its place in the registry (one past the end: an unknown name)
//   P, Q   a value: E.M (member M of E, M a position or a name) or vK (the program's K-th free value), then
//          /k steps: the k-th element of an aggregation, or (any k) the value a select holds
// Operations:
//   admin A              a new administration in slot A; the one there before is destroyed
//   drop A               destroys the administration in slot A with its instances
//   create A T N [W]     CreateEntity(T, schema, N); W not 0: under a schema name that is not the schema's
//   lookup A N           GetEntity(N)
//   get E M              GetMember(M) by position (M as given, out of range too) or by name
//   copy E [S]           a copy of E by the copy constructor of class S: the one named S, or the S-th of E's
//                        type and its ancestors
//   assign E F [S]       E = F by the copy assignment of class S: the one named S, or the S-th of E's type and
//                        its ancestors that F is too
//   visit E K [A]        Accept: K 0 a visitor that records the dispatch, 1 the schema visitor itself (which
//                        logs), 2 a visitor of no schema, 3 null; A goes to the visitor's constructor
//   external K [A]       Accept on the runtime's own entity kind, K and A as for visit
//   show E               ToString of E and its members
//   set P K [X]          K: str real int link bool enum (X a literal, or the X-th of the class's), enumnum
//                        (the enumerator numbered X), typename, omit unomit unset provide (the flags)
//   add P K [X [Y]]      AddValue of a new value. K: str real int link bool X (with that value), agg,
//                        sel X (the select class X, by name or place), enum X Y (the enumeration class X, its
//                        Y-th literal), select and enumeration (the runtime's own classes), copy Q (a copy of
//                        Q), null
//   new K [X [Y]]        a free value made as add makes it
//   dup P                a free value copied from P
//   let P Q              P = Q by the copy assignment of the most derived class both are
//   probe P              the getters, Accept and the string form of P
//   is P X [A]           the select P's test of its X-th alternative (or the one named X)
//   utility [K]          K 0: installs a new schema utility (one is installed from the start); K 1: copies
//                        and assigns the installed one
//   unutility            deletes the installed utility
//   resolve A            ResolveInverseRelations

#include "SchemaTestSupport.h"
#include "support/ResolutionBlocks.h"
#include "utility/EXPRESS_CLASSES_PLIB_Utility.h"

#include <QelBase/QelBase.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

namespace plib = ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA;
using QEL_BASE::QelAbstractObjectAdmin;
using QEL_BASE::QelAggregation;
using QEL_BASE::QelAttribute;
using QEL_BASE::QelBoolean;
using QEL_BASE::QelEntity;
using QEL_BASE::QelEnumeration;
using QEL_BASE::QelInteger;
using QEL_BASE::QelLink;
using QEL_BASE::QelObjectAdmin;
using QEL_BASE::QelReal;
using QEL_BASE::QelSelect;
using QEL_BASE::QelString;
using QEL_BASE::QelUtility;
using schema_test::kSchema;

// Bounds that keep a program small. Values nested so deep that ToString or a copy exhausts the stack are no
// fault of the library, so nesting stays far below that.
constexpr int kMaxDepth = 12;           // steps from an entity member or a free value down to its deepest value
constexpr int kMaxNodes = 400;          // values under one entity (all its members) or under one free value
constexpr std::size_t kMaxOwned = 32;   // entity copies, and free values, that one program keeps
constexpr int kMaxResolved = 20000;     // values in a population that a pass resolves (each pass adds links)

std::string g_operation;  // the line being run, for the report of a failed check

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "qel_fuzz: %s\n  operation: %s\n", what.c_str(), g_operation.c_str());
    std::fflush(stderr);
    std::abort();
}

// The message is built only when the check fails.
#define QEL_CHECK(condition, message)     \
    do {                                  \
        if (!(condition)) Fail(message);  \
    } while (0)

// ---- Input ----

struct Op {
    std::vector<std::string> words;  // the operation's name, then its arguments
};

std::vector<Op> Parse(const std::uint8_t* data, std::size_t size) {
    std::vector<Op> ops;
    Op op;
    std::string word;
    bool comment = false;
    auto endWord = [&] {
        if (!word.empty()) op.words.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i <= size; ++i) {
        const char c = i < size ? static_cast<char>(data[i]) : '\n';
        if (c == '\n') {
            endWord();
            if (!op.words.empty()) ops.push_back(op);
            op.words.clear();
            comment = false;
        } else if (comment) {
            continue;
        } else if (c == '#') {
            endWord();
            comment = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            endWord();
        } else {
            word += c;
        }
    }
    return ops;
}

const std::string& Word(const Op& op, std::size_t i) {
    static const std::string none;
    return i < op.words.size() ? op.words[i] : none;
}

bool IsNumber(const std::string& word) {
    std::size_t i = word.size() > 1 && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    if (i == word.size()) return false;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
    }
    return true;
}

// The word as an int, saturated; 0 when it is no number.
int Int(const std::string& word) {
    if (!IsNumber(word)) return 0;
    const long long value = std::strtoll(word.c_str(), nullptr, 10);
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}
int Int(const Op& op, std::size_t i) { return Int(Word(op, i)); }

std::size_t Pick(long long n, std::size_t count) {
    const long long m = n % static_cast<long long>(count);
    return static_cast<std::size_t>(m < 0 ? m + static_cast<long long>(count) : m);
}

// A kind argument: the word itself, or the word of that place in the list.
std::string Choice(const std::string& word, const std::vector<std::string>& words) {
    return IsNumber(word) ? words[Pick(Int(word), words.size())] : word;
}

// ---- Schema and registry ----

const QEL_BASE::QelEntityRuntimeType& TypeOf(const std::string& entityName) {
    // Kept here: the registry's lookup builds a key of both names each time, and this runs for every check.
    static std::unordered_map<std::string, const QEL_BASE::QelEntityRuntimeType*> known;
    const QEL_BASE::QelEntityRuntimeType*& type = known[entityName];
    if (!type) type = QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeType(entityName, kSchema);
    if (!type) Fail(entityName + " is not registered");
    return *type;
}

const std::vector<std::string>& Names(const std::string& entityName) { return TypeOf(entityName).GetMemberNames(); }

const std::vector<std::string>& RegisteredNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto* type : QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeTypes()) {
            if (type->GetSchemaName() == kSchema) list.push_back(type->GetEntityName());
        }
        return list;
    }();
    return names;
}

// The type itself or one of its subtypes, by the schema file.
bool IsA(const std::string& type, const std::string& ancestor) {
    return type == ancestor || schema_test::Entity(type).ancestors.count(ancestor) > 0;
}

int Position(const std::vector<std::string>& names, const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// ---- Value kinds and classes ----

enum class Kind { String, Real, Integer, Boolean, Link, Aggregation, Select, Enumeration, Unknown };

Kind KindOf(QelAttribute* v) {
    if (dynamic_cast<QelString*>(v)) return Kind::String;
    if (dynamic_cast<QelReal*>(v)) return Kind::Real;
    if (dynamic_cast<QelInteger*>(v)) return Kind::Integer;
    if (dynamic_cast<QelBoolean*>(v)) return Kind::Boolean;
    if (dynamic_cast<QelLink*>(v)) return Kind::Link;
    if (dynamic_cast<QelAggregation*>(v)) return Kind::Aggregation;
    if (dynamic_cast<QelSelect*>(v)) return Kind::Select;
    if (dynamic_cast<QelEnumeration*>(v)) return Kind::Enumeration;
    return Kind::Unknown;
}

const char* KindName(Kind kind) {
    static const char* const names[] = {"QelString", "QelReal",   "QelInteger",     "QelBoolean", "QelLink",
                                        "QelAggregation", "QelSelect", "QelEnumeration", "unknown kind"};
    return names[static_cast<int>(kind)];
}

// The kind by the value's own Accept.
class KindVisitor : public QEL_BASE::QelAttributeVisitor {
public:
    void VisitQelString(QelString*) override { Seen(Kind::String); }
    void VisitQelReal(QelReal*) override { Seen(Kind::Real); }
    void VisitQelInteger(QelInteger*) override { Seen(Kind::Integer); }
    void VisitQelBoolean(QelBoolean*) override { Seen(Kind::Boolean); }
    void VisitQelLink(QelLink*) override { Seen(Kind::Link); }
    void VisitQelAggregation(QelAggregation*) override { Seen(Kind::Aggregation); }
    void VisitQelSelect(QelSelect*) override { Seen(Kind::Select); }
    void VisitQelEnumeration(QelEnumeration*) override { Seen(Kind::Enumeration); }

    Kind kind = Kind::Unknown;
    int calls = 0;

private:
    void Seen(Kind k) {
        kind = k;
        ++calls;
    }
};

// A class of attribute values with the operations that need its static type.
struct ValueClass {
    std::string name;
    const std::type_info* type;
    QelAttribute* (*make)();
    QelAttribute* (*copy)(QelAttribute*);
    void (*assign)(QelAttribute* target, QelAttribute* source);
};

template <class T>
ValueClass Entry(const char* name) {
    return {name, &typeid(T), [] { return static_cast<QelAttribute*>(new T()); },
            [](QelAttribute* v) { return static_cast<QelAttribute*>(new T(dynamic_cast<T&>(*v))); },
            [](QelAttribute* target, QelAttribute* source) { dynamic_cast<T&>(*target) = dynamic_cast<T&>(*source); }};
}

struct ValueClasses {
    std::vector<ValueClass> all;  // the runtime's classes in Kind order, then the selects, then the enumerations
    std::size_t selects = 0;
    std::size_t enumerations = 0;
};

const ValueClasses& Classes() {
    static const ValueClasses classes = [] {
        ValueClasses c;
        c.all = {Entry<QelString>("QelString"),           Entry<QelReal>("QelReal"),
                 Entry<QelInteger>("QelInteger"),         Entry<QelBoolean>("QelBoolean"),
                 Entry<QelLink>("QelLink"),               Entry<QelAggregation>("QelAggregation"),
                 Entry<QelSelect>("QelSelect"),           Entry<QelEnumeration>("QelEnumeration")};
        c.selects = c.all.size();
#define QEL_CATALOGUE_SELECT(Name) c.all.push_back(Entry<plib::Name>(#Name));
#include "schema/SchemaCatalogue.inc"
        c.enumerations = c.all.size();
#define QEL_CATALOGUE_ENUMERATION(Name, mapName) c.all.push_back(Entry<plib::Name>(#Name));
#include "schema/SchemaCatalogue.inc"
        return c;
    }();
    return classes;
}

// The value's own class; null for a class the target does not know.
const ValueClass* ClassOf(QelAttribute* v) {
    for (const ValueClass& c : Classes().all) {
        if (typeid(*v) == *c.type) return &c;
    }
    return nullptr;
}

// The class named x among classes [begin, end), or the x-th of them; null for a name not among them.
const ValueClass* ClassArg(const std::string& x, std::size_t begin, std::size_t end) {
    const std::vector<ValueClass>& all = Classes().all;
    if (x.empty() || IsNumber(x)) return &all[begin + Pick(Int(x), end - begin)];
    for (std::size_t k = begin; k < end; ++k) {
        if (all[k].name == x) return &all[k];
    }
    return nullptr;
}

bool IsSchemaSelect(const ValueClass* c) {
    const std::size_t k = c ? static_cast<std::size_t>(c - Classes().all.data()) : 0;
    return c && k >= Classes().selects && k < Classes().enumerations;
}

// The most derived class that both values are: their own when it is the same, else the runtime's class of
// their kind; null when their kinds differ.
const ValueClass* SharedClass(QelAttribute* a, QelAttribute* b) {
    if (typeid(*a) == typeid(*b)) return ClassOf(a);
    const Kind kind = KindOf(a);
    if (kind != KindOf(b) || kind == Kind::Unknown) return nullptr;
    return &Classes().all[static_cast<std::size_t>(kind)];
}

const schema_test::EnumerationClass* EnumerationClassOf(QelAttribute* v) {
    for (const schema_test::EnumerationClass& c : schema_test::EnumerationClasses()) {
        if (typeid(*v) == *c.type) return &c;
    }
    return nullptr;
}

// The class's literals by their numbers.
std::vector<std::string> Literals(const schema_test::EnumerationClass& c) {
    std::vector<std::pair<int, std::string>> byNumber;
    for (const auto& entry : *c.literalMap()) byNumber.emplace_back(entry.second, entry.first);
    std::sort(byNumber.begin(), byNumber.end());
    std::vector<std::string> literals;
    for (const auto& entry : byNumber) literals.push_back(entry.second);
    return literals;
}

QelAttribute* Copy(QelAttribute* v) {
    const ValueClass* c = ClassOf(v);
    if (!c) Fail(std::string("a value of unknown class ") + typeid(*v).name());
    return c->copy(v);
}

// ---- Walking values ----

std::vector<QelAttribute*> Children(QelAttribute* v) {
    std::vector<QelAttribute*> children;
    if (auto* a = dynamic_cast<QelAggregation*>(v)) {
        children.assign(a->GetQelAggregation()->begin(), a->GetQelAggregation()->end());
    } else if (auto* s = dynamic_cast<QelSelect*>(v)) {
        if (QelAttribute* held = s->GetQelSelectValue()) children.push_back(held);
    }
    return children;
}

// Values in v and below, and the steps down to the deepest.
void Measure(QelAttribute* v, int& nodes, int& depth) {
    nodes = 1;
    depth = 0;
    for (QelAttribute* child : Children(v)) {
        int n = 0;
        int d = 0;
        Measure(child, n, d);
        nodes += n;
        depth = std::max(depth, d + 1);
    }
}

int Nodes(QelAttribute* v) {
    int nodes = 0;
    int depth = 0;
    Measure(v, nodes, depth);
    return nodes;
}

std::string RealText(double value) {
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Everything the public getters show of v, flags and values hidden behind them included.
std::string Dump(QelAttribute* v) {
    std::string text = KindName(KindOf(v));
    if (v->IsOmitted()) text += '*';
    if (v->IsNotProvided()) text += '$';
    text += ':';
    switch (KindOf(v)) {
    case Kind::String: text += dynamic_cast<QelString*>(v)->GetQelString(); break;
    case Kind::Real: text += RealText(v->GetQelReal()); break;
    case Kind::Integer: text += std::to_string(v->GetQelInteger()); break;
    case Kind::Boolean: text += dynamic_cast<QelBoolean*>(v)->GetQelBoolean() ? "T" : "F"; break;
    case Kind::Link: text += std::to_string(v->GetQelLink()); break;
    case Kind::Enumeration: {
        auto* e = dynamic_cast<QelEnumeration*>(v);
        text += e->GetQelEnumerationString() + "/" + std::to_string(e->GetQelEnumeration());
        break;
    }
    case Kind::Aggregation:
    case Kind::Select:
        text += '(';
        for (QelAttribute* child : Children(v)) text += Dump(child) + ",";
        text += ')';
        break;
    case Kind::Unknown: break;
    }
    return text;
}

std::string Quoted(const std::string& s) {
    std::string text = "'";
    for (char c : s) {
        text += c;
        if (c == '\'') text += c;
    }
    return text + "'";
}

// The string form of v and of everything below it agrees with the flags, the kind and the getters.
void CheckForm(QelAttribute* v) {
    const std::string text = v->ToString();
    const Kind kind = KindOf(v);
    const std::vector<QelAttribute*> children = Children(v);
    std::string expected;
    if (v->IsOmitted()) {
        expected = "*";
    } else if (v->IsNotProvided()) {
        expected = "$";
    } else {
        switch (kind) {
        case Kind::String: expected = Quoted(dynamic_cast<QelString*>(v)->GetQelString()); break;
        case Kind::Integer: expected = std::to_string(v->GetQelInteger()); break;
        case Kind::Boolean: expected = dynamic_cast<QelBoolean*>(v)->GetQelBoolean() ? ".T." : ".F."; break;
        case Kind::Link: expected = "#" + std::to_string(v->GetQelLink()); break;
        case Kind::Enumeration:
            expected = "." + dynamic_cast<QelEnumeration*>(v)->GetQelEnumerationString() + ".";
            break;
        case Kind::Aggregation:
            expected = "(";
            for (std::size_t i = 0; i < children.size(); ++i) expected += (i ? "," : "") + children[i]->ToString();
            expected += ")";
            break;
        case Kind::Select: expected = children.empty() ? "$" : children[0]->ToString(); break;
        case Kind::Real: {
            // The shortest form that reads back, always with a dot (or inf, nan).
            const double value = v->GetQelReal();
            const double back = std::strtod(text.c_str(), nullptr);
            QEL_CHECK(text.find_first_of(".ni") != std::string::npos && (back == value || (std::isnan(back) && std::isnan(value))),
                      "the real " + RealText(value) + " is written " + text);
            expected = text;
            break;
        }
        case Kind::Unknown: Fail("a value of no known kind");
        }
    }
    QEL_CHECK(text == expected, std::string("ToString of a ") + KindName(kind) + " is " + text + ", expected " + expected +
                                    " (" + Dump(v) + ")");
    for (QelAttribute* child : children) CheckForm(child);
}

// ---- Visitors ----

// Overrides every visit operation and records the one called. The virtual base is built by the most derived
// class, so the administration is handed to it here.
class RecordingVisitor : public plib::EXPRESS_CLASSES_PLIB_Visitor {
public:
    explicit RecordingVisitor(QelAbstractObjectAdmin* admin)
        : QEL_BASE::QelEntityVisitor(admin), plib::EXPRESS_CLASSES_PLIB_Visitor(admin) {}

#define QEL_CATALOGUE_ENTITY(Name) \
    void Visit##Name(plib::Name* visited) override { Seen(#Name, visited); }
#include "schema/SchemaCatalogue.inc"
    void VisitQelExternalMappingEntity(QEL_BASE::QelExternalMappingEntity* visited) override {
        Seen("QelExternalMappingEntity", visited);
    }

    int calls = 0;
    std::string name;
    QelEntity* entity = nullptr;

private:
    void Seen(const char* visitedName, QelEntity* visited) {
        ++calls;
        name = visitedName;
        entity = visited;
    }
};

class OtherVisitor : public QEL_BASE::QelEntityVisitor {};

// ---- The program ----

struct Instance {
    QelEntity* entity;
    std::string type;  // as created
    int number;        // as created
    int slot;          // its administration's slot; -1 for a copy the program owns
};

std::string Label(const Instance& i) {
    return "#" + std::to_string(i.number) + " " + i.type + (i.slot < 0 ? " (copy)" : "");
}

// A value the program reaches, found again for every operation.
struct Place {
    QelAttribute* value = nullptr;
    int depth = 0;               // steps below the entity member or free value
    Instance* owner = nullptr;   // the instance it is under; null for a free value
    QelAttribute* root = nullptr;  // the free value it is under
};

enum class Expect { Succeed, Throw, Either };

class Program {
public:
    explicit Program(schema_test::LogCapture& log) : m_log(log) {
        m_admins[0] = std::make_unique<QelObjectAdmin>();
        CheckNewAdmin(*m_admins[0]);
        new plib::EXPRESS_CLASSES_PLIB_Utility();
    }

    ~Program() {
        for (const Instance& i : m_instances) {
            if (i.slot < 0) delete i.entity;
        }
        delete QelUtility::GetInstance(false);
    }

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Run(const Op& op) {
        using Operation = void (Program::*)(const Op&);
        static const std::map<std::string, Operation> operations = {
            {"admin", &Program::NewAdmin},  {"drop", &Program::DropAdmin}, {"create", &Program::Create},
            {"lookup", &Program::Lookup},   {"get", &Program::Get},        {"copy", &Program::CopyEntity},
            {"assign", &Program::Assign},   {"visit", &Program::Visit},    {"external", &Program::VisitExternal},
            {"show", &Program::Show},
            {"set", &Program::Set},         {"add", &Program::Add},        {"new", &Program::NewValue},
            {"dup", &Program::Dup},         {"let", &Program::Let},        {"probe", &Program::Probe},
            {"is", &Program::Is},           {"utility", &Program::NewUtility},
            {"unutility", &Program::DeleteUtility}, {"resolve", &Program::Resolve},
        };
        const auto found = operations.find(op.words[0]);
        if (found == operations.end()) return;
        g_operation.clear();
        for (const std::string& w : op.words) g_operation += w + " ";
        m_log.entries.clear();
        try {
            (this->*found->second)(op);
        } catch (const std::exception& x) {
            Fail(std::string("unexpected exception: ") + x.what());
        }
    }

    void Finish() {
        g_operation = "(end of program)";
        for (const Instance& i : m_instances) CheckInstance(i);
    }

private:
    // ---- Arguments ----

    Instance* InstanceArg(const Op& op, std::size_t i) {
        if (m_instances.empty()) return nullptr;
        return &m_instances[Pick(Int(op, i), m_instances.size())];
    }

    // A slot (0, 1) or no administration (2); the administration, null for 2 or an empty slot.
    int AdminSlotArg(const Op& op, std::size_t i) { return static_cast<int>(Pick(Int(op, i), 3)); }
    QelObjectAdmin* AdminOf(int slot) { return slot < 2 ? m_admins[slot].get() : nullptr; }

    std::string TypeArg(const std::string& word) {
        if (!IsNumber(word)) return word;
        const std::vector<std::string>& names = RegisteredNames();
        const std::size_t i = Pick(Int(word), names.size() + 1);
        return i < names.size() ? names[i] : "NO_SUCH_TYPE";
    }

    Instance* Find(int slot, int number) {
        for (Instance& i : m_instances) {
            if (i.slot == slot && i.number == number) return &i;
        }
        return nullptr;
    }

    bool FindPlace(const std::string& token, Place& place) {
        std::vector<std::string> parts(1);
        for (char c : token) {
            if (c == '/') {
                parts.emplace_back();
            } else {
                parts.back() += c;
            }
        }
        const std::string& head = parts[0];
        place = Place();
        if (!head.empty() && head[0] == 'v') {
            if (m_free.empty()) return false;
            place.root = m_free[Pick(Int(head.substr(1)), m_free.size())].get();
            place.value = place.root;
        } else {
            const std::size_t dot = head.find('.');
            if (dot == std::string::npos || m_instances.empty()) return false;
            place.owner = &m_instances[Pick(Int(head.substr(0, dot)), m_instances.size())];
            const std::string member = head.substr(dot + 1);
            if (IsNumber(member)) {
                const std::size_t count = Names(place.owner->type).size();
                if (count == 0) return false;
                place.value = place.owner->entity->GetMember(static_cast<int>(Pick(Int(member), count)));
            } else {
                place.value = place.owner->entity->GetMember(member);
            }
        }
        for (std::size_t step = 1; place.value && step < parts.size(); ++step) {
            const std::vector<QelAttribute*> children = Children(place.value);
            place.value = children.empty() ? nullptr : children[Pick(Int(parts[step]), children.size())];
            ++place.depth;
        }
        return place.value != nullptr;
    }

    // ---- State and checks ----

    static std::string EntityState(const Instance& i) {
        std::string state = i.entity->ToString();
        const int count = static_cast<int>(Names(i.type).size());
        for (int m = 0; m < count; ++m) {
            QelAttribute* member = i.entity->GetMember(m);
            state += "\n" + (member ? Dump(member) : std::string("null"));
        }
        return state;
    }

    static std::string State(const Place& p) {
        return Dump(p.value) + "\n" + (p.owner ? EntityState(*p.owner) : Dump(p.root));
    }

    int RootNodes(const Place& p) const {
        if (!p.owner) return Nodes(p.root);
        return EntityNodes(*p.owner);
    }

    static int EntityNodes(const Instance& i) {
        int nodes = 0;
        const int count = static_cast<int>(Names(i.type).size());
        for (int m = 0; m < count; ++m) {
            if (QelAttribute* member = i.entity->GetMember(m)) nodes += Nodes(member);
        }
        return nodes;
    }

    // What the instance says of itself agrees with what it was created as: number, type, member names, its
    // administration's index, the name lookup against the member table, and the string form.
    void CheckInstance(const Instance& i) {
        QelEntity* e = i.entity;
        QEL_CHECK(e->GetEntityNumber() == i.number,
                  Label(i) + " now has the number " + std::to_string(e->GetEntityNumber()));
        QEL_CHECK(e->GetQelClassName() == i.type, Label(i) + " now says it is a " + e->GetQelClassName());
        const QEL_BASE::QelEntityRuntimeType& type = TypeOf(i.type);
        const std::vector<std::string>& names = type.GetMemberNames();
        QEL_CHECK(e->GetMemberNames() == names, Label(i) + " lists the member names of another type");
        QEL_CHECK(e->GetQelSuperClasses() == type.GetSuperClasses() && e->GetQelSubClasses() == type.GetSubClasses() &&
                      e->GetNofExplicitMembers() == type.GetNofExplicitMembers() &&
                      e->GetNofInverseMembers() == type.GetNofInverseMembers() &&
                      e->GetNofExplicitMembers() + e->GetNofInverseMembers() == static_cast<int>(names.size()) &&
                      e->GetExternalMappingStartIndex() == type.GetExternalMappingStartIndex() &&
                      e->GetTypeNumberOfEntity() == type.GetTypeNumber() && e->InsertInObjTree(),
                  Label(i) + " answers another type's facts");
        if (i.slot >= 0) {
            QEL_CHECK(m_admins[i.slot]->GetEntity(i.number) == e,
                      "the administration no longer finds " + Label(i) + " under its number");
        }
        const int nExplicit = type.GetNofExplicitMembers();
        std::string expected = "#" + std::to_string(i.number) + "=" + i.type + "(";
        for (int m = 0; m < static_cast<int>(names.size()); ++m) {
            QelAttribute* member = e->GetMember(m);
            QEL_CHECK(member, Label(i) + ": GetMember(" + std::to_string(m) + ") is null");
            QEL_CHECK(e->GetMember(names[m]) == member,
                      Label(i) + ": GetMember(\"" + names[m] + "\") is not GetMember(" + std::to_string(m) + ")");
            if (m < nExplicit) expected += (m ? "," : "") + member->ToString();
        }
        expected += ")";
        QEL_CHECK(!e->GetMember(static_cast<int>(names.size())) && !e->GetMember(-1),
                  Label(i) + ": GetMember answers outside its member table");
        QEL_CHECK(e->ToString() == expected, Label(i) + ": ToString is " + e->ToString() + ", expected " + expected);
    }

    void CheckOwner(const Place& p) {
        if (p.owner) CheckInstance(*p.owner);
    }

    void CheckNoLog(const std::string& what) {
        QEL_CHECK(m_log.entries.empty(), what + " logged: " + m_log.entries.front().message);
    }

    static void CheckNewAdmin(QelObjectAdmin& admin) {
        static unsigned int last = 0;
        QEL_CHECK(admin.GetAdminId() > last, "a new administration reuses the id " + std::to_string(admin.GetAdminId()));
        last = admin.GetAdminId();
        QEL_CHECK(admin.GetNofEntities() == 0, "a new administration holds instances");
    }

    // Runs call on the value at p. Whatever throws must be a std::logic_error that leaves p's value and its
    // entity (or free value) as they were; expect says whether the call must succeed, must throw, or may do
    // either. Answers whether it succeeded.
    bool Attempt(const Place& p, Expect expect, const std::function<void()>& call, const std::string& what) {
        const std::string before = State(p);
        const std::string kind = KindName(KindOf(p.value));
        try {
            call();
        } catch (const std::logic_error& x) {
            QEL_CHECK(expect != Expect::Succeed, what + " on a " + kind + " threw: " + x.what());
            const std::string after = State(p);
            QEL_CHECK(after == before, what + " on a " + kind + " threw (" + x.what() + ") and changed it:\n" + before +
                                           "\n->\n" + after);
            return false;
        }
        QEL_CHECK(expect != Expect::Throw, what + " on a " + kind + " did not throw");
        return true;
    }

    // ---- Administrations and instances ----

    void Drop(int slot) {
        if (!m_admins[slot]) return;
        const unsigned int id = m_admins[slot]->GetAdminId();
        std::vector<std::pair<const Instance*, std::string>> copies;
        m_instances.erase(std::remove_if(m_instances.begin(), m_instances.end(),
                                         [slot](const Instance& i) { return i.slot == slot; }),
                          m_instances.end());
        for (const Instance& i : m_instances) {
            if (i.slot < 0) copies.emplace_back(&i, EntityState(i));
        }
        m_admins[slot].reset();
        for (const auto* type : QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeTypes()) {
            QEL_CHECK(!type->GetInstanceList(id),
                      type->GetEntityName() + " still lists instances of a destroyed administration");
        }
        for (const auto& copy : copies) {
            QEL_CHECK(EntityState(*copy.first) == copy.second,
                      "destroying an administration changed the copy " + Label(*copy.first));
        }
    }

    void NewAdmin(const Op& op) {
        const int slot = static_cast<int>(Pick(Int(op, 1), 2));
        Drop(slot);
        m_admins[slot] = std::make_unique<QelObjectAdmin>();
        CheckNewAdmin(*m_admins[slot]);
    }

    void DropAdmin(const Op& op) { Drop(static_cast<int>(Pick(Int(op, 1), 2))); }

    void Create(const Op& op) {
        const int slot = static_cast<int>(Pick(Int(op, 1), 2));
        QelObjectAdmin* admin = m_admins[slot].get();
        if (!admin) return;
        const std::string type = TypeArg(Word(op, 2));
        const int number = Int(op, 3);
        const bool wrongSchema = Int(op, 4) != 0;
        const std::string schema = wrongSchema ? "NOT_" + kSchema : kSchema;
        const bool expectOk =
            !wrongSchema && schema_test::Entities().count(type) > 0 && number >= 1 && !Find(slot, number);
        const std::size_t before = admin->GetNofEntities();
        QelEntity* const previous = admin->GetEntity(number);
        QelEntity* e = nullptr;
        try {
            e = admin->CreateEntity(type, schema, number);
        } catch (const std::invalid_argument& x) {
            QEL_CHECK(!expectOk, std::string("CreateEntity rejected a valid request: ") + x.what());
            QEL_CHECK(admin->GetNofEntities() == before && admin->GetEntity(number) == previous,
                      std::string("a rejected CreateEntity changed the population: ") + x.what());
            return;
        }
        QEL_CHECK(expectOk, "CreateEntity accepted " + type + " #" + std::to_string(number) + " under " + schema);
        QEL_CHECK(e, "CreateEntity answered null");
        m_instances.push_back({e, type, number, slot});
        const Instance& created = m_instances.back();
        QEL_CHECK(admin->GetNofEntities() == before + 1, "CreateEntity did not count the new instance");
        CheckInstance(created);
        const int count = static_cast<int>(Names(type).size());
        for (int m = 0; m < count; ++m) {
            QEL_CHECK(e->GetMember(m)->IsNotProvided() && !e->GetMember(m)->IsOmitted(),
                      Label(created) + ": a new member is provided or omitted");
        }
        std::size_t ofType = 0;
        for (const Instance& i : m_instances) ofType += i.slot == slot && i.type == type;
        const auto* list = TypeOf(type).GetInstanceList(admin->GetAdminId());
        QEL_CHECK(list && list->size() == ofType && list->back() == e,
                  "the instance list of " + type + " does not end with the new instance");
    }

    void Lookup(const Op& op) {
        const int slot = static_cast<int>(Pick(Int(op, 1), 2));
        if (!m_admins[slot]) return;
        const int number = Int(op, 2);
        const Instance* i = Find(slot, number);
        QEL_CHECK(m_admins[slot]->GetEntity(number) == (i ? i->entity : nullptr),
                  "GetEntity(" + std::to_string(number) + ") answers another instance");
        const auto count = std::count_if(m_instances.begin(), m_instances.end(),
                                         [slot](const Instance& c) { return c.slot == slot; });
        QEL_CHECK(m_admins[slot]->GetNofEntities() == static_cast<std::size_t>(count),
                  "the administration counts " + std::to_string(m_admins[slot]->GetNofEntities()) + " instances");
    }

    void Get(const Op& op) {
        Instance* i = InstanceArg(op, 1);
        if (!i) return;
        const std::vector<std::string>& names = Names(i->type);
        const std::string& word = Word(op, 2);
        QelEntity* e = i->entity;
        if (IsNumber(word)) {
            const int m = Int(word);
            QelAttribute* member = e->GetMember(m);
            if (m >= 0 && m < static_cast<int>(names.size())) {
                QEL_CHECK(member && e->GetMember(names[m]) == member,
                          Label(*i) + ": GetMember(" + word + ") is not GetMember(\"" + names[m] + "\")");
            } else {
                QEL_CHECK(!member, Label(*i) + ": GetMember(" + word + ") answers outside the member table");
            }
        } else {
            const int m = Position(names, word);
            QEL_CHECK(e->GetMember(word) == (m < 0 ? nullptr : e->GetMember(m)),
                      Label(*i) + ": GetMember(\"" + word + "\") answers the wrong member");
        }
        CheckInstance(*i);
    }

    // The class named word if it is among candidates, else none; or the word-th of them.
    static std::string ClassChoice(const std::string& word, const std::vector<std::string>& candidates) {
        if (IsNumber(word) || word.empty()) return candidates[Pick(Int(word), candidates.size())];
        return std::find(candidates.begin(), candidates.end(), word) == candidates.end() ? std::string() : word;
    }

    // Every administration's count and the instance lists of the given types, as they read now.
    std::string Population(const std::vector<std::string>& types) const {
        std::string text;
        for (const auto& admin : m_admins) {
            if (!admin) continue;
            text += std::to_string(admin->GetNofEntities()) + ":";
            for (const std::string& type : types) {
                if (const auto* list = TypeOf(type).GetInstanceList(admin->GetAdminId())) {
                    for (QelEntity* e : *list) text += std::to_string(e->GetEntityNumber()) + ",";
                }
                text += ";";
            }
        }
        return text;
    }

    // A copy through class S answers for S with the source's number, and holds copies of the source's S part.
    void CopyEntity(const Op& op) {
        const Instance* i = InstanceArg(op, 1);
        if (!i || std::count_if(m_instances.begin(), m_instances.end(), [](const Instance& c) { return c.slot < 0; }) >=
                      static_cast<long>(kMaxOwned)) {
            return;
        }
        const Instance original = *i;
        std::vector<std::string> classes = {original.type};
        for (const std::string& ancestor : schema_test::Entity(original.type).ancestors) classes.push_back(ancestor);
        const std::string through = ClassChoice(Word(op, 2), classes);
        if (through.empty()) return;
        const schema_test::EntityClass* ops = schema_test::FindEntityClass(through);
        QEL_CHECK(ops, "no class " + through);
        const std::string sourceBefore = EntityState(original);
        const std::string populationBefore = Population({original.type, through});

        m_instances.push_back({ops->copy(original.entity), through, original.number, -1});

        const Instance& copy = m_instances.back();
        const std::string how = "the copy of " + Label(original) + " as " + through;
        CheckInstance(copy);
        const int count = static_cast<int>(Names(through).size());
        for (int m = 0; m < count; ++m) {
            QelAttribute* mine = copy.entity->GetMember(m);
            QelAttribute* theirs = ops->partMember(original.entity, m);
            QEL_CHECK(mine != theirs && Dump(mine) == Dump(theirs),
                      how + " differs in, or shares, member " + Names(through)[m] + ": " + Dump(mine));
        }
        CheckInstance(original);
        QEL_CHECK(EntityState(original) == sourceBefore, how + " changed the source");
        QEL_CHECK(Population({original.type, through}) == populationBefore, how + " changed the population");
    }

    // target = source through the class `through`: every attribute object of that class's part and its
    // ancestors' parts takes the source's value, every other member of the target keeps its own, and the target
    // keeps its number, its type and its place in its administration.
    void Assign(const Op& op) {
        Instance* target = InstanceArg(op, 1);
        Instance* source = InstanceArg(op, 2);
        if (!target || !source) return;
        std::vector<std::string> shared;
        if (IsA(source->type, target->type)) shared.push_back(target->type);
        for (const std::string& ancestor : schema_test::Entity(target->type).ancestors) {
            if (IsA(source->type, ancestor)) shared.push_back(ancestor);
        }
        if (shared.empty() || EntityNodes(*target) + EntityNodes(*source) > kMaxNodes) return;
        const std::string through = ClassChoice(Word(op, 3), shared);
        if (through.empty()) return;

        std::vector<std::string> parts = {through};
        for (const std::string& ancestor : schema_test::Entity(through).ancestors) parts.push_back(ancestor);
        std::vector<QelAttribute*> reached;
        std::vector<std::string> expected;
        std::vector<std::string> where;
        for (const std::string& part : parts) {
            const schema_test::EntityClass* ops = schema_test::FindEntityClass(part);
            QEL_CHECK(ops, "no class " + part);
            const int count = static_cast<int>(Names(part).size());
            for (int m = 0; m < count; ++m) {
                reached.push_back(ops->partMember(target->entity, m));
                expected.push_back(Dump(ops->partMember(source->entity, m)));
                where.push_back(part + "." + Names(part)[m]);
            }
        }
        const int count = static_cast<int>(Names(target->type).size());
        std::vector<std::string> kept;
        for (int m = 0; m < count; ++m) kept.push_back(Dump(target->entity->GetMember(m)));
        const std::string sourceBefore = EntityState(*source);

        schema_test::FindEntityClass(through)->assign(target->entity, source->entity);

        const std::string how = Label(*target) + " = " + Label(*source) + " as " + through;
        CheckInstance(*target);
        CheckInstance(*source);
        for (std::size_t k = 0; k < reached.size(); ++k) {
            QEL_CHECK(Dump(reached[k]) == expected[k],
                      how + ": " + where[k] + " is " + Dump(reached[k]) + ", expected " + expected[k]);
        }
        for (int m = 0; m < count; ++m) {
            QelAttribute* member = target->entity->GetMember(m);
            if (std::find(reached.begin(), reached.end(), member) != reached.end()) continue;
            QEL_CHECK(Dump(member) == kept[m], how + " changed " + Names(target->type)[m] + ", which is no part of " +
                                                   through);
        }
        if (target != source) {
            QEL_CHECK(EntityState(*source) == sourceBefore, how + " changed the source");
        }
    }

    // Accept with a visitor of kind K (see visit) built with admin: the visitor's own class decides, the
    // visited object's class picks the operation.
    void AcceptVisitor(QelEntity* e, const std::string& visitedAs, const std::string& label, std::size_t kind,
                       QelObjectAdmin* admin) {
        m_log.entries.clear();
        switch (kind) {
        case 0: {
            RecordingVisitor visitor(admin);
            QEL_CHECK(visitor.GetObjectAdmin() == admin, "a derived visitor lost its administration");
            e->Accept(&visitor);
            QEL_CHECK(visitor.calls == 1 && visitor.name == visitedAs && visitor.entity == e,
                      label + " was visited " + std::to_string(visitor.calls) + " times, last as " + visitor.name);
            CheckNoLog("a visit of an overridden operation");
            break;
        }
        case 1: {
            std::unique_ptr<plib::EXPRESS_CLASSES_PLIB_Visitor> visitor(
                admin ? new plib::EXPRESS_CLASSES_PLIB_Visitor(admin) : new plib::EXPRESS_CLASSES_PLIB_Visitor());
            QEL_CHECK(visitor->GetObjectAdmin() == admin, "the schema visitor lost its administration");
            e->Accept(visitor.get());
            QEL_CHECK(m_log.entries.size() == 1 && m_log.entries[0].entity == e &&
                          m_log.entries[0].message == schema_test::kNotImplemented &&
                          m_log.entries[0].level == QEL_BASE::QelLogWarning,
                      label + ": the schema visitor logged " + std::to_string(m_log.entries.size()) +
                          " lines, not the one line of an operation not implemented");
            break;
        }
        case 2: {
            OtherVisitor visitor;
            e->Accept(&visitor);
            CheckNoLog("a visitor of no schema");
            break;
        }
        default:
            e->Accept(nullptr);
            CheckNoLog("a null visitor");
            break;
        }
    }

    void Visit(const Op& op) {
        Instance* i = InstanceArg(op, 1);
        if (!i) return;
        const std::string before = EntityState(*i);
        AcceptVisitor(i->entity, i->type, Label(*i), Pick(Int(op, 2), 4), AdminOf(AdminSlotArg(op, 3)));
        QEL_CHECK(EntityState(*i) == before, "visiting changed " + Label(*i));
        CheckInstance(*i);
    }

    // The runtime's own entity kind, and a copy of it: no type, no members, not part of the exchanged data.
    void VisitExternal(const Op& op) {
        QEL_BASE::QelExternalMappingEntity original;
        QEL_BASE::QelExternalMappingEntity copy(original);
        copy = original;
        for (QelEntity* e : {static_cast<QelEntity*>(&original), static_cast<QelEntity*>(&copy)}) {
            QEL_CHECK(!e->InsertInObjTree() && e->GetQelClassName().empty() && e->GetMemberNames().empty() &&
                          !e->GetMember(0) && !e->GetMember("") && e->ToString() == "#0=()",
                      "the runtime's entity kind reads " + e->ToString());
            AcceptVisitor(e, "QelExternalMappingEntity", "a QelExternalMappingEntity", Pick(Int(op, 1), 4),
                          AdminOf(AdminSlotArg(op, 2)));
        }
    }

    void Show(const Op& op) {
        Instance* i = InstanceArg(op, 1);
        if (!i) return;
        CheckInstance(*i);
        const int count = static_cast<int>(Names(i->type).size());
        for (int m = 0; m < count; ++m) CheckForm(i->entity->GetMember(m));
    }

    // ---- Values ----

    void Set(const Op& op) {
        Place p;
        if (!FindPlace(Word(op, 1), p)) return;
        static const std::vector<std::string> kinds = {"str",     "real",     "int",  "link",   "bool",  "enum",
                                                       "enumnum", "typename", "omit", "unomit", "unset", "provide"};
        const std::string kind = Choice(Word(op, 2), kinds);
        const std::string& word = Word(op, 3);
        QelAttribute* v = p.value;
        const Kind is = KindOf(v);
        const bool select = is == Kind::Select;
        auto* s = dynamic_cast<QelSelect*>(v);
        auto* e = dynamic_cast<QelEnumeration*>(v);
        const Kind fits =
            kind == "str" ? Kind::String : kind == "real" ? Kind::Real : kind == "int" ? Kind::Integer : Kind::Link;
        const Expect plain = is == fits || select ? Expect::Succeed : Expect::Throw;
        const std::string what = "Set " + kind + " " + word;
        bool valueSet = true;

        if (kind == "str") {
            if (!Attempt(p, plain, [&] { v->SetQelString(word); }, what)) return;
            QEL_CHECK(select ? s->IsQelString() && s->GetQelString() == word
                             : dynamic_cast<QelString*>(v)->GetQelString() == word,
                      what + " reads back " + Dump(v));
        } else if (kind == "real") {
            const double x = std::strtod(word.c_str(), nullptr);
            if (!Attempt(p, plain, [&] { v->SetQelReal(x); }, what)) return;
            QEL_CHECK((!select || s->IsQelReal()) && (v->GetQelReal() == x || (std::isnan(x) && std::isnan(v->GetQelReal()))),
                      what + " reads back " + Dump(v));
        } else if (kind == "int") {
            const int x = Int(word);
            if (!Attempt(p, plain, [&] { v->SetQelInteger(x); }, what)) return;
            QEL_CHECK((!select || s->IsQelInteger()) && v->GetQelInteger() == x, what + " reads back " + Dump(v));
        } else if (kind == "link") {
            const int x = Int(word);
            if (!Attempt(p, plain, [&] { v->SetQelLink(x); }, what)) return;
            QEL_CHECK((!select || s->IsQelLink()) && v->GetQelLink() == x, what + " reads back " + Dump(v));
        } else if (kind == "bool") {
            auto* b = dynamic_cast<QelBoolean*>(v);
            if (!b) return;
            b->SetQelBoolean(Int(word) != 0);
            QEL_CHECK(b->GetQelBoolean() == (Int(word) != 0), what + " reads back " + Dump(v));
        } else if (kind == "enum") {
            const schema_test::EnumerationClass* c = EnumerationClassOf(v);
            std::string literal = word;
            Expect expect = select ? Expect::Succeed : e ? Expect::Either : Expect::Throw;
            if (c) {
                const std::vector<std::string> literals = Literals(*c);
                if (IsNumber(word)) {
                    // One past the last: a literal in the wrong case, which the map does not hold.
                    const std::size_t k = Pick(Int(word), literals.size() + 1);
                    literal = literals[k < literals.size() ? k : 0];
                    if (k == literals.size()) {
                        std::transform(literal.begin(), literal.end(), literal.begin(),
                                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
                    }
                }
                expect = c->literalMap()->count(literal) ? Expect::Succeed : Expect::Throw;
            }
            if (!Attempt(p, expect, [&] { v->SetQelEnumeration(literal); }, "Set enum " + literal)) return;
            if (select) {
                auto* held = dynamic_cast<QelEnumeration*>(s->GetQelSelectValue());
                QEL_CHECK(held && held->GetQelEnumerationString() == literal && s->GetQelEnumeration() == -1,
                          "Set enum " + literal + " on a select holds " + Dump(v));
            } else {
                QEL_CHECK(e->GetQelEnumerationString() == literal &&
                              (!c || e->GetQelEnumeration() == c->literalMap()->at(literal)),
                          "Set enum " + literal + " reads back " + Dump(v));
            }
        } else if (kind == "enumnum") {
            const schema_test::EnumerationClass* c = EnumerationClassOf(v);
            if (!c) return;
            // Numbers up to the enumeration's largest representable value: past it a conversion to the
            // enumeration type is undefined.
            const std::vector<std::string> literals = Literals(*c);
            int representable = 1;
            while (representable < static_cast<int>(literals.size())) representable *= 2;
            const int number = static_cast<int>(Pick(Int(word), static_cast<std::size_t>(representable)));
            const bool known = number < static_cast<int>(literals.size());
            if (!Attempt(p, known ? Expect::Succeed : Expect::Throw, [&] { c->setNumber(e, number); },
                         "Set enumeration number " + std::to_string(number))) {
                return;
            }
            QEL_CHECK(e->GetQelEnumeration() == number && e->GetQelEnumerationString() == literals[number],
                      "Set enumeration number " + std::to_string(number) + " reads back " + Dump(v));
        } else if (kind == "typename") {
            valueSet = false;
            if (!Attempt(p, select ? Expect::Succeed : Expect::Throw, [&] { v->AddQelSelectTypeName(word); }, what)) {
                return;
            }
            const ValueClass* c = ClassOf(v);
            if (IsSchemaSelect(c)) {
                for (const schema_test::Alternative* a : schema_test::AlternativesOf(c->name)) {
                    if (!a->entity && word == a->name) {
                        QEL_CHECK(a->test(s, nullptr), c->name + "::Is" + word + " is false after " + what);
                    }
                }
            }
        } else if (kind == "omit" || kind == "unomit") {
            valueSet = false;
            v->SetOmitted(kind == "omit");
            QEL_CHECK(v->IsOmitted() == (kind == "omit"), what + " reads back " + Dump(v));
        } else if (kind == "unset" || kind == "provide") {
            valueSet = false;
            v->SetNotProvided(kind == "unset");
            QEL_CHECK(v->IsNotProvided() == (kind == "unset"), what + " reads back " + Dump(v));
        } else {
            return;
        }
        if (valueSet) QEL_CHECK(!v->IsNotProvided() && !v->IsOmitted(), what + " left a flag set: " + Dump(v));
        CheckForm(v);
        CheckOwner(p);
    }

    // A new value as add and new make it; null when it cannot be made (null itself is made for "null").
    std::unique_ptr<QelAttribute> MakeValue(const Op& op, std::size_t i, bool& made) {
        static const std::vector<std::string> kinds = {"str", "real",   "int",         "link", "bool", "agg",
                                                       "sel", "enum",   "select", "enumeration", "copy", "null"};
        const std::string kind = Choice(Word(op, i), kinds);
        const std::string& x = Word(op, i + 1);
        made = true;
        std::unique_ptr<QelAttribute> v;
        if (kind == "str") {
            v = std::make_unique<QelString>();
            v->SetQelString(x);
        } else if (kind == "real") {
            v = std::make_unique<QelReal>();
            v->SetQelReal(std::strtod(x.c_str(), nullptr));
        } else if (kind == "int") {
            v = std::make_unique<QelInteger>();
            v->SetQelInteger(Int(x));
        } else if (kind == "link") {
            v = std::make_unique<QelLink>(Int(x));
        } else if (kind == "bool") {
            auto b = std::make_unique<QelBoolean>();
            b->SetQelBoolean(Int(x) != 0);
            v = std::move(b);
        } else if (kind == "agg") {
            v = std::make_unique<QelAggregation>();
        } else if (kind == "sel" || kind == "enum") {
            const ValueClasses& c = Classes();
            const ValueClass* cls = kind == "sel" ? ClassArg(x, c.selects, c.enumerations)
                                                  : ClassArg(x, c.enumerations, c.all.size());
            if (!cls) {
                made = false;
                return nullptr;
            }
            v.reset(cls->make());
            if (kind == "sel") return v;
            const std::vector<std::string> literals = Literals(*EnumerationClassOf(v.get()));
            const std::size_t k = Pick(Int(op, i + 2), literals.size() + 1);
            if (k < literals.size()) v->SetQelEnumeration(literals[k]);
        } else if (kind == "select") {
            v = std::make_unique<QelSelect>();
        } else if (kind == "enumeration") {
            v = std::make_unique<QelEnumeration>();
        } else if (kind == "copy") {
            Place q;
            if (!FindPlace(x, q)) {
                made = false;
                return nullptr;
            }
            v.reset(Copy(q.value));
            CheckCopy(q.value, v.get());
        } else if (kind != "null") {
            made = false;
        }
        return v;
    }

    // A copy is of the same class, reads the same, and owns what it holds.
    static void CheckCopy(QelAttribute* original, QelAttribute* copy) {
        QEL_CHECK(typeid(*copy) == typeid(*original) && Dump(copy) == Dump(original),
                  "a copy of " + Dump(original) + " is " + Dump(copy));
        const std::vector<QelAttribute*> mine = Children(copy);
        for (QelAttribute* theirs : Children(original)) {
            QEL_CHECK(std::find(mine.begin(), mine.end(), theirs) == mine.end(), "a copy shares a value with its original");
        }
    }

    void Add(const Op& op) {
        Place p;
        bool made = false;
        if (!FindPlace(Word(op, 1), p)) return;
        std::unique_ptr<QelAttribute> v = MakeValue(op, 2, made);
        if (!made) return;
        if (v) {
            int nodes = 0;
            int depth = 0;
            Measure(v.get(), nodes, depth);
            if (p.depth + 1 + depth > kMaxDepth || RootNodes(p) + nodes > kMaxNodes) return;
        }
        const Kind kind = KindOf(p.value);
        const bool holds = kind == Kind::Aggregation || kind == Kind::Select;
        QelAttribute* raw = v.get();
        auto* s = dynamic_cast<QelSelect*>(p.value);
        const std::size_t before = s ? (s->GetQelAggregation() ? s->GetQelAggregation()->size() : 0)
                                     : kind == Kind::Aggregation ? Children(p.value).size() : 0;
        // A rejected value stays the caller's: v deletes it.
        if (!Attempt(p, holds && raw ? Expect::Succeed : Expect::Throw, [&] { p.value->AddValue(raw); },
                     std::string("AddValue of ") + (raw ? KindName(KindOf(raw)) : "null"))) {
            return;
        }
        v.release();
        std::list<QelAttribute*>* elements =
            s ? s->GetQelAggregation() : dynamic_cast<QelAggregation*>(p.value)->GetQelAggregation();
        QEL_CHECK(elements && elements->size() == before + 1 && elements->back() == raw,
                  "AddValue did not append the value: " + Dump(p.value));
        QEL_CHECK(!p.value->IsNotProvided() && !p.value->IsOmitted(), "AddValue left a flag set: " + Dump(p.value));
        CheckForm(p.value);
        CheckOwner(p);
    }

    void NewValue(const Op& op) {
        bool made = false;
        std::unique_ptr<QelAttribute> v = MakeValue(op, 1, made);
        if (!v || m_free.size() >= kMaxOwned || Nodes(v.get()) > kMaxNodes) return;
        CheckForm(v.get());
        m_free.push_back(std::move(v));
    }

    void Dup(const Op& op) {
        Place p;
        if (!FindPlace(Word(op, 1), p) || m_free.size() >= kMaxOwned) return;
        std::unique_ptr<QelAttribute> copy(Copy(p.value));
        CheckCopy(p.value, copy.get());
        m_free.push_back(std::move(copy));
        CheckOwner(p);
    }

    // Assignment from anywhere, the target's own elements and the values that hold the target included, ends
    // with the target reading as the source did.
    void Let(const Op& op) {
        Place a;
        Place b;
        if (!FindPlace(Word(op, 1), a) || !FindPlace(Word(op, 2), b)) return;
        const ValueClass* c = SharedClass(a.value, b.value);
        if (!c) return;
        int nodes = 0;
        int depth = 0;
        Measure(b.value, nodes, depth);
        if (a.depth + depth > kMaxDepth || RootNodes(a) - Nodes(a.value) + nodes > kMaxNodes) return;
        const std::string expected = Dump(b.value);
        const std::string text = b.value->ToString();
        c->assign(a.value, b.value);  // b may be gone now: it may have been one of a's elements
        QEL_CHECK(Dump(a.value) == expected, "assigning " + expected + " as " + c->name + " gave " + Dump(a.value));
        QEL_CHECK(a.value->ToString() == text, "assigning " + text + " as " + c->name + " reads " + a.value->ToString());
        CheckForm(a.value);
        CheckOwner(a);
    }

    void Probe(const Op& op) {
        Place p;
        if (!FindPlace(Word(op, 1), p)) return;
        QelAttribute* v = p.value;
        const std::string before = State(p);
        const Kind kind = KindOf(v);
        KindVisitor visitor;
        v->Accept(&visitor);
        QEL_CHECK(visitor.calls == 1 && visitor.kind == kind,
                  std::string("Accept of a ") + KindName(kind) + " visited " + KindName(visitor.kind));
        v->Accept(nullptr);
        if (auto* s = dynamic_cast<QelSelect*>(v)) {
            QelAttribute* held = s->GetQelSelectValue();
            auto* string = dynamic_cast<QelString*>(held);
            auto* aggregation = dynamic_cast<QelAggregation*>(held);
            auto* enumeration = dynamic_cast<QelEnumeration*>(held);
            QEL_CHECK(s->GetQelReal() == (held ? held->GetQelReal() : 0.0) || std::isnan(s->GetQelReal()),
                      "a select's GetQelReal is not its value's");
            QEL_CHECK(s->GetQelInteger() == (held ? held->GetQelInteger() : 0) &&
                          s->GetQelLink() == (held ? held->GetQelLink() : 0) &&
                          s->GetQelString() == (string ? string->GetQelString() : "") &&
                          s->GetQelAggregation() == (aggregation ? aggregation->GetQelAggregation() : nullptr) &&
                          s->GetQelEnumeration() == (enumeration ? enumeration->GetQelEnumeration() : -1),
                      "a select's getters do not answer its value's: " + Dump(v));
            const Kind heldKind = held ? KindOf(held) : Kind::Unknown;
            QEL_CHECK(s->IsQelReal() == (heldKind == Kind::Real) && s->IsQelInteger() == (heldKind == Kind::Integer) &&
                          s->IsQelString() == (heldKind == Kind::String) && s->IsQelLink() == (heldKind == Kind::Link) &&
                          s->IsQelAggregation() == (heldKind == Kind::Aggregation) &&
                          s->IsQelEnumeration() == (heldKind == Kind::Enumeration),
                      "a select's kind tests do not answer its value's kind: " + Dump(v));
        } else {
            // Getters of another kind answer neutral values.
            QEL_CHECK(kind == Kind::Real || v->GetQelReal() == 0.0,
                      std::string("GetQelReal of a ") + KindName(kind) + " is not 0");
            QEL_CHECK(kind == Kind::Integer || v->GetQelInteger() == 0,
                      std::string("GetQelInteger of a ") + KindName(kind) + " is not 0");
            QEL_CHECK(kind == Kind::Link || v->GetQelLink() == 0,
                      std::string("GetQelLink of a ") + KindName(kind) + " is not 0");
        }
        CheckForm(v);
        QEL_CHECK(State(p) == before, "reading a value changed it");
        CheckOwner(p);
    }

    // An entity alternative's test is true when the select holds a provided link to an instance of that type
    // (or a subtype) that the administration knows.
    void Is(const Op& op) {
        Place p;
        if (!FindPlace(Word(op, 1), p)) return;
        auto* s = dynamic_cast<QelSelect*>(p.value);
        const ValueClass* c = ClassOf(p.value);
        if (!s || !IsSchemaSelect(c)) return;
        const std::vector<const schema_test::Alternative*> alternatives = schema_test::AlternativesOf(c->name);
        const std::string& word = Word(op, 2);
        const schema_test::Alternative* a = nullptr;
        if (IsNumber(word)) {
            a = alternatives[Pick(Int(word), alternatives.size())];
        } else {
            for (const schema_test::Alternative* candidate : alternatives) {
                if (word == candidate->name) a = candidate;
            }
            if (!a) return;
        }
        const int slot = AdminSlotArg(op, 3);
        QelObjectAdmin* admin = AdminOf(slot);
        const std::string before = State(p);
        const bool answer = a->test(s, admin);
        if (a->entity) {
            auto* link = dynamic_cast<QelLink*>(s->GetQelSelectValue());
            const Instance* referred = admin && link && !link->IsNotProvided() ? Find(slot, link->GetQelLink()) : nullptr;
            const bool expected = referred && IsA(referred->type, a->name);
            QEL_CHECK(answer == expected, c->name + "::Is" + a->name + (admin ? "(admin)" : "(null)") + " is " +
                                              (answer ? "true" : "false") + " for " + Dump(p.value));
        }
        QEL_CHECK(State(p) == before, "a select's type test changed it");
    }

    // ---- Utilities and resolution ----

    // K 0: a new utility, which replaces the installed one. K 1: a copy and an assignment of the installed
    // one, neither of which touches the installation.
    void NewUtility(const Op& op) {
        if (Pick(Int(op, 1), 2) == 0) {
            auto* utility = new plib::EXPRESS_CLASSES_PLIB_Utility();
            QEL_CHECK(QelUtility::GetInstance(false) == utility, "a new utility is not the installed one");
            return;
        }
        auto* installed = dynamic_cast<plib::EXPRESS_CLASSES_PLIB_Utility*>(QelUtility::GetInstance(false));
        if (!installed) return;
        {
            plib::EXPRESS_CLASSES_PLIB_Utility copy(*installed);
            copy = *installed;
            *installed = copy;
            QEL_CHECK(QelUtility::GetInstance(false) == installed, "copying the utility changed the installation");
        }
        QEL_CHECK(QelUtility::GetInstance(false) == installed, "a utility's copy uninstalled the original");
    }

    void DeleteUtility(const Op&) {
        delete QelUtility::GetInstance(false);
        QEL_CHECK(!QelUtility::GetInstance(false), "a deleted utility is still installed");
        bool threw = false;
        try {
            QelUtility::GetInstance(true);
        } catch (const std::runtime_error&) {
            threw = true;
        }
        QEL_CHECK(threw, "GetInstance(true) without a utility did not throw");
    }

    using Links = std::map<std::pair<const QelEntity*, std::string>, std::vector<int>>;  // (target, inverse)

    // The pass as the resolution table says: block by block, the instances of exactly that type in creation
    // order, handler by handler, reference by reference, a link wherever the referred instance is of the
    // handler's target type.
    Links ReferencePass(int slot) {
        Links links;
        for (const qel_test::ResolutionBlock& block : qel_test::ResolutionBlocks()) {
            for (const Instance& referring : m_instances) {
                if (referring.slot != slot || referring.type != block.type) continue;
                for (const qel_test::ResolutionHandler& h : block.handlers) {
                    const int position = Position(Names(referring.type), h.forward);
                    QEL_CHECK(position >= 0, referring.type + " has no attribute " + h.forward);
                    QelAttribute* forward = referring.entity->GetMember(position);
                    if (forward->IsNotProvided() || forward->IsOmitted()) continue;
                    std::vector<int> numbers;
                    if (!h.aggregate) {
                        numbers.push_back(forward->GetQelLink());
                    } else if (auto* aggregation = dynamic_cast<QelAggregation*>(forward)) {
                        for (QelAttribute* element : *aggregation->GetQelAggregation()) {
                            numbers.push_back(element->GetQelLink());
                        }
                    }
                    for (int number : numbers) {
                        const Instance* referred = Find(slot, number);
                        if (referred && IsA(referred->type, h.target)) {
                            links[{referred->entity, h.inverse}].push_back(referring.number);
                        }
                    }
                }
            }
        }
        return links;
    }

    void Resolve(const Op& op) {
        QelUtility* utility = QelUtility::GetInstance(false);
        if (!utility) return;
        const int slot = AdminSlotArg(op, 1);
        QelObjectAdmin* admin = AdminOf(slot);
        int nodes = 0;
        for (const Instance& i : m_instances) nodes += i.slot == slot ? EntityNodes(i) : 0;
        if (nodes > kMaxResolved) return;
        const Links links = admin ? ReferencePass(slot) : Links();

        // What every member must read afterwards: what it read before, and for an inverse aggregate that
        // receives links its elements before and then the links.
        std::vector<std::vector<std::string>> expected;
        for (const Instance& i : m_instances) {
            const std::vector<std::string>& names = Names(i.type);
            std::vector<std::string> members;
            for (int m = 0; m < static_cast<int>(names.size()); ++m) {
                QelAttribute* member = i.entity->GetMember(m);
                const auto added = i.slot == slot ? links.find({i.entity, names[m]}) : links.end();
                if (added == links.end()) {
                    members.push_back(Dump(member));
                    continue;
                }
                QEL_CHECK(KindOf(member) == Kind::Aggregation, Label(i) + "." + names[m] + " is no aggregation");
                std::string text = "QelAggregation:(";
                for (QelAttribute* element : Children(member)) text += Dump(element) + ",";
                for (int number : added->second) text += "QelLink:" + std::to_string(number) + ",";
                members.push_back(text + ")");
            }
            expected.push_back(members);
        }

        utility->ResolveInverseRelations(admin);

        for (std::size_t k = 0; k < m_instances.size(); ++k) {
            const Instance& i = m_instances[k];
            const std::vector<std::string>& names = Names(i.type);
            for (std::size_t m = 0; m < names.size(); ++m) {
                const std::string actual = Dump(i.entity->GetMember(static_cast<int>(m)));
                QEL_CHECK(actual == expected[k][m], "after resolution " + Label(i) + "." + names[m] + " is\n  " +
                                                        actual + "\nexpected\n  " + expected[k][m]);
            }
            CheckInstance(i);
        }
    }

    schema_test::LogCapture& m_log;
    std::array<std::unique_ptr<QelObjectAdmin>, 2> m_admins;
    std::vector<Instance> m_instances;  // in creation order, copies included
    std::vector<std::unique_ptr<QelAttribute>> m_free;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Visitor log lines are checked, not printed.
    static schema_test::LogCapture log;
    const std::vector<Op> ops = Parse(data, size);
    Program program(log);
    for (const Op& op : ops) program.Run(op);
    program.Finish();
    return 0;
}
