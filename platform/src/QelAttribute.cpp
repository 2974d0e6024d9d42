/*
 * Implements the attribute values: storing them, writing their text form, and copying and naming
 * them by kind. Each value carries two flags beside its data; storing a value clears both, and
 * ToString asks FlagForm first, so the data is written only when neither flag is set. The base
 * class rejects the value setters, and a kind overrides those it supports. Work that depends on
 * the kind goes through Accept and a visitor; Clone copies nested aggregations this way, as their
 * copy constructor calls Clone again for each element.
 */
#include <QelBase/QelAttribute.h>
#include <QelBase/QelEnumeration.h>
#include <QelBase/QelSelect.h>

#include "Internal.h"

#include <charconv>
#include <memory>
#include <stdexcept>

namespace QEL_BASE {

namespace internal {

namespace {

// Copies with the copy constructor of the kind whose Visit method Accept calls. A class derived
// from one of these kinds that keeps the inherited Accept is therefore copied as that kind,
// without what it adds.
class Cloner : public QelAttributeVisitor {
public:
    void VisitQelString(QelString* value) override { m_copy = new QelString(*value); }
    void VisitQelReal(QelReal* value) override { m_copy = new QelReal(*value); }
    void VisitQelInteger(QelInteger* value) override { m_copy = new QelInteger(*value); }
    void VisitQelBoolean(QelBoolean* value) override { m_copy = new QelBoolean(*value); }
    void VisitQelLink(QelLink* value) override { m_copy = new QelLink(*value); }
    void VisitQelAggregation(QelAggregation* value) override { m_copy = new QelAggregation(*value); }
    void VisitQelSelect(QelSelect* value) override { m_copy = new QelSelect(*value); }
    void VisitQelEnumeration(QelEnumeration* value) override { m_copy = new QelEnumeration(*value); }

    // Stays null when no Visit method ran, which Clone reports as an unknown kind. The visitor
    // does not delete it; Clone hands it to its caller.
    QelAttribute* m_copy = nullptr;
};

class KindNamer : public QelAttributeVisitor {
public:
    void VisitQelString(QelString*) override { m_name = "QelString"; }
    void VisitQelReal(QelReal*) override { m_name = "QelReal"; }
    void VisitQelInteger(QelInteger*) override { m_name = "QelInteger"; }
    void VisitQelBoolean(QelBoolean*) override { m_name = "QelBoolean"; }
    void VisitQelLink(QelLink*) override { m_name = "QelLink"; }
    void VisitQelAggregation(QelAggregation*) override { m_name = "QelAggregation"; }
    void VisitQelSelect(QelSelect*) override { m_name = "QelSelect"; }
    void VisitQelEnumeration(QelEnumeration*) override { m_name = "QelEnumeration"; }

    const char* m_name = "QelAttribute";
};

}  // namespace

QelAttribute* Clone(QelAttribute* value) {
    if (!value) {
        return nullptr;
    }
    Cloner cloner;
    value->Accept(&cloner);
    if (!cloner.m_copy) {
        throw std::logic_error("cannot copy an attribute value of unknown kind");
    }
    return cloner.m_copy;
}

const char* KindName(QelAttribute* value) {
    KindNamer namer;
    value->Accept(&namer);
    return namer.m_name;
}

}  // namespace internal

// ---- QelAttributeVisitor

QelAttributeVisitor::~QelAttributeVisitor() = default;
void QelAttributeVisitor::VisitQelString(QelString*) {}
void QelAttributeVisitor::VisitQelReal(QelReal*) {}
void QelAttributeVisitor::VisitQelInteger(QelInteger*) {}
void QelAttributeVisitor::VisitQelBoolean(QelBoolean*) {}
void QelAttributeVisitor::VisitQelLink(QelLink*) {}
void QelAttributeVisitor::VisitQelAggregation(QelAggregation*) {}
void QelAttributeVisitor::VisitQelSelect(QelSelect*) {}
void QelAttributeVisitor::VisitQelEnumeration(QelEnumeration*) {}

// ---- QelAttribute

QelAttribute::QelAttribute() : m_notProvided(true), m_omitted(false) {}
QelAttribute::QelAttribute(const QelAttribute& other) = default;
QelAttribute& QelAttribute::operator=(const QelAttribute& other) = default;
QelAttribute::~QelAttribute() = default;

// The flags change alone and the data stays: a QelInteger holding 5 writes "$" after
// SetNotProvided(true), yet GetQelInteger still returns 5.
void QelAttribute::SetNotProvided(bool notProvided) { m_notProvided = notProvided; }
void QelAttribute::SetOmitted(bool omitted) { m_omitted = omitted; }
bool QelAttribute::IsNotProvided() { return m_notProvided; }
bool QelAttribute::IsOmitted() { return m_omitted; }

void QelAttribute::SetQelReal(double) { RejectSetter("SetQelReal"); }
void QelAttribute::SetQelInteger(int) { RejectSetter("SetQelInteger"); }
void QelAttribute::SetQelString(std::string) { RejectSetter("SetQelString"); }
void QelAttribute::SetQelLink(int) { RejectSetter("SetQelLink"); }
void QelAttribute::AddValue(QelAttribute*) { RejectSetter("AddValue"); }
void QelAttribute::SetQelEnumeration(const std::string&) { RejectSetter("SetQelEnumeration"); }
void QelAttribute::AddQelSelectTypeName(std::string) { RejectSetter("AddQelSelectTypeName"); }

const std::string QelAttribute::ToString() {
    const char* flag = FlagForm();
    return flag ? flag : "$";
}

// Getters, unlike setters, do not throw on the wrong kind; they give a neutral value, so a 0 alone
// does not tell whether the attribute holds a number.
double QelAttribute::GetQelReal() { return 0.0; }
int QelAttribute::GetQelInteger() { return 0; }
int QelAttribute::GetQelLink() { return 0; }
void QelAttribute::Accept(QelAttributeVisitor*) {}

// Both flags have to go, since either one alone would make ToString hide the value just stored.
void QelAttribute::MarkProvided() {
    m_notProvided = false;
    m_omitted = false;
}

// Omitted is tested first, so a value with both flags set writes "*". Null means that neither is
// set and the caller must write the data itself.
const char* QelAttribute::FlagForm() const {
    if (m_omitted) {
        return "*";
    }
    return m_notProvided ? "$" : nullptr;
}

// KindName dispatches on this object, so the message names its concrete kind: "SetQelReal is not
// possible on a QelString".
void QelAttribute::RejectSetter(const char* operation) {
    throw std::logic_error(std::string(operation) + " is not possible on a " +
                           internal::KindName(this));
}

// ---- QelString

QelString::QelString() = default;
QelString::QelString(const QelString& other) = default;
QelString& QelString::operator=(const QelString& other) = default;
QelString::~QelString() = default;

void QelString::SetQelString(std::string value) {
    m_value = std::move(value);
    MarkProvided();
}

const std::string QelString::ToString() {
    if (const char* flag = FlagForm()) {
        return flag;
    }
    // An apostrophe inside the text is written twice so that it is not taken for the closing one:
    // it's becomes 'it''s'.
    std::string text = "'";
    for (char c : m_value) {
        text += c;
        if (c == '\'') {
            text += c;
        }
    }
    return text + "'";
}

void QelString::Accept(QelAttributeVisitor* visitor) {
    if (visitor) {
        visitor->VisitQelString(this);
    }
}

std::string QelString::GetQelString() { return m_value; }

// ---- QelReal

QelReal::QelReal() : m_value(0.0) {}
QelReal::QelReal(const QelReal& other) = default;
QelReal& QelReal::operator=(const QelReal& other) = default;
QelReal::~QelReal() = default;

void QelReal::SetQelReal(double value) {
    m_value = value;
    MarkProvided();
}

const std::string QelReal::ToString() {
    if (const char* flag = FlagForm()) {
        return flag;
    }
    // The shortest form that reads back to the same double, independent of the global locale.
    char buffer[64];
    // The shortest form of a double needs at most 24 characters, so the buffer cannot be too small
    // and result.ec is left unchecked.
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, m_value);
    std::string text(buffer, result.ptr);
    // Exchange files write every real with a dot: 2 -> 2., 1e+20 -> 1.e+20.
    if (text.find_first_of(".ni") == std::string::npos) {  // not 1.5, inf, nan
        // The dot goes before the exponent or, without one, at the end: in "-3e-07" the e is at
        // position 2, giving "-3.e-07", while "0" becomes "0.".
        std::string::size_type exponent = text.find('e');
        text.insert(exponent == std::string::npos ? text.size() : exponent, ".");
    }
    return text;
}

double QelReal::GetQelReal() { return m_value; }

void QelReal::Accept(QelAttributeVisitor* visitor) {
    if (visitor) {
        visitor->VisitQelReal(this);
    }
}

// ---- QelInteger

QelInteger::QelInteger() : m_value(0) {}
QelInteger::QelInteger(const QelInteger& other) = default;
QelInteger& QelInteger::operator=(const QelInteger& other) = default;
QelInteger::~QelInteger() = default;

void QelInteger::SetQelInteger(int value) {
    m_value = value;
    MarkProvided();
}

const std::string QelInteger::ToString() {
    if (const char* flag = FlagForm()) {
        return flag;
    }
    return std::to_string(m_value);
}

int QelInteger::GetQelInteger() { return m_value; }

void QelInteger::Accept(QelAttributeVisitor* visitor) {
    if (visitor) {
        visitor->VisitQelInteger(this);
    }
}

// ---- QelBoolean

QelBoolean::QelBoolean() : m_value(false) {}
QelBoolean::QelBoolean(const QelBoolean& other) = default;
QelBoolean& QelBoolean::operator=(const QelBoolean& other) = default;
QelBoolean::~QelBoolean() = default;

const std::string QelBoolean::ToString() {
    if (const char* flag = FlagForm()) {
        return flag;
    }
    return m_value ? ".T." : ".F.";
}

void QelBoolean::Accept(QelAttributeVisitor* visitor) {
    if (visitor) {
        visitor->VisitQelBoolean(this);
    }
}

void QelBoolean::SetQelBoolean(bool value) {
    m_value = value;
    MarkProvided();
}

bool QelBoolean::GetQelBoolean() { return m_value; }

// ---- QelLink

QelLink::QelLink() : m_entityNumber(0) {}
QelLink::QelLink(int entityNumber) : m_entityNumber(entityNumber) { MarkProvided(); }
QelLink::QelLink(const QelLink& other) = default;
QelLink& QelLink::operator=(const QelLink& other) = default;
QelLink::~QelLink() = default;

void QelLink::SetQelLink(int entityNumber) {
    m_entityNumber = entityNumber;
    MarkProvided();
}

const std::string QelLink::ToString() {
    if (const char* flag = FlagForm()) {
        return flag;
    }
    return "#" + std::to_string(m_entityNumber);
}

int QelLink::GetQelLink() { return m_entityNumber; }

void QelLink::Accept(QelAttributeVisitor* visitor) {
    if (visitor) {
        visitor->VisitQelLink(this);
    }
}

// ---- QelAggregation

namespace {

// Elements that are aggregations delete their own elements in turn through their destructor.
// Clearing the list leaves no dangling pointers in it.
void DeleteAll(std::list<QelAttribute*>& elements) {
    for (QelAttribute* element : elements) {
        delete element;
    }
    elements.clear();
}

// Deep copy that frees what it made when a copy fails half way.
std::list<QelAttribute*> CloneAll(const std::list<QelAttribute*>& elements) {
    std::list<QelAttribute*> copies;
    try {
        for (QelAttribute* element : elements) {
            // The unique_ptr owns the copy while push_back may throw; it lets go only once the
            // list holds the pointer, so a failure frees each copy exactly once.
            std::unique_ptr<QelAttribute> copy(internal::Clone(element));
            copies.push_back(copy.get());
            copy.release();
        }
    } catch (...) {
        DeleteAll(copies);
        throw;
    }
    return copies;
}

}  // namespace

QelAggregation::QelAggregation() = default;

QelAggregation::QelAggregation(const QelAggregation& other)
    : QelAttribute(other), m_elements(CloneAll(other.m_elements)) {}

// Copy first, then swap: other may be this or lie inside one of the elements being replaced, and
// a copy that fails half way leaves this unchanged.
QelAggregation& QelAggregation::operator=(const QelAggregation& other) {
    QelAggregation copy(other);
    QelAttribute::operator=(copy);
    // The old elements leave with copy, whose destructor deletes them, so pointers to them become
    // invalid here, even on self-assignment.
    m_elements.swap(copy.m_elements);
    return *this;
}

QelAggregation::~QelAggregation() { DeleteAll(m_elements); }

// Takes ownership when the call succeeds; when it throws, value still belongs to the caller. The
// destructor deletes each element, so value must come from new and may be added only once, to one
// aggregation.
void QelAggregation::AddValue(QelAttribute* value) {
    if (!value) {
        throw std::invalid_argument("AddValue of a null value to a QelAggregation");
    }
    m_elements.push_back(value);
    MarkProvided();
}

const std::string QelAggregation::ToString() {
    if (const char* flag = FlagForm()) {
        return flag;
    }
    std::string text = "(";
    for (QelAttribute* element : m_elements) {
        // Anything beyond the opening parenthesis means an element was written before, which
        // relies on no element having an empty text form. The integer 1 and the string a give
        // (1,'a').
        if (text.size() > 1) {
            text += ",";
        }
        text += element->ToString();
    }
    return text + ")";
}

void QelAggregation::Accept(QelAttributeVisitor* visitor) {
    if (visitor) {
        visitor->VisitQelAggregation(this);
    }
}

// The list stays owned by the aggregation. Adding to it directly does not clear the flags as
// AddValue does, so ToString may go on writing "$".
std::list<QelAttribute*>* QelAggregation::GetQelAggregation() { return &m_elements; }

}  // namespace QEL_BASE
