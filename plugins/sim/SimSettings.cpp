/*
 * Reads a .sim text into an FSimSettings value. Parse cuts the text into lines of the form 'key =
 * values', looks the key up in the table of Readers and lets the reader found there check the
 * values and write them into the settings. The values travel as an FSimLine, which knows its file
 * and line number, so a reader's complaint names the place. Such an error ends the whole parse,
 * and no settings are returned.
 */
#include "tarvex/sim/SimMachine.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace
{

// The values of one line, read as numbers in the C locale whatever the process's is.
class FSimLine
{
public:
    FSimLine(std::string fileName, int line, std::vector<std::string> values)
        : m_strFile(std::move(fileName)), m_iLine(line), m_values(std::move(values))
    {
    }
    size_t Count() const { return m_values.size(); }
    const std::string& Text(size_t i) const { return m_values.at(i); }
    // The whole word has to be a number: from_chars stops at the first character it cannot use,
    // and the end test then refuses '12mm'. '1e3' is accepted, a leading plus sign is not.
    double Number(size_t i) const
    {
        double value = 0.0;
        const std::string& text = At(i);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            Fail("'" + text + "' is not a number");
        return value;
    }
    // Goes through Number, so '3.0' and '1e2' pass as 3 and 100, while '2.5' is refused.
    int Integer(size_t i) const
    {
        const double value = Number(i);
        if (value != static_cast<int>(value))
            Fail("'" + At(i) + "' is not a whole number");
        return static_cast<int>(value);
    }
    void Expect(size_t count) const
    {
        if (m_values.size() != count)
            Fail("expected " + std::to_string(count) + " values, found " + std::to_string(m_values.size()));
    }
    [[noreturn]] void Fail(const std::string& cause) const
    {
        throw std::runtime_error(m_strFile + "(" + std::to_string(m_iLine) + "): " + cause);
    }

private:
    const std::string& At(size_t i) const
    {
        if (i >= m_values.size())
            Fail("missing value");
        return m_values[i];
    }

    std::string m_strFile;
    int m_iLine;
    std::vector<std::string> m_values;
};

void ReadClock(FSimSettings& s, const FSimLine& line)
{
    // The count is checked first because Text throws a plain std::out_of_range, without file and
    // line, when the value is missing.
    line.Expect(1);
    if (line.Text(0) == "max")
        s.m_iClockMode = FSimSettings::ClockMax;
    else if (line.Text(0) == "real")
        s.m_iClockMode = FSimSettings::ClockReal;
    else
    {
        s.m_iClockMode = FSimSettings::ClockFactor;
        s.m_dClockFactor = line.Number(0);
        // Written as a negated test so that 'nan', which from_chars accepts, is refused as well.
        if (!(s.m_dClockFactor > 0.0))
            line.Fail("a clock factor must be above 0");
    }
}

void ReadHeightMap(FSimSettings& s, const FSimLine& line)
{
    if (line.Count() < 2)
        line.Fail("a height map needs its columns and rows");
    s.m_iMapColumns = line.Integer(0);
    s.m_iMapRows = line.Integer(1);
    if (s.m_iMapColumns < 2 || s.m_iMapRows < 2)
        line.Fail("a height map needs at least 2 columns and 2 rows");
    // Three columns and two rows need 2 + 6 = 8 values. They are kept row by row in file order,
    // the layout FSimWorld::BlockTopAt indexes.
    line.Expect(2 + static_cast<size_t>(s.m_iMapColumns * s.m_iMapRows));
    // A repeated key replaces the earlier map instead of adding to it.
    s.m_adMap.clear();
    for (size_t i = 2; i < line.Count(); ++i)
        s.m_adMap.push_back(line.Number(i));
}

using FReader = std::function<void(FSimSettings&, const FSimLine&)>;

// Every key of a .sim file and what it sets.
const std::map<std::string, FReader>& Readers()
{
    // Built on the first call and shared afterwards. Parse refuses a key that is not in this
    // table, so a new setting needs an entry here.
    static const std::map<std::string, FReader> READERS = {
        {"clock", ReadClock},
        {"power_up",
         [](FSimSettings& s, const FSimLine& l)
         {
             l.Expect(4);
             for (size_t i = 0; i < 4; ++i)
                 s.m_adPowerUp[i] = l.Number(i);
         }},
        {"switch_offset",
         [](FSimSettings& s, const FSimLine& l) { l.Expect(1), s.m_dSwitchOffset = l.Number(0); }},
        {"block",
         [](FSimSettings& s, const FSimLine& l)
         {
             // The three lowest coordinates come first, then the three highest; equal ones are
             // allowed. The flag is set last, once the three pairs have passed.
             l.Expect(6);
             for (size_t i = 0; i < 3; ++i)
                 s.m_adBlockMin[i] = l.Number(i), s.m_adBlockMax[i] = l.Number(i + 3);
             for (size_t i = 0; i < 3; ++i)
                 if (s.m_adBlockMin[i] > s.m_adBlockMax[i])
                     l.Fail("a block's first corner must be its lowest");
             s.m_bHasBlock = true;
         }},
        {"height_map", ReadHeightMap},
        {"probe_input",
         [](FSimSettings& s, const FSimLine& l) { l.Expect(1), s.m_iProbeInput = l.Integer(0); }},
        {"probe_length",
         [](FSimSettings& s, const FSimLine& l) { l.Expect(1), s.m_dProbeLength = l.Number(0); }},
        {"sensor_input",
         [](FSimSettings& s, const FSimLine& l) { l.Expect(1), s.m_iSensorInput = l.Integer(0); }},
        {"tool", [](FSimSettings& s, const FSimLine& l) { l.Expect(1), s.m_iTool = l.Integer(0); }},
        {"tool_length",
         [](FSimSettings& s, const FSimLine& l)
         {
             l.Expect(2);
             // Repeated lines add up here. ToolLength returns the first match, so of two lines for
             // the same tool the earlier one counts.
             s.m_aToolLengths.emplace_back(l.Integer(0), l.Number(1));
         }},
        {"spindle_max_rpm",
         [](FSimSettings& s, const FSimLine& l) { l.Expect(1), s.m_dSpindleMaxRpm = l.Number(0); }},
        {"spindle_ramp",
         [](FSimSettings& s, const FSimLine& l) { l.Expect(1), s.m_dSpindleRampRpmPerSec = l.Number(0); }},
        {"spindle_pulses",
         [](FSimSettings& s, const FSimLine& l) { l.Expect(1), s.m_iSpindlePulsesPerRev = l.Integer(0); }},
        {"servo_lag",
         [](FSimSettings& s, const FSimLine& l) { l.Expect(1), s.m_dServoLagSec = l.Number(0); }},
        {"sensor_top", [](FSimSettings& s, const FSimLine& l) { l.Expect(1), s.m_dSensorTop = l.Number(0); }},
        {"buffer_slots",
         [](FSimSettings& s, const FSimLine& l) { l.Expect(1), s.m_iBufferSlots = l.Integer(0); }},
    };
    return READERS;
}

// Splits at whitespace, which also drops the carriage return of CR LF line ends that ReadFile's
// binary mode leaves in.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

double FSimSettings::ToolLength(int tool) const
{
    for (const auto& [number, length] : m_aToolLengths)
        if (number == tool)
            return length;
    // A tool without a tool_length line counts as having no length.
    return 0.0;
}

FSimSettings FSimSettings::Parse(const std::string& text, const std::string& fileName)
{
    FSimSettings settings;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);)
    {
        // Counted before blank and comment lines are skipped, so that messages give the line's
        // true place in the file.
        ++number;
        line = line.substr(0, line.find('#'));
        if (Words(line).empty())
            continue;
        const size_t equals = line.find('=');
        const std::vector<std::string> key = Words(line.substr(0, equals));
        // Made even when there is no equals sign, because its Fail supplies the file and line for
        // the messages below.
        const FSimLine values(fileName, number,
                              equals == std::string::npos ? std::vector<std::string>()
                                                          : Words(line.substr(equals + 1)));
        // The key must be exactly one word, so '= 5' and 'tool length = 5' are both refused.
        if (equals == std::string::npos || key.size() != 1)
            values.Fail("expected 'key = values'");
        const auto reader = Readers().find(key[0]);
        if (reader == Readers().end())
            values.Fail("unknown key '" + key[0] + "'");
        reader->second(settings, values);
    }
    return settings;
}

FSimSettings FSimSettings::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// Swaps the setup file's extension for .sim. A dot counts only after the last slash of either
// kind, so 'a.b/mill' and 'a.b/mill.cfg' both become 'a.b/mill.sim'.
std::string FSimSettings::SimPathFor(const std::string& setupPath)
{
    const size_t slash = setupPath.find_last_of("/\\");
    const size_t dot = setupPath.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? setupPath.substr(0, dot) : setupPath) + ".sim";
}
