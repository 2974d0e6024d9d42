// Building a population and resolving its inverse attributes, in three columns timed side by side:
//
//   baseline  hand-written plain structs over the same data: one index by number, one list per type, and per
//             reference a lookup, a type check and an append of the referrer's number;
//   floor     the fixed work with the library's own objects: for the build, the registered creator (new of
//             the generated class), an index insert, a list append and the same attribute setters; for the
//             resolution, per block the type's instance list, then per forward attribute of an instance of known
//             type its link(s), the admin's lookup, one run-time cast of the referred instance to the target type
//             and one new QelLink appended to the inverse aggregate. The library's pass remembers the cast's
//             answer for each most-derived type it meets, so its resolution may come in below the floor;
//   library   QelObjectAdmin::CreateEntity with the same setters, and ResolveInverseRelations.
//
// The population repeats one unit of 20 entities of 10 types (suppliers, classes, names, properties, data types)
// with 18 references through forward attributes that have an inverse. Each figure is the median of interleaved
// repetitions, each timed in a fresh process where there is fork; the columns are checked to produce the same
// inverse links.
//
//   qel_benchmark [--sizes 100000,1000000] [--reps N] [--only baseline|floor|library]
//
// By default N entities get 5,000,000 / N repetitions, at least 5 and at most 30. --only runs one
// column (for a profiler) and prints its times alone.

#include "schema/QelPLIB.h"
#include "utility/EXPRESS_CLASSES_PLIB_Utility.h"

#include <QelBase/QelBase.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <vector>

#if defined(__unix__)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace plib = ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA;
using QEL_BASE::QelAbstractObjectAdmin;
using QEL_BASE::QelAggregation;
using QEL_BASE::QelAttribute;
using QEL_BASE::QelEntity;
using QEL_BASE::QelEntityRuntimeType;
using QEL_BASE::QelLink;
using QEL_BASE::QelObjectAdmin;
using QEL_BASE::QelRuntimeRegistry;

constexpr int kUnit = 20;
constexpr int kReferencesPerUnit = 18;

enum Kind : std::uint8_t {
    kSupplierBsu,
    kSupplierElement,
    kClassBsu,
    kItemNames,
    kItemClass,
    kPropertyBsu,
    kStringType,
    kNonDependentPDet,
    kDataTypeBsu,
    kDataTypeElement,
    kKinds
};

const char* const kEntityNames[kKinds] = {"SUPPLIER_BSU", "SUPPLIER_ELEMENT",    "CLASS_BSU",    "ITEM_NAMES",
                                          "ITEM_CLASS",   "PROPERTY_BSU",        "STRING_TYPE",  "NON_DEPENDENT_P_DET",
                                          "DATA_TYPE_BSU", "DATA_TYPE_ELEMENT"};

// The hand-written columns' index by number: a table indexed by the number, since the numbers are dense.
template <class T>
class NumberIndex {
public:
    void Insert(int number, T* value) {
        if (static_cast<std::size_t>(number) >= m_slots.size()) m_slots.resize(number + 1);
        m_slots[number] = value;
    }
    T* Find(int number) const {
        return number > 0 && static_cast<std::size_t>(number) < m_slots.size() ? m_slots[number] : nullptr;
    }

private:
    std::vector<T*> m_slots;
};

// ---- one unit, through the library's attribute objects (library and floor) ----

void Text(QelEntity* e, int position, const char* value) { e->GetMember(position)->SetQelString(value); }
void Link(QelEntity* e, int position, int number) { e->GetMember(position)->SetQelLink(number); }
void Links(QelEntity* e, int position, std::initializer_list<int> numbers) {
    QelAttribute* aggregate = e->GetMember(position);
    for (int n : numbers) aggregate->AddValue(new QelLink(n));
}

// make(kind, number) creates the instance; positions are those of the types' member tables.
template <class Make>
void BuildObjects(int units, Make&& make) {
    for (int u = 0; u < units; ++u) {
        const int b = kUnit * u;
        QelEntity* e = make(kSupplierBsu, b + 1);
        Text(e, 0, "SUP001"), Text(e, 1, "001");
        e = make(kSupplierElement, b + 2);
        Link(e, 0, b + 1), Text(e, 2, "1");
        for (int c = 0; c < 2; ++c) {
            e = make(kClassBsu, b + 3 + c);
            Text(e, 0, c ? "CLA002" : "CLA001"), Text(e, 1, "001"), Link(e, 2, b + 1);
        }
        for (int c = 0; c < 2; ++c) {
            e = make(kItemNames, b + 5 + 2 * c);
            Text(e, 0, "Hexagon head bolt"), Text(e, 2, "bolt");
            e = make(kItemClass, b + 6 + 2 * c);
            Link(e, 0, b + 3 + c), Text(e, 2, "1"), Link(e, 3, b + 5 + 2 * c), Text(e, 4, "A bolt with a hexagon head");
            Link(e, 8, b + 4 - c), Links(e, 9, {b + 9 + c, b + 10 + c}), Links(e, 10, {b + 15}), Text(e, 14, "HHB");
        }
        for (int p = 0; p < 3; ++p) {
            e = make(kPropertyBsu, b + 9 + p);
            Text(e, 0, "PRP001"), Text(e, 1, "001"), Link(e, 2, b + 3 + p / 2);
        }
        e = make(kItemNames, b + 12);
        Text(e, 0, "Nominal length"), Text(e, 2, "length");
        e = make(kStringType, b + 13);
        Text(e, 0, "M..35");
        e = make(kNonDependentPDet, b + 14);
        Link(e, 0, b + 9), Text(e, 2, "1"), Link(e, 3, b + 12), Text(e, 4, "Length of the shank"), Text(e, 11, "T01"),
            Link(e, 12, b + 13);
        e = make(kDataTypeBsu, b + 15);
        Text(e, 0, "DAT001"), Text(e, 1, "001"), Link(e, 2, b + 3);
        e = make(kNonDependentPDet, b + 16);
        Link(e, 0, b + 10), Text(e, 2, "1"), Link(e, 3, b + 12), Text(e, 4, "Diameter of the shank"), Text(e, 11, "T01"),
            Link(e, 12, b + 13);
        e = make(kItemNames, b + 17);
        Text(e, 0, "Thread code"), Text(e, 2, "thread");
        e = make(kStringType, b + 18);
        Text(e, 0, "M..10");
        e = make(kDataTypeElement, b + 19);
        Link(e, 0, b + 15), Text(e, 2, "1"), Link(e, 3, b + 17), Link(e, 4, b + 18);
        e = make(kStringType, b + 20);
        Text(e, 0, "X..70");
    }
}

const std::string& SchemaName() {
    static const std::string name = plib::kSchemaName;
    return name;
}

// Every inverse link of a population built through the library, in entity-number and attribute order.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; }

struct Fingerprint {
    std::uint64_t hash = 14695981039346656037ull;
    long links = 0;
    void Add(int number, int k, const std::vector<int>& inverse) {
        hash = Mix(Mix(hash, static_cast<std::uint64_t>(number)), static_cast<std::uint64_t>(k));
        for (int n : inverse) hash = Mix(hash, static_cast<std::uint64_t>(n));
        links += static_cast<long>(inverse.size());
    }
    bool operator==(const Fingerprint& o) const { return hash == o.hash && links == o.links; }
};

Fingerprint FingerprintOf(QelAbstractObjectAdmin& admin, int entities) {
    Fingerprint f;
    for (int number = 1; number <= entities; ++number) {
        QelEntity* e = admin.GetEntity(number);
        const int all = static_cast<int>(e->GetMemberNames().size());
        for (int i = e->GetNofExplicitMembers(), k = 0; i < all; ++i, ++k) {
            std::vector<int> inverse;
            for (QelAttribute* link : *static_cast<QelAggregation*>(e->GetMember(i))->GetQelAggregation())
                inverse.push_back(link->GetQelLink());
            f.Add(number, k, inverse);
        }
    }
    return f;
}

std::unique_ptr<QelObjectAdmin> LibraryBuild(int units) {
    auto admin = std::make_unique<QelObjectAdmin>();
    std::string names[kKinds];
    for (int k = 0; k < kKinds; ++k) names[k] = kEntityNames[k];
    BuildObjects(units, [&](Kind kind, int number) { return admin->CreateEntity(names[kind], SchemaName(), number); });
    return admin;
}

// ---- floor ----

struct FloorPopulation {
    NumberIndex<QelEntity> index;
    std::list<QelEntity*> lists[kKinds];
    ~FloorPopulation() {
        for (auto& list : lists)
            for (QelEntity* e : list) delete e;
    }
};

std::unique_ptr<FloorPopulation> FloorBuild(int units) {
    auto population = std::make_unique<FloorPopulation>();
    QelEntityRuntimeType::Creator creators[kKinds];
    for (int k = 0; k < kKinds; ++k)
        creators[k] = QelRuntimeRegistry::GetInstance()->GetEntityRuntimeType(kEntityNames[k], SchemaName())->GetCreator();
    BuildObjects(units, [&](Kind kind, int number) {
        QelEntity* e = creators[kind]();
        e->SetEntityNumber(number);
        population->lists[kind].push_back(e);
        population->index.Insert(number, e);
        return e;
    });
    return population;
}

// T's own inverse member is the entry of T's member table at inversePosition (T's own GetMember, not the
// instance's, whose table may hold it elsewhere).
template <class T>
void FloorFollow(QelAbstractObjectAdmin& admin, QelEntity* x, int number, int inversePosition) {
    if (T* t = dynamic_cast<T*>(admin.GetEntity(number)))
        t->T::GetMember(inversePosition)->AddValue(new QelLink(x->GetEntityNumber()));
}

template <class T>
void FloorSingle(QelAbstractObjectAdmin& admin, QelEntity* x, int forwardPosition, int inversePosition) {
    QelAttribute* forward = x->GetMember(forwardPosition);
    if (forward->IsNotProvided() || forward->IsOmitted()) return;
    FloorFollow<T>(admin, x, forward->GetQelLink(), inversePosition);
}

template <class T>
void FloorAggregate(QelAbstractObjectAdmin& admin, QelEntity* x, int forwardPosition, int inversePosition) {
    auto* forward = static_cast<QelAggregation*>(x->GetMember(forwardPosition));
    if (forward->IsNotProvided() || forward->IsOmitted()) return;
    for (QelAttribute* element : *forward->GetQelAggregation())
        FloorFollow<T>(admin, x, element->GetQelLink(), inversePosition);
}

template <class Handlers>
void FloorBlock(QelAbstractObjectAdmin& admin, const char* entityName, Handlers&& handlers) {
    const std::string name = entityName;
    const std::list<QelEntity*>* instances =
        QelRuntimeRegistry::GetInstance()->GetEntityRuntimeType(name, SchemaName())->GetInstanceList(admin.GetAdminId());
    if (!instances) return;
    for (QelEntity* x : *instances) handlers(x);
}

// The blocks of the population's types, in the library's block order, each with its handlers in order.
void FloorResolve(QelAbstractObjectAdmin& admin) {
    using plib::BASIC_SEMANTIC_UNIT;
    using plib::CLASS_BSU;
    FloorBlock(admin, "PROPERTY_BSU", [&](QelEntity* x) { FloorSingle<CLASS_BSU>(admin, x, 2, 6); });
    FloorBlock(admin, "SUPPLIER_ELEMENT", [&](QelEntity* x) { FloorSingle<BASIC_SEMANTIC_UNIT>(admin, x, 0, 2); });
    FloorBlock(admin, "NON_DEPENDENT_P_DET", [&](QelEntity* x) { FloorSingle<BASIC_SEMANTIC_UNIT>(admin, x, 0, 2); });
    FloorBlock(admin, "DATA_TYPE_ELEMENT", [&](QelEntity* x) { FloorSingle<BASIC_SEMANTIC_UNIT>(admin, x, 0, 2); });
    FloorBlock(admin, "ITEM_CLASS", [&](QelEntity* x) {
        FloorSingle<BASIC_SEMANTIC_UNIT>(admin, x, 0, 2);
        FloorSingle<CLASS_BSU>(admin, x, 8, 5);
        FloorAggregate<plib::DATA_TYPE_BSU>(admin, x, 10, 5);
        FloorAggregate<plib::PROPERTY_BSU>(admin, x, 9, 5);
    });
    FloorBlock(admin, "DATA_TYPE_BSU", [&](QelEntity* x) { FloorSingle<CLASS_BSU>(admin, x, 2, 7); });
}

// ---- baseline: plain structs ----

struct Node {
    int number = 0;
    Kind kind = kKinds;
};
struct Bsu : Node {
    std::string code, version;
    std::vector<int> definition, referencedBy;
};
struct SupplierBsu : Bsu {};
struct ClassBsu : Bsu {
    int definedBy = 0;
    std::vector<int> subclasses, addedVisibleProperties, addedVisibleDataTypes;
};
struct PropertyBsu : Bsu {
    int nameScope = 0;
    std::vector<int> describesClasses;
};
struct DataTypeBsu : Bsu {
    int nameScope = 0;
    std::vector<int> definingClass;
};
struct DictionaryElement : Node {
    int identifiedBy = 0, timeStamps = 0;
    std::string revision;
};
struct SupplierElement : DictionaryElement {
    int org = 0, addr = 0;
    std::vector<int> associatedItems;
};
struct ClassAndPropertyElements : DictionaryElement {
    int names = 0, sourceDocOfDefinition = 0;
    std::string definition, note, remark;
};
struct ItemClass : ClassAndPropertyElements {
    int itsSuperclass = 0, simplifiedDrawing = 0;
    std::vector<int> describedBy, definedTypes, subClassProperties, classConstantValues;
    std::string codedName;
    std::vector<int> associatedItems;
};
struct NonDependentPDet : ClassAndPropertyElements {
    int preferredSymbol = 0, figure = 0, domain = 0, formula = 0;
    std::vector<int> synonymousSymbols;
    std::string detClassification;
};
struct DataTypeElement : DictionaryElement {
    int names = 0, typeDefinition = 0;
};
struct ItemNames : Node {
    std::string preferredName, shortName;
    std::vector<std::string> synonymousNames;
    int languages = 0, icon = 0;
};
struct StringType : Node {
    std::string valueFormat;
};

// Which kinds are instances of which referred type.
enum Family : unsigned { kIsBsu = 1, kIsClassBsu = 2, kIsPropertyBsu = 4, kIsDataTypeBsu = 8 };
const unsigned kFamilies[kKinds + 1] = {kIsBsu, 0, kIsBsu | kIsClassBsu, 0, 0, kIsBsu | kIsPropertyBsu, 0, 0,
                                        kIsBsu | kIsDataTypeBsu, 0, 0};

struct BaselinePopulation {
    NumberIndex<Node> index;
    std::vector<std::unique_ptr<SupplierBsu>> supplierBsus;
    std::vector<std::unique_ptr<SupplierElement>> supplierElements;
    std::vector<std::unique_ptr<ClassBsu>> classBsus;
    std::vector<std::unique_ptr<ItemNames>> itemNames;
    std::vector<std::unique_ptr<ItemClass>> itemClasses;
    std::vector<std::unique_ptr<PropertyBsu>> propertyBsus;
    std::vector<std::unique_ptr<StringType>> stringTypes;
    std::vector<std::unique_ptr<NonDependentPDet>> pDets;
    std::vector<std::unique_ptr<DataTypeBsu>> dataTypeBsus;
    std::vector<std::unique_ptr<DataTypeElement>> dataTypeElements;

    template <class T>
    T* Make(std::vector<std::unique_ptr<T>>& list, Kind kind, int number) {
        list.push_back(std::make_unique<T>());
        T* node = list.back().get();
        node->number = number;
        node->kind = kind;
        index.Insert(number, node);
        return node;
    }

    // The referred node as T when it is of the family, else null.
    template <class T>
    T* Find(int number, unsigned family) const {
        Node* node = index.Find(number);
        return node && (kFamilies[node->kind] & family) ? static_cast<T*>(node) : nullptr;
    }
};

std::unique_ptr<BaselinePopulation> BaselineBuild(int units) {
    auto p = std::make_unique<BaselinePopulation>();
    for (int u = 0; u < units; ++u) {
        const int b = kUnit * u;
        Bsu* bsu = p->Make(p->supplierBsus, kSupplierBsu, b + 1);
        bsu->code = "SUP001", bsu->version = "001";
        SupplierElement* se = p->Make(p->supplierElements, kSupplierElement, b + 2);
        se->identifiedBy = b + 1, se->revision = "1";
        for (int c = 0; c < 2; ++c) {
            ClassBsu* cb = p->Make(p->classBsus, kClassBsu, b + 3 + c);
            cb->code = c ? "CLA002" : "CLA001", cb->version = "001", cb->definedBy = b + 1;
        }
        for (int c = 0; c < 2; ++c) {
            ItemNames* names = p->Make(p->itemNames, kItemNames, b + 5 + 2 * c);
            names->preferredName = "Hexagon head bolt", names->shortName = "bolt";
            ItemClass* ic = p->Make(p->itemClasses, kItemClass, b + 6 + 2 * c);
            ic->identifiedBy = b + 3 + c, ic->revision = "1", ic->names = b + 5 + 2 * c;
            ic->definition = "A bolt with a hexagon head", ic->itsSuperclass = b + 4 - c;
            ic->describedBy.push_back(b + 9 + c), ic->describedBy.push_back(b + 10 + c);
            ic->definedTypes.push_back(b + 15), ic->codedName = "HHB";
        }
        for (int k = 0; k < 3; ++k) {
            PropertyBsu* pb = p->Make(p->propertyBsus, kPropertyBsu, b + 9 + k);
            pb->code = "PRP001", pb->version = "001", pb->nameScope = b + 3 + k / 2;
        }
        ItemNames* names = p->Make(p->itemNames, kItemNames, b + 12);
        names->preferredName = "Nominal length", names->shortName = "length";
        p->Make(p->stringTypes, kStringType, b + 13)->valueFormat = "M..35";
        NonDependentPDet* pd = p->Make(p->pDets, kNonDependentPDet, b + 14);
        pd->identifiedBy = b + 9, pd->revision = "1", pd->names = b + 12, pd->definition = "Length of the shank";
        pd->detClassification = "T01", pd->domain = b + 13;
        DataTypeBsu* db = p->Make(p->dataTypeBsus, kDataTypeBsu, b + 15);
        db->code = "DAT001", db->version = "001", db->nameScope = b + 3;
        pd = p->Make(p->pDets, kNonDependentPDet, b + 16);
        pd->identifiedBy = b + 10, pd->revision = "1", pd->names = b + 12, pd->definition = "Diameter of the shank";
        pd->detClassification = "T01", pd->domain = b + 13;
        names = p->Make(p->itemNames, kItemNames, b + 17);
        names->preferredName = "Thread code", names->shortName = "thread";
        p->Make(p->stringTypes, kStringType, b + 18)->valueFormat = "M..10";
        DataTypeElement* de = p->Make(p->dataTypeElements, kDataTypeElement, b + 19);
        de->identifiedBy = b + 15, de->revision = "1", de->names = b + 17, de->typeDefinition = b + 18;
        p->Make(p->stringTypes, kStringType, b + 20)->valueFormat = "X..70";
    }
    return p;
}

// The same order of types and references as the library's pass, so that every inverse gets the same sequence.
void BaselineResolve(BaselinePopulation& p) {
    for (auto& pb : p.propertyBsus)
        if (auto* t = p.Find<ClassBsu>(pb->nameScope, kIsClassBsu)) t->addedVisibleProperties.push_back(pb->number);
    for (auto& se : p.supplierElements)
        if (auto* t = p.Find<Bsu>(se->identifiedBy, kIsBsu)) t->definition.push_back(se->number);
    for (auto& pd : p.pDets)
        if (auto* t = p.Find<Bsu>(pd->identifiedBy, kIsBsu)) t->definition.push_back(pd->number);
    for (auto& de : p.dataTypeElements)
        if (auto* t = p.Find<Bsu>(de->identifiedBy, kIsBsu)) t->definition.push_back(de->number);
    for (auto& ic : p.itemClasses) {
        if (auto* t = p.Find<Bsu>(ic->identifiedBy, kIsBsu)) t->definition.push_back(ic->number);
        if (auto* t = p.Find<ClassBsu>(ic->itsSuperclass, kIsClassBsu)) t->subclasses.push_back(ic->number);
        for (int n : ic->definedTypes)
            if (auto* t = p.Find<DataTypeBsu>(n, kIsDataTypeBsu)) t->definingClass.push_back(ic->number);
        for (int n : ic->describedBy)
            if (auto* t = p.Find<PropertyBsu>(n, kIsPropertyBsu)) t->describesClasses.push_back(ic->number);
    }
    for (auto& db : p.dataTypeBsus)
        if (auto* t = p.Find<ClassBsu>(db->nameScope, kIsClassBsu)) t->addedVisibleDataTypes.push_back(db->number);
}

Fingerprint FingerprintOf(const BaselinePopulation& p, int entities) {
    Fingerprint f;
    for (int number = 1; number <= entities; ++number) {
        const Node* node = p.index.Find(number);
        auto bsu = [&](const Bsu* b) { f.Add(number, 0, b->definition), f.Add(number, 1, b->referencedBy); };
        switch (node->kind) {
        case kSupplierBsu: bsu(static_cast<const Bsu*>(node)); break;
        case kClassBsu: {
            auto* c = static_cast<const ClassBsu*>(node);
            bsu(c), f.Add(number, 2, c->subclasses), f.Add(number, 3, c->addedVisibleProperties),
                f.Add(number, 4, c->addedVisibleDataTypes);
            break;
        }
        case kPropertyBsu: bsu(static_cast<const Bsu*>(node)), f.Add(number, 2, static_cast<const PropertyBsu*>(node)->describesClasses); break;
        case kDataTypeBsu: bsu(static_cast<const Bsu*>(node)), f.Add(number, 2, static_cast<const DataTypeBsu*>(node)->definingClass); break;
        case kSupplierElement: f.Add(number, 0, static_cast<const SupplierElement*>(node)->associatedItems); break;
        case kItemClass: f.Add(number, 0, static_cast<const ItemClass*>(node)->associatedItems); break;
        default: break;
        }
    }
    return f;
}

// ---- timing ----

using Clock = std::chrono::steady_clock;

template <class F>
double Milliseconds(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

enum Column { kBaseline, kFloor, kLibrary, kColumns };

struct Times {
    std::vector<double> build[kColumns], resolve[kColumns];
};

// What one run of a column measured, and the links it made when asked to fingerprint them.
struct Outcome {
    double build = 0, resolve = 0;
    Fingerprint links;
};

// The floor's build and its resolution are two runs: its resolution goes over a population built through the
// library, like the library's own.
enum Job { kBaselineJob, kFloorBuildJob, kFloorResolveJob, kLibraryJob };

Outcome RunHere(Job job, int units, bool fingerprint) {
    const int entities = units * kUnit;
    Outcome o;
    if (job == kBaselineJob) {
        std::unique_ptr<BaselinePopulation> p;
        o.build = Milliseconds([&] { p = BaselineBuild(units); });
        o.resolve = Milliseconds([&] { BaselineResolve(*p); });
        if (fingerprint) o.links = FingerprintOf(*p, entities);
    } else if (job == kFloorBuildJob) {
        std::unique_ptr<FloorPopulation> p;
        o.build = Milliseconds([&] { p = FloorBuild(units); });
    } else {
        std::unique_ptr<QelObjectAdmin> admin;
        o.build = Milliseconds([&] { admin = LibraryBuild(units); });
        o.resolve = Milliseconds([&] {
            if (job == kFloorResolveJob) FloorResolve(*admin);
            else QEL_BASE::QelUtility::GetInstance(true)->ResolveInverseRelations(admin.get());
        });
        if (fingerprint) o.links = FingerprintOf(*admin, entities);
    }
    return o;
}

// Each job runs in a process of its own where there is fork, so that every one starts on the same fresh heap:
// in one process, a job that follows one that freed objects of its sizes runs on free chunks laid out by that
// job, and the figures move by up to a half with the order of the jobs. The teardown, in the child as anywhere,
// is not timed.
Outcome Run(Job job, int units, bool fingerprint) {
#if defined(__unix__)
    int channel[2];
    if (pipe(channel) == 0) {
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            const Outcome o = RunHere(job, units, fingerprint);
            const bool sent = write(channel[1], &o, sizeof o) == static_cast<ssize_t>(sizeof o);
            _exit(sent ? 0 : 1);
        }
        close(channel[1]);
        Outcome o;
        const bool received = child > 0 && read(channel[0], &o, sizeof o) == static_cast<ssize_t>(sizeof o);
        close(channel[0]);
        int status = 0;
        if (child > 0) waitpid(child, &status, 0);
        if (received && WIFEXITED(status) && WEXITSTATUS(status) == 0) return o;
        if (child > 0) {
            std::fprintf(stderr, "a benchmark job failed in its process\n");
            std::exit(1);
        }
    }
#endif
    return RunHere(job, units, fingerprint);
}

// Runs one column once; on the first repetition also checks its links against the expected fingerprint.
bool RunColumn(Column column, int units, Times& times, Fingerprint* expected) {
    const bool fingerprint = expected != nullptr;
    Outcome o;
    if (column == kBaseline) {
        o = Run(kBaselineJob, units, fingerprint);
        times.build[column].push_back(o.build);
    } else if (column == kFloor) {
        times.build[column].push_back(Run(kFloorBuildJob, units, false).build);
        o = Run(kFloorResolveJob, units, fingerprint);
    } else {
        o = Run(kLibraryJob, units, fingerprint);
        times.build[column].push_back(o.build);
    }
    times.resolve[column].push_back(o.resolve);
    if (!expected) return true;
    if (o.links.links != static_cast<long>(units) * kReferencesPerUnit) {
        std::fprintf(stderr, "column %d made %ld links, not %ld\n", column, o.links.links,
                     static_cast<long>(units) * kReferencesPerUnit);
        return false;
    }
    if (column == kBaseline) *expected = o.links;
    else if (!(o.links == *expected)) {
        std::fprintf(stderr, "column %d made other links than the baseline\n", column);
        return false;
    }
    return true;
}

std::vector<int> ParseSizes(const char* text) {
    std::vector<int> sizes;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        if (end == p || n < kUnit) return {};
        sizes.push_back(static_cast<int>(n));
        p = *end == ',' ? end + 1 : end;
        if (*end && *end != ',') return {};
    }
    return sizes;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {100000, 1000000};
    int fixedReps = 0;
    int only = -1;
    const char* const columnNames[kColumns] = {"baseline", "floor", "library"};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        bool bad = i + 1 >= argc;
        if (!bad && arg == "--sizes") {
            sizes = ParseSizes(argv[++i]);
            bad = sizes.empty();
        } else if (!bad && arg == "--reps") {
            fixedReps = std::atoi(argv[++i]);
            bad = fixedReps < 1;
        } else if (!bad && arg == "--only") {
            const std::string name = argv[++i];
            for (int c = 0; c < kColumns; ++c)
                if (name == columnNames[c]) only = c;
            bad = only < 0;
        } else {
            bad = true;
        }
        if (bad) {
            std::fprintf(stderr,
                         "usage: %s [--sizes N,N,...] [--reps N] [--only baseline|floor|library]   (N entities, at "
                         "least %d)\n",
                         argv[0], kUnit);
            return 2;
        }
    }
#ifndef NDEBUG
    std::printf("note: built without NDEBUG; figures of an unoptimised build say little\n");
#endif
    new plib::EXPRESS_CLASSES_PLIB_Utility();  // installs itself

    if (only >= 0) {
        std::printf("%s only, ms per repetition\n", columnNames[only]);
    } else {
        std::printf("medians of interleaved repetitions, ms; ratios to the baseline (and library to floor)\n");
        std::printf("%10s %4s  %-10s %10s %10s %10s   %8s %8s %8s\n", "entities", "reps", "work", "baseline", "floor",
                    "library", "floor/b", "lib/b", "lib/floor");
    }
    bool ok = true;
    for (int size : sizes) {
        const int units = size / kUnit;
        const int reps = fixedReps ? fixedReps : std::max(5, std::min(30, 5000000 / size));
        Times times;
        Fingerprint expected;
        if (only >= 0) {
            for (int r = 0; r < reps; ++r) {
                ok = RunColumn(static_cast<Column>(only), units, times, nullptr) && ok;
                std::printf("%10d  build %10.2f  resolution %10.2f\n", units * kUnit, times.build[only].back(),
                            times.resolve[only].back());
            }
            continue;
        }
        for (int r = 0; r < reps; ++r)
            for (int c = 0; c < kColumns; ++c) {
                // Each repetition starts with another column, so that no column always runs on a cold heap.
                const Column column = static_cast<Column>((c + r) % kColumns);
                // The baseline runs first in the first repetition: it sets the links the others must match.
                const Column checked = r == 0 ? static_cast<Column>(c) : column;
                ok = RunColumn(checked, units, times, r == 0 ? &expected : nullptr) && ok;
            }
        for (int w = 0; w < 2; ++w) {
            const auto& t = w == 0 ? times.build : times.resolve;
            const double b = Median(t[kBaseline]), f = Median(t[kFloor]), l = Median(t[kLibrary]);
            std::printf("%10d %4d  %-10s %10.2f %10.2f %10.2f   %7.2fx %7.2fx %7.2fx\n", units * kUnit, reps,
                        w == 0 ? "build" : "resolution", b, f, l, f / b, l / b, l / f);
        }
    }
    delete QEL_BASE::QelUtility::GetInstance(false);
    if (!ok) std::fprintf(stderr, "the columns disagree\n");
    return ok ? 0 : 1;
}
