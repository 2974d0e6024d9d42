#include "naming.h"

#include <cctype>
#include <set>

namespace qelgen {
namespace naming {

std::string MemberName(const std::string& attribute) {
    static const std::set<std::string> keywords = {
        "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class", "const",
        "continue", "default", "delete", "do", "double", "else", "enum", "explicit", "export", "extern", "false",
        "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "not",
        "operator", "or", "private", "protected", "public", "register", "return", "short", "signed", "sizeof",
        "static", "struct", "switch", "template", "this", "throw", "true", "try", "typedef", "typeid", "typename",
        "union", "unsigned", "using", "virtual", "void", "volatile", "while", "xor"};
    return keywords.count(attribute) ? attribute + "_" : attribute;
}

std::string KindClass(const std::string& kind) {
    if (kind == "S") return "QEL_BASE::QelString";
    if (kind == "R") return "QEL_BASE::QelReal";
    if (kind == "I") return "QEL_BASE::QelInteger";
    if (kind == "B") return "QEL_BASE::QelBoolean";
    if (kind == "L") return "QEL_BASE::QelLink";
    if (kind == "A") return "QEL_BASE::QelAggregation";
    return kind;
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
