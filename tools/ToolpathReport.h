#pragma once

#include "ToolpathMotion.h"
#include "tarvex/common/Enums.h"
#include "tarvex/common/Position.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

class FCommand;
class FCommandSet;
class FToolpathPicture;

// What a program check learns from the command sets that leave the command
// generator: how many motions of each kind and tool changes there are, the
// box the toolpath stays in and, when a dump stream is given, one line per
// motion (the format is described in docs/check.md).
class FToolpathReport
{
public:
    // `dump` receives the motion lines; null writes none. `messages`
    // receives the program's messages ("file:line: message: text", the file
    // `program` when the command names none); null writes none. Neither
    // stream is owned.
    explicit FToolpathReport(FILE* dump, FILE* messages = nullptr, std::string program = {});

    // Every motion is also drawn in `picture` from now on; null draws none.
    // Not owned.
    void SetPicture(FToolpathPicture* picture) { m_pPicture = picture; }

    // Takes in every command of the set; true when the set ends the program.
    bool Add(const FCommandSet& set);

    // The dump line of a motion command (without the newline), or "" for a
    // command that does not move. `mode` is the motion mode in force.
    static std::string FormatMotion(const FCommand& command, FSysEnum::MotionMode mode);
    static std::string FormatMotion(const FToolpathMotion& motion);
    // Below 1e15 in magnitude six decimals at most, without trailing zeros,
    // -0 as 0; from there the shortest text that reads back as the same
    // number, with an exponent ("1e+60"); "inf", "-inf" and "nan".
    static std::string FormatNumber(double value);

    int GetRapidCount() const { return m_iRapid; }
    int GetFeedCount() const { return m_iFeed; }
    int GetArcCount() const { return m_iArc; }
    int GetSeekCount() const { return m_iSeek; }
    int GetMotionCount() const { return m_iRapid + m_iFeed + m_iArc + m_iSeek; }
    int GetToolChangeCount() const { return m_iToolChanges; }
    // False until a motion in program coordinates came.
    bool HasBounds() const { return m_bHasBounds; }
    FPosition GetMin() const { return FPosition(m_adMin[0], m_adMin[1], m_adMin[2], m_adMin[3]); }
    FPosition GetMax() const { return FPosition(m_adMax[0], m_adMax[1], m_adMax[2], m_adMax[3]); }
    // The errno of the first dump line that could not be written, 0 while
    // every write went through.
    int GetWriteError() const { return m_iWriteError; }

private:
    void Count(const FToolpathMotion& motion);
    void Write(FILE* stream, const std::string& line);
    // The message line of a message command, or "".
    std::string FormatMessage(const FCommandSet& set, const FCommand& command) const;
    void Extend(const FPosition& point);

    FILE* m_pDump;
    FToolpathPicture* m_pPicture = nullptr;
    FILE* m_pMessages;
    std::string m_strProgram;
    FSysEnum::MotionMode m_iMotionMode = FSysEnum::MotionModeUnset;
    int m_iRapid = 0;
    int m_iFeed = 0;
    int m_iArc = 0;
    int m_iSeek = 0;
    int m_iToolChanges = 0;
    int m_iWriteError = 0;
    bool m_bHasBounds = false;
    // The box, per axis: plain values, as every motion's ends pass through.
    std::array<double, FEnum::AXIS_COUNT> m_adMin{};
    std::array<double, FEnum::AXIS_COUNT> m_adMax{};
};
