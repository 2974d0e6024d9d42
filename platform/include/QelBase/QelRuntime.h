#ifndef QELBASE_QELRUNTIME_H
#define QELBASE_QELRUNTIME_H

#include <QelBase/QelExport.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace QEL_BASE {

class QelAbstractObjectAdmin;
class QelEntity;
class QelObjectAdmin;

class QEL_BASE_API QelRuntimeType {
public:
    virtual ~QelRuntimeType();
};

// What the runtime knows of one entity type. Supertype names are qualified ("SCHEMA::NAME", and
// "QEL_BASE::QelEntity"); member names are bare. The flag is kept for the registering library and
// means nothing to the runtime.
class QEL_BASE_API QelEntityRuntimeType : public QelRuntimeType {
public:
    using Creator = QelEntity* (*)();

    // Takes the three lists over (null: an empty list), also when the constructor throws.
    QelEntityRuntimeType(std::string entityName, std::string schemaName, Creator creator,
                         int nofExplicitMembers, int nofInverseMembers,
                         int externalMappingStartIndex, bool flag,
                         std::vector<std::string>* superClasses,
                         std::vector<std::string>* subClasses,
                         std::vector<std::string>* memberNames, int typeNumber);
    QelEntityRuntimeType(const QelEntityRuntimeType&) = delete;
    QelEntityRuntimeType& operator=(const QelEntityRuntimeType&) = delete;
    ~QelEntityRuntimeType() override;

    const std::string& GetEntityName() const;
    const std::string& GetSchemaName() const;
    Creator GetCreator() const;
    int GetNofExplicitMembers() const;
    int GetNofInverseMembers() const;
    int GetExternalMappingStartIndex() const;
    bool GetFlag() const;
    const std::vector<std::string>& GetSuperClasses() const;
    const std::vector<std::string>& GetSubClasses() const;
    const std::vector<std::string>& GetMemberNames() const;
    int GetTypeNumber() const;

    // A new instance from the creator, tied to this type; null when there is no creator or it
    // made nothing. The caller owns the instance. A type that the caller owns (one never handed to
    // the registry) must outlive the instances it made and their copies.
    QelEntity* CreateInstance() const;

    // The instances of exactly this type (not of subtypes) in the population with that admin id,
    // in creation order; null when it has none.
    const std::list<QelEntity*>* GetInstanceList(unsigned int adminId) const;

private:
    friend class QelEntity;
    friend class QelObjectAdmin;
    friend class QelRuntimeRegistry;

    // Instances (and copies) tied to this type come and go; a type the registry gave up is freed
    // with the last of them.
    void Tie() const;
    void Untie() const;
    // The registry gives the type up: it is freed now, or with its last tied instance.
    void Release();

    std::string m_entityName;
    std::string m_schemaName;
    Creator m_creator;
    int m_nofExplicitMembers;
    int m_nofInverseMembers;
    int m_externalMappingStartIndex;
    bool m_flag;
    std::vector<std::string> m_superClasses;
    std::vector<std::string> m_subClasses;
    std::vector<std::string> m_memberNames;
    int m_typeNumber;
    // Kept by QelObjectAdmin, keyed by admin id.
    std::unordered_map<unsigned int, std::list<QelEntity*>> m_instances;
    mutable std::size_t m_tied;
    bool m_released;
};

// The process-wide registry of entity runtime types. It keeps every type registered for as long as
// QelBase is loaded, also after the library that registered it was unloaded, and frees them and
// itself when QelBase unloads.
//
// Instances do not outlive the library that created them: their code goes with it, so destroying
// an admin that still holds them after the unloading crashes. Destroy every admin holding instances
// of a library before unloading it.
//
// A second registration under the same entity and schema name replaces the first: the new type
// takes the old one's place in the lookup and in GetEntityRuntimeTypes(), and the instance lists
// move over to it. This is what reloading a library does, whose old creator functions are gone
// with the old code. The old type is freed at once when no instance is tied to it, otherwise with
// the last of them.
class QEL_BASE_API QelRuntimeRegistry {
public:
    static QelRuntimeRegistry* GetInstance();

    // Takes type over, also when it throws (then it is deleted). The key is the registering
    // library's own and means nothing to the registry. A null type, or one the registry holds
    // already, is a std::invalid_argument (and the held one stays as it is).
    void RegisterEntityRuntimeType(QelEntityRuntimeType* type, const std::string& key);
    // Null when no type is registered under both names.
    QelEntityRuntimeType* GetEntityRuntimeType(const std::string& entityName,
                                               const std::string& schemaName) const;
    // Every registered type, in registration order (a replacing type at the replaced one's place).
    const std::vector<QelEntityRuntimeType*>& GetEntityRuntimeTypes() const;

    QelRuntimeRegistry(const QelRuntimeRegistry&) = delete;
    QelRuntimeRegistry& operator=(const QelRuntimeRegistry&) = delete;

private:
    friend class QelEntity;
    friend class QelObjectAdmin;

    QelRuntimeRegistry();
    ~QelRuntimeRegistry();
    // The registry without the observer hook of GetInstance; a std::logic_error once QelBase is
    // unloading and the registry is gone.
    static QelRuntimeRegistry& Instance();
    // The registry, or null once it is gone.
    static QelRuntimeRegistry* IfAlive();
    bool Holds(const QelEntityRuntimeType* type) const;
    // The position in m_types of the type registered under both names, or m_types.size().
    std::size_t Position(const std::string& entityName, const std::string& schemaName) const;

    std::vector<QelEntityRuntimeType*> m_types;
    // Positions in m_types by the hash of the entity name. A lookup compares both names with those of the
    // types found there, so it copies no name, and a replacing type needs no new entry.
    std::unordered_multimap<std::size_t, std::size_t> m_positions;
};

// Base of the schema libraries' factories.
class QEL_BASE_API QelObjectFactory {
protected:
    // reset: points list at a new list holding name alone (nothing when name is empty); the list it
    // pointed at before is left unchanged, it belongs to whoever it was handed to.
    // Otherwise: appends name, starting a new list when list is null.
    void Add(std::vector<std::string>*& list, std::string name, bool reset);
};

// The runtime's one installed utility implementation.
class QEL_BASE_API QelUtility {
public:
    QelUtility();
    virtual void ResolveInverseRelations(QelAbstractObjectAdmin* admin) = 0;
    virtual ~QelUtility();
    QelUtility(const QelUtility&) = default;
    QelUtility& operator=(const QelUtility&) = default;

    // The installed implementation. None installed: null, or std::runtime_error when mustExist.
    static QelUtility* GetInstance(bool mustExist);

protected:
    // Installs implementation (null: none) and returns the one installed before, which then
    // belongs to the caller. The installation does not delete anything, so an implementation
    // uninstalls itself in its destructor.
    static QelUtility* RegisterImplementation(QelUtility* implementation);
};

// Test seam: a process-wide observer that the runtime calls at the start of the operations below.
// A hook may throw to make that operation fail; it then fails before changing anything (a type
// being registered is deleted, the lists of a type being constructed are freed).
class QEL_BASE_API QelRuntimeObserver {
public:
    virtual ~QelRuntimeObserver();
    virtual void OnRegistryGetInstance();
    virtual void OnAdd(const std::vector<std::string>* listBefore, const std::string& name,
                       bool reset);
    virtual void OnEntityRuntimeTypeConstructed(const std::string& entityName);
    virtual void OnRegisterEntityRuntimeType(const QelEntityRuntimeType& type,
                                             const std::string& key);
    virtual void OnUtilityGetInstance(bool mustExist);
    virtual void OnUtilityRegisterImplementation(QelUtility* implementation);
};

// Installs observer (null: none) and returns the one installed before; the caller keeps ownership.
QEL_BASE_API QelRuntimeObserver* SetRuntimeObserver(QelRuntimeObserver* observer);

}  // namespace QEL_BASE

#endif
