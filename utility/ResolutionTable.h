// The inverse resolution table's rows and the accessors they point at. The rows are generated, one per handler
// (schema/utility/ResolutionTable.cpp in the build tree); the code that runs for a handler is written once, here,
// as templates over the block type and the attribute members.
#ifndef QELPLIB_UTILITY_RESOLUTIONTABLE_H
#define QELPLIB_UTILITY_RESOLUTIONTABLE_H

#include <QelBase/QelAttribute.h>
#include <QelBase/QelEntity.h>

#include <type_traits>
#include <typeinfo>

namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA {
namespace resolution {

// One forward attribute of a block type and the inverse attribute it feeds.
struct Handler {
    // The forward attribute object of an instance that Block::cast gave: a QelLink, or, when aggregate is
    // true, a QelAggregation of links.
    QEL_BASE::QelAttribute* (*forward)(void* instance);
    bool aggregate;
    // The inverse aggregate of the referred instance; null when the instance is not of the target type.
    QEL_BASE::QelAggregation* (*inverse)(QEL_BASE::QelEntity* referred);
};

// One block type with its handlers in the order the pass runs them.
struct Block {
    const char* entityName;
    // The instance as the block type, handed to every handler of the block; null when it is not one.
    void* (*cast)(QEL_BASE::QelEntity* instance);
    const Handler* handlers;
    int nofHandlers;
};

// The class that declares a data member, and the member's type.
template <class Pointer>
struct MemberOf;
template <class Class, class Value>
struct MemberOf<Value Class::*> {
    using Declarer = Class;
    using Type = Value;
};

template <class X>
void* AsBlockType(QEL_BASE::QelEntity* instance) {
    // Instance lists hold instances of exactly their type. For those, the type test and the adjustment to the
    // whole object give what the down-cast across the virtual bases gives, without its search of the bases.
    if (typeid(*instance) == typeid(X)) return static_cast<X*>(dynamic_cast<void*>(instance));
    return dynamic_cast<X*>(instance);
}

// member is the data member of the class that declares the attribute last as seen from X (X itself, or a
// virtual base of X), so this is the object that X's member table holds at the attribute's position.
template <class X, auto member>
QEL_BASE::QelAttribute* Forward(void* instance) {
    return &(static_cast<X*>(instance)->*member);
}

template <auto member>
QEL_BASE::QelAggregation* Inverse(QEL_BASE::QelEntity* referred) {
    using Target = typename MemberOf<decltype(member)>::Declarer;
    Target* target = dynamic_cast<Target*>(referred);
    return target ? &(target->*member) : nullptr;
}

// A handler of block type X: forward and inverse are pointers to the attribute members; the kind follows from
// the forward member's type.
template <class X, auto forward, auto inverse>
constexpr Handler Row() {
    using Kind = typename MemberOf<decltype(forward)>::Type;
    constexpr bool aggregate = std::is_same<Kind, QEL_BASE::QelAggregation>::value;
    static_assert(aggregate || std::is_same<Kind, QEL_BASE::QelLink>::value,
                  "a forward attribute is a link or an aggregate of links");
    static_assert(std::is_same<typename MemberOf<decltype(inverse)>::Type, QEL_BASE::QelAggregation>::value,
                  "an inverse attribute is an aggregate");
    return {&Forward<X, forward>, aggregate, &Inverse<inverse>};
}

template <class X, int n>
constexpr Block Entry(const char* entityName, const Handler (&handlers)[n]) {
    return {entityName, &AsBlockType<X>, handlers, n};
}

}  // namespace resolution
}  // namespace ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA

#endif
