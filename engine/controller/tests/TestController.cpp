/*
 * Stands in for a real machine: hooks called by the base controller are logged by name, and some
 * also act on settings that a test made beforehand. Hooks and tests may run on different threads,
 * so settings and log share one mutex, and each new entry wakes the tests waiting in WaitForHook.
 * Hooks that call back into the base copy their setting and release the lock first. The observer
 * at the end does the same job for notifications, keeping them as text to be counted or waited
 * for.
 */
#include "TestController.h"

#include "tarvex/commands/CommandSet.h"
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgPreview.h"
#include "tarvex/messages/MsgPreviews.h"
#include "tarvex/messages/MsgUpdate.h"

#include <algorithm>
#include <stdexcept>

// Takes the lock itself, so it must not be called with m_mtx held.
void FTestController::Record(const std::string& name)
{
    std::lock_guard<std::mutex> guard(m_mtx);
    m_vecHooks.push_back(name);
    m_cvHook.notify_all();
}

void FTestController::SetInputs(unsigned int mask)
{
    std::lock_guard<std::mutex> guard(m_mtx);
    m_uInputs = mask;
}

void FTestController::SetConnect(Connect connect)
{
    std::lock_guard<std::mutex> guard(m_mtx);
    m_iConnect = connect;
}

void FTestController::ThrowUnknownFromStart()
{
    std::lock_guard<std::mutex> guard(m_mtx);
    m_bThrowUnknown = true;
}

void FTestController::SetTakeQueuedSets(bool take)
{
    std::lock_guard<std::mutex> guard(m_mtx);
    m_bTakeQueuedSets = take;
}

std::vector<std::string> FTestController::Hooks() const
{
    std::lock_guard<std::mutex> guard(m_mtx);
    return m_vecHooks;
}

int FTestController::CountHook(const std::string& name) const
{
    std::lock_guard<std::mutex> guard(m_mtx);
    return static_cast<int>(std::count(m_vecHooks.begin(), m_vecHooks.end(), name));
}

// Counts from construction on, since the hook log is never cleared. To wait for a second call of a
// hook, ask for a count of 2.
bool FTestController::WaitForHook(const std::string& name, int count)
{
    std::unique_lock<std::mutex> lock(m_mtx);
    return m_cvHook.wait_for(lock, FRecordingObserver::WAIT_LIMIT,
                             [&] { return std::count(m_vecHooks.begin(), m_vecHooks.end(), name) >= count; });
}

std::vector<FBitAction> FTestController::WrittenOutputs() const
{
    std::lock_guard<std::mutex> guard(m_mtx);
    return m_vecOutputs;
}

bool FTestController::DoHome(bool, const FMsgHome&, bool& announce)
{
    Record("DoHome");
    announce = true;
    return true;
}

// Recorded before the outcome is chosen, so failed attempts to connect count as well.
void FTestController::DoGoOnline()
{
    Record("DoGoOnline");
    Connect connect;
    {
        // The lock ends with this block. Were it still held during the base calls below, any hook
        // they reach that records would deadlock.
        std::lock_guard<std::mutex> guard(m_mtx);
        connect = m_iConnect;
    }
    switch (connect)
    {
    case Connect::Succeeds:
        PostInitializationComplete();
        break;
    case Connect::Fails:
        InitializationError();
        break;
    case Connect::ThrowsMessage:
        throw FMessage(FMessageId::ERR_CANNOT_CONNECT);
    }
}

void FTestController::DoStart()
{
    bool throwUnknown;
    {
        std::lock_guard<std::mutex> guard(m_mtx);
        throwUnknown = m_bThrowUnknown;
        // Cleared in the same locked section that reads it, so the request affects one start only.
        m_bThrowUnknown = false;
    }
    // Thrown before recording, so a start that fails this way leaves no "DoStart" in the log.
    if (throwUnknown)
        throw std::runtime_error("not an engine message");
    Record("DoStart");
}

void FTestController::DoJog(FEnum::Axis, FSysEnum::Polarity, double)
{
    Record("DoJog");
}

// Adds the output and the hook name under one lock, so a test woken by the name finds the output
// already stored. Calling Record here would lock twice.
void FTestController::DoWriteOutputLines(const FBitAction& changes)
{
    std::lock_guard<std::mutex> guard(m_mtx);
    m_vecOutputs.push_back(changes);
    m_vecHooks.push_back("DoWriteOutputLines");
    m_cvHook.notify_all();
}

void FTestController::ProcessQueuedCommands()
{
    Record("ProcessQueuedCommands");
    bool take;
    {
        std::lock_guard<std::mutex> guard(m_mtx);
        take = m_bTakeQueuedSets;
    }
    // Takes sets until none is left, with the lock released. The flag was copied, so changing it
    // during the loop matters only from the next call on.
    while (take && GetNextCommandSet())
    {
    }
}

FBitGroup FTestController::ReadInputLines()
{
    // Recorded before the mask is read, so a test woken by this entry may still change what this
    // same read returns.
    Record("ReadInputLines");
    FBitGroup lines(INPUT_LINE_COUNT);
    std::lock_guard<std::mutex> guard(m_mtx);
    lines.SetFromMask(m_uInputs);
    return lines;
}

bool FTestController::IsCommunicationError(const FMessage& error)
{
    const unsigned int id = error.GetID();
    return id == FMessageId::ERR_CANNOT_CONNECT || id == FMessageId::ERR_CONNECTION_LOST ||
           id == FMessageId::ERR_RESPONSE_TIMEOUT || id == FMessageId::ERR_BAD_DATA;
}

// ---- The observer ----

namespace
{
// An update with identifier 714 gives "700:714". A batch stays one entry with its size appended,
// and a message that is no engine message gives "?".
std::string Describe(const SMessage& message)
{
    const auto* engineMessage = dynamic_cast<const FMessage*>(&message);
    if (!engineMessage)
        return "?";
    std::string text = std::to_string(engineMessage->GetID());
    if (const auto* update = dynamic_cast<const FMsgUpdate*>(&message))
        text += ":" + std::to_string(update->GetUpdateID());
    if (const auto* preview = dynamic_cast<const FMsgPreview*>(&message))
        text += ":" + std::to_string(preview->GetPreviewID());
    if (const auto* list = dynamic_cast<const FMsgPreviewMessageList*>(&message))
        text += " x" + std::to_string(list->GetMessageList().size());
    return text;
}
} // namespace

// Keeps only the text, so nothing refers to the message after the call.
void FRecordingObserver::Update(const SObservable&, const SMessage& message)
{
    std::lock_guard<std::mutex> guard(m_mtx);
    m_vecMessages.push_back(Describe(message));
    m_cvMessage.notify_all();
}

std::vector<std::string> FRecordingObserver::Messages() const
{
    std::lock_guard<std::mutex> guard(m_mtx);
    return m_vecMessages;
}

int FRecordingObserver::Count(const std::string& text) const
{
    std::lock_guard<std::mutex> guard(m_mtx);
    return static_cast<int>(std::count(m_vecMessages.begin(), m_vecMessages.end(), text));
}

// Earlier messages count too, so a test interested only in new ones must call Clear first.
bool FRecordingObserver::WaitFor(const std::string& text, int count)
{
    std::unique_lock<std::mutex> lock(m_mtx);
    return m_cvMessage.wait_for(
        lock, WAIT_LIMIT,
        [&] { return std::count(m_vecMessages.begin(), m_vecMessages.end(), text) >= count; });
}

void FRecordingObserver::Clear()
{
    std::lock_guard<std::mutex> guard(m_mtx);
    m_vecMessages.clear();
}
