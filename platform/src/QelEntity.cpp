/*
 * Gives entities their common behaviour and routes the log messages of entity visitors. An entity
 * holds a number and a pointer to its runtime type; names, member counts and class lists are read
 * from that type, and an entity without one answers with empty or zero values. Copying ties the
 * new entity to its type and the destructor unties it. Log messages go to the installed sink, or
 * to standard error when there is none.
 */
#include <QelBase/QelEntity.h>

#include <QelBase/QelAttribute.h>
#include <QelBase/QelRuntime.h>

#include <iostream>
#include <utility>

namespace QEL_BASE {

namespace {

// A static object, because the getters below return references that must stay valid after the
// call.
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

const std::vector<std::string>& EmptyList() {
    static const std::vector<std::string> empty;
    return empty;
}

const char* LevelName(QelLogLevel level) {
    switch (level) {
    case QelLogError: return "error";
    case QelLogWarning: return "warning";
    case QelLogInfo: return "info";
    case QelLogDebug: return "debug";
    }
    return "log";
}

// A warning for entity 12 of class WALL reads "QelBase warning #12 WALL: text"; without an entity,
// "null" takes the place of number and class.
void WriteToStandardError(QelEntity* entity, const std::string& message, QelLogLevel level) {
    std::string line = std::string("QelBase ") + LevelName(level) + " ";
    if (entity) {
        line += "#" + std::to_string(entity->GetEntityNumber()) + " " + entity->GetQelClassName();
    } else {
        line += "null";
    }
    std::cerr << line << ": " << message << std::endl;
}

QelLogSink& InstalledSink() {
    static QelLogSink sink;
    return sink;
}

}  // namespace

// ---- QelEntity

QelEntity::QelEntity() : m_runtimeType(nullptr), m_entityNumber(0) {}
QelEntity::QelEntity(const QelEntity& other)
    : m_runtimeType(other.m_runtimeType), m_entityNumber(other.m_entityNumber) {
    if (m_runtimeType) {
        m_runtimeType->Tie();
    }
}

// Makes a copy as class ownClass from an entity whose type may be another. With a source of type B
// in schema S and ownClass "A", the copy gets the type registered as A in S, or none when that is
// not registered or the registry is gone. Only the final type is tied, matching the single Untie
// in the destructor.
QelEntity::QelEntity(const QelEntity& other, const char* ownClass)
    : m_runtimeType(other.m_runtimeType), m_entityNumber(other.m_entityNumber) {
    if (m_runtimeType && m_runtimeType->GetEntityName() != ownClass) {
        QelRuntimeRegistry* registry = QelRuntimeRegistry::IfAlive();
        m_runtimeType =
            registry ? registry->GetEntityRuntimeType(ownClass, m_runtimeType->GetSchemaName()) : nullptr;
    }
    if (m_runtimeType) {
        m_runtimeType->Tie();
    }
}

// Assignment leaves number and type as they are, so the target keeps its identity and the tie
// counts stay balanced.
QelEntity& QelEntity::operator=(const QelEntity&) { return *this; }

QelEntity::~QelEntity() {
    if (m_runtimeType) {
        // This may free the type, so m_runtimeType must not be used afterwards.
        m_runtimeType->Untie();
    }
}

QelAttribute* QelEntity::GetMember(const std::string& name) {
    const std::vector<std::string>& names = GetMemberNames();
    // A name's position in the list is the index passed to GetMember(int); with duplicate names
    // the first one wins.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return GetMember(static_cast<int>(i));
        }
    }
    return nullptr;
}

QelAttribute* QelEntity::GetMember(int) { return nullptr; }

const std::vector<std::string>& QelEntity::GetMemberNames() {
    return m_runtimeType ? m_runtimeType->GetMemberNames() : EmptyList();
}

const std::string& QelEntity::GetQelClassName() const {
    return m_runtimeType ? m_runtimeType->GetEntityName() : EmptyString();
}

const std::vector<std::string>& QelEntity::GetQelSuperClasses() const {
    return m_runtimeType ? m_runtimeType->GetSuperClasses() : EmptyList();
}

const std::vector<std::string>& QelEntity::GetQelSubClasses() const {
    return m_runtimeType ? m_runtimeType->GetSubClasses() : EmptyList();
}

int QelEntity::GetNofInverseMembers() {
    return m_runtimeType ? m_runtimeType->GetNofInverseMembers() : 0;
}

int QelEntity::GetNofExplicitMembers() {
    return m_runtimeType ? m_runtimeType->GetNofExplicitMembers() : 0;
}

int QelEntity::GetExternalMappingStartIndex() {
    return m_runtimeType ? m_runtimeType->GetExternalMappingStartIndex() : 0;
}

int QelEntity::GetTypeNumberOfEntity() {
    return m_runtimeType ? m_runtimeType->GetTypeNumber() : 0;
}

bool QelEntity::InsertInObjTree() const { return true; }
// Changes the entity's own number only; an admin's table, which is keyed by number, does not
// follow.
void QelEntity::SetEntityNumber(int entityNumber) { m_entityNumber = entityNumber; }
int QelEntity::GetEntityNumber() { return m_entityNumber; }

const std::string QelEntity::ToString() {
    std::string text = "#" + std::to_string(m_entityNumber) + "=" + GetQelClassName() + "(";
    // -1 stands for an entity without a type: its members are written until GetMember gives null.
    // With a type the count decides, and a null member keeps its place as "$": two explicit
    // members, 1 and null, give #5=WALL(1,$).
    const int count = m_runtimeType ? m_runtimeType->GetNofExplicitMembers() : -1;
    for (int i = 0; count < 0 || i < count; ++i) {
        QelAttribute* member = GetMember(i);
        if (!member && count < 0) {
            break;
        }
        if (i > 0) {
            text += ",";
        }
        text += member ? member->ToString() : "$";
    }
    return text + ")";
}

// ---- QelExternalMappingEntity

QelExternalMappingEntity::QelExternalMappingEntity() = default;
QelExternalMappingEntity::QelExternalMappingEntity(const QelExternalMappingEntity& other)
    : QelEntity(other) {}
QelExternalMappingEntity& QelExternalMappingEntity::operator=(
    const QelExternalMappingEntity& other) {
    QelEntity::operator=(other);
    return *this;
}
QelExternalMappingEntity::~QelExternalMappingEntity() = default;

bool QelExternalMappingEntity::InsertInObjTree() const { return false; }

void QelExternalMappingEntity::Accept(QelEntityVisitor* visitor) {
    if (visitor) {
        visitor->VisitQelExternalMappingEntity(this);
    }
}

// ---- log sink and QelEntityVisitor

QelLogSink SetLogSink(QelLogSink sink) {
    QelLogSink previous = std::move(InstalledSink());
    InstalledSink() = std::move(sink);
    return previous;
}

QelEntityVisitor::QelEntityVisitor() : m_admin(nullptr) {}
// The admin is borrowed: copies of the visitor share it, and the destructor does not delete it.
QelEntityVisitor::QelEntityVisitor(QelAbstractObjectAdmin* admin) : m_admin(admin) {}
QelEntityVisitor::QelEntityVisitor(const QelEntityVisitor& other) = default;
QelEntityVisitor& QelEntityVisitor::operator=(const QelEntityVisitor& other) = default;
QelEntityVisitor::~QelEntityVisitor() = default;

void QelEntityVisitor::VisitQelExternalMappingEntity(QelExternalMappingEntity*) {}

QelAbstractObjectAdmin* QelEntityVisitor::GetObjectAdmin() const { return m_admin; }

void QelEntityVisitor::Log(QelEntity* entity, const std::string& message, QelLogLevel level) {
    // A copy, so that a sink may replace itself while it runs.
    const QelLogSink sink = InstalledSink();
    if (sink) {
        sink(entity, message, level);
    } else {
        WriteToStandardError(entity, message, level);
    }
}

}  // namespace QEL_BASE
