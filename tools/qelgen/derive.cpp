#include "derive.h"

#include "naming.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

namespace qelgen {
namespace {

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

bool SameKind(const Attribute& a, const Attribute& b) {
    return a.kind == b.kind && a.select == b.select && a.enumeration == b.enumeration;
}

// A declaration as a fault names it.
struct Place {
    int line;
    std::string declaration;
};

class Deriver {
public:
    Deriver(const Schema& schema, const ReservedNames& reserved) : schema_(schema), reserved_(reserved) {
        d_.schema = &schema;
        d_.entities.resize(schema.entities.size());
    }

    Derived Run() {
        IndexNames();
        ResolveKinds();
        CheckNames();
        CheckSelectCycles();
        DeriveSchemaOrder();
        DeriveEmissionOrder();  // also rejects unknown supertypes and cycles
        for (EntityIndex e : d_.emissionOrder) {
            DeriveSupertypeOrder(e);
            DeriveAttributeOrder(e);
            CheckMemberTable(e);
        }
        DeriveSubtypeOrder();
        DeriveResolutionTable();
        return std::move(d_);
    }

private:
    // Every fault of a declaration: "file:line: declaration: the rule it breaks".
    [[noreturn]] void Fail(const Place& place, const std::string& message) const {
        throw SchemaError(schema_.sourceName + ":" + std::to_string(place.line) + ": " + place.declaration + ": " + message);
    }

    Place At(EntityIndex e) const { return {Decl(e).line, "entity " + Decl(e).name}; }
    static Place At(const SelectDecl& sel) { return {sel.line, "select " + sel.name}; }
    static Place At(const EnumerationDecl& en) { return {en.line, "enumeration " + en.name}; }
    static Place At(const InverseDecl& inv) {
        return {inv.line, "inverse " + inv.target + "." + inv.inverseAttribute + " <- " + inv.source + "." + inv.forwardAttribute};
    }

    const EntityDecl& Decl(EntityIndex e) const { return schema_.entities[e]; }
    EntityInfo& Info(EntityIndex e) { return d_.entities[e]; }
    const SelectInfo& Select(const SelectDecl* sel) const { return d_.selects[sel - schema_.selects.data()]; }
    bool IsValueType(const std::string& name) const { return selects_.count(name) || enumerations_.count(name); }

    EntityIndex Find(const std::string& name) const {
        const auto it = d_.byName.find(name);
        return it == d_.byName.end() ? -1 : it->second;
    }

    void IndexNames() {
        for (const auto& en : schema_.enumerations) {
            if (!enumerations_.emplace(en.name, &en).second) Fail(At(en), "declared twice");
            if (std::set<std::string>(en.literals.begin(), en.literals.end()).size() != en.literals.size())
                Fail(At(en), "repeats a literal");
        }
        for (const auto& sel : schema_.selects) {
            if (IsValueType(sel.name)) Fail(At(sel), "declared twice");
            selects_.emplace(sel.name, &sel);
        }
        for (std::size_t i = 0; i < schema_.entities.size(); ++i) {
            const auto e = static_cast<EntityIndex>(i);
            const auto& name = schema_.entities[i].name;
            if (!d_.byName.emplace(name, e).second) Fail(At(e), "declared twice");
            if (IsValueType(name)) Fail(At(e), "shares its name with a select or enumeration");
            d_.entities[i].decl = &schema_.entities[i];
            d_.entities[i].index = e;
        }
    }

    // The one place where the kinds the file writes are read; everything after reads the resolved ones.
    void ResolveKinds() {
        static const std::map<std::string, AttributeKind> kLetters = {
            {"S", AttributeKind::String}, {"R", AttributeKind::Real}, {"I", AttributeKind::Integer},
            {"B", AttributeKind::Boolean}, {"L", AttributeKind::Link}, {"A", AttributeKind::Aggregation}};
        for (std::size_t i = 0; i < schema_.entities.size(); ++i) {
            const auto e = static_cast<EntityIndex>(i);
            std::set<std::string> names;
            for (const auto& a : Decl(e).own) {
                Attribute resolved{&a, AttributeKind::String};
                if (const auto letter = kLetters.find(a.kind); letter != kLetters.end()) {
                    resolved.kind = letter->second;
                } else if (const auto sel = selects_.find(a.kind); sel != selects_.end()) {
                    resolved.kind = AttributeKind::Select;
                    resolved.select = sel->second;
                } else if (const auto en = enumerations_.find(a.kind); en != enumerations_.end()) {
                    resolved.kind = AttributeKind::Enumeration;
                    resolved.enumeration = en->second;
                } else {
                    Fail(At(e), "attribute " + a.name + " has unknown kind " + a.kind);
                }
                if (a.inverse && resolved.kind != AttributeKind::Aggregation)
                    Fail(At(e), "inverse attribute " + a.name + " is not an aggregate");
                if (!names.insert(a.name).second) Fail(At(e), "declares attribute " + a.name + " twice");
                Info(e).own.push_back(resolved);
            }
        }
        for (const auto& sel : schema_.selects) {
            SelectInfo info{&sel, {}};
            for (const auto& alt : sel.alternatives) {
                SelectAlternative resolved{&alt, AlternativeKind::DefinedType};
                if (alt.kind == 'E') {
                    resolved.kind = AlternativeKind::Entity;
                    resolved.entity = Find(alt.name);
                } else if (alt.kind == 'S') {
                    resolved.kind = AlternativeKind::Select;
                    const auto it = selects_.find(alt.name);
                    resolved.select = it == selects_.end() ? nullptr : it->second;
                }
                if ((resolved.kind == AlternativeKind::Entity && resolved.entity < 0) ||
                    (resolved.kind == AlternativeKind::Select && !resolved.select))
                    Fail(At(sel), "alternative " + alt.name + " is not a known type of its kind");
                info.alternatives.push_back(resolved);
            }
            d_.selects.push_back(std::move(info));
        }
    }

    // Names that would make the generated code fail to compile, hide or override a member of a runtime base
    // class, or give files that cannot be made. Every name the generator composes is checked as well.
    void CheckNames() const {
        CheckSchemaName();
        // The names composed from others, with what they are, which no type may take.
        std::map<std::string, std::string> composed;
        for (const auto& en : schema_.enumerations)
            composed.emplace(naming::LiteralMap(en.name), "the literal map of enumeration " + en.name);
        for (const auto& sel : schema_.selects)
            for (const auto& alt : sel.alternatives)
                composed.emplace(naming::TestOperation(alt.name), "the test of alternative " + alt.name + " of select " + sel.name);
        for (const auto& decl : schema_.entities)
            composed.emplace(naming::VisitOperation(decl.name), "the visit operation of entity " + decl.name);

        // File systems that ignore case, and include guards, tell the generated files apart by upper case alone.
        std::map<std::string, Place> lowered;
        auto checkType = [&](const Place& place, const std::string& name) {
            if (const std::string why = naming::ReservedIdentifier(name, reserved_); !why.empty()) Fail(place, "the name " + why);
            if (const std::string why = naming::ReservedFileName(name); !why.empty()) Fail(place, "the name " + why);
            if (const auto it = composed.find(name); it != composed.end()) Fail(place, "the name is " + it->second);
            const auto [it, fresh] = lowered.emplace(Lower(name), place);
            if (!fresh)
                Fail(place, "the name differs from that of " + it->second.declaration + " (line " +
                                std::to_string(it->second.line) + ") in case alone");
        };
        auto checkComposed = [&](const Place& place, const std::string& what, const std::string& name) {
            if (const std::string why = naming::ReservedIdentifier(name, reserved_); !why.empty())
                Fail(place, what + " " + name + " " + why);
        };
        for (const auto& en : schema_.enumerations) {
            checkType(At(en), en.name);
            const std::string map = naming::LiteralMap(en.name);
            checkComposed(At(en), "its literal map", map);
            for (const auto& literal : en.literals) {
                if (const std::string why = naming::ReservedIdentifier(literal, reserved_); !why.empty())
                    Fail(At(en), "literal " + literal + " " + why);
                if (literal == en.name) Fail(At(en), "literal " + literal + " is named like its class");
                if (literal == map) Fail(At(en), "literal " + literal + " is named like the literal map");
            }
        }
        for (const auto& sel : schema_.selects) {
            checkType(At(sel), sel.name);
            std::set<std::string> listed;
            for (const auto& alt : sel.alternatives) {
                if (!listed.insert(alt.name).second) Fail(At(sel), "alternative " + alt.name + " is listed twice");
                checkComposed(At(sel), "alternative " + alt.name + ": its test", naming::TestOperation(alt.name));
            }
        }
        for (std::size_t i = 0; i < schema_.entities.size(); ++i) {
            const auto e = static_cast<EntityIndex>(i);
            const auto& decl = Decl(e);
            checkType(At(e), decl.name);
            checkComposed(At(e), "its visit operation", naming::VisitOperation(decl.name));
            std::map<std::string, std::string> members;  // data member -> attribute
            for (const auto& a : decl.own) {
                const std::string member = naming::MemberName(a.name);
                const std::string attribute = "attribute " + a.name;
                if (const std::string why = naming::ReservedIdentifier(member, reserved_); !why.empty())
                    Fail(At(e), attribute + ": its data member " + member + " " + why);
                if (member == decl.name) Fail(At(e), attribute + ": its data member would be named like its class");
                if (d_.byName.count(member) || IsValueType(member))
                    Fail(At(e), attribute + ": its data member would hide the schema's class " + member);
                const auto [it, fresh] = members.emplace(member, a.name);
                if (!fresh) Fail(At(e), "attributes " + it->second + " and " + a.name + " both give the data member " + member);
            }
        }
    }

    // The hand-written factory and utility belong to one schema's namespace, which their headers declare.
    void CheckSchemaName() const {
        const Place place{schema_.line, "schema " + schema_.name};
        if (const std::string why = naming::ReservedWord(schema_.name, reserved_.macros); !why.empty())
            Fail(place, "the name " + why);
        const auto& namespaces = reserved_.headers.classNamespaces;
        if (const auto it = namespaces.find(naming::kFactoryClass); it != namespaces.end() && it->second != schema_.name)
            Fail(place, "the library's factory and utility are written for the schema " + it->second + ", which the line must name");
    }

    // A select whose alternatives lead back to it through selects.
    void CheckSelectCycles() const {
        std::map<const SelectDecl*, int> state;  // 1 on the current path, 2 done
        std::vector<const SelectDecl*> path;
        std::function<void(const SelectDecl&)> walk = [&](const SelectDecl& sel) {
            state[&sel] = 1;
            path.push_back(&sel);
            for (const auto& alt : Select(&sel).alternatives) {
                if (alt.kind != AlternativeKind::Select) continue;
                const SelectDecl& next = *alt.select;
                if (state[&next] == 1) {
                    if (&next == &sel) Fail(At(sel), "lists itself");
                    std::string cycle;
                    for (auto p = std::find(path.begin(), path.end(), &next); p != path.end(); ++p) cycle += (*p)->name + " -> ";
                    Fail(At(next), "lies on a cycle of selects: " + cycle + next.name);
                }
                if (state[&next] == 0) walk(next);
            }
            path.pop_back();
            state[&sel] = 2;
        };
        for (const auto& sel : schema_.selects)
            if (state[&sel] == 0) walk(sel);
    }

    void DeriveSchemaOrder() {
        for (std::size_t i = 0; i < schema_.entities.size(); ++i) d_.schemaOrder.push_back(static_cast<EntityIndex>(i));
        std::sort(d_.schemaOrder.begin(), d_.schemaOrder.end(),
                  [&](EntityIndex a, EntityIndex b) { return SchemaOrderLess(Decl(a).name, Decl(b).name); });
        for (std::size_t p = 0; p < d_.schemaOrder.size(); ++p) {
            auto& info = Info(d_.schemaOrder[p]);
            info.schemaPosition = static_cast<int>(p);
            info.typeNumber = kFirstTypeNumber + static_cast<int>(p);
        }
    }

    // Repeated passes over schema order, each taking every class whose supertypes are taken already.
    void DeriveEmissionOrder() {
        for (std::size_t i = 0; i < schema_.entities.size(); ++i)
            for (const auto& s : Decl(static_cast<EntityIndex>(i)).supertypes)
                if (Find(s) < 0) Fail(At(static_cast<EntityIndex>(i)), "unknown supertype " + s);
        std::vector<bool> taken(schema_.entities.size(), false);
        while (d_.emissionOrder.size() < schema_.entities.size()) {
            const auto before = d_.emissionOrder.size();
            for (EntityIndex e : d_.schemaOrder) {
                if (taken[e]) continue;
                const auto& sup = Decl(e).supertypes;
                if (std::all_of(sup.begin(), sup.end(), [&](const std::string& s) { return taken[Find(s)]; })) {
                    taken[e] = true;
                    d_.emissionOrder.push_back(e);
                }
            }
            if (d_.emissionOrder.size() == before) FailOnCycle(taken);
        }
    }

    // Every class left over waits for an untaken supertype; following those from any of them must come round
    // to a class it has met before, which lies on the cycle.
    [[noreturn]] void FailOnCycle(const std::vector<bool>& taken) const {
        EntityIndex e = *std::find_if(d_.schemaOrder.begin(), d_.schemaOrder.end(), [&](EntityIndex x) { return !taken[x]; });
        std::set<EntityIndex> met;
        while (met.insert(e).second) {
            for (const auto& s : Decl(e).supertypes)
                if (!taken[Find(s)]) {
                    e = Find(s);
                    break;
                }
        }
        Fail(At(e), "lies on a cycle of supertypes");
    }

    bool IsAncestor(EntityIndex ancestor, EntityIndex of) const {
        const auto& a = d_.entities[of].ancestors;
        return std::find(a.begin(), a.end(), ancestor) != a.end();
    }

    // QelEntity first (implicit), then a post-order walk over the direct supertypes, each ancestor once.
    void DeriveSupertypeOrder(EntityIndex e) {
        auto& order = Info(e).ancestors;
        const auto& direct = Decl(e).supertypes;
        if (std::set<std::string>(direct.begin(), direct.end()).size() != direct.size())
            Fail(At(e), "names a supertype twice");
        std::set<std::string> seen;
        for (const auto& s : direct) {
            const EntityIndex sup = Find(s);
            for (EntityIndex a : Info(sup).ancestors)
                if (seen.insert(Decl(a).name).second) order.push_back(a);
            if (seen.insert(s).second) order.push_back(sup);
        }
    }

    // Explicit group, then inverse group: inherited names in supertype order, skipping names held already,
    // then own ones; an attribute declared again keeps its inherited place but refers to the own object.
    void DeriveAttributeOrder(EntityIndex e) {
        auto& info = Info(e);
        std::vector<MemberSlot> groups[2];
        for (int g = 0; g < 2; ++g) {
            auto& slots = groups[g];
            auto held = [&](const std::string& name) {
                return std::find_if(slots.begin(), slots.end(), [&](const MemberSlot& m) { return m.name == name; });
            };
            for (const auto& s : Decl(e).supertypes) {
                for (const auto& m : Info(Find(s)).members) {
                    if (m.inverse != (g == 1)) continue;
                    const auto it = held(m.name);
                    if (it == slots.end()) {
                        slots.push_back(m);
                    } else if (it->declarer != m.declarer) {
                        // Over two paths the most derived declaration wins, as C++ name lookup decides it.
                        if (IsAncestor(it->declarer, m.declarer)) {
                            *it = m;
                        } else if (!IsAncestor(m.declarer, it->declarer)) {
                            Fail(At(e), "attribute " + m.name + " reaches it from " + Decl(it->declarer).name + " and from " +
                                        Decl(m.declarer).name + ", which are not one line of descent");
                        }
                    }
                }
            }
            for (const auto& own : info.own) {
                const AttributeDecl& a = *own.decl;
                if (a.inverse != (g == 1)) continue;
                const auto it = held(a.name);
                if (it == slots.end()) {
                    if (a.redeclared) Fail(At(e), "attribute " + a.name + " is marked (r) but no ancestor declares it");
                    slots.push_back({a.name, e, &own, a.inverse});
                } else {
                    if (!a.redeclared) Fail(At(e), "attribute " + a.name + " is declared again without the (r) mark");
                    if (!SameKind(*it->attribute, own))
                        Fail(At(e), "attribute " + a.name + " changes its kind from " + it->attribute->decl->kind + " to " + a.kind);
                    *it = {a.name, e, &own, a.inverse};
                }
            }
        }
        // A name may not stand in both groups.
        for (const auto& m : groups[1])
            for (const auto& x : groups[0])
                if (x.name == m.name) Fail(At(e), "attribute " + m.name + " is both explicit and inverse");
        info.nofExplicit = static_cast<int>(groups[0].size());
        info.nofInverse = static_cast<int>(groups[1].size());
        info.members = std::move(groups[0]);
        info.members.insert(info.members.end(), groups[1].begin(), groups[1].end());
        info.externalMappingStartIndex = static_cast<int>(std::count_if(
            info.members.begin(), info.members.begin() + info.nofExplicit, [&](const MemberSlot& m) { return m.declarer != e; }));
    }

    void CheckMemberTable(EntityIndex e) const {
        const auto& info = d_.entities[e];
        std::vector<std::string> derivedExplicit, derivedInverse;
        for (const auto& m : info.members) (m.inverse ? derivedInverse : derivedExplicit).push_back(m.name);
        const auto& decl = Decl(e);
        if (derivedExplicit != decl.tableExplicit || derivedInverse != decl.tableInverse)
            Fail(At(e), "the member table written down is '" + Join(decl.tableExplicit) + " | " + Join(decl.tableInverse) +
                        "' but the attribute order gives '" + Join(derivedExplicit) + " | " + Join(derivedInverse) + "'");
    }

    // Direct subtypes by ascending name bucket (n = 512), ties in schema order; then a post-order walk.
    void DeriveSubtypeOrder() {
        for (EntityIndex e : d_.schemaOrder)
            for (const auto& s : Decl(e).supertypes) Info(Find(s)).directSubtypes.push_back(e);
        for (auto& info : d_.entities)
            std::stable_sort(info.directSubtypes.begin(), info.directSubtypes.end(), [&](EntityIndex a, EntityIndex b) {
                return NameBucket(Decl(a).name, 512) < NameBucket(Decl(b).name, 512);
            });
        for (auto& info : d_.entities) {
            std::set<EntityIndex> listed;
            std::function<void(EntityIndex)> walk = [&](EntityIndex x) {
                for (EntityIndex c : d_.entities[x].directSubtypes) {
                    if (listed.count(c)) continue;
                    walk(c);
                    if (listed.insert(c).second) info.descendants.push_back(c);
                }
            };
            walk(info.index);
        }
    }

    struct InverseGroup {
        EntityIndex target;
        std::string attribute;
        int position;
        std::vector<const InverseDecl*> sources;
        EntityIndex first = -1;  // the source class that declares the forward name first
        bool aggregate = false;
    };

    const Attribute* Own(EntityIndex e, const std::string& name) const {
        for (const auto& a : d_.entities[e].own)
            if (a.decl->name == name) return &a;
        return nullptr;
    }

    std::vector<InverseGroup> CollectInverseGroups() const {
        std::vector<InverseGroup> groups;
        for (const auto& inv : schema_.inverses) {
            const EntityIndex target = Find(inv.target);
            const EntityIndex source = Find(inv.source);
            if (target < 0 || source < 0) Fail(At(inv), "unknown entity");
            const Attribute* inverse = Own(target, inv.inverseAttribute);
            if (!inverse || !inverse->decl->inverse) Fail(At(inv), inv.target + " declares no such inverse attribute");
            const Attribute* fwd = Own(source, inv.forwardAttribute);
            if (!fwd || fwd->decl->inverse || (fwd->kind != AttributeKind::Link && fwd->kind != AttributeKind::Aggregation))
                Fail(At(inv), inv.source + " declares no such explicit link or aggregate");
            const bool aggregate = fwd->kind == AttributeKind::Aggregation;
            auto it = std::find_if(groups.begin(), groups.end(), [&](const InverseGroup& g) {
                return g.target == target && g.attribute == inv.inverseAttribute;
            });
            if (it == groups.end()) {
                const auto& members = d_.entities[target].members;
                const auto pos = std::find_if(members.begin(), members.end(),
                                              [&](const MemberSlot& m) { return m.name == inv.inverseAttribute; });
                groups.push_back({target, inv.inverseAttribute, static_cast<int>(pos - members.begin()), {}, -1, aggregate});
                it = groups.end() - 1;
            }
            if (it->aggregate != aggregate) Fail(At(inv), "mixes single and aggregate forward attributes");
            if (!it->sources.empty() && it->sources.front()->forwardAttribute != inv.forwardAttribute)
                Fail(At(inv), "an inverse attribute is fed through one attribute name");
            if (!fwd->decl->redeclared) {
                if (it->first >= 0) Fail(At(inv), "a second source declares the forward name first");
                it->first = source;
            }
            it->sources.push_back(&inv);
        }
        for (const auto& g : groups)
            if (g.first < 0)
                Fail(At(*g.sources.front()), "no source of " + Decl(g.target).name + "." + g.attribute +
                                                 " declares the forward name first");
        return groups;
    }

    // Blocks: the first class declaring each forward name and its subtypes, collected over the inverse attributes in
    // schema order, then stably sorted by name bucket (n = 128); handlers by the forward name's bucket (n = 16).
    void DeriveResolutionTable() {
        const auto groups = CollectInverseGroups();
        std::vector<EntityIndex> firstOrder;
        std::vector<std::vector<const InverseGroup*>> feeds;  // per entry of firstOrder
        auto note = [&](EntityIndex x, const InverseGroup* g) {
            auto it = std::find(firstOrder.begin(), firstOrder.end(), x);
            if (it == firstOrder.end()) {
                firstOrder.push_back(x);
                feeds.emplace_back();
                it = firstOrder.end() - 1;
            }
            feeds[it - firstOrder.begin()].push_back(g);
        };
        for (EntityIndex t : d_.schemaOrder)
            for (const auto& a : Decl(t).own) {
                if (!a.inverse) continue;
                const auto g = std::find_if(groups.begin(), groups.end(),
                                            [&](const InverseGroup& x) { return x.target == t && x.attribute == a.name; });
                if (g == groups.end()) Fail(At(t), "inverse attribute " + a.name + " is fed by no forward attribute");
                note(g->first, &*g);
                for (EntityIndex s : d_.entities[g->first].descendants) note(s, &*g);
            }
        std::set<const InverseDecl*> used;
        for (std::size_t i = 0; i < firstOrder.size(); ++i) {
            const EntityIndex x = firstOrder[i];
            Block block{x, NameBucket(Decl(x).name, 128), {}};
            for (const InverseGroup* g : feeds[i]) {
                const std::string& name = g->sources.front()->forwardAttribute;
                const auto& members = d_.entities[x].members;
                const auto slot = std::find_if(members.begin(), members.end(), [&](const MemberSlot& m) { return m.name == name; });
                if (slot == members.end()) Fail(At(x), "holds no attribute " + name);
                const auto src = std::find_if(g->sources.begin(), g->sources.end(),
                                              [&](const InverseDecl* s) { return Find(s->source) == slot->declarer; });
                if (src == g->sources.end())
                    Fail(At(x), "reads " + Decl(slot->declarer).name + "." + name + ", which is not listed as feeding " +
                                Decl(g->target).name + "." + g->attribute);
                used.insert(*src);
                block.handlers.push_back({slot->declarer, name, g->aggregate, g->target, g->attribute, g->position,
                                          NameBucket(name, 16)});
            }
            std::stable_sort(block.handlers.begin(), block.handlers.end(),
                             [](const Handler& a, const Handler& b) { return a.bucket < b.bucket; });
            d_.blocks.push_back(std::move(block));
        }
        for (const auto& inv : schema_.inverses)
            if (!used.count(&inv))
                Fail(At(inv), "no type holds that forward attribute object");
        std::stable_sort(d_.blocks.begin(), d_.blocks.end(), [](const Block& a, const Block& b) { return a.bucket < b.bucket; });
    }

    const Schema& schema_;
    const ReservedNames& reserved_;
    Derived d_;
    std::map<std::string, const SelectDecl*> selects_;
    std::map<std::string, const EnumerationDecl*> enumerations_;
};

}  // namespace

unsigned NameBucket(const std::string& name, unsigned n) {
    std::uint32_t h = 0;
    for (unsigned char c : name) h = 31u * h + c;
    return (h ^ (h >> 16)) & (n - 1);
}

bool SchemaOrderLess(const std::string& a, const std::string& b) { return Lower(a) < Lower(b); }

const EntityInfo& Derived::Entity(const std::string& name) const {
    const auto it = byName.find(name);
    if (it == byName.end()) throw SchemaError("no entity " + name);
    return entities[it->second];
}

Derived Derive(const Schema& schema, const ReservedNames& reserved) { return Deriver(schema, reserved).Run(); }

}  // namespace qelgen
