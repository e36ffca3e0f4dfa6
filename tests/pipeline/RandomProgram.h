#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What one executed program line must yield downstream, in program order.
struct FExpectedMotion
{
    enum Kind
    {
        RAPID,
        FEED,
        ARC,
        // A helix or a canned cycle: one or more moves of any kind.
        EXPANDED,
    };

    int m_iLine = 0;
    Kind m_eKind = RAPID;
    // Checked for single moves only; X, Y, Z, A in millimetres and degrees.
    std::array<double, 4> m_adEnd{};
};

// A seeded random G-code program for a four-axis metric mill (rotary A),
// with its expected motions: rapid, feed and arc lines in all three planes,
// helixes, drill and peck cycles (some starting below R), G28 and G30
// returns, subroutine calls (nested), repeat loops,
// M-codes, feedrate changes, comments and blank lines, and runs of short
// feed lines that the generator gangs. Every coordinate is a multiple of
// 0.5 mm and every arc a whole number of quarter turns, so the expected
// ends are exact.
class FRandomProgram
{
public:
    explicit FRandomProgram(std::uint32_t seed);

    const std::string& GetText() const { return m_strText; }
    const std::vector<FExpectedMotion>& GetExpected() const { return m_vExpected; }

private:
    struct FBodyLine
    {
        // X and Y are offsets from the call's two arguments; Z is absolute.
        double m_dX, m_dY, m_dZ;
        bool m_bFeed;
    };

    int Emit(const std::string& line);
    std::string Coord(double value) const;
    // "+1.5" or "-1.5": an offset inside an expression.
    std::string Signed(double value) const;
    double Pick(double low, double high);
    int PickInt(int low, int high);
    void Expect(int line, FExpectedMotion::Kind kind);
    void ExpectCall(double x, double y);

    void WriteSubroutines();
    void WriteItem();
    void WriteRapid();
    void WriteFeedRun();
    void WritePlaneArc();
    void WriteCycle();
    void WriteCall();
    void WriteNestedCall();
    void WriteLoop();
    void WriteRotary();
    void WriteReferenceReturn();
    void WriteNonMotion();
    // Puts the tool at a known point again after a move whose end the
    // program does not state.
    void Reposition();

    std::uint64_t m_uState;
    std::string m_strText;
    int m_iLineCount = 0;
    std::vector<FExpectedMotion> m_vExpected;
    std::array<double, 4> m_adPos{};
    bool m_bPosKnown = false;
    int m_iLoopLabel = 100;
    // The subroutine's body lines with their line numbers, and the line of
    // the nested subroutine's own move.
    std::vector<FBodyLine> m_vSubBody;
    std::vector<int> m_viSubLines;
    int m_iNestedRapidLine = 0;
};
