/*
 * Keeps a process-wide list of pointers to entries that are looked up by name and category. An
 * entry built with autoRegister adds itself in its constructor, and the entry destructor takes it
 * off the list again, so the list does not own what it points to. One non-recursive lock guards
 * both the instance pointer and the list.
 */
#include "tarvex/utilities/SRegistry.h"

#include <algorithm>
#include <mutex>

namespace
{
// One lock for the instance pointer and the entries. It is constructed on
// first use, which is before the first static entry finishes construction, so
// it outlives every static entry, also those of plug-ins.
std::mutex& RegistryLock()
{
    static std::mutex lock;
    return lock;
}

// Constant-initialised, so it is already null when static entries of other source files register
// during start-up.
SRegistry* g_pInstance = nullptr; // guarded by RegistryLock()
} // namespace

SRegistryException::SRegistryException(const std::string& name, const std::string& category)
    : m_strName(name), m_strCategory(category),
      m_strText("No entry \"" + name + "\" in the registry category \"" + category + "\"")
{
}

SRegistryEntry::SRegistryEntry(const std::string& name, const std::string& category, bool autoRegister)
    : m_strName(name), m_strCategory(category), m_bAutoRegister(autoRegister)
{
    // Instance() releases the lock before Register takes it again; holding it around this
    // statement would deadlock.
    if (autoRegister)
        SRegistry::Instance().Register(*this);
}

// The copy takes over the flag but is not put on the list, so lookups keep finding the original.
SRegistryEntry::SRegistryEntry(const SRegistryEntry& other)
    : m_strName(other.m_strName), m_strCategory(other.m_strCategory), m_bAutoRegister(other.m_bAutoRegister)
{
}

SRegistryEntry& SRegistryEntry::operator=(const SRegistryEntry& other)
{
    // A registered entry keeps its place in the list; the lock protects the
    // name and category against lookups running meanwhile.
    std::lock_guard held(RegistryLock());
    m_strName = other.m_strName;
    m_strCategory = other.m_strCategory;
    m_bAutoRegister = other.m_bAutoRegister;
    return *this;
}

SRegistryEntry::~SRegistryEntry()
{
    std::lock_guard held(RegistryLock());
    // After Destroy there is no list to leave. Removing an entry that was not registered changes
    // nothing.
    if (g_pInstance != nullptr)
        g_pInstance->m_listEntries.remove(this);
}

SRegistry& SRegistry::Instance()
{
    std::lock_guard held(RegistryLock());
    if (g_pInstance == nullptr)
        g_pInstance = new SRegistry;
    return *g_pInstance;
}

void SRegistry::Destroy()
{
    std::lock_guard held(RegistryLock());
    delete g_pInstance;
    // The next Instance() call starts a new registry. Entries constructed earlier do not add
    // themselves to it, since that happens only in their constructor.
    g_pInstance = nullptr;
}

// The caller must hold the lock. If two entries share name and category, the one registered first
// is found.
SRegistryEntry* SRegistry::Find(const std::string& name, const std::string& category) const
{
    for (SRegistryEntry* entry : m_listEntries)
        if (entry->GetName() == name && entry->GetCategory() == category)
            return entry;
    return nullptr;
}

SRegistryEntry& SRegistry::GetEntry(const std::string& name, const std::string& category) const
{
    std::lock_guard held(RegistryLock());
    // The lock ends with this call, so the reference is good only while the entry itself lives.
    if (SRegistryEntry* entry = Find(name, category))
        return *entry;
    throw SRegistryException(name, category);
}

bool SRegistry::HasEntry(const std::string& name, const std::string& category) const
{
    std::lock_guard held(RegistryLock());
    return Find(name, category) != nullptr;
}

std::list<std::string> SRegistry::GetNames(const std::string& category) const
{
    std::lock_guard held(RegistryLock());
    // Names are copied under the lock, in order of registration and with duplicates kept.
    std::list<std::string> names;
    for (const SRegistryEntry* entry : m_listEntries)
        if (entry->GetCategory() == category)
            names.push_back(entry->GetName());
    return names;
}

void SRegistry::Register(SRegistryEntry& entry)
{
    std::lock_guard held(RegistryLock());
    // Compares addresses, not names: the same object is listed once, but two objects with equal
    // names both get in.
    if (std::find(m_listEntries.begin(), m_listEntries.end(), &entry) == m_listEntries.end())
        m_listEntries.push_back(&entry);
}

void SRegistry::Unregister(SRegistryEntry& entry)
{
    std::lock_guard held(RegistryLock());
    m_listEntries.remove(&entry);
}
