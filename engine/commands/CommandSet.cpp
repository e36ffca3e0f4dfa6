/*
 * Keeps an ordered list of commands and owns them through raw pointers. Each way in passes through
 * Adopt, which rejects null and points the command back at this set. The Remove methods and
 * DeleteAll pass through Release, which clears that pointer; a removed command then belongs to the
 * caller. MoveTailTo hands a command straight from one set to another. Copying a set clones its
 * commands, so two sets never share one.
 */
#include "tarvex/commands/CommandSet.h"

#include "tarvex/commands/Command.h"
#include "tarvex/common/InternalCheck.h"

#include <memory>
#include <utility>

FCommandSet::FCommandSet() = default;

FCommandSet::FCommandSet(const FCommandSet& other)
{
    CopyFieldsFrom(other);
    // A clone that fails part way must not leak the ones made before it.
    try
    {
        for (const FCommand* command : other.m_lstCommands)
            AddTail(command->Clone());
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor throws, so the clones made
        // so far have to be deleted here.
        DeleteAll();
        throw;
    }
}

FCommandSet& FCommandSet::operator=(const FCommandSet& other)
{
    if (this != &other)
    {
        // The copies are made in full before this set gives up its own commands.
        FCommandSet copy(other);
        DeleteAll();
        // After the swap the temporary holds an empty list and deletes nothing when it goes out of
        // scope. The clones still point at the temporary as their set, which is why the next loop
        // redirects them.
        m_lstCommands.swap(copy.m_lstCommands);
        for (FCommand* command : m_lstCommands)
            command->SetCommandSet(this);
        CopyFieldsFrom(other);
    }
    return *this;
}

FCommandSet::~FCommandSet()
{
    DeleteAll();
}

FCommand* FCommandSet::GetHead() const
{
    if (m_lstCommands.empty())
        FailInternalCheck();
    return m_lstCommands.front();
}

FCommand* FCommandSet::GetTail() const
{
    if (m_lstCommands.empty())
        FailInternalCheck();
    return m_lstCommands.back();
}

FCommandSet::Position FCommandSet::GetTailPosition()
{
    // An empty set gives the end position, because stepping back from the end of an empty list is
    // undefined.
    return m_lstCommands.empty() ? m_lstCommands.end() : std::prev(m_lstCommands.end());
}

FCommand* FCommandSet::GetNext(Position& position)
{
    FCommand* command = GetAt(position);
    ++position;
    return command;
}

FCommand* FCommandSet::GetPrev(Position& position)
{
    FCommand* command = GetAt(position);
    // Stepping back from the first command gives the end position, so a backward walk stops on the
    // same value as a forward one.
    position = position == m_lstCommands.begin() ? m_lstCommands.end() : std::prev(position);
    return command;
}

FCommand* FCommandSet::GetAt(Position position) const
{
    // Inside a const method end() yields a const iterator, hence the conversion. The position must
    // come from this set, as only its end is detected.
    if (ConstIterator(position) == m_lstCommands.end())
        FailInternalCheck();
    return *position;
}

FCommandSet::Position FCommandSet::AddHead(FCommand* command)
{
    m_lstCommands.push_front(Adopt(command));
    return m_lstCommands.begin();
}

FCommandSet::Position FCommandSet::AddTail(FCommand* command)
{
    m_lstCommands.push_back(Adopt(command));
    return std::prev(m_lstCommands.end());
}

FCommandSet::Position FCommandSet::InsertBefore(Position position, FCommand* command)
{
    // The end position is valid here and appends, unlike in InsertAfter, where there would be no
    // element to step past.
    return m_lstCommands.insert(position, Adopt(command));
}

FCommandSet::Position FCommandSet::InsertAfter(Position position, FCommand* command)
{
    if (position == m_lstCommands.end())
        FailInternalCheck();
    return m_lstCommands.insert(std::next(position), Adopt(command));
}

FCommand* FCommandSet::RemoveHead()
{
    if (m_lstCommands.empty())
        FailInternalCheck();
    return Release(m_lstCommands.begin());
}

FCommand* FCommandSet::RemoveTail()
{
    if (m_lstCommands.empty())
        FailInternalCheck();
    return Release(std::prev(m_lstCommands.end()));
}

void FCommandSet::MoveTailTo(FCommandSet& target)
{
    if (m_lstCommands.empty())
        FailInternalCheck();
    const Position last = std::prev(m_lstCommands.end());
    // The owner is changed directly, without Release, so the command is never without a set. The
    // splice then moves the list node itself, with no allocation, and the command lands at the
    // target's tail.
    target.Adopt(*last);
    target.m_lstCommands.splice(target.m_lstCommands.end(), m_lstCommands, last);
}

FCommand* FCommandSet::RemoveAt(Position position)
{
    if (position == m_lstCommands.end())
        FailInternalCheck();
    return Release(position);
}

void FCommandSet::DeleteAll()
{
    while (!m_lstCommands.empty())
        delete Release(m_lstCommands.begin());
}

void FCommandSet::SetBeginLineNumber(int line)
{
    m_iBeginLineNumber = line;
    // A negative last line means not yet set. With a last line of -1, a begin line of 12 sets both
    // to 12; a last line already set is left alone.
    if (m_iLastLineNumber < 0)
        m_iLastLineNumber = line;
}

FCommand* FCommandSet::Adopt(FCommand* command)
{
    if (command == nullptr)
        FailInternalCheck();
    command->SetCommandSet(this);
    return command;
}

FCommand* FCommandSet::Release(Position position)
{
    // The pointer is read before the erase, which makes the position invalid.
    FCommand* command = *position;
    m_lstCommands.erase(position);
    command->SetCommandSet(nullptr);
    return command;
}

void FCommandSet::CopyFieldsFrom(const FCommandSet& other)
{
    m_bCannedCycle = other.m_bCannedCycle;
    m_iExecuteCount = other.m_iExecuteCount;
    m_pProgramFile = other.m_pProgramFile;
    m_iBeginLineNumber = other.m_iBeginLineNumber;
    m_iLastLineNumber = other.m_iLastLineNumber;
    m_bScan = other.m_bScan;
    m_bPreview = other.m_bPreview;
    m_bExecuteNow = other.m_bExecuteNow;
}

FCommandSetProcessedMessage::~FCommandSetProcessedMessage() = default;
