/*
 * Turns a log entry into one line of text, in a layout picked by its kind. Switch entries give one
 * time and one position, events one time and their text, and motions a time span, sequence, line,
 * start and end.
 */
#include "tarvex/sim/SimMachine.h"

#include <sstream>

namespace
{
const char* KindName(int kind)
{
    switch (kind)
    {
    case FSimLogEntry::KindLine:
        return "line";
    case FSimLogEntry::KindArc:
        return "arc";
    case FSimLogEntry::KindDwell:
        return "dwell";
    case FSimLogEntry::KindJog:
        return "jog";
    case FSimLogEntry::KindSeek:
        return "seek";
    case FSimLogEntry::KindSwitch:
        return "switch";
    default:
        return "event";
    }
}

void WriteCounts(std::ostringstream& out, const std::array<int32_t, FSimProtocol::INT_AXES>& counts)
{
    // The space goes before each count, so the words written ahead of it must end without one.
    for (const int32_t count : counts)
        out << ' ' << count;
}
} // namespace

std::string FSimLogEntry::Format() const
{
    std::ostringstream out;
    if (m_iKind == KindSwitch)
    {
        // Reads like "1200 switch input 3 on at" followed by the counts.
        out << m_uStartMs << " switch input " << m_iInput << (m_bState ? " on" : " off") << " at";
        WriteCounts(out, m_aiStart);
        return out.str();
    }
    if (m_iKind == KindEvent)
    {
        out << m_uStartMs << " event " << m_strText;
        return out.str();
    }
    out << m_uStartMs << ".." << m_uEndMs << ' ' << KindName(m_iKind) << " seq " << m_iSequence << " line "
        << m_iLine << " from";
    WriteCounts(out, m_aiStart);
    out << " to";
    WriteCounts(out, m_aiEnd);
    // Without text the line ends at the last count, with no trailing space.
    if (!m_strText.empty())
        out << ' ' << m_strText;
    return out.str();
}
