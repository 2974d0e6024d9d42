#include "derive.h"

#include "naming.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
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
        sortedAncestors_.resize(schema.entities.size());
        marked_.resize(schema.entities.size());
        ownPositions_.resize(schema.entities.size());
        memberPositions_.resize(schema.entities.size());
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
            auto& names = ownPositions_[e];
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
                if (!names.emplace(a.name, Info(e).own.size()).second) Fail(At(e), "declares attribute " + a.name + " twice");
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

    // A select whose alternatives lead back to it through selects. A depth-first walk that keeps its own path, as
    // selects may chain through any number of others.
    void CheckSelectCycles() const {
        std::map<const SelectDecl*, int> state;  // 1 on the current path, 2 done
        std::vector<std::pair<const SelectDecl*, std::size_t>> path;  // a select, and its next alternative to follow
        for (const auto& start : schema_.selects) {
            if (state[&start] != 0) continue;
            state[&start] = 1;
            path.push_back({&start, 0});
            while (!path.empty()) {
                const SelectDecl& sel = *path.back().first;
                const auto& alternatives = Select(&sel).alternatives;
                if (path.back().second == alternatives.size()) {
                    state[&sel] = 2;
                    path.pop_back();
                    continue;
                }
                const auto& alt = alternatives[path.back().second++];
                if (alt.kind != AlternativeKind::Select) continue;
                const SelectDecl& next = *alt.select;
                if (state[&next] == 1) {
                    if (&next == &sel) Fail(At(sel), "lists itself");
                    std::string cycle;
                    auto p = std::find_if(path.begin(), path.end(), [&](const auto& step) { return step.first == &next; });
                    for (; p != path.end(); ++p) cycle += p->first->name + " -> ";
                    Fail(At(next), "lies on a cycle of selects: " + cycle + next.name);
                }
                if (state[&next] == 0) {
                    state[&next] = 1;
                    path.push_back({&next, 0});
                }
            }
        }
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
        // Pass k takes the classes of depth k at the latest, so past this check there are at most as many passes as
        // the limit, and one more that meets a cycle; the walks after recurse no deeper than the limit either.
        CheckSupertypeDepth();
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

    // The depth of an entity: 1 without supertypes, else 1 more than its deepest supertype's. A depth-first walk
    // that keeps its own path, since a line may be of any length here. A supertype still on the path closes a
    // cycle: the classes on it and below it have no depth, and FailOnCycle reports the cycle after, whatever its
    // length. The fault names an entity one class past the limit.
    void CheckSupertypeDepth() const {
        constexpr int kUnknown = 0, kOnACycle = -1;
        const auto n = static_cast<EntityIndex>(schema_.entities.size());
        std::vector<int> depth(n, kUnknown);
        std::vector<bool> onPath(n, false);
        std::vector<std::pair<EntityIndex, std::size_t>> path;  // an entity, and its next supertype to follow
        for (EntityIndex start = 0; start < n; ++start) {
            if (depth[start] != kUnknown) continue;
            onPath[start] = true;
            path.push_back({start, 0});
            while (!path.empty()) {
                const EntityIndex e = path.back().first;
                const auto& supertypes = Decl(e).supertypes;
                if (path.back().second < supertypes.size()) {
                    const EntityIndex s = Find(supertypes[path.back().second++]);
                    if (depth[s] == kUnknown && !onPath[s]) {
                        onPath[s] = true;
                        path.push_back({s, 0});
                    }
                    continue;
                }
                int deepest = 0;
                for (const auto& name : supertypes) {
                    const EntityIndex s = Find(name);
                    if (onPath[s] || depth[s] == kOnACycle) {
                        deepest = kOnACycle;
                        break;
                    }
                    deepest = std::max(deepest, depth[s]);
                }
                depth[e] = deepest == kOnACycle ? kOnACycle : deepest + 1;
                onPath[e] = false;
                path.pop_back();
            }
        }
        // An entity of depth d > 1 has a supertype of depth d - 1, so past the limit one entity lies just beyond it.
        const auto beyond = std::find(depth.begin(), depth.end(), kMaxSupertypeDepth + 1);
        if (beyond != depth.end())
            Fail(At(static_cast<EntityIndex>(beyond - depth.begin())),
                 "ends a line of " + std::to_string(kMaxSupertypeDepth + 1) + " classes through its supertypes, more than the " +
                     std::to_string(kMaxSupertypeDepth) + " whose headers, each including those of its supertypes, the compilers can nest");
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

    // Of an entity whose supertype order is derived.
    bool IsAncestor(EntityIndex ancestor, EntityIndex of) const {
        const auto& a = sortedAncestors_[of];
        return std::binary_search(a.begin(), a.end(), ancestor);
    }

    // QelEntity first (implicit), then a post-order walk over the direct supertypes, each ancestor once.
    void DeriveSupertypeOrder(EntityIndex e) {
        auto& order = Info(e).ancestors;
        const auto& direct = Decl(e).supertypes;
        if (std::set<std::string>(direct.begin(), direct.end()).size() != direct.size())
            Fail(At(e), "names a supertype twice");
        for (const auto& s : direct) {
            const EntityIndex sup = Find(s);
            for (EntityIndex a : Info(sup).ancestors)
                if (!marked_[a]) {
                    marked_[a] = true;
                    order.push_back(a);
                }
            if (!marked_[sup]) {
                marked_[sup] = true;
                order.push_back(sup);
            }
        }
        for (EntityIndex a : order) marked_[a] = false;
        sortedAncestors_[e] = order;
        std::sort(sortedAncestors_[e].begin(), sortedAncestors_[e].end());
    }

    // Explicit group, then inverse group: inherited names in supertype order, skipping names held already,
    // then own ones; an attribute declared again keeps its inherited place but refers to the own object.
    void DeriveAttributeOrder(EntityIndex e) {
        auto& info = Info(e);
        std::vector<MemberSlot> groups[2];
        std::map<std::string, std::size_t> positions[2];  // of each name held, in its group
        for (int g = 0; g < 2; ++g) {
            auto& slots = groups[g];
            auto held = [&](const MemberSlot& m) {
                const auto p = positions[g].find(m.name);
                return p == positions[g].end() ? slots.end() : slots.begin() + static_cast<std::ptrdiff_t>(p->second);
            };
            auto add = [&](const MemberSlot& m) {
                positions[g].emplace(m.name, slots.size());
                slots.push_back(m);
            };
            for (const auto& s : Decl(e).supertypes) {
                for (const auto& m : Info(Find(s)).members) {
                    if (m.inverse != (g == 1)) continue;
                    const auto it = held(m);
                    if (it == slots.end()) {
                        add(m);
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
                const MemberSlot slot{a.name, e, &own, a.inverse};
                const auto it = held(slot);
                if (it == slots.end()) {
                    if (a.redeclared) Fail(At(e), "attribute " + a.name + " is marked (r) but no ancestor declares it");
                    add(slot);
                } else {
                    if (!a.redeclared) Fail(At(e), "attribute " + a.name + " is declared again without the (r) mark");
                    if (!SameKind(*it->attribute, own))
                        Fail(At(e), "attribute " + a.name + " changes its kind from " + it->attribute->decl->kind + " to " + a.kind);
                    *it = slot;
                }
            }
        }
        // A name may not stand in both groups.
        for (const auto& m : groups[1])
            if (positions[0].count(m.name)) Fail(At(e), "attribute " + m.name + " is both explicit and inverse");
        info.nofExplicit = static_cast<int>(groups[0].size());
        info.nofInverse = static_cast<int>(groups[1].size());
        info.members = std::move(groups[0]);
        info.members.insert(info.members.end(), groups[1].begin(), groups[1].end());
        for (std::size_t p = 0; p < info.members.size(); ++p) memberPositions_[e].emplace(info.members[p].name, p);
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

    // Direct subtypes by ascending name bucket (n = 512), ties in schema order; then a post-order walk, which
    // recurses no deeper than the longest line of supertypes, bounded by CheckSupertypeDepth.
    void DeriveSubtypeOrder() {
        for (EntityIndex e : d_.schemaOrder)
            for (const auto& s : Decl(e).supertypes) Info(Find(s)).directSubtypes.push_back(e);
        for (auto& info : d_.entities)
            std::stable_sort(info.directSubtypes.begin(), info.directSubtypes.end(), [&](EntityIndex a, EntityIndex b) {
                return NameBucket(Decl(a).name, 512) < NameBucket(Decl(b).name, 512);
            });
        for (auto& info : d_.entities) {
            std::function<void(EntityIndex)> walk = [&](EntityIndex x) {
                for (EntityIndex c : d_.entities[x].directSubtypes) {
                    if (marked_[c]) continue;
                    walk(c);
                    marked_[c] = true;
                    info.descendants.push_back(c);
                }
            };
            walk(info.index);
            for (EntityIndex c : info.descendants) marked_[c] = false;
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
        const auto it = ownPositions_[e].find(name);
        return it == ownPositions_[e].end() ? nullptr : &d_.entities[e].own[it->second];
    }

    // The slot of a name in an entity's member table, or null.
    const MemberSlot* Member(EntityIndex e, const std::string& name) const {
        const auto it = memberPositions_[e].find(name);
        return it == memberPositions_[e].end() ? nullptr : &d_.entities[e].members[it->second];
    }

    std::vector<InverseGroup> CollectInverseGroups() const {
        std::vector<InverseGroup> groups;
        std::map<std::pair<EntityIndex, std::string>, std::size_t> positions;  // of each group, by target and attribute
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
            const auto [at, fresh] = positions.emplace(std::make_pair(target, inv.inverseAttribute), groups.size());
            if (fresh) {  // the target declares the attribute, so its member table holds it
                const int position = static_cast<int>(Member(target, inv.inverseAttribute) - d_.entities[target].members.data());
                groups.push_back({target, inv.inverseAttribute, position, {}, -1, aggregate});
            }
            const auto it = groups.begin() + static_cast<std::ptrdiff_t>(at->second);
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
        std::map<std::pair<EntityIndex, std::string>, const InverseGroup*> groupOf;  // by target and attribute
        std::vector<std::map<EntityIndex, const InverseDecl*>> sourceOf(groups.size());  // the first line per source
        for (const auto& g : groups) {
            groupOf.emplace(std::make_pair(g.target, g.attribute), &g);
            for (const InverseDecl* s : g.sources) sourceOf[&g - groups.data()].emplace(Find(s->source), s);
        }
        std::vector<EntityIndex> firstOrder;
        std::vector<std::vector<const InverseGroup*>> feeds;  // per entry of firstOrder
        std::map<EntityIndex, std::size_t> positions;        // in firstOrder
        auto note = [&](EntityIndex x, const InverseGroup* g) {
            const auto [at, fresh] = positions.emplace(x, firstOrder.size());
            if (fresh) {
                firstOrder.push_back(x);
                feeds.emplace_back();
            }
            feeds[at->second].push_back(g);
        };
        for (EntityIndex t : d_.schemaOrder)
            for (const auto& a : Decl(t).own) {
                if (!a.inverse) continue;
                const auto it = groupOf.find({t, a.name});
                if (it == groupOf.end()) Fail(At(t), "inverse attribute " + a.name + " is fed by no forward attribute");
                const InverseGroup* g = it->second;
                note(g->first, g);
                for (EntityIndex s : d_.entities[g->first].descendants) note(s, g);
            }
        std::set<const InverseDecl*> used;
        for (std::size_t i = 0; i < firstOrder.size(); ++i) {
            const EntityIndex x = firstOrder[i];
            Block block{x, NameBucket(Decl(x).name, 128), {}};
            for (const InverseGroup* g : feeds[i]) {
                const std::string& name = g->sources.front()->forwardAttribute;
                const MemberSlot* slot = Member(x, name);
                if (!slot) Fail(At(x), "holds no attribute " + name);
                const auto& sources = sourceOf[g - groups.data()];
                const auto src = sources.find(slot->declarer);
                if (src == sources.end())
                    Fail(At(x), "reads " + Decl(slot->declarer).name + "." + name + ", which is not listed as feeding " +
                                Decl(g->target).name + "." + g->attribute);
                used.insert(src->second);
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
    // Lookups in place of searches, for schemas of many classes or attributes. Per entity: its ancestors sorted,
    // and the positions of its own attributes and of its member table's names.
    std::vector<std::vector<EntityIndex>> sortedAncestors_;
    std::vector<std::map<std::string, std::size_t>> ownPositions_, memberPositions_;
    std::vector<bool> marked_;  // per entity: met by the derivation under way, false between derivations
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
