/*
 * Keeps an enumeration value as a literal and its number, related by a map of literals that the
 * object points to but does not own. The setters check their input before they change a member, so
 * a rejected literal or number leaves the old value in place. ToString and the getters read what
 * the last successful setter stored.
 */
#include <QelBase/QelEnumeration.h>

#include <stdexcept>

namespace QEL_BASE {

QelEnumeration::QelEnumeration() : m_value(-1), m_literals(nullptr) {}
QelEnumeration::QelEnumeration(const QelEnumeration& other) = default;
QelEnumeration& QelEnumeration::operator=(const QelEnumeration& other) = default;
QelEnumeration::~QelEnumeration() = default;

// Reuses the map of the last successful set call. A fresh object has none, so any literal is
// accepted and its number stays -1.
void QelEnumeration::SetQelEnumeration(const std::string& literal) {
    SetQelEnumeration(literal, m_literals);
}

void QelEnumeration::SetQelEnumeration(const std::string& literal,
                                       const std::map<std::string, int>* literals) {
    int value = -1;
    if (literals) {
        std::map<std::string, int>::const_iterator found = literals->find(literal);
        if (found == literals->end()) {
            throw std::invalid_argument("'" + literal + "' is not a literal of this enumeration");
        }
        value = found->second;
    }
    m_literal = literal;
    m_value = value;
    m_literals = literals;
    MarkProvided();
}

void QelEnumeration::SetQelEnumeration(int value, const std::map<std::string, int>* literals) {
    if (!literals) {
        throw std::invalid_argument("enumeration number " + std::to_string(value) +
                                    " given without literals");
    }
    // The map is keyed by literal, hence the scan. With A and B both mapped to 1, the number 1
    // gives A, the first in key order.
    for (const std::pair<const std::string, int>& entry : *literals) {
        if (entry.second == value) {
            m_literal = entry.first;
            m_value = value;
            m_literals = literals;
            MarkProvided();
            return;
        }
    }
    throw std::invalid_argument(std::to_string(value) + " is not a number of this enumeration");
}

const std::string QelEnumeration::ToString() {
    if (const char* flag = FlagForm()) {
        return flag;
    }
    return "." + m_literal + ".";
}

void QelEnumeration::Accept(QelAttributeVisitor* visitor) {
    if (visitor) {
        visitor->VisitQelEnumeration(this);
    }
}

int QelEnumeration::GetQelEnumeration() { return m_value; }
std::string QelEnumeration::GetQelEnumerationString() { return m_literal; }

}  // namespace QEL_BASE
