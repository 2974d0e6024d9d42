// Every naming rule of the generated code, in one place. schema/CMakeLists.txt lists the generated files by the
// same path rules; the generator checks that list against what it writes.
#ifndef QELGEN_NAMING_H
#define QELGEN_NAMING_H

#include <string>

namespace qelgen {
namespace naming {

const char* const kVisitorClass = "EXPRESS_CLASSES_PLIB_Visitor";
const char* const kFactoryClass = "EXPRESS_CLASSES_PLIB_Factory";
const char* const kUtilityClass = "EXPRESS_CLASSES_PLIB_Utility";

// The data member of an attribute: its name, unless that is a C++ keyword.
std::string MemberName(const std::string& attribute);

// The class of an attribute object of the given kind letter, or the select or enumeration class itself.
std::string KindClass(const std::string& kind);

std::string VisitOperation(const std::string& entity);     // VisitCLASS_BSU
std::string TestOperation(const std::string& alternative);  // IsADDRESS
std::string LiteralMap(const std::string& enumeration);     // si_prefix_map
std::string Qualified(const std::string& schema, const std::string& entity);  // SCHEMA::ENTITY

// Paths below the generated include root.
std::string EntityHeader(const std::string& entity);
std::string EntitySource(const std::string& entity);
std::string SelectHeader(const std::string& select);
std::string SelectSource(const std::string& select);
std::string EnumerationHeader(const std::string& enumeration);
std::string EnumerationSource(const std::string& enumeration);
std::string VisitorHeader();
std::string VisitorSource();
std::string UmbrellaHeader();
std::string SchemaNameHeader();
std::string LoadTimeDataSource();
std::string RegistrationTableSource();
std::string ResolutionTableSource();
std::string CatalogueInclude();  // build tree only, for the tests

// The hand-written classes the generated tables belong to.
std::string FactoryHeader();
std::string UtilityHeader();

std::string IncludeGuard(const std::string& path);

}  // namespace naming
}  // namespace qelgen

#endif
