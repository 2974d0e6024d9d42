#include "naming.h"

#include <cctype>
#include <set>
#include <stdexcept>

namespace qelgen {
namespace naming {

namespace {

// The keywords of C++20, which include those of C++17 (so that the output compiles as either), and the
// alternative tokens, which are keywords in all but name.
const std::set<std::string> kKeywords = {
    "alignas", "alignof", "asm", "auto", "bool", "break", "case", "catch", "char", "char8_t", "char16_t",
    "char32_t", "class", "concept", "const", "consteval", "constexpr", "constinit", "const_cast", "continue",
    "co_await", "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast", "else",
    "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int",
    "long", "mutable", "namespace", "new", "noexcept", "nullptr", "operator", "private", "protected", "public",
    "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static", "static_assert",
    "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef",
    "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while"};
const std::set<std::string> kAlternativeTokens = {"and",    "and_eq", "bitand", "bitor", "compl", "not",
                                                  "not_eq", "or",     "or_eq",  "xor",   "xor_eq"};

// Macro names of the runtime and of the library (export macros, include guards) begin so.
const char* const kMacroPrefixes[] = {"QEL_", "QELBASE_", "QELPLIB_"};

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// What the entity templates declare in every entity class, and the names their member functions use
// unqualified: the copy operations' parameter and the visitor that Accept converts to.
const std::set<std::string> kEntityClassMembers = {"m_members", "New", "GetMember", "Accept"};
const std::set<std::string> kEntityClassUses = {"other", kVisitorClass};
// What QelEntity declares (platform/include/QelBase/QelEntity.h), private members and its own class name included:
// lookup finds them all before it reaches the schema's namespace.
const std::set<std::string> kQelEntityMembers = {
    "QelEntity",          "GetMember",          "GetMemberNames",        "GetQelClassName",
    "GetQelSuperClasses", "GetQelSubClasses",   "GetNofInverseMembers",  "GetNofExplicitMembers",
    "GetExternalMappingStartIndex",             "GetTypeNumberOfEntity", "InsertInObjTree",
    "SetEntityNumber",    "GetEntityNumber",    "ToString",              "Accept",
    "m_runtimeType",      "m_entityNumber"};
// What the factory and the utility declare or inherit from their runtime bases: the registration and resolution
// tables are bodies of their member functions and name entity classes there, where lookup finds these first.
const std::set<std::string> kSchemaLevelMembers = {
    "GetInstance", "instance",        "isInstanceCreated",       "Init",                   "Init0",     "Records",
    "Add",         "QelObjectFactory", "ResolutionTable",        "ResolveInverseRelations", "RegisterImplementation",
    "QelUtility"};

// What the enumeration templates declare in the class, where the literals stand too.
const std::set<std::string> kEnumerationClassMembers = {"Enumeration", "SetQelEnumeration", "Init", "initresult"};

// What the generated code declares in the schema's namespace, or in functions there that name the schema's
// classes: the schema-level classes, the schema name, the visitor's message, the factory's and the utility's
// record type (which hides a class of that name inside its table), and the resolution table's namespace, the
// row templates it brings in and its array of blocks, and the load-time data's class and accessor template.
// kSuper_, kSub_ and kNames_ begin the registration table's name lists, handlers the resolution table's arrays. An
// emitter that declares a new name of this kind adds it here.
const std::set<std::string> kNamespaceNames = {kFactoryClass,     kUtilityClass,          kVisitorClass, "kSchemaName",
                                               "kNotImplemented", "kNotImplementedLevel", "Record",      "resolution",
                                               "Row",             "Entry",                "blocks",
                                               "SharedLoadTimeData", "LiteralMapOf"};
const char* const kNamespacePrefixes[] = {"kSuper_", "kSub_", "kNames_"};

bool IsResolutionArray(const std::string& name) {
    const std::string prefix = "handlers";
    return StartsWith(name, prefix) && name.size() > prefix.size() &&
           name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

}  // namespace

bool IsKeyword(const std::string& name) { return kKeywords.count(name) || kAlternativeTokens.count(name); }

std::string MemberName(const std::string& attribute) { return IsKeyword(attribute) ? attribute + "_" : attribute; }

std::string ReservedIdentifier(const std::string& name, const HeaderMacros& macros) {
    if (kKeywords.count(name)) return "is a C++ keyword";
    if (kAlternativeTokens.count(name)) return "is a C++ alternative token";
    if (name == "QEL_BASE") return "is the runtime's namespace";
    if (name == "std") return "is the standard library's namespace";
    for (const char* prefix : kMacroPrefixes)
        if (StartsWith(name, prefix)) return "begins like the runtime's and the library's macros (QEL_, QELBASE_, QELPLIB_)";
    if (name.find("__") != std::string::npos || (name.size() > 1 && name[0] == '_' && std::isupper(static_cast<unsigned char>(name[1]))))
        return "is reserved to the C++ implementation";
    if (macros.names.count(name)) return "is a macro of the standard headers the generated code includes (" + macros.source + ")";
    return "";
}

std::string ReservedClassName(const std::string& name, const HeaderMacros& macros) {
    if (std::string reason = ReservedIdentifier(name, macros); !reason.empty()) return reason;
    if (kNamespaceNames.count(name) || IsResolutionArray(name)) return "is a name the generated code declares";
    for (const char* prefix : kNamespacePrefixes)
        if (StartsWith(name, prefix)) return "begins like the registration table's name lists (kSuper_, kSub_, kNames_)";
    return "";
}

bool IsEntityClassMember(const std::string& name) { return kEntityClassMembers.count(name) > 0; }
bool IsUsedInEntityClass(const std::string& name) { return kEntityClassUses.count(name) > 0; }
bool IsFoundInEntityClass(const std::string& name) { return kEntityClassMembers.count(name) || kQelEntityMembers.count(name); }
bool IsSchemaLevelClassMember(const std::string& name) { return kSchemaLevelMembers.count(name) > 0; }
bool IsEnumerationClassMember(const std::string& name) { return kEnumerationClassMembers.count(name) > 0; }

std::string AttributeClass(const Attribute& attribute) {
    switch (attribute.kind) {
        case AttributeKind::String: return "QEL_BASE::QelString";
        case AttributeKind::Real: return "QEL_BASE::QelReal";
        case AttributeKind::Integer: return "QEL_BASE::QelInteger";
        case AttributeKind::Boolean: return "QEL_BASE::QelBoolean";
        case AttributeKind::Link: return "QEL_BASE::QelLink";
        case AttributeKind::Aggregation: return "QEL_BASE::QelAggregation";
        case AttributeKind::Select: return attribute.select->name;
        case AttributeKind::Enumeration: return attribute.enumeration->name;
    }
    throw std::logic_error("attribute kind out of range");
}

std::string VisitOperation(const std::string& entity) { return "Visit" + entity; }
std::string TestOperation(const std::string& alternative) { return "Is" + alternative; }

std::string LiteralMap(const std::string& enumeration) {
    std::string out;
    for (char c : enumeration) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out + "_map";
}

std::string Qualified(const std::string& schema, const std::string& entity) { return schema + "::" + entity; }

std::string EntityHeader(const std::string& entity) { return "schema/entities/" + entity + ".h"; }
std::string EntitySource(const std::string& entity) { return "schema/entities/" + entity + ".cpp"; }
std::string SelectHeader(const std::string& select) { return "schema/selects/" + select + ".h"; }
std::string SelectSource(const std::string& select) { return "schema/selects/" + select + ".cpp"; }
std::string EnumerationHeader(const std::string& e) { return "schema/enumerations/" + e + ".h"; }
std::string EnumerationSource(const std::string& e) { return "schema/enumerations/" + e + ".cpp"; }
std::string VisitorHeader() { return std::string("schema/visitor/") + kVisitorClass + ".h"; }
std::string VisitorSource() { return std::string("schema/visitor/") + kVisitorClass + ".cpp"; }
std::string UmbrellaHeader() { return "schema/QelPLIB.h"; }
std::string SchemaNameHeader() { return "schema/SchemaName.h"; }
std::string LoadTimeDataSource() { return "schema/LoadTimeData.cpp"; }
std::string RegistrationTableSource() { return "schema/factory/RegistrationTable.cpp"; }
std::string ResolutionTableSource() { return "schema/utility/ResolutionTable.cpp"; }
std::string CatalogueInclude() { return "schema/SchemaCatalogue.inc"; }

std::string FactoryHeader() { return std::string("factory/") + kFactoryClass + ".h"; }
std::string UtilityHeader() { return std::string("utility/") + kUtilityClass + ".h"; }

std::string IncludeGuard(const std::string& path) {
    std::string guard = "QELPLIB_";
    for (char c : path) guard += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
    return guard;
}

}  // namespace naming
}  // namespace qelgen
