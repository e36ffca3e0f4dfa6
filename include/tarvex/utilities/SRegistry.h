#pragma once

#include <exception>
#include <list>
#include <string>

class SRegistryEntry;

// Raised by `SRegistry::GetEntry` for a name that is not registered in the
// category; callers treat it as "not found".
class SRegistryException : public std::exception
{
public:
    SRegistryException(const std::string& name, const std::string& category);

    const std::string& GetName() const { return m_strName; }
    const std::string& GetCategory() const { return m_strCategory; }
    // "No entry \"<name>\" in the registry category \"<category>\"".
    const char* what() const noexcept override { return m_strText.c_str(); }

private:
    std::string m_strName;
    std::string m_strCategory;
    std::string m_strText;
};

// A named factory or service that finds itself in the registry by name and
// category. Plug-ins define static objects of classes derived from it, so
// loading a plug-in library registers its factories.
//
// The constructor registers the entry when `autoRegister` is true; the
// destructor removes it. A copy carries the name, category and flag of its
// original but is not registered: only constructed entries are.
class SRegistryEntry
{
public:
    SRegistryEntry(const std::string& name, const std::string& category, bool autoRegister);
    SRegistryEntry(const SRegistryEntry& other);
    SRegistryEntry& operator=(const SRegistryEntry& other);
    virtual ~SRegistryEntry();

    const std::string& GetName() const { return m_strName; }
    const std::string& GetCategory() const { return m_strCategory; }
    bool IsAutoRegistered() const { return m_bAutoRegister; }

private:
    std::string m_strName;
    std::string m_strCategory;
    bool m_bAutoRegister;
};

// The process-wide registry of entries, by category and name.
//
// Entries are not owned. When two entries carry the same name and category,
// the one registered first is found; the other comes forward when the first is
// destroyed. `Destroy()` forgets every entry (they are no longer found, and
// their destruction later is harmless); the next `Instance()` starts empty.
// Every operation may be called from any thread; one lock guards the entries.
class SRegistry
{
public:
    static SRegistry& Instance();
    static void Destroy();

    // Throws SRegistryException when there is no such entry. The reference
    // stays valid as long as the entry lives.
    SRegistryEntry& GetEntry(const std::string& name, const std::string& category) const;
    bool HasEntry(const std::string& name, const std::string& category) const;
    // The names of the category's entries, in registration order.
    std::list<std::string> GetNames(const std::string& category) const;

    // Adds an entry made with `autoRegister` false (or a copy); an entry that
    // is registered already is not added twice.
    void Register(SRegistryEntry& entry);
    void Unregister(SRegistryEntry& entry);

private:
    friend class SRegistryEntry; // an entry removes itself as it is destroyed

    SRegistry() = default;
    SRegistryEntry* Find(const std::string& name, const std::string& category) const;

    std::list<SRegistryEntry*> m_listEntries; // registration order; guarded by the registry lock
};
