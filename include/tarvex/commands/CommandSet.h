#pragma once

#include "tarvex/common/BlockPool.h"
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

#include <list>

class FCommand;
class FProgramFile;

// An ordered list of commands, the unit handed from thread to thread. The set
// owns its commands: adding one hands it over, removing one hands it back to
// the caller, and the destructor deletes those still held. Copies are deep:
// every command is cloned, in order.
//
// The set keeps each command's back-pointer (FCommand::GetCommandSet) on the
// set that holds it, so a copied set's commands never point at the set they
// were copied from; a command taken out points at no set.
//
// Not thread-aware: a set belongs to one thread at a time.
class FCommandSet
{
public:
    // A place in the list. GetNext and GetPrev step it; past either end it
    // becomes EndPosition(), the list's "no position".
    using CommandList = std::list<FCommand*, FBlockPoolAllocator<FCommand*>>;
    using Position = CommandList::iterator;
    using ConstIterator = CommandList::const_iterator;

    FCommandSet();
    FCommandSet(const FCommandSet& other);
    FCommandSet& operator=(const FCommandSet& other);
    virtual ~FCommandSet();
    // A set and its list nodes are made for every program line and deleted
    // on the next stage's thread: they come from the block pool.
    static void* operator new(std::size_t bytes) { return FBlockPool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { FBlockPool::Free(block, bytes); }

    int GetCount() const { return static_cast<int>(m_lstCommands.size()); }
    bool IsEmpty() const { return m_lstCommands.empty(); }

    // The first and last command; on an empty set an internal error (message 9998).
    FCommand* GetHead() const;
    FCommand* GetTail() const;

    Position GetHeadPosition() { return m_lstCommands.begin(); }
    // EndPosition() when the set is empty.
    Position GetTailPosition();
    Position EndPosition() { return m_lstCommands.end(); }
    // The command at `position`, then `position` moves on (or back).
    FCommand* GetNext(Position& position);
    FCommand* GetPrev(Position& position);
    FCommand* GetAt(Position position) const;

    // Take ownership of `command`; null is an internal error (message 9998).
    // Each returns the new command's position.
    Position AddHead(FCommand* command);
    Position AddTail(FCommand* command);
    Position InsertBefore(Position position, FCommand* command);
    Position InsertAfter(Position position, FCommand* command);

    // Hand the command back to the caller, who then owns it; on an empty set
    // (or at EndPosition()) an internal error (message 9998).
    FCommand* RemoveHead();
    FCommand* RemoveTail();
    FCommand* RemoveAt(Position position);
    // Moves the last command to the end of `target`, which then owns it. Its
    // place in the list moves with it, so nothing is allocated. On an empty
    // set an internal error (message 9998).
    void MoveTailTo(FCommandSet& target);

    // Removes and deletes every command.
    void DeleteAll();

    ConstIterator begin() const { return m_lstCommands.begin(); }
    ConstIterator end() const { return m_lstCommands.end(); }

    void SetCannedCycle(bool cannedCycle) { m_bCannedCycle = cannedCycle; }
    bool IsCannedCycle() const { return m_bCannedCycle; }

    void SetExecuteCount(int count) { m_iExecuteCount = count; }
    int GetExecuteCount() const { return m_iExecuteCount; }

    // The program the commands come from, not owned.
    void SetProgramFile(const FProgramFile* file) { m_pProgramFile = file; }
    const FProgramFile* GetProgramFile() const { return m_pProgramFile; }

    // Also sets the last line number when that is still negative (unset).
    void SetBeginLineNumber(int line);
    int GetBeginLineNumber() const { return m_iBeginLineNumber; }
    void SetLastLineNumber(int line) { m_iLastLineNumber = line; }
    int GetLastLineNumber() const { return m_iLastLineNumber; }

    void SetAsScan(bool scan) { m_bScan = scan; }
    bool IsScan() const { return m_bScan; }

    void SetPreview(bool preview) { m_bPreview = preview; }
    bool Preview() const { return m_bPreview; }

    void ExecuteNow(bool now) { m_bExecuteNow = now; }
    bool ExecuteNow() const { return m_bExecuteNow; }

private:
    FCommand* Adopt(FCommand* command);
    FCommand* Release(Position position);
    void CopyFieldsFrom(const FCommandSet& other);

    // Owned.
    CommandList m_lstCommands;
    bool m_bCannedCycle = false;
    int m_iExecuteCount = 1;
    const FProgramFile* m_pProgramFile = nullptr;
    int m_iBeginLineNumber = 0;
    int m_iLastLineNumber = 0;
    bool m_bScan = true;
    bool m_bPreview = true;
    bool m_bExecuteNow = false;
};

// Tells the stage upstream that a command set has been processed (message 15),
// with the set's line number.
class FCommandSetProcessedMessage : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::COMMAND_SET_PROCESSED;

    explicit FCommandSetProcessedMessage(unsigned long lineNumber) : FMessage(ID), m_uLineNumber(lineNumber)
    {
    }
    FCommandSetProcessedMessage(const FCommandSetProcessedMessage&) = default;
    FCommandSetProcessedMessage& operator=(const FCommandSetProcessedMessage&) = default;
    ~FCommandSetProcessedMessage() override;

    FCommandSetProcessedMessage* Clone() const override { return new FCommandSetProcessedMessage(*this); }

    unsigned long GetLineNumber() const { return m_uLineNumber; }

private:
    unsigned long m_uLineNumber;
};
