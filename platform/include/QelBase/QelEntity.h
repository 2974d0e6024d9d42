#ifndef QELBASE_QELENTITY_H
#define QELBASE_QELENTITY_H

#include <QelBase/QelExport.h>

#include <functional>
#include <string>
#include <vector>

namespace QEL_BASE {

class QelAttribute;
class QelAbstractObjectAdmin;
class QelEntityRuntimeType;
class QelEntityVisitor;

// Base of every entity instance. The order of the virtual operations is part of the binary
// interface of the schema library: do not reorder and do not add virtuals here.
//
// QelEntityRuntimeType::CreateInstance ties a new instance to its runtime type; the names, lists,
// counts and type number answer from that type. An untied instance (made without CreateInstance)
// answers "", empty lists and 0.
//
// ToString() gives one line in the style of an exchange-file record:
//   #12=CLASS_BSU('A01','1',#7)
// that is "#", the entity number, "=", the class name and the explicit members in order, each in
// its ToString() form ($ for a missing one). An untied instance has no member count to go by: it
// lists GetMember(0), GetMember(1), ... up to the first null, so use it only with classes whose
// GetMember(int) answers null past their last member.
//
// InsertInObjTree() tells whether the instance belongs to a population's tree of schema objects:
// true for schema entities, false for QelExternalMappingEntity, which is the runtime's own
// bookkeeping and not part of the exchanged data.
class QEL_BASE_API QelEntity {
public:
    virtual ~QelEntity();
    // The member of that name in GetMemberNames(), null when there is none.
    virtual QelAttribute* GetMember(const std::string& name);
    // Null here: classes with attributes override it.
    virtual QelAttribute* GetMember(int index);
    virtual const std::vector<std::string>& GetMemberNames();
    virtual const std::string& GetQelClassName() const;
    virtual const std::vector<std::string>& GetQelSuperClasses() const;
    virtual const std::vector<std::string>& GetQelSubClasses() const;
    virtual int GetNofInverseMembers();
    virtual int GetNofExplicitMembers();
    virtual int GetExternalMappingStartIndex();
    virtual int GetTypeNumberOfEntity();
    virtual bool InsertInObjTree() const;
    virtual void SetEntityNumber(int entityNumber);
    virtual int GetEntityNumber();
    virtual const std::string ToString();
    virtual void Accept(QelEntityVisitor* visitor) = 0;

    // A copy carries the entity number and the runtime type along (a schema class's copy answers
    // for its own class, see below). Assignment copies values only and so leaves this part as it
    // is: the target keeps its number, its runtime type and with them its place in its population.
    QelEntity(const QelEntity& other);
    QelEntity& operator=(const QelEntity& other);

protected:
    QelEntity();
    // The copy constructor of a schema class names its own class: a copy made through a
    // supertype's copy constructor (of an ITEM_CLASS through CLASS&) is an object of that
    // supertype, so it is tied to the type registered for its own class in the source's schema
    // (untied when there is none) rather than to the source's.
    QelEntity(const QelEntity& other, const char* ownClass);

private:
    friend class QelEntityRuntimeType;

    const QelEntityRuntimeType* m_runtimeType;
    int m_entityNumber;
};

// The runtime's own entity kind; visitors receive it through VisitQelExternalMappingEntity.
class QEL_BASE_API QelExternalMappingEntity : public virtual QelEntity {
public:
    QelExternalMappingEntity();
    QelExternalMappingEntity(const QelExternalMappingEntity& other);
    QelExternalMappingEntity& operator=(const QelExternalMappingEntity& other);
    ~QelExternalMappingEntity() override;

    bool InsertInObjTree() const override;
    void Accept(QelEntityVisitor* visitor) override;
};

enum QelLogLevel {
    QelLogError = 0,
    QelLogWarning = 1,
    QelLogInfo = 2,
    QelLogDebug = 3
};

// Receives every message of QelEntityVisitor::Log. The entity may be null.
using QelLogSink = std::function<void(QelEntity*, const std::string&, QelLogLevel)>;

// Installs sink and returns the one installed before (empty when it was the default). An empty
// sink restores the default, which writes one line on standard error:
//   QelBase warning #12 CLASS_BSU: not implemented so far
//   QelBase error null: message without an entity
QEL_BASE_API QelLogSink SetLogSink(QelLogSink sink);

class QEL_BASE_API QelEntityVisitor {
public:
    QelEntityVisitor();
    explicit QelEntityVisitor(QelAbstractObjectAdmin* admin);
    QelEntityVisitor(const QelEntityVisitor& other);
    QelEntityVisitor& operator=(const QelEntityVisitor& other);
    virtual ~QelEntityVisitor();

    virtual void VisitQelExternalMappingEntity(QelExternalMappingEntity* entity);

    // The administration given to the constructor, null for the default constructor.
    QelAbstractObjectAdmin* GetObjectAdmin() const;

protected:
    // Hands the message to the log sink.
    void Log(QelEntity* entity, const std::string& message, QelLogLevel level);

private:
    QelAbstractObjectAdmin* m_admin;
};

}  // namespace QEL_BASE

#endif
