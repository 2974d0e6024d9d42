// Shared helpers of the generator tests: the real schema, read and derived once, and small conveniences for
// reading schemas from inline text and naming entities.
#ifndef QELPLIB_TESTS_GENERATOR_SUPPORT_H
#define QELPLIB_TESTS_GENERATOR_SUPPORT_H

#include "derive.h"
#include "model.h"

#include <string>
#include <vector>

namespace qelgen_test {

using Names = std::vector<std::string>;  // what the naming helpers below return

// The real schema and its derivation; built on first use and kept for the whole run.
const qelgen::Schema& PlibSchema();
const qelgen::Derived& PlibDerived();

// Reads an inline schema; messages name it "fixture".
qelgen::Schema ReadText(const std::string& text);

std::string NameOf(const qelgen::Derived& d, qelgen::EntityIndex e);
std::vector<std::string> NamesOf(const qelgen::Derived& d, const std::vector<qelgen::EntityIndex>& entities);
std::vector<std::string> MemberNames(const qelgen::EntityInfo& info);
std::vector<std::string> DeclarerNames(const qelgen::Derived& d, const qelgen::EntityInfo& info);

// "A, B, C" -> {"A", "B", "C"}; "" -> {}.
std::vector<std::string> List(const std::string& commaSeparated);

}  // namespace qelgen_test

#endif
