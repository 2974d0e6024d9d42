#ifndef QELBASE_INTERNAL_H
#define QELBASE_INTERNAL_H

// Helpers shared by the runtime's sources; not exported.

#include <QelBase/QelAttribute.h>
#include <QelBase/QelRuntime.h>

namespace QEL_BASE {
namespace internal {

// The installed test observer, null when none.
QelRuntimeObserver* Observer();

// A new copy of value as its kind (deep for aggregations and selects); null for null.
// A value of no known kind is a std::logic_error.
QelAttribute* Clone(QelAttribute* value);

// "QelString", "QelSelect", ... for error messages.
const char* KindName(QelAttribute* value);

}  // namespace internal
}  // namespace QEL_BASE

#endif
