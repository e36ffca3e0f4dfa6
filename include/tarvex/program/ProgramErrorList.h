#pragma once

#include "tarvex/messages/MsgErrorProgram.h"

#include <cstddef>
#include <list>
#include <memory>

// Program errors collected while a program is read, each owned by the list.
// Copies are deep: every error is cloned.
class FProgramErrorList
{
public:
    using ErrorList = std::list<std::unique_ptr<FMsgErrorProgram>>;

    FProgramErrorList() = default;
    FProgramErrorList(const FProgramErrorList& other);
    FProgramErrorList& operator=(const FProgramErrorList& other);
    FProgramErrorList(FProgramErrorList&&) noexcept = default;
    FProgramErrorList& operator=(FProgramErrorList&&) noexcept = default;
    virtual ~FProgramErrorList();

    // Appends a clone of `error`, keeping its class.
    void Add(const FMsgErrorProgram& error);
    // Removes and deletes every error.
    void Clear();

    bool IsEmpty() const { return m_lstErrors.empty(); }
    std::size_t GetCount() const { return m_lstErrors.size(); }
    // In the order they were added.
    const ErrorList& GetErrors() const { return m_lstErrors; }

private:
    ErrorList m_lstErrors;
};

// The errors the interpreter throws together, with the number of the last
// program line it had read when it threw them.
class FMsgErrorProgramList : public FProgramErrorList
{
public:
    FMsgErrorProgramList() = default;

    int GetLastLineNumber() const { return m_iLastLineNumber; }
    void SetLastLineNumber(int line) { m_iLastLineNumber = line; }

private:
    int m_iLastLineNumber = 0;
};
