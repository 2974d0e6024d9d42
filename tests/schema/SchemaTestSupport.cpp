#include "SchemaTestSupport.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace schema_test {
namespace {

void CollectAncestors(const std::map<std::string, EntityFacts>& entities, const std::string& name,
                      std::set<std::string>& into) {
    for (const std::string& supertype : entities.at(name).supertypes) {
        if (into.insert(supertype).second) CollectAncestors(entities, supertype, into);
    }
}

// The entities' declarations as the generator's catalogue of the schema lists them.
std::map<std::string, EntityFacts> ReadEntities() {
    std::map<std::string, EntityFacts> entities;
#define QEL_CATALOGUE_ENTITY(Name) entities[#Name].name = #Name;
#define QEL_CATALOGUE_SUPERTYPE(Entity, Supertype) entities[#Entity].supertypes.push_back(#Supertype);
#define QEL_CATALOGUE_ATTRIBUTE(Entity, name, kind, inverse) entities[#Entity].own.push_back({#name, #kind, inverse});
#include "schema/SchemaCatalogue.inc"
    for (auto& entry : entities) CollectAncestors(entities, entry.first, entry.second.ancestors);
    return entities;
}

// What a test needs of a class that only its static type gives.
template <class T>
struct ClassOps {
    static T* Cast(QelEntity* e) { return dynamic_cast<T*>(e); }
    static const void* Part(QelEntity* e) { return Cast(e); }
    static QelAttribute* PartMember(QelEntity* e, int i) { return Cast(e)->T::GetMember(i); }
    static QelEntity* Copy(QelEntity* e) { return new T(*Cast(e)); }
    static void Assign(QelEntity* target, QelEntity* source) { *Cast(target) = *Cast(source); }
};

template <class T>
std::unique_ptr<QEL_BASE::QelSelect> MakeSelect() {
    return std::make_unique<T>();
}

// The protected literal map and initresult of each enumeration class, reached as a derived class may.
#define QEL_CATALOGUE_ENUMERATION(Name, mapName)                                                  \
    struct Peek_##Name : plib::Name {                                                             \
        static const std::map<std::string, int>* LiteralMap() { return &mapName; }               \
        static bool InitResult() { return initresult; }                                           \
        static std::unique_ptr<QEL_BASE::QelEnumeration> Make() { return std::make_unique<plib::Name>(); } \
        static void SetNumber(QEL_BASE::QelEnumeration* e, int number) {                          \
            dynamic_cast<plib::Name&>(*e).SetQelEnumeration(static_cast<Enumeration>(number));   \
        }                                                                                         \
    };
#include "schema/SchemaCatalogue.inc"

}  // namespace

const AttributeFacts* EntityFacts::Own(const std::string& attribute) const {
    for (const AttributeFacts& a : own) {
        if (a.name == attribute) return &a;
    }
    return nullptr;
}

const std::map<std::string, EntityFacts>& Entities() {
    static const std::map<std::string, EntityFacts> entities = ReadEntities();
    return entities;
}

const EntityFacts& Entity(const std::string& name) { return Entities().at(name); }

std::string Declarer(const std::string& entity, const std::string& attribute) {
    const EntityFacts& facts = Entity(entity);
    std::vector<std::string> declarers;
    if (facts.Own(attribute)) declarers.push_back(entity);
    for (const std::string& ancestor : facts.ancestors) {
        if (Entity(ancestor).Own(attribute)) declarers.push_back(ancestor);
    }
    for (const std::string& candidate : declarers) {
        const std::set<std::string>& above = candidate == entity ? facts.ancestors : Entity(candidate).ancestors;
        if (std::all_of(declarers.begin(), declarers.end(),
                        [&](const std::string& other) { return other == candidate || above.count(other) > 0; })) {
            return candidate;
        }
    }
    return "";
}

const std::vector<EnumerationFacts>& Enumerations() {
    static const std::vector<EnumerationFacts> enumerations = [] {
        std::vector<EnumerationFacts> all;
#define QEL_CATALOGUE_ENUMERATION(Name, mapName) all.push_back({#Name, {}});
#define QEL_CATALOGUE_LITERAL(Enumeration, literal) all.back().literals.push_back(#literal);
#include "schema/SchemaCatalogue.inc"
        return all;
    }();
    return enumerations;
}

const std::vector<EntityClass>& EntityClasses() {
    static const std::vector<EntityClass> classes = {
#define QEL_CATALOGUE_ENTITY(Name)                                                               \
    {#Name, &typeid(plib::Name), sizeof(plib::Name), &ClassOps<plib::Name>::Part,               \
     &ClassOps<plib::Name>::PartMember, &ClassOps<plib::Name>::Copy, &ClassOps<plib::Name>::Assign},
#include "schema/SchemaCatalogue.inc"
    };
    return classes;
}

const EntityClass* FindEntityClass(const std::string& name) {
    for (const EntityClass& c : EntityClasses()) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

const std::vector<ValueClass>& SelectClasses() {
    static const std::vector<ValueClass> classes = {
#define QEL_CATALOGUE_SELECT(Name) {#Name, &typeid(plib::Name)},
#include "schema/SchemaCatalogue.inc"
    };
    return classes;
}

const std::vector<Alternative>& Alternatives() {
    using QEL_BASE::QelAbstractObjectAdmin;
    using QEL_BASE::QelSelect;
    static const std::vector<Alternative> alternatives = {
// By the alternative's kind: E an entity type, S a select type, T a defined type without a class.
#define QEL_TEST_ALTERNATIVE_E(Select, Name)                                                         \
    {#Select, #Name, true, &MakeSelect<plib::Select>,                                                \
     [](QelSelect* s, QelAbstractObjectAdmin* admin) { return dynamic_cast<plib::Select&>(*s).Is##Name(admin); }},
#define QEL_TEST_ALTERNATIVE_S(Select, Name)           \
    {#Select, #Name, false, &MakeSelect<plib::Select>, \
     [](QelSelect* s, QelAbstractObjectAdmin*) { return dynamic_cast<plib::Select&>(*s).Is##Name(); }},
#define QEL_TEST_ALTERNATIVE_T QEL_TEST_ALTERNATIVE_S
#define QEL_CATALOGUE_ALTERNATIVE(Select, Name, kind) QEL_TEST_ALTERNATIVE_##kind(Select, Name)
#include "schema/SchemaCatalogue.inc"
#undef QEL_TEST_ALTERNATIVE_E
#undef QEL_TEST_ALTERNATIVE_S
#undef QEL_TEST_ALTERNATIVE_T
    };
    return alternatives;
}

std::vector<const Alternative*> AlternativesOf(const std::string& select) {
    std::vector<const Alternative*> of;
    for (const Alternative& a : Alternatives()) {
        if (select == a.select) of.push_back(&a);
    }
    return of;
}

const std::vector<EnumerationClass>& EnumerationClasses() {
    static const std::vector<EnumerationClass> classes = {
#define QEL_CATALOGUE_ENUMERATION(Name, mapName) \
    {#Name, &typeid(plib::Name), &Peek_##Name::LiteralMap, &Peek_##Name::InitResult, &Peek_##Name::Make, \
     &Peek_##Name::SetNumber},
#include "schema/SchemaCatalogue.inc"
    };
    return classes;
}

const std::type_info* KindType(const std::string& kind) {
    static const std::map<std::string, const std::type_info*> plain = {
        {"S", &typeid(QEL_BASE::QelString)},  {"R", &typeid(QEL_BASE::QelReal)},
        {"I", &typeid(QEL_BASE::QelInteger)}, {"B", &typeid(QEL_BASE::QelBoolean)},
        {"L", &typeid(QEL_BASE::QelLink)},    {"A", &typeid(QEL_BASE::QelAggregation)},
    };
    const auto found = plain.find(kind);
    if (found != plain.end()) return found->second;
    for (const ValueClass& c : SelectClasses()) {
        if (kind == c.name) return c.type;
    }
    for (const EnumerationClass& c : EnumerationClasses()) {
        if (kind == c.name) return c.type;
    }
    return nullptr;
}

void SetValue(QelAttribute* attribute, int seed) {
    const std::string tag = std::to_string(seed);
    if (auto* s = dynamic_cast<QEL_BASE::QelString*>(attribute)) {
        s->SetQelString("value " + tag);
    } else if (auto* r = dynamic_cast<QEL_BASE::QelReal*>(attribute)) {
        r->SetQelReal(seed + 0.25);
    } else if (auto* i = dynamic_cast<QEL_BASE::QelInteger*>(attribute)) {
        i->SetQelInteger(seed);
    } else if (auto* b = dynamic_cast<QEL_BASE::QelBoolean*>(attribute)) {
        b->SetQelBoolean(seed % 2 == 1);
    } else if (auto* l = dynamic_cast<QEL_BASE::QelLink*>(attribute)) {
        l->SetQelLink(seed);
    } else if (auto* a = dynamic_cast<QEL_BASE::QelAggregation*>(attribute)) {
        auto element = std::make_unique<QEL_BASE::QelInteger>();
        element->SetQelInteger(seed);
        a->AddValue(element.get());
        element.release();
    } else if (auto* sel = dynamic_cast<QEL_BASE::QelSelect*>(attribute)) {
        sel->SetQelString("select " + tag);
    } else if (dynamic_cast<QEL_BASE::QelEnumeration*>(attribute)) {
        // A literal of the object's own class, so that its setter accepts it.
        for (const EnumerationClass& c : EnumerationClasses()) {
            if (typeid(*attribute) != *c.type) continue;
            const std::map<std::string, int>& literals = *c.literalMap();
            auto literal = literals.begin();
            std::advance(literal, seed % static_cast<int>(literals.size()));
            attribute->SetQelEnumeration(literal->first);
            return;
        }
        throw std::logic_error(std::string("no enumeration class ") + typeid(*attribute).name());
    } else {
        throw std::logic_error(std::string("no value kind for ") + typeid(*attribute).name());
    }
}

void FillValues(QelEntity* entity, const std::string& entityName) {
    std::vector<std::string> parts = {entityName};
    for (const std::string& ancestor : Entity(entityName).ancestors) parts.push_back(ancestor);
    std::vector<QelAttribute*> found;
    for (const std::string& part : parts) {
        const auto* type = QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeType(part, kSchema);
        const EntityClass* ops = FindEntityClass(part);
        if (!type || !ops) throw std::logic_error("no registered class " + part);
        const int n = static_cast<int>(type->GetMemberNames().size());
        for (int i = 0; i < n; ++i) {
            QelAttribute* attribute = ops->partMember(entity, i);
            if (attribute && std::find(found.begin(), found.end(), attribute) == found.end()) {
                found.push_back(attribute);
            }
        }
    }
    int seed = 1;
    for (QelAttribute* attribute : found) SetValue(attribute, seed++);
}

LogCapture::LogCapture()
    : m_previous(QEL_BASE::SetLogSink([this](QelEntity* entity, const std::string& message, QEL_BASE::QelLogLevel level) {
          entries.push_back({entity, message, static_cast<int>(level)});
      })) {}

LogCapture::~LogCapture() { QEL_BASE::SetLogSink(m_previous); }

}  // namespace schema_test
