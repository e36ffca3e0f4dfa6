#include "tarvex/program/ProgramErrorList.h"

FProgramErrorList::FProgramErrorList(const FProgramErrorList& other)
{
    for (const std::unique_ptr<FMsgErrorProgram>& error : other.m_lstErrors)
        Add(*error);
}

FProgramErrorList& FProgramErrorList::operator=(const FProgramErrorList& other)
{
    if (this != &other)
    {
        // Clone into a fresh list first, so a failed clone leaves this one as it was.
        FProgramErrorList copy(other);
        m_lstErrors.swap(copy.m_lstErrors);
    }
    return *this;
}

FProgramErrorList::~FProgramErrorList() = default;

void FProgramErrorList::Add(const FMsgErrorProgram& error)
{
    m_lstErrors.emplace_back(error.Clone());
}

void FProgramErrorList::Clear()
{
    m_lstErrors.clear();
}
