// Every naming rule of the generated code, in one place. schema/CMakeLists.txt lists the generated files by the
// same path rules; the generator checks that list against what it writes.
#ifndef QELGEN_NAMING_H
#define QELGEN_NAMING_H

#include "derive.h"

#include <cstddef>
#include <string>

namespace qelgen {
namespace naming {

const char* const kVisitorClass = "EXPRESS_CLASSES_PLIB_Visitor";
const char* const kFactoryClass = "EXPRESS_CLASSES_PLIB_Factory";
const char* const kUtilityClass = "EXPRESS_CLASSES_PLIB_Utility";

// C++ keywords, alternative tokens included.
bool IsKeyword(const std::string& name);

// The data member of an attribute: its name, unless that is a C++ keyword.
std::string MemberName(const std::string& attribute);

// The longest name the schema may give. An entity's name becomes a file name, and so does the object file the build
// makes of it with its dependency file (NAME.cpp.o.d, ten bytes longer), which must fit one path component of
// 255 bytes; an installed header's whole path (...\include\schema\entities\NAME.h) should stay within
// Windows' 260 characters for the hosts that include it. 100 keeps well within both, over twice the longest
// name of the real schema (44); it holds for every name, so that no kind of declaration is the exception.
const std::size_t kMaxNameLength = 100;

// Why no identifier of the generated code may be the name (a keyword, a namespace or a macro the generated code
// uses or is compiled with, a name reserved to the implementation), or empty when it may.
std::string ReservedIdentifier(const std::string& name, const HeaderMacros& macros);
// Why no class of the schema may take the name: ReservedIdentifier, or a name the generated code declares in the
// schema's namespace or in its tables; empty when it may.
std::string ReservedClassName(const std::string& name, const HeaderMacros& macros);

// Members that every entity class declares (and that its own name may therefore not be either), and the further
// names its member functions use unqualified; an attribute's data member may be neither.
bool IsEntityClassMember(const std::string& name);
bool IsUsedInEntityClass(const std::string& name);
// Names that lookup inside an entity class finds before the schema's namespace: what every entity class declares
// and what it inherits from QelEntity. The class of an attribute (a select or an enumeration) is named there, so
// its name may be none of them.
bool IsFoundInEntityClass(const std::string& name);
// Members of the factory and the utility (their runtime bases' included), whose tables name every entity class.
bool IsSchemaLevelClassMember(const std::string& name);
// Members that every enumeration class declares beside its literals.
bool IsEnumerationClassMember(const std::string& name);

// The class of an attribute object: the runtime's value kind, or the select or enumeration class itself.
std::string AttributeClass(const Attribute& attribute);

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
