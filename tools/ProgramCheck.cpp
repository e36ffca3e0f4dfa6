#include "ProgramCheck.h"

#include "HostStreams.h"
#include "ToolpathPicture.h"
#include "ToolpathReport.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/common/File.h"
#include "tarvex/generator/CommandGenerator.h"
#include "tarvex/geometry/GeometryThread.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MessageTexts.h"
#include "tarvex/messages/MsgErrorFileMissing.h"
#include "tarvex/messages/MsgErrorSetup.h"
#include "tarvex/program/ProgramFile.h"
#include "tarvex/services/Sys.h"
#include "tarvex/services/System.h"
#include "tarvex/utilities/SPath.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

namespace
{
constexpr const char* DEFAULT_MACHINE = "mill-inch";
constexpr auto IDLE_WAIT = std::chrono::milliseconds(1);
// The check drains the queue as fast as the generator fills it, so a short
// queue paces the generator as well as the controller's long one does. A
// full queue is most of the check's memory (up to a hundred moves a set,
// about 200 bytes a move): a hundred sets hold about 2 MB.
constexpr int CHECK_QUEUE_SETS = 100;

// The host's own reads are close-on-exec ("e"), as every file it opens.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> OpenToRead(const std::string& path)
{
    return {std::fopen(path.c_str(), "rbe"), &std::fclose};
}

bool Readable(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && OpenToRead(path) != nullptr;
}

// The line ends of one block, one character at a time: a CR LF or LF CR pair
// ends one line, even when split across two blocks.
void CountLineEnds(const char* block, std::size_t count, int& lines, bool& open, char& previous)
{
    for (std::size_t at = 0; at < count; ++at)
    {
        const char c = block[at];
        bool end = c == '\n' || c == '\r';
        bool secondOfPair = end && (previous == '\n' || previous == '\r') && c != previous;
        if (end && !secondOfPair)
            ++lines;
        open = !end;
        previous = secondOfPair ? 0 : c;
    }
}

// Lines end with CR LF, LF CR, a lone CR or a lone LF; a last line without
// an end counts too.
int CountLines(const std::string& path)
{
    const auto in = OpenToRead(path);
    int lines = 0;
    bool open = false;
    char previous = 0;
    // In blocks: a program may be gigabytes long.
    char block[1 << 16];
    for (std::size_t count; in && (count = std::fread(block, 1, sizeof block, in.get())) > 0;)
    {
        if (std::memchr(block, '\r', count) != nullptr)
        {
            CountLineEnds(block, count, lines, open, previous);
            continue;
        }
        // Without a CR every LF ends a line, except one that completes a CR
        // that ended the block before.
        const bool pairsWithPrevious = previous == '\r' && block[0] == '\n';
        const char* const blockEnd = block + count;
        for (const char* at = block; (at = static_cast<const char*>(std::memchr(at, '\n', blockEnd - at)));
             ++at)
            ++lines;
        lines -= pairsWithPrevious ? 1 : 0;
        const char last = block[count - 1];
        open = last != '\n';
        previous = count == 1 && pairsWithPrevious ? 0 : last;
    }
    return lines + (open ? 1 : 0);
}

std::string Stem(const std::string& path)
{
    return std::filesystem::path(path).replace_extension().string();
}

} // namespace

FProgramCheck::FProgramCheck(const FCheckOptions& options, FILE* out, FILE* err)
    : m_options(options), m_pOut(out), m_pErr(err)
{
}

bool FProgramCheck::ReadSettings(const std::string& path, void (*read)(FFile* file))
{
    if (!Readable(path))
        return false;
    try
    {
        FFile file(path);
        if (!file.Open(false))
            return false;
        file.ReadAll();
        read(&file);
        file.Close(false);
        return true;
    }
    catch (const FMessage&)
    {
        return false;
    }
}

std::string FProgramCheck::DefaultSetup()
{
    const std::string name = std::string(DEFAULT_MACHINE) + ".setup";
    // bin/tarvex beside share/tarvex/examples once installed.
    const std::filesystem::path bin = std::filesystem::path(SPath::ExecutablePath()).parent_path();
    const std::filesystem::path installed =
        bin.parent_path() / "share" / "tarvex" / "examples" / "machines" / name;
    if (Readable(installed.string()))
        return installed.string();
    return std::string(TARVEX_SOURCE_EXAMPLES) + "/machines/" + name;
}

std::string FProgramCheck::DataFolder()
{
    if (const char* folder = std::getenv("TARVEX_DATA_DIR"); folder && *folder)
        return SPath::Join(folder, "");
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        return SPath::Join(SPath::Join(state, "tarvex"), "");
    if (const char* home = std::getenv("HOME"); home && *home)
        return SPath::Join(SPath::Join(home, ".local/state/tarvex"), "");
    return SPath::Join(std::filesystem::temp_directory_path().string(), "tarvex/");
}

bool FProgramCheck::ReadMachine()
{
    const std::string setup = m_options.m_strSetup.empty() ? DefaultSetup() : m_options.m_strSetup;
    if (!ReadSettings(setup, [](FFile* file) { FSys::ReadCfgSetup(file); }))
    {
        std::fprintf(m_pErr, "tarvex: cannot read the machine setup %s\n", setup.c_str());
        return false;
    }
    try
    {
        FSys::CfgSetup().Configure();
    }
    catch (const FMsgErrorSetup& error)
    {
        std::fprintf(m_pErr, "tarvex: cannot read the machine setup %s: %s\n", setup.c_str(),
                     error.GetErrorMessage().c_str());
        return false;
    }
    std::string tools = m_options.m_strTools;
    bool given = !tools.empty();
    if (!given)
        tools = Stem(setup) + ".tools";
    if ((given || Readable(tools)) && !ReadSettings(tools, [](FFile* file) { FSys::ReadCfgTool(file); }))
    {
        std::fprintf(m_pErr, "tarvex: cannot read the tool table %s\n", tools.c_str());
        return false;
    }
    return true;
}

void FProgramCheck::Update(const SObservable&, const SMessage& message)
{
    if (const auto* error = dynamic_cast<const FMsgErrorProgram*>(&message))
    {
        PrintError(*error);
        return;
    }
    // What the generator notifies when its own thread met an unexpected fault.
    const auto* engine = dynamic_cast<const FMessage*>(&message);
    if (engine && engine->GetID() == FMessageId::UNKNOWN_ERROR)
    {
        std::lock_guard lock(m_mtxErrors);
        ++m_iErrors;
        std::fprintf(m_pErr, "%s: internal error in the command generator (see the tracking log in %s)\n",
                     m_options.m_strProgram.c_str(), DataFolder().c_str());
    }
}

void FProgramCheck::PrintError(const FMsgErrorProgram& error)
{
    std::string file = error.GetFileName().empty() ? m_options.m_strProgram : error.GetFileName();
    std::string text = GetMessageText(error.GetProgramErrorID());
    if (text.empty())
        text = "program error " + std::to_string(error.GetProgramErrorID());
    if (!error.GetCommandName().empty())
        text += " [" + error.GetCommandName() + "]";
    std::lock_guard lock(m_mtxErrors);
    if (error.GetSeverity() == FMsgErrorProgram::Warning)
    {
        ++m_iWarnings;
        text += " (warning)";
    }
    else
        ++m_iErrors;
    std::fprintf(m_pErr, "%s:%u: %s\n", file.c_str(), error.GetLineNumber(), text.c_str());
}

int FProgramCheck::Run()
{
    if (!Readable(m_options.m_strProgram))
    {
        std::fprintf(m_pErr, "tarvex: cannot read the program %s\n", m_options.m_strProgram.c_str());
        return EXIT_CANNOT_CHECK;
    }
    if (!ReadMachine())
        return EXIT_CANNOT_CHECK;
    // A preview pass goes on after an error a run would stop at, so one check
    // reports them all; the machine counts as homed, so fixture offsets and
    // machine-coordinate moves can be checked.
    FSys::CfgMain().m_bPreprocess = true;
    FMachine::Instance().SetMachineZeroSet(true);
    FSystem::Initialize(DataFolder());

    // The picture's file opens before the check, so a path that cannot be
    // written fails at once rather than after a long program.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> pictureFile{nullptr, &std::fclose};
    std::unique_ptr<FToolpathPicture> picture;
    if (!m_options.m_strPicture.empty())
    {
        pictureFile.reset(std::fopen(m_options.m_strPicture.c_str(), "wbe"));
        if (!pictureFile)
        {
            std::fprintf(m_pErr, "tarvex: cannot write the picture %s: %s\n", m_options.m_strPicture.c_str(),
                         std::strerror(errno));
            return EXIT_CANNOT_CHECK;
        }
        picture = std::make_unique<FToolpathPicture>(
            FSys::CfgMain().m_iMachineToolType != FCfgMain::MachineToolMill ? FToolpathPicture::ViewLathe
                                                                            : FToolpathPicture::ViewTop,
            FSys::CfgMain().m_iUnitsSetup == FEnum::UnitsMillimetres ? "mm" : "in", m_options.m_strProgram);
    }
    FToolpathReport report(m_options.m_bDump ? m_pOut : nullptr, m_pOut, m_options.m_strProgram);
    report.SetPicture(picture.get());
    {
        FGeometryThread geometry(CHECK_QUEUE_SETS);
        std::unique_ptr<FCommandGenerator> generator;
        try
        {
            generator = std::make_unique<FCommandGenerator>(geometry);
            generator->Attach(*this);
            generator->Load(m_options.m_strProgram);
        }
        catch (const FMsgErrorFileMissing& missing)
        {
            // No interpreter plug-in could be made.
            std::fprintf(m_pErr, "tarvex: %s\n", missing.GetErrorMessage().c_str());
            if (generator)
                generator->Detach(*this);
            generator.reset();
            FSystem::Exit();
            return EXIT_CANNOT_CHECK;
        }
        bool ended = false;
        // A failed write of the dump ends the check: nobody would see the rest.
        while (!ended && report.GetWriteError() == 0)
        {
            if (std::unique_ptr<FCommandSet> set{geometry.TakeCommandSet()})
                ended = report.Add(*set);
            else if (!generator->HasMoreToSend())
            {
                // Whatever the last pass sent before it finished.
                while (std::unique_ptr<FCommandSet> last{geometry.TakeCommandSet()})
                    report.Add(*last);
                break;
            }
            else
            {
                // The queue ran dry while the program goes on (a pass ended at
                // an error, say): ask for more, as the stage after the queue
                // does when it has nothing left to cut.
                generator->Continue();
                if (geometry.GetQueuedCount() == 0)
                    std::this_thread::sleep_for(IDLE_WAIT);
            }
        }
        if (report.GetWriteError() != 0)
            generator->CancelLoad();
        generator->Detach(*this);
    }
    if (report.GetWriteError() == 0)
        PrintSummary(report, CountLines(m_options.m_strProgram));
    FSystem::Exit();
    if (picture && !WritePicture(*picture, pictureFile.release()))
    {
        FHostStreams::Finish(m_pOut, m_pErr, report.GetWriteError());
        return EXIT_CANNOT_CHECK;
    }
    if (!FHostStreams::Finish(m_pOut, m_pErr, report.GetWriteError()))
        return EXIT_CANNOT_CHECK;
    std::lock_guard lock(m_mtxErrors);
    return m_iErrors > 0 ? EXIT_PROGRAM_ERRORS : EXIT_CLEAN;
}

void FProgramCheck::PrintSummary(const FToolpathReport& report, int lineCount)
{
    const bool metric = FSys::CfgMain().m_iUnitsSetup == FEnum::UnitsMillimetres;
    std::fprintf(m_pOut, "program: %s\n", m_options.m_strProgram.c_str());
    std::fprintf(m_pOut, "lines: %d\n", lineCount);
    std::fprintf(m_pOut, "motions: %d (rapid %d, feed %d, arc %d, seek %d)\n", report.GetMotionCount(),
                 report.GetRapidCount(), report.GetFeedCount(), report.GetArcCount(), report.GetSeekCount());
    std::fprintf(m_pOut, "tool changes: %d\n", report.GetToolChangeCount());
    if (report.HasBounds())
    {
        static const char* const LETTERS = "XYZA";
        for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
            if (FSys::CfgAxis(axis).m_bUseAxis)
                std::fprintf(m_pOut, "bounds %c: %s .. %s %s\n", LETTERS[axis],
                             FToolpathReport::FormatNumber(report.GetMin().GetValue(axis)).c_str(),
                             FToolpathReport::FormatNumber(report.GetMax().GetValue(axis)).c_str(),
                             axis == FEnum::AxisA &&
                                     FSys::CfgAxis(axis).m_iActuator == FSysEnum::ActuatorRotary
                                 ? "deg"
                                 : (metric ? "mm" : "in"));
    }
    else
        std::fprintf(m_pOut, "bounds: no motion\n");
    std::lock_guard lock(m_mtxErrors);
    std::fprintf(m_pOut, "errors: %d, warnings: %d\n", m_iErrors, m_iWarnings);
}

bool FProgramCheck::WritePicture(FToolpathPicture& picture, FILE* file)
{
    int error = picture.Write(file);
    if (std::fclose(file) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (error != 0)
        std::fprintf(m_pErr, "tarvex: cannot write the picture %s: %s\n", m_options.m_strPicture.c_str(),
                     std::strerror(error));
    return error == 0;
}
