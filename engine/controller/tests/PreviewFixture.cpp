/*
 * Turns a controller's notifications into short texts that tests can compare, and builds the
 * command sets that cause them. Notifications enter through Update, which opens batches and sorts
 * the messages into lists under one mutex; waiting tests are then woken to look again. The
 * builders allocate commands, and Set or Ganged stamps them with line numbers and a program file.
 * The recorder compares that file by address, so sets and recorder must share the fixture's
 * m_file.
 */
#include "PreviewFixture.h"

#include "tarvex/common/Message.h"
#include "tarvex/messages/MsgUpdate.h"

#include <algorithm>

// The lock is held for the whole batch, so a reader sees either none or all of its messages. Only
// one level is opened: a batch inside a batch would be recorded as a single message.
void FPreviewRecorder::Update(const SObservable&, const SMessage& message)
{
    std::lock_guard<std::mutex> guard(m_mtx);
    if (const auto* list = dynamic_cast<const FMsgPreviewMessageList*>(&message))
        for (const SMessage* inner : list->GetMessageList())
            Record(*inner);
    else
        Record(message);
    m_cv.notify_all();
}

// The caller must hold m_mtx; locking here again would deadlock, as the mutex is not recursive.
void FPreviewRecorder::Record(const SMessage& message)
{
    // The message is only lent for the call, so a clone is kept for Last() to search.
    m_vecAll.emplace_back(message.Clone());
    if (const auto* preview = dynamic_cast<const FMsgPreview*>(&message))
    {
        std::string text =
            std::to_string(preview->GetPreviewID()) + "@" + std::to_string(preview->GetLineNumber());
        if (!preview->IsPreview())
            text += " -";
        if (preview->GetFile() != m_pFile)
            text += " ?";
        m_vecPreviews.push_back(text);
        // Only lines and arcs add an end position, so indexes into Ends() need not match those
        // into Previews().
        if (const auto* line = dynamic_cast<const FMsgPreviewLine*>(preview))
            m_vecEnds.push_back(line->GetEndPosition());
        if (const auto* arc = dynamic_cast<const FMsgPreviewArc*>(preview))
            m_vecEnds.push_back(arc->GetEndPosition());
        // Previews stay out of m_vecMessages, so WaitFor and Count cannot find them.
        return;
    }
    // Updates are tried first, because as engine messages they would otherwise lose their update
    // identifier.
    if (const auto* update = dynamic_cast<const FMsgUpdate*>(&message))
        m_vecMessages.push_back("700:" + std::to_string(update->GetUpdateID()));
    else if (const auto* engine = dynamic_cast<const FMessage*>(&message))
        m_vecMessages.push_back(std::to_string(engine->GetID()));
}

std::vector<std::string> FPreviewRecorder::Previews() const
{
    std::lock_guard<std::mutex> guard(m_mtx);
    return m_vecPreviews;
}

std::vector<FPosition> FPreviewRecorder::Ends() const
{
    std::lock_guard<std::mutex> guard(m_mtx);
    return m_vecEnds;
}

// Returns at once if enough matches are already recorded, and false once the limit has passed.
bool FPreviewRecorder::WaitFor(const std::string& text, int count)
{
    std::unique_lock<std::mutex> lock(m_mtx);
    return m_cv.wait_for(lock, FRecordingObserver::WAIT_LIMIT,
                         [&]
                         { return std::count(m_vecMessages.begin(), m_vecMessages.end(), text) >= count; });
}

int FPreviewRecorder::Count(const std::string& text) const
{
    std::lock_guard<std::mutex> guard(m_mtx);
    return static_cast<int>(std::count(m_vecMessages.begin(), m_vecMessages.end(), text));
}

void FPreviewRecorder::Clear()
{
    std::lock_guard<std::mutex> guard(m_mtx);
    m_vecPreviews.clear();
    m_vecMessages.clear();
    m_vecEnds.clear();
    m_vecAll.clear();
}

// Attached last, so that resetting the machine leaves nothing in the recorder.
void PreviewFixture::SetUp()
{
    ControllerFixture::SetUp();
    FMachine::Instance().SetInitialState();
    Controller().Attach(m_recorder);
}

void PreviewFixture::TearDown()
{
    Controller().Detach(m_recorder);
    ControllerFixture::TearDown();
}

FCommandSet PreviewFixture::Set(int line, std::vector<FCommand*> commands, bool preview,
                                const FProgramFile* file)
{
    FCommandSet set;
    for (FCommand* command : commands)
    {
        command->SetLineNumber(line);
        set.AddTail(command);
    }
    set.SetBeginLineNumber(line);
    set.SetLastLineNumber(line);
    set.SetPreview(preview);
    set.SetProgramFile(file ? file : &m_file);
    return set;
}

// The line range comes from the first and last entries, not from a minimum and maximum, so the
// commands must be given in line order and must not be empty.
FCommandSet PreviewFixture::Ganged(std::vector<std::pair<int, FCommand*>> commands, bool preview)
{
    FCommandSet set;
    for (auto& [line, command] : commands)
    {
        command->SetLineNumber(line);
        set.AddTail(command);
    }
    set.SetBeginLineNumber(commands.front().first);
    set.SetLastLineNumber(commands.back().first);
    set.SetPreview(preview);
    set.SetProgramFile(&m_file);
    return set;
}

namespace
{
FCommand* Line(double x, double y, double z, FSysEnum::MoveMode mode)
{
    auto* line = new FCmdLine();
    FPosSparse end;
    end.SetValue(0, x);
    end.SetValue(1, y);
    end.SetValue(2, z);
    line->SetEnd(end);
    line->SetMoveMode(mode);
    line->SetFeedrate(mode == FSysEnum::MoveFeed ? 10.0 : 0.0);
    return line;
}
} // namespace

FCommand* Rapid(double x, double y, double z)
{
    return Line(x, y, z, FSysEnum::MoveRapid);
}

FCommand* Feed(double x, double y, double z)
{
    return Line(x, y, z, FSysEnum::MoveFeed);
}

// The end holds X and Y only. With begin (1, 0), i = -1 and j = 0 the centre is the origin.
FCommand* Arc(const FPosition& begin, double x, double y, double i, double j, FEnum::Rotation rotation)
{
    auto* arc = new FCmdArc();
    arc->SetBegin(begin);
    FPosSparse end;
    end.SetValue(0, x);
    end.SetValue(1, y);
    arc->SetEnd(end);
    FOffset centre;
    centre.SetValue(0, i);
    centre.SetValue(1, j);
    arc->SetCtr(centre);
    arc->SetRotation(rotation);
    arc->SetPlane(FEnum::PlaneXY);
    arc->SetFeedrate(10.0);
    return arc;
}
