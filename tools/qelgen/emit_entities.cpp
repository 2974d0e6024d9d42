// The entity classes: one header and one source per entity, in emission order.
#include "emitters.h"

#include "naming.h"

#include <set>

namespace qelgen {
namespace {

const char* const kRuntimeEntity = Template("QEL_BASE::QelEntity");

// A column of the member table's comment.
std::string Pad(const std::string& s, std::size_t width) {
    return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' ');
}

// The direct bases: the supertypes, or QelEntity for a class without any.
std::vector<std::string> Bases(const EntityDecl& decl) {
    return decl.supertypes.empty() ? std::vector<std::string>{kRuntimeEntity} : decl.supertypes;
}

// ---- header ----

const char* const kEntityHeader = Template(R"({{banner}}#ifndef {{guard}}
#define {{guard}}

#include "schema/QelPLIBExport.h"
{{includes}}
namespace {{namespace}} {

class {{factory}};
class {{utility}};

class QELPLIB_API {{name}} : {{bases}} {
    friend class {{factory}};
    friend class {{utility}};

public:
    {{name}}(const {{name}}& other);
    {{name}}& operator=(const {{name}}& other);
{{get_member_decl}}    void Accept(QEL_BASE::QelEntityVisitor* visitor) override;

protected:
    {{name}}();
    ~{{name}}() override;
    static QEL_BASE::QelEntity* New();
{{data_members}}};

}  // namespace {{namespace}}

#endif
)");

const char* const kGetMemberDecl = Template(R"(    using QEL_BASE::QelEntity::GetMember;
    QEL_BASE::QelAttribute* GetMember(int i) override;
)");

const char* const kBase = Template(R"(public virtual {{base}})");

const char* const kMemberTable = Template(R"(
    // Member table: explicit attributes, then inverse ones. Each entry refers to the object of the class
    // named beside it, within this object.
{{table_comment}}    QEL_BASE::QelAttribute* m_members[{{n}}];
)");

const char* const kTableComment = Template(R"(    //  {{position}}{{label}}{{declarer}}
)");

const char* const kInverseLabel = Template("{{name}} (inverse)");

const char* const kOwnAttributes = Template(R"(
    // Own attributes, in declaration order.
{{attributes}})");

const char* const kOwnAttribute = Template(R"(    {{class}} {{member}};
)");

GeneratedFile EntityHeader(const FileValues& values, const EntityInfo& info) {
    const auto& decl = *info.decl;
    const std::string path = naming::EntityHeader(decl.name);

    std::vector<std::string> supertypeHeaders;
    for (const auto& s : decl.supertypes) supertypeHeaders.push_back(naming::EntityHeader(s));
    std::set<std::string> valueHeaders;
    bool runtimeKinds = false;
    for (const auto& a : info.own) {
        if (a.select) valueHeaders.insert(naming::SelectHeader(a.select->name));
        else if (a.enumeration) valueHeaders.insert(naming::EnumerationHeader(a.enumeration->name));
        else runtimeKinds = true;
    }
    std::string includes = Group(decl.supertypes.empty() ? RuntimeIncludes({"QelBase/QelEntity.h"}) : Includes(supertypeHeaders));
    if (runtimeKinds) includes += Group(RuntimeIncludes({"QelBase/QelAttribute.h"}));
    if (!valueHeaders.empty()) includes += Group(Includes({valueHeaders.begin(), valueHeaders.end()}));

    std::string dataMembers;
    if (!info.members.empty()) {
        std::vector<Row> comment;
        for (std::size_t p = 0; p < info.members.size(); ++p) {
            const auto& m = info.members[p];
            comment.push_back({kTableComment, {{"position", Pad(std::to_string(p), 3)},
                                               {"label", Pad(m.inverse ? Render(kInverseLabel, {{"name", m.name}}) : m.name, 40)},
                                               {"declarer", values.Decl(m.declarer).name}}});
        }
        dataMembers += Render(kMemberTable, {{"table_comment", RenderRows(comment)}, {"n", std::to_string(info.members.size())}});
    }
    if (!info.own.empty()) {
        const std::string attributes = RenderEach(info.own, [&](const Attribute& a) {
            return Row{kOwnAttribute, {{"class", naming::AttributeClass(a, values.nameSpace)}, {"member", naming::MemberName(a.decl->name)}}};
        });
        dataMembers += Render(kOwnAttributes, {{"attributes", attributes}});
    }
    const std::string bases = RenderEach(Bases(decl), [](const std::string& b) { return Row{kBase, {{"base", b}}}; }, ", ");

    return {path, Render(kEntityHeader, values.Header(path, {{"includes", includes},
                                                              {"name", decl.name},
                                                              {"bases", bases},
                                                              {"get_member_decl", info.members.empty() ? "" : kGetMemberDecl},
                                                              {"factory", naming::kFactoryClass},
                                                              {"utility", naming::kUtilityClass},
                                                              {"data_members", dataMembers}}))};
}

// ---- source ----

const char* const kEntitySource = Template(R"({{banner}}#include "{{header}}"

#include "{{visitor_header}}"

namespace {{namespace}} {

{{name}}::{{name}}() {
{{fill}}}

// Every virtual base is named here: one left out would be default-constructed instead of copied.
{{name}}::{{name}}(const {{name}}& other)
    : {{copy_inits}} {
{{fill}}}

// The member tables stay as they are: they already refer to this object's attribute objects.
{{name}}& {{name}}::operator=(const {{name}}& other) {
    if (this != &other) {
{{assigns}}    }
    return *this;
}

{{name}}::~{{name}}() = default;

QEL_BASE::QelEntity* {{name}}::New() { return new {{name}}(); }
{{get_member_def}}
void {{name}}::Accept(QEL_BASE::QelEntityVisitor* visitor) {
    if (auto* v = dynamic_cast<{{visitor}}*>(visitor)) v->{{visit}}(this);
}

}  // namespace {{namespace}}
)");

const char* const kGetMemberDef = Template(R"(
// Outside 0..{{last}} there is no entry; answer null rather than read past the table.
QEL_BASE::QelAttribute* {{name}}::GetMember(int i) { return i >= 0 && i < {{n}} ? m_members[i] : nullptr; }
)");

const char* const kFillOwn = Template(R"(    m_members[{{position}}] = &{{member}};
)");

const char* const kFillInherited = Template(R"(    m_members[{{position}}] = &this->{{declarer}}::{{member}};
)");

const char* const kCopyBase = Template(R"({{base}}(other))");

// The most derived class's copy names itself, so that a copy through a supertype is of that supertype.
const char* const kCopyRuntimeEntity = Template(R"(QEL_BASE::QelEntity(other, "{{name}}"))");

const char* const kCopyMember = Template(R"({{member}}(other.{{member}}))");

const char* const kCopySeparator = Template(",\n      ");

const char* const kAssignBase = Template(R"(        {{base}}::operator=(other);
)");

const char* const kAssignMember = Template(R"(        {{member}} = other.{{member}};
)");

GeneratedFile EntitySource(const FileValues& values, const EntityInfo& info) {
    const auto& decl = *info.decl;

    std::vector<Row> fill;
    for (std::size_t p = 0; p < info.members.size(); ++p) {
        const auto& m = info.members[p];
        Vars slot = {{"position", std::to_string(p)}, {"member", naming::MemberName(m.name)}};
        if (m.declarer == info.index) {
            fill.push_back({kFillOwn, slot});
        } else {
            slot["declarer"] = values.Decl(m.declarer).name;
            fill.push_back({kFillInherited, slot});
        }
    }

    // Every virtual base, QelEntity first, then the own attribute objects.
    std::vector<Row> copies = {{kCopyRuntimeEntity, {{"name", decl.name}}}};
    for (EntityIndex a : info.ancestors) copies.push_back({kCopyBase, {{"base", values.Decl(a).name}}});
    std::vector<Row> assigns;
    for (const auto& base : Bases(decl)) assigns.push_back({kAssignBase, {{"base", base}}});
    for (const auto& a : info.own) {
        const Vars member = {{"member", naming::MemberName(a.decl->name)}};
        copies.push_back({kCopyMember, member});
        assigns.push_back({kAssignMember, member});
    }

    std::string getMember;
    if (!info.members.empty())
        getMember = Render(kGetMemberDef, {{"name", decl.name},
                                           {"n", std::to_string(info.members.size())},
                                           {"last", std::to_string(info.members.size() - 1)}});

    return {naming::EntitySource(decl.name), Render(kEntitySource, values.Source({{"header", naming::EntityHeader(decl.name)},
                                                                                  {"visitor_header", naming::VisitorHeader()},
                                                                                  {"name", decl.name},
                                                                                  {"fill", RenderRows(fill)},
                                                                                  {"copy_inits", RenderRows(copies, kCopySeparator)},
                                                                                  {"assigns", RenderRows(assigns)},
                                                                                  {"get_member_def", getMember},
                                                                                  {"visitor", naming::kVisitorClass},
                                                                                  {"visit", naming::VisitOperation(decl.name)}}))};
}

}  // namespace

std::vector<GeneratedFile> EmitEntityClasses(const FileValues& values) {
    std::vector<GeneratedFile> files;
    for (EntityIndex e : values.derived.emissionOrder) {
        files.push_back(EntityHeader(values, values.derived.entities[e]));
        files.push_back(EntitySource(values, values.derived.entities[e]));
    }
    return files;
}

}  // namespace qelgen
