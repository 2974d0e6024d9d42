#ifndef QELBASE_QELSELECT_H
#define QELBASE_QELSELECT_H

#include <QelBase/QelAttribute.h>

#include <list>
#include <string>
#include <vector>

namespace QEL_BASE {

class QelAbstractObjectAdmin;

// The value of a select type: one owned value of any kind, plus the type names given with
// AddQelSelectTypeName.
//
// A setter replaces the held value by a new value of its kind (SetQelEnumeration holds an
// enumeration with that literal and no literal map). AddValue appends to the held aggregation,
// first replacing the held value by an empty aggregation when it holds something else. Getters ask
// the held value and answer neutral values when there is none or it is of another kind: 0, 0.0, "",
// null for GetQelAggregation and -1 for GetQelEnumeration (as an enumeration without a value).
// ToString() is the held value's form, "$" when there is none.
class QEL_BASE_API QelSelect : public QelAttribute {
public:
    QelSelect();
    QelSelect(const QelSelect& other);
    QelSelect& operator=(const QelSelect& other);
    ~QelSelect() override;

    void SetQelReal(double value) override;
    void SetQelInteger(int value) override;
    void SetQelString(std::string value) override;
    void SetQelLink(int entityNumber) override;
    void AddValue(QelAttribute* value) override;
    void SetQelEnumeration(const std::string& literal) override;
    void AddQelSelectTypeName(std::string typeName) override;
    const std::string ToString() override;
    double GetQelReal() override;
    int GetQelInteger() override;
    int GetQelLink() override;
    void Accept(QelAttributeVisitor* visitor) override;

    virtual std::string GetQelString();
    virtual std::list<QelAttribute*>* GetQelAggregation();
    virtual int GetQelEnumeration();
    virtual bool IsQelReal();
    virtual bool IsQelInteger();
    virtual bool IsQelString();
    virtual bool IsQelLink();
    virtual bool IsQelAggregation();
    virtual bool IsQelEnumeration();
    // The held value, still owned by the select; null when there is none.
    virtual QelAttribute* GetQelSelectValue();

protected:
    // True when typeName is one of the names given with AddQelSelectTypeName.
    bool CheckType(const std::string& typeName);
    // True when the held value is a provided link to an instance that admin knows, whose class is
    // typeName or has typeName among its supertypes (qualified supertype names are compared by
    // their part after the last "::"). False for a null admin, a number admin does not know, or a
    // value that is not a link.
    bool CheckType(const std::string& typeName, QelAbstractObjectAdmin* admin);

private:
    void Hold(QelAttribute* value);

    QelAttribute* m_value;
    std::vector<std::string> m_typeNames;
};

}  // namespace QEL_BASE

#endif
