// Helpers shared by the utility's tests: populations of the schema classes in their own object administration,
// attribute access by name, and the links that inverse aggregates hold.
#ifndef QELPLIB_TESTS_RESOLUTION_SUPPORT_H
#define QELPLIB_TESTS_RESOLUTION_SUPPORT_H

#include "schema/QelPLIB.h"
#include "utility/EXPRESS_CLASSES_PLIB_Utility.h"

#include <QelBase/QelBase.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace restest {

namespace plib = ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA;
using QEL_BASE::QelAggregation;
using QEL_BASE::QelAttribute;
using QEL_BASE::QelEntity;
using QEL_BASE::QelLink;
using QEL_BASE::QelObjectAdmin;
using QEL_BASE::QelUtility;

inline const std::string kSchema = ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA::kSchemaName;

// The attribute of that name as the instance's own type sees it. Throws rather than hand a test a null.
inline QelAttribute* Member(QelEntity* entity, const std::string& name) {
    QelAttribute* member = entity->GetMember(name);
    if (!member) throw std::logic_error(entity->GetQelClassName() + " has no attribute " + name);
    return member;
}

// A single attribute gets the first number, an aggregate one a link per number.
inline void SetLinks(QelAttribute* attribute, const std::vector<int>& numbers) {
    if (dynamic_cast<QelAggregation*>(attribute)) {
        for (int n : numbers) attribute->AddValue(new QelLink(n));
    } else {
        attribute->SetQelLink(numbers.at(0));
    }
}

// The entity numbers held by the links of an aggregate, in element order.
inline std::vector<int> Links(QelAttribute* attribute) {
    std::vector<int> numbers;
    auto* aggregate = dynamic_cast<QelAggregation*>(attribute);
    if (!aggregate) {
        ADD_FAILURE() << "not an aggregate: " << (attribute ? attribute->ToString() : "null");
        return numbers;
    }
    for (QelAttribute* element : *aggregate->GetQelAggregation()) numbers.push_back(element->GetQelLink());
    return numbers;
}

using InverseState = std::map<std::pair<int, int>, std::vector<int>>;  // (entity number, position) -> links

// A population of its own, resolved by a schema utility that the test installs and removes again.
class PopulationTest : public ::testing::Test {
protected:
    void SetUp() override { m_utility = new plib::EXPRESS_CLASSES_PLIB_Utility(); }
    void TearDown() override { delete QelUtility::GetInstance(false); }

    QelEntity* Create(const std::string& entityName, int number) {
        m_numbers.push_back(number);
        return m_admin.CreateEntity(entityName, kSchema, number);
    }
    void Resolve() { m_utility->ResolveInverseRelations(&m_admin); }

    // Every inverse aggregate of the population that holds something.
    InverseState NonEmptyInverses() {
        InverseState state;
        for (int number : m_numbers) {
            QelEntity* entity = m_admin.GetEntity(number);
            const int all = static_cast<int>(entity->GetMemberNames().size());
            for (int i = entity->GetNofExplicitMembers(); i < all; ++i) {
                std::vector<int> links = Links(entity->GetMember(i));
                if (!links.empty()) state[{number, i}] = links;
            }
        }
        return state;
    }

    plib::EXPRESS_CLASSES_PLIB_Utility* m_utility = nullptr;
    QelObjectAdmin m_admin;
    std::vector<int> m_numbers;
};

}  // namespace restest

#endif
