/*
 * Holds one attribute value of varying kind behind a pointer that the select owns, along with a
 * list of type names. Setters build a new attribute and pass it to Hold, which deletes the former
 * one; getters ask the held value or fall back to a default. The type names are independent of
 * this: setting another value leaves them as they are.
 */
#include <QelBase/QelSelect.h>

#include <QelBase/QelEntity.h>
#include <QelBase/QelEnumeration.h>
#include <QelBase/QelObjectAdmin.h>

#include "Internal.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

namespace QEL_BASE {

QelSelect::QelSelect() : m_value(nullptr) {}

QelSelect::QelSelect(const QelSelect& other)
    : QelAttribute(other), m_value(nullptr), m_typeNames(other.m_typeNames) {
    // Each select deletes its own m_value, so a copy needs a separate object.
    m_value = internal::Clone(other.m_value);
}

// Copy first, then swap: other may be this or lie inside the held value being replaced.
QelSelect& QelSelect::operator=(const QelSelect& other) {
    // A throw while copying leaves this select unchanged. After the swaps the former value sits in
    // copy and is deleted on return.
    QelSelect copy(other);
    QelAttribute::operator=(copy);
    std::swap(m_value, copy.m_value);
    m_typeNames.swap(copy.m_typeNames);
    return *this;
}

QelSelect::~QelSelect() { delete m_value; }

// Takes ownership. The argument must not be the object already held, since that one is deleted
// first.
void QelSelect::Hold(QelAttribute* value) {
    delete m_value;
    m_value = value;
    MarkProvided();
}

void QelSelect::SetQelReal(double value) {
    // The unique_ptr frees the new object if its setter throws, and the former value is untouched
    // until Hold. The integer, string and enumeration setters work the same way.
    std::unique_ptr<QelReal> held(new QelReal);
    held->SetQelReal(value);
    Hold(held.release());
}

void QelSelect::SetQelInteger(int value) {
    std::unique_ptr<QelInteger> held(new QelInteger);
    held->SetQelInteger(value);
    Hold(held.release());
}

void QelSelect::SetQelString(std::string value) {
    std::unique_ptr<QelString> held(new QelString);
    held->SetQelString(std::move(value));
    Hold(held.release());
}

void QelSelect::SetQelLink(int entityNumber) { Hold(new QelLink(entityNumber)); }

void QelSelect::AddValue(QelAttribute* value) {
    if (!value) {
        throw std::invalid_argument("AddValue of a null value to a QelSelect");
    }
    // The first value turns the select into an aggregation; later ones are appended. After
    // SetQelInteger(5), AddValue(a) drops the 5 and AddValue(b) leaves a and b. This branch
    // bypasses Hold, so it has to call MarkProvided itself.
    if (QelAggregation* aggregation = dynamic_cast<QelAggregation*>(m_value)) {
        aggregation->AddValue(value);
        MarkProvided();
        return;
    }
    std::unique_ptr<QelAggregation> held(new QelAggregation);
    held->AddValue(value);
    Hold(held.release());
}

void QelSelect::SetQelEnumeration(const std::string& literal) {
    std::unique_ptr<QelEnumeration> held(new QelEnumeration);
    // The new object has no literal map, so the literal is not checked and its number is -1.
    held->SetQelEnumeration(literal);
    Hold(held.release());
}

void QelSelect::AddQelSelectTypeName(std::string typeName) {
    m_typeNames.push_back(std::move(typeName));
}

const std::string QelSelect::ToString() {
    if (const char* flag = FlagForm()) {
        return flag;
    }
    return m_value ? m_value->ToString() : "$";
}

// Zero also comes back when nothing is held; the Is methods tell that apart from a real 0.
double QelSelect::GetQelReal() { return m_value ? m_value->GetQelReal() : 0.0; }
int QelSelect::GetQelInteger() { return m_value ? m_value->GetQelInteger() : 0; }
int QelSelect::GetQelLink() { return m_value ? m_value->GetQelLink() : 0; }

void QelSelect::Accept(QelAttributeVisitor* visitor) {
    if (visitor) {
        visitor->VisitQelSelect(this);
    }
}

std::string QelSelect::GetQelString() {
    QelString* value = dynamic_cast<QelString*>(m_value);
    return value ? value->GetQelString() : std::string();
}

std::list<QelAttribute*>* QelSelect::GetQelAggregation() {
    QelAggregation* value = dynamic_cast<QelAggregation*>(m_value);
    return value ? value->GetQelAggregation() : nullptr;
}

int QelSelect::GetQelEnumeration() {
    QelEnumeration* value = dynamic_cast<QelEnumeration*>(m_value);
    return value ? value->GetQelEnumeration() : -1;
}

// A dynamic_cast of a null pointer gives null, so these tests are all false for an empty select.
bool QelSelect::IsQelReal() { return dynamic_cast<QelReal*>(m_value) != nullptr; }
bool QelSelect::IsQelInteger() { return dynamic_cast<QelInteger*>(m_value) != nullptr; }
bool QelSelect::IsQelString() { return dynamic_cast<QelString*>(m_value) != nullptr; }
bool QelSelect::IsQelLink() { return dynamic_cast<QelLink*>(m_value) != nullptr; }
bool QelSelect::IsQelAggregation() { return dynamic_cast<QelAggregation*>(m_value) != nullptr; }
bool QelSelect::IsQelEnumeration() { return dynamic_cast<QelEnumeration*>(m_value) != nullptr; }
// The select still owns the result, and a later SetQelReal or similar call deletes it.
QelAttribute* QelSelect::GetQelSelectValue() { return m_value; }

bool QelSelect::CheckType(const std::string& typeName) {
    return std::find(m_typeNames.begin(), m_typeNames.end(), typeName) != m_typeNames.end();
}

// Looks at the entity the link refers to, not at the names searched by the other overload.
bool QelSelect::CheckType(const std::string& typeName, QelAbstractObjectAdmin* admin) {
    QelLink* link = dynamic_cast<QelLink*>(m_value);
    if (!admin || !link || link->IsNotProvided()) {
        return false;
    }
    QelEntity* entity = admin->GetEntity(link->GetQelLink());
    if (!entity) {
        return false;
    }
    if (entity->GetQelClassName() == typeName) {
        return true;
    }
    for (const std::string& superClass : entity->GetQelSuperClasses()) {
        // Skips a qualifier: for S::ITEM, rfind gives 1 and the comparison starts at 3, with ITEM.
        // A name without colons is compared whole.
        std::string::size_type colons = superClass.rfind("::");
        if (superClass.compare(colons == std::string::npos ? 0 : colons + 2, std::string::npos,
                               typeName) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace QEL_BASE
