#ifndef QELBASE_QELATTRIBUTE_H
#define QELBASE_QELATTRIBUTE_H

// Attribute values: the root QelAttribute and the plain kinds.
//
// A new attribute object is "not provided" until a value is set; setting a value makes it provided
// and not omitted. SetNotProvided / SetOmitted only set the flags.
//
// Every kind accepts only its own setter. A setter of another kind (a string into a QelInteger,
// AddValue on a QelString, ...) throws std::logic_error and changes nothing; a rejected AddValue
// does not take the value over, the caller still owns it. The getters declared here answer 0.0, 0
// and 0 on another kind (so GetQelLink() of a non-link is 0, which names no instance); each kind's
// class declares the getter of its own value.
//
// ToString() gives one line in the style of an exchange-file value:
//   not provided  $            omitted      *
//   string        'it''s'      (quotes doubled)
//   integer       42           real         1.5  2.  1.e+20  (always with a dot)
//   boolean       .T. / .F.    link         #7
//   aggregation   (a,b,c)      enumeration  .KILO.
//   select        the form of the value it holds, $ when it holds none
// The omitted flag wins over the not-provided flag.

#include <QelBase/QelExport.h>

#include <list>
#include <string>

namespace QEL_BASE {

class QelAttribute;
class QelString;
class QelReal;
class QelInteger;
class QelBoolean;
class QelLink;
class QelAggregation;
class QelSelect;
class QelEnumeration;

// Dispatch on the kind of an attribute value: Accept calls the Visit operation of its kind.
// Every operation does nothing unless overridden.
class QEL_BASE_API QelAttributeVisitor {
public:
    virtual ~QelAttributeVisitor();
    virtual void VisitQelString(QelString* value);
    virtual void VisitQelReal(QelReal* value);
    virtual void VisitQelInteger(QelInteger* value);
    virtual void VisitQelBoolean(QelBoolean* value);
    virtual void VisitQelLink(QelLink* value);
    virtual void VisitQelAggregation(QelAggregation* value);
    virtual void VisitQelSelect(QelSelect* value);
    virtual void VisitQelEnumeration(QelEnumeration* value);
};

// The order of the virtual operations is part of the binary interface of the schema library:
// do not reorder and do not add virtuals here.
class QEL_BASE_API QelAttribute {
public:
    virtual ~QelAttribute();
    virtual void SetNotProvided(bool notProvided);
    virtual void SetOmitted(bool omitted);
    virtual bool IsNotProvided();
    virtual bool IsOmitted();
    virtual void SetQelReal(double value);
    virtual void SetQelInteger(int value);
    virtual void SetQelString(std::string value);
    virtual void SetQelLink(int entityNumber);
    virtual void AddValue(QelAttribute* value);
    virtual void SetQelEnumeration(const std::string& literal);
    virtual void AddQelSelectTypeName(std::string typeName);
    virtual const std::string ToString();
    virtual double GetQelReal();
    virtual int GetQelInteger();
    virtual int GetQelLink();
    virtual void Accept(QelAttributeVisitor* visitor);

protected:
    QelAttribute();
    QelAttribute(const QelAttribute& other);
    QelAttribute& operator=(const QelAttribute& other);

    // A value was set.
    void MarkProvided();
    // "*" or "$" when a flag decides the string form, null otherwise.
    const char* FlagForm() const;
    // Throws the std::logic_error of a setter that does not fit this object's kind.
    [[noreturn]] void RejectSetter(const char* operation);

private:
    bool m_notProvided;
    bool m_omitted;
};

class QEL_BASE_API QelString : public QelAttribute {
public:
    QelString();
    QelString(const QelString& other);
    QelString& operator=(const QelString& other);
    ~QelString() override;

    void SetQelString(std::string value) override;
    const std::string ToString() override;
    void Accept(QelAttributeVisitor* visitor) override;
    virtual std::string GetQelString();

private:
    std::string m_value;
};

class QEL_BASE_API QelReal : public QelAttribute {
public:
    QelReal();
    QelReal(const QelReal& other);
    QelReal& operator=(const QelReal& other);
    ~QelReal() override;

    void SetQelReal(double value) override;
    const std::string ToString() override;
    double GetQelReal() override;
    void Accept(QelAttributeVisitor* visitor) override;

private:
    double m_value;
};

class QEL_BASE_API QelInteger : public QelAttribute {
public:
    QelInteger();
    QelInteger(const QelInteger& other);
    QelInteger& operator=(const QelInteger& other);
    ~QelInteger() override;

    void SetQelInteger(int value) override;
    const std::string ToString() override;
    int GetQelInteger() override;
    void Accept(QelAttributeVisitor* visitor) override;

private:
    int m_value;
};

class QEL_BASE_API QelBoolean : public QelAttribute {
public:
    QelBoolean();
    QelBoolean(const QelBoolean& other);
    QelBoolean& operator=(const QelBoolean& other);
    ~QelBoolean() override;

    const std::string ToString() override;
    void Accept(QelAttributeVisitor* visitor) override;
    virtual void SetQelBoolean(bool value);
    virtual bool GetQelBoolean();

private:
    bool m_value;
};

// A reference to another instance of the same population, by its entity number.
class QEL_BASE_API QelLink : public QelAttribute {
public:
    QelLink();                           // not provided
    explicit QelLink(int entityNumber);  // provided
    QelLink(const QelLink& other);
    QelLink& operator=(const QelLink& other);
    ~QelLink() override;

    void SetQelLink(int entityNumber) override;
    const std::string ToString() override;
    int GetQelLink() override;
    void Accept(QelAttributeVisitor* visitor) override;

private:
    int m_entityNumber;
};

// Any LIST, SET, BAG or ARRAY. Owns its elements: AddValue takes them over, the destructor deletes
// them, and copies are deep (each element is copied as its kind; an element of a class derived
// from a kind is copied as that kind).
class QEL_BASE_API QelAggregation : public QelAttribute {
public:
    QelAggregation();
    QelAggregation(const QelAggregation& other);
    QelAggregation& operator=(const QelAggregation& other);
    ~QelAggregation() override;

    // Appends value and takes it over; null is a std::invalid_argument.
    void AddValue(QelAttribute* value) override;
    const std::string ToString() override;
    void Accept(QelAttributeVisitor* visitor) override;
    // The elements in order; never null. The aggregation keeps owning them.
    virtual std::list<QelAttribute*>* GetQelAggregation();

private:
    std::list<QelAttribute*> m_elements;
};

}  // namespace QEL_BASE

#endif
