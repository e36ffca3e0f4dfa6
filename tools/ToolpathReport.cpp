#include "ToolpathReport.h"
#include "ToolpathPicture.h"

#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/program/ProgramFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <utility>

namespace
{
constexpr const char* AXIS_LETTERS = "XYZA";
// From here up six decimals are below a double's resolution, so a number is
// written in the shortest form that reads back the same, with an exponent.
constexpr double FIXED_LIMIT = 1e15;

// Every axis of a position, as "X1 Y2 Z0 A0".
std::string Axes(const FPosition& position, int count = FEnum::AXIS_COUNT)
{
    std::string text;
    for (int axis = 0; axis < count; ++axis)
        text += std::string(axis == 0 ? "" : " ") + AXIS_LETTERS[axis] +
                FToolpathReport::FormatNumber(position.GetValue(axis));
    return text;
}

const char* PlaneName(FEnum::Plane plane)
{
    switch (plane)
    {
    case FEnum::PlaneZX:
        return "XZ";
    case FEnum::PlaneYZ:
        return "YZ";
    default:
        return "XY";
    }
}

const char* KindName(FToolpathMotion::Kind kind)
{
    switch (kind)
    {
    case FToolpathMotion::KindFeed:
        return "feed";
    case FToolpathMotion::KindThread:
        return "thread";
    case FToolpathMotion::KindArcClockwise:
        return "arc-cw";
    case FToolpathMotion::KindArcCounterClockwise:
        return "arc-ccw";
    case FToolpathMotion::KindSeek:
        return "seek";
    default:
        return "rapid";
    }
}

bool EndsProgram(unsigned int id)
{
    switch (id)
    {
    case FCommand::ID_PROGRAM_COMPLETE:
    case FCommand::ID_END_TOOL_CHANGE:
    case FCommand::ID_END_SENSE_TOOL:
    case FCommand::ID_END_SENSE_ALL_TOOLS:
    case FCommand::ID_END_POST_SCAN:
        return true;
    default:
        return false;
    }
}
} // namespace

FToolpathReport::FToolpathReport(FILE* dump, FILE* messages, std::string program)
    : m_pDump(dump), m_pMessages(messages), m_strProgram(std::move(program))
{
}

std::string FToolpathReport::FormatNumber(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // Room for either form: a sign, 15 digits, the point and six decimals, or
    // a sign, 17 digits, the point and "e+308". to_chars never looks at the
    // locale.
    char text[32];
    if (std::fabs(value) >= FIXED_LIMIT)
        return std::string(text,
                           std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr);
    std::string out(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr);
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out == "-0" ? "0" : out;
}

std::string FToolpathReport::FormatMotion(const FCommand& command, FSysEnum::MotionMode mode)
{
    const std::optional<FToolpathMotion> motion = FToolpathMotion::Of(command, mode);
    return motion ? FormatMotion(*motion) : "";
}

std::string FToolpathReport::FormatMotion(const FToolpathMotion& motion)
{
    std::string line = "N" + std::to_string(motion.m_iLine) + " " + KindName(motion.m_iKind);
    if (motion.m_bMachine)
        line += "-machine";
    line += " " + Axes(motion.m_posBegin) + " -> " + Axes(motion.m_posEnd);
    if (motion.IsArc())
        line += " centre " + Axes(motion.m_posCentre, 3) + " plane " + PlaneName(motion.m_iPlane);
    if (motion.m_iKind != FToolpathMotion::KindRapid)
        line += " F" + FormatNumber(motion.m_dFeedrate);
    return line;
}

bool FToolpathReport::Add(const FCommandSet& set)
{
    bool ends = false;
    for (const FCommand* command : set)
    {
        if (command->GetID() == FCommand::ID_MOVE_MODE)
            m_iMotionMode = static_cast<const FCmdMoveMode*>(command)->GetMotionMode();
        if (command->GetID() == FCommand::ID_TOOL_CHANGE)
            ++m_iToolChanges;
        if (const std::optional<FToolpathMotion> motion = FToolpathMotion::Of(*command, m_iMotionMode))
        {
            Count(*motion);
            if (m_pPicture)
                m_pPicture->Add(*motion);
            if (m_pDump)
                Write(m_pDump, FormatMotion(*motion));
        }
        if (m_pMessages && command->GetID() == FCommand::ID_PAUSE)
            Write(m_pMessages, FormatMessage(set, *command));
        ends = ends || EndsProgram(command->GetID());
    }
    return ends;
}

// After a failed write the output stops: nothing later can reach it.
void FToolpathReport::Write(FILE* stream, const std::string& line)
{
    if (m_iWriteError == 0 && !line.empty() && std::fprintf(stream, "%s\n", line.c_str()) < 0)
        m_iWriteError = errno != 0 ? errno : EIO;
}

std::string FToolpathReport::FormatMessage(const FCommandSet& set, const FCommand& command) const
{
    if (command.GetID() != FCommand::ID_PAUSE)
        return "";
    const auto& pause = static_cast<const FCmdPause&>(command);
    if (pause.GetDisplayHint() != FCmdPause::DisplayHintMessage)
        return "";
    const FProgramFile* file = set.GetProgramFile();
    const std::string& name = file && !file->GetFileName().empty() ? file->GetFileName() : m_strProgram;
    return name + ":" + std::to_string(command.GetLineNumber()) + ": message: " + pause.GetUserMessage();
}

void FToolpathReport::Count(const FToolpathMotion& motion)
{
    switch (motion.m_iKind)
    {
    case FToolpathMotion::KindRapid:
        ++m_iRapid;
        break;
    case FToolpathMotion::KindSeek:
        // A seek ends where the input trips, so only its count is known.
        ++m_iSeek;
        return;
    case FToolpathMotion::KindArcClockwise:
    case FToolpathMotion::KindArcCounterClockwise:
        ++m_iArc;
        Extend(motion.m_posArcMin);
        Extend(motion.m_posArcMax);
        break;
    default:
        ++m_iFeed;
        break;
    }
    // Ends in machine coordinates are not part of the program's box.
    if (!motion.m_bMachine)
    {
        Extend(motion.m_posBegin);
        Extend(motion.m_posEnd);
    }
}

// The motion's points are FPosition members, so their components are read
// without a virtual call. The first point is the box; a NaN component stays
// the bound it became, as no comparison with it holds.
void FToolpathReport::Extend(const FPosition& point)
{
    if (!m_bHasBounds)
    {
        for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
            m_adMin[axis] = m_adMax[axis] = point.FPosition::GetValue(axis);
        m_bHasBounds = true;
        return;
    }
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
    {
        const double value = point.FPosition::GetValue(axis);
        if (value < m_adMin[axis])
            m_adMin[axis] = value;
        if (value > m_adMax[axis])
            m_adMax[axis] = value;
    }
}
