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

// Why the generated code may not use the name as an identifier, or empty when it may: a keyword, a namespace or a
// macro the generated code uses or is compiled with, or a name reserved to the implementation.
std::string ReservedWord(const std::string& name, const HeaderMacros& macros);
// Why no name that the generated code declares may be the name, or empty when it may: ReservedWord, or an
// identifier declared by the project's headers the generated code includes or spelt out by the generator's
// templates (every member of a runtime base class among them, so that no generated member hides or overrides
// one, and every name the generated code looks up).
std::string ReservedIdentifier(const std::string& name, const ReservedNames& reserved);
// Why no type may take the name, whose files the build makes: empty when it may.
std::string ReservedFileName(const std::string& name);

// The class of an attribute object: the runtime's value kind, or the select or enumeration class itself, named
// with its namespace so that no member of an entity class's bases can hide it.
std::string AttributeClass(const Attribute& attribute, const std::string& schema);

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
// The last part of a path, by either separator: how banners and messages name a file.
std::string Basename(const std::string& path);

}  // namespace naming
}  // namespace qelgen

#endif
