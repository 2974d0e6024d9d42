#ifndef QELBASE_QELENUMERATION_H
#define QELBASE_QELENUMERATION_H

#include <QelBase/QelAttribute.h>

#include <map>
#include <string>

namespace QEL_BASE {

// The value of an enumeration type: a literal with its number, checked against the literal map of
// the enumeration class that set it. The object keeps a pointer to the map last used (the
// enumeration classes' maps live as long as their library), so the public
// SetQelEnumeration(literal) checks against that same map.
class QEL_BASE_API QelEnumeration : public QelAttribute {
public:
    QelEnumeration();
    QelEnumeration(const QelEnumeration& other);
    QelEnumeration& operator=(const QelEnumeration& other);
    ~QelEnumeration() override;

    // Sets the literal against the map last used, or takes it as it is when there is none.
    void SetQelEnumeration(const std::string& literal) override;
    const std::string ToString() override;
    void Accept(QelAttributeVisitor* visitor) override;

    // The number of the current value; -1 when there is none or it was set without a map.
    virtual int GetQelEnumeration();
    // The literal of the current value; "" when there is none.
    virtual std::string GetQelEnumerationString();

protected:
    // With a map: a literal that is not one of its keys is a std::invalid_argument naming it, and
    // the value stays as it was. With a null map the literal is taken as it is, number -1.
    void SetQelEnumeration(const std::string& literal, const std::map<std::string, int>* literals);
    // A number that is not one of the map's values, or a null map, is a std::invalid_argument
    // naming it, and the value stays as it was.
    void SetQelEnumeration(int value, const std::map<std::string, int>* literals);

private:
    std::string m_literal;
    int m_value;
    const std::map<std::string, int>* m_literals;
};

}  // namespace QEL_BASE

#endif
