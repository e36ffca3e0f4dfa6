#pragma once

#include "ControllerFixture.h"

#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdCoordinates.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/messages/MsgPreviews.h"
#include "tarvex/program/ProgramFile.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A program file that is only a name: the sets of a test point at it.
class FNamedProgramFile : public FProgramFile
{
public:
    FNamedProgramFile(const std::string& name, bool mainFile) : FProgramFile(name) { SetMainFile(mainFile); }
    FNamedProgramFile(const FNamedProgramFile& other) : FProgramFile(other) {}
    FNamedProgramFile* Clone() const override { return new FNamedProgramFile(*this); }
    bool GetNextLine(std::string&, int&) override { return false; }
    FProgramFile* MakeIncludedFile(const std::string& path) const override
    {
        return new FNamedProgramFile(path, false);
    }

protected:
    void OnReset() override {}
};

// What the walk previews, batches opened: "<preview id>@<line>" with " -"
// for a set that is not a preview set and " ?" for another file than the
// program's; every other engine message as its identifier (updates as
// "700:<update id>").
class FPreviewRecorder : public SObserver
{
public:
    explicit FPreviewRecorder(const FProgramFile* file) : m_pFile(file) {}
    void Update(const SObservable& source, const SMessage& message) override;

    std::vector<std::string> Previews() const;
    std::vector<FPosition> Ends() const;
    // Waits (bounded) until `text` was recorded `count` times.
    bool WaitFor(const std::string& text, int count = 1);
    int Count(const std::string& text) const;
    // The last message of this class, if any came.
    template <class T> std::unique_ptr<T> Last() const
    {
        std::lock_guard<std::mutex> guard(m_mtx);
        for (auto it = m_vecAll.rbegin(); it != m_vecAll.rend(); ++it)
            if (const auto* typed = dynamic_cast<const T*>(it->get()))
                return std::unique_ptr<T>(typed->Clone());
        return nullptr;
    }
    void Clear();

private:
    void Record(const SMessage& message);

    const FProgramFile* m_pFile;
    mutable std::mutex m_mtx; // guards the members below
    std::condition_variable m_cv;
    std::vector<std::string> m_vecPreviews;
    std::vector<std::string> m_vecMessages;
    std::vector<FPosition> m_vecEnds;
    std::vector<std::unique_ptr<SMessage>> m_vecAll;
};

// Moves to (x, y, z) in program coordinates.
FCommand* Rapid(double x, double y, double z);
FCommand* Feed(double x, double y, double z);
// A centre-form arc in XY from `begin` to (x, y) around begin + (i, j).
FCommand* Arc(const FPosition& begin, double x, double y, double i, double j, FEnum::Rotation rotation);

// A controller on a fresh machine whose initial state is the origin, a
// program file, and builders for the sets of a program: one line each,
// numbered from 1 in the order they are added unless a line is given.
class PreviewFixture : public ControllerFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A set of the commands at `line`, of the main program unless `file`.
    FCommandSet Set(int line, std::vector<FCommand*> commands, bool preview = true,
                    const FProgramFile* file = nullptr);
    // One set holding several lines (ganged), commands given with their lines.
    FCommandSet Ganged(std::vector<std::pair<int, FCommand*>> commands, bool preview = true);

    FNamedProgramFile m_file{"part.ngc", true};
    FPreviewRecorder m_recorder{&m_file};
};
