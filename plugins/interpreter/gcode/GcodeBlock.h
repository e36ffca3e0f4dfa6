#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One program line as the parser read it: its words with their values (all
// expressions already evaluated with the parameters as they were before the
// line), its parameter assignments still to be applied, its comments and, on
// control lines, the O-word.
struct FGcodeBlock
{
    static constexpr int MAX_CODES = 16;
    static constexpr int MAX_CALL_ARGS = 30;

    enum Keyword : uint8_t
    {
        KW_NONE,  // no O-word on the line
        KW_LABEL, // a bare program number ("O1000"), the start of a subprogram
        KW_SUB,
        KW_ENDSUB,
        KW_CALL,
        KW_RETURN,
        KW_IF,
        KW_ELSEIF,
        KW_ELSE,
        KW_ENDIF,
        KW_WHILE,
        KW_ENDWHILE,
        KW_DO,
        KW_REPEAT,
        KW_ENDREPEAT,
        KW_BREAK,
        KW_CONTINUE,
    };

    struct Assignment
    {
        int m_iNumber = 0;     // 0 for a named parameter
        std::string m_strName; // lower case, without the angle brackets
        double m_dValue = 0.0;
    };

    static uint32_t Bit(char letter) { return 1u << (letter - 'A'); }
    bool Has(char letter) const { return (m_uWords & Bit(letter)) != 0; }
    double Get(char letter) const { return m_adWord[letter - 'A']; }

    void Clear();

    // Words other than G, M, N and O, by letter.
    std::array<double, 26> m_adWord{};
    uint32_t m_uWords = 0;
    // G codes in tenths (G38.2 is 382) and M codes, in the order written.
    std::array<int, MAX_CODES> m_aiG{};
    int m_iGCount = 0;
    std::array<int, MAX_CODES> m_aiM{};
    int m_iMCount = 0;
    bool m_bHasN = false;
    long m_iN = 0;
    bool m_bBlockDelete = false;
    bool m_bPercent = false;

    // The first message comment: (MSG, text) shows its text as written,
    // (DEBUG, text) and (PRINT, text) with the parameters in it replaced by
    // their values.
    enum MessageKind
    {
        MESSAGE_MSG,
        MESSAGE_DEBUG,
        MESSAGE_PRINT,
    };
    bool m_bHasMessage = false;
    MessageKind m_eMessageKind = MESSAGE_MSG;
    std::string m_strMessage;
    bool m_bHasComment = false;
    std::string m_strComment; // the first plain comment

    std::vector<Assignment> m_vAssignments;

    Keyword m_eKeyword = KW_NONE;
    std::string m_strOwordKey; // the number ("100") or the lower-case name
    std::vector<double> m_vdOwordArgs;

    bool m_bInclude = false;
    std::string m_strIncludePath;
};
