// Test access to the protected parts of the generated classes, the access the factory and the utility have as
// friends: New, and the attribute data members by name.
#ifndef QELPLIB_TESTS_SCHEMA_ACCESS_H
#define QELPLIB_TESTS_SCHEMA_ACCESS_H

#include <QelBase/QelEntity.h>

#include <memory>

namespace qel_test {

template <class T>
struct Open : T {
    using T::New;
};

// A new instance of T through its New, owned through its QelEntity part.
template <class T>
QEL_BASE::QelEntity* New() {
    return Open<T>::New();
}

struct EntityDeleter {
    void operator()(QEL_BASE::QelEntity* e) const { delete e; }
};
using EntityPtr = std::unique_ptr<QEL_BASE::QelEntity, EntityDeleter>;

}  // namespace qel_test

// A pointer to the protected data member `member` as found in Class (which may be an ancestor's member):
//   &(object->*QEL_MEMBER(CLASS_BSU, code))
#define QEL_MEMBER(Class, member)                                     \
    ([] {                                                             \
        struct Peek : Class {                                         \
            static auto Get() { return &Peek::member; }               \
        };                                                            \
        return Peek::Get();                                           \
    }())

#endif
