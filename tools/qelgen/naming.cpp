#include "naming.h"

#include "emit.h"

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

// Windows makes no file of these names, whatever their case and extension.
bool IsDeviceName(const std::string& name) {
    std::string upper;
    for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
    return upper.size() == 4 && (StartsWith(upper, "COM") || StartsWith(upper, "LPT")) && upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

bool IsKeyword(const std::string& name) { return kKeywords.count(name) || kAlternativeTokens.count(name); }

std::string MemberName(const std::string& attribute) { return IsKeyword(attribute) ? attribute + "_" : attribute; }

std::string ReservedWord(const std::string& name, const HeaderMacros& macros) {
    if (kKeywords.count(name)) return "is a C++ keyword";
    if (kAlternativeTokens.count(name)) return "is a C++ alternative token";
    if (name == "QEL_BASE") return "is the runtime's namespace";
    if (name == "std") return "is the standard library's namespace";
    for (const char* prefix : kMacroPrefixes)
        if (StartsWith(name, prefix)) return "begins like the runtime's and the library's macros (QEL_, QELBASE_, QELPLIB_)";
    if (name.find("__") != std::string::npos || (name.size() > 1 && name[0] == '_' && std::isupper(static_cast<unsigned char>(name[1]))))
        return "is reserved to the C++ implementation";
    if (macros.names.count(name)) return "is a macro of the generated code's compilation (" + macros.source + ")";
    return "";
}

std::string ReservedIdentifier(const std::string& name, const ReservedNames& reserved) {
    if (std::string why = ReservedWord(name, reserved.macros); !why.empty()) return why;
    if (const auto it = reserved.headers.names.find(name); it != reserved.headers.names.end())
        return "is declared in " + Basename(it->second) + ", which the generated code includes";
    const TemplateIdentifiers& fixed = GeneratedCodeIdentifiers();
    if (fixed.names.count(name)) return "is an identifier of the generated code";
    for (const auto& prefix : fixed.prefixes)
        if (StartsWith(name, prefix)) return "begins like the generated code's " + prefix + "... names";
    return "";
}

std::string ReservedFileName(const std::string& name) {
    return IsDeviceName(name) ? "is a device name on Windows, which makes no file of that name" : "";
}

std::string AttributeClass(const Attribute& attribute, const std::string& schema) {
    switch (attribute.kind) {
        case AttributeKind::String: return "QEL_BASE::QelString";
        case AttributeKind::Real: return "QEL_BASE::QelReal";
        case AttributeKind::Integer: return "QEL_BASE::QelInteger";
        case AttributeKind::Boolean: return "QEL_BASE::QelBoolean";
        case AttributeKind::Link: return "QEL_BASE::QelLink";
        case AttributeKind::Aggregation: return "QEL_BASE::QelAggregation";
        case AttributeKind::Select: return Qualified(schema, attribute.select->name);
        case AttributeKind::Enumeration: return Qualified(schema, attribute.enumeration->name);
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

std::string Basename(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string IncludeGuard(const std::string& path) {
    std::string guard = "QELPLIB_";
    for (char c : path) guard += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
    return guard;
}

}  // namespace naming
}  // namespace qelgen
