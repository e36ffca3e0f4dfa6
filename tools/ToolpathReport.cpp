#include "ToolpathReport.h"

#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdInputSeek.h"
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

FPosition Filled(const FPosSparse& end, const FPosSparse& begin)
{
    FPosition position;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        position.SetValue(axis, end.IsSpecified(axis)     ? end.GetValue(axis)
                                : begin.IsSpecified(axis) ? begin.GetValue(axis)
                                                          : 0.0);
    return position;
}

FPosition Full(const FPosSparse& sparse)
{
    return Filled(sparse, FPosSparse());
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
    std::string line = "N" + std::to_string(command.GetLineNumber()) + " ";
    switch (command.GetID())
    {
    case FCommand::ID_LINE:
    {
        const auto& move = static_cast<const FCmdLine&>(command);
        bool feed = move.GetMoveMode() == FSysEnum::MoveFeed;
        line += !feed ? "rapid" : mode == FSysEnum::MotionModeThreading ? "thread" : "feed";
        if (move.GetEndIsMach())
            line += "-machine";
        line += " " + Axes(Full(move.GetBegin())) + " -> " + Axes(Filled(move.GetEnd(), move.GetBegin()));
        if (feed)
            line += " F" + FormatNumber(move.GetFeedrate());
        return line;
    }
    case FCommand::ID_ARC:
    {
        FCmdArc arc = static_cast<const FCmdArc&>(command);
        FPosSparse begin(arc.GetBegin());
        line += arc.GetRotation() == FEnum::RotationClockwise ? "arc-cw" : "arc-ccw";
        line += " " + Axes(arc.GetBegin()) + " -> " + Axes(Filled(arc.GetEnd(), begin)) + " centre " +
                Axes(arc.GetCenterPoint(), 3) + " F" + FormatNumber(arc.GetFeedrate());
        return line;
    }
    case FCommand::ID_INPUT_SEEK:
    {
        const auto& seek = static_cast<const FCmdInputSeek&>(command);
        line += seek.GetEndIsMach() ? "seek-machine" : "seek";
        line += " " + Axes(Full(seek.GetBegin())) + " -> " + Axes(Filled(seek.GetEnd(), seek.GetBegin())) +
                " F" + FormatNumber(seek.GetFeedrate());
        return line;
    }
    default:
        return "";
    }
}

bool FToolpathReport::Add(const FCommandSet& set)
{
    bool ends = false;
    for (const FCommand* command : set)
    {
        if (command->GetID() == FCommand::ID_MOVE_MODE)
            m_iMotionMode = static_cast<const FCmdMoveMode*>(command)->GetMotionMode();
        Count(*command);
        if (m_pDump)
            Write(m_pDump, FormatMotion(*command, m_iMotionMode));
        if (m_pMessages)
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

void FToolpathReport::Count(const FCommand& command)
{
    switch (command.GetID())
    {
    case FCommand::ID_LINE:
    {
        const auto& move = static_cast<const FCmdLine&>(command);
        ++(move.GetMoveMode() == FSysEnum::MoveFeed ? m_iFeed : m_iRapid);
        // Ends in machine coordinates are not part of the program's box.
        if (!move.GetEndIsMach())
        {
            Extend(Full(move.GetBegin()));
            Extend(Filled(move.GetEnd(), move.GetBegin()));
        }
        break;
    }
    case FCommand::ID_ARC:
    {
        ++m_iArc;
        FCmdArc arc = static_cast<const FCmdArc&>(command);
        FPosition min;
        FPosition max;
        arc.GetBounds(min, max);
        Extend(min);
        Extend(max);
        Extend(arc.GetBegin());
        Extend(Filled(arc.GetEnd(), FPosSparse(arc.GetBegin())));
        break;
    }
    case FCommand::ID_INPUT_SEEK:
        ++m_iSeek;
        break;
    case FCommand::ID_TOOL_CHANGE:
        ++m_iToolChanges;
        break;
    default:
        break;
    }
}

void FToolpathReport::Extend(const FPosition& point)
{
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
    {
        double value = point.GetValue(axis);
        if (!m_bHasBounds || value < m_posMin.GetValue(axis))
            m_posMin.SetValue(axis, value);
        if (!m_bHasBounds || value > m_posMax.GetValue(axis))
            m_posMax.SetValue(axis, value);
    }
    m_bHasBounds = true;
}
