#pragma once

#include "GcodeAction.h"
#include "GcodeBlock.h"
#include "GcodeDecoder.h"
#include "GcodeParameters.h"
#include "GcodeParser.h"
#include "GcodeSettings.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FGcodeLineSource;
class FMsgErrorProgram;

// Runs a program line by line: reads the lines of the program and of the
// files, subroutines, subprograms and macros it reaches, follows its control
// flow and hands each line's decoded actions out, one line at a time. Only
// the line index of each file grows with the program; nothing is kept per
// line. Not thread-safe: one thread at a time.
class FGcodeRunner
{
public:
    // Next() returns after this many lines without actions, so that a caller
    // keeps control over programs that loop without moving.
    static constexpr int LINES_PER_CALL = 10000;

    FGcodeRunner();
    ~FGcodeRunner();

    void Configure(const FGcodeSettings& settings);
    // Starts the program from its first line with fresh parameters and modal
    // state. Without preview, subroutines (1100) and included files (1101)
    // are refused. The source must outlive the run.
    void Load(FGcodeLineSource& program, bool preview);
    // Starts the loaded program again from its first line.
    void Restart();
    void Unload();
    // Lines made by the engine: they run next, before the rest of the
    // program, and report line number 0.
    void QueueLines(const std::vector<std::string>& lines);
    // Runs lines made by the engine (automatic M-codes, say) to their end at
    // once, in the program's modal state, and leaves the program where it
    // was; their actions go to blocks. An M2 or M30 among them ends only them.
    void InterpretLinesNow(const std::vector<std::string>& lines, std::vector<FGcodeBlockResult>& blocks);

    // The actions of the next line that has any; false once the program has
    // ended (M2, M30, the end of the main file, or the closing "%"). It may
    // return an empty result after LINES_PER_CALL lines without actions.
    // Errors are thrown as FMsgErrorProgram with the line, the macro line,
    // the file and the subroutine filled in; the next call goes on with the
    // following line.
    bool Next(FGcodeBlockResult& out);
    bool IsEnded() const { return m_bEnded; }

    // A formula of the engine (such as #Machine.Z plus a parameter): one
    // expression, names of the form #NAME.PART resolved by resolver.
    double EvaluateFormula(std::string_view text, const FGcodeParameters::Resolver& resolver);

    FGcodeParameters& GetParameters() { return m_parameters; }
    const FGcodeDecoder& GetDecoder() const { return m_decoder; }
    long GetLinesRead() const { return m_iLinesRead; }

private:
    enum FrameKind
    {
        FRAME_MAIN,
        FRAME_INCLUDE,
        FRAME_SUBROUTINE, // O-word call
        FRAME_SUBPROGRAM, // M98
        FRAME_MACRO,      // M-code substitution or tool-change macro
        FRAME_LINES,      // lines queued by the engine
    };
    enum LoopKind
    {
        LOOP_WHILE,
        LOOP_DO,
        LOOP_REPEAT,
    };
    struct Loop
    {
        std::string strKey;
        LoopKind eKind;
        int iLine;       // the line of while, do or repeat
        long iCount = 0; // iterations so far, or repeats left
        long iIterations = 0;
    };
    struct Frame
    {
        FrameKind eKind = FRAME_MAIN;
        FGcodeLineSource* pSource = nullptr;
        std::unique_ptr<FGcodeLineSource> upOwned;
        int iLine = 0; // the last line read
        bool bContent = false;
        bool bClosed = false; // a closing "%" was read
        std::vector<Loop> vLoops;
        // Subroutines and subprograms.
        std::string strKey;
        FGcodeParameters::Locals adSaved{};
        int iStartLine = 0;
        int iRepeatLeft = 0;
        // Macros: the line that runs the macro, to be finished after it.
        FGcodeBlock block;
        FGcodeDecoder::Resume resume;
        int iMacroMcode = -1;
        bool bToolMacro = false;
        int iProgramLine = 0;
        const FGcodeLineSource* pProgramSource = nullptr;
        int iCallerMacroLine = -1;
    };
    struct Location
    {
        int iLine = 0;
        int iMacroLine = -1;
        const FGcodeLineSource* pSource = nullptr;
    };
    struct Definition
    {
        FGcodeLineSource* pSource = nullptr;
        int iLine = 0;
    };

    void StepLine(FGcodeBlockResult& out);
    void ProcessLine(FGcodeBlockResult& out);
    void EndOfFrame(FGcodeBlockResult& out);
    void RunBlock(const FGcodeBlock& block, FGcodeDecoder::Resume resume, const Location& location,
                  FGcodeBlockResult& out);
    void HandleRequest(const FGcodeDecoder::Request& request, const FGcodeBlock& block,
                       const FGcodeDecoder::Resume& resume, const Location& location);
    FGcodeDecoder::Context MakeContext() const;
    Location CurrentLocation() const;
    void Locate(FMsgErrorProgram& error) const;
    void PushFrame(Frame frame, std::string_view word);
    void PopFrame();

    // Control flow (GcodeRunnerFlow.cpp).
    void RunOword(const FGcodeBlock& block);
    void CallSubroutine(const FGcodeBlock& block);
    void ReturnFromSubroutine(const FGcodeBlock& block);
    void CallSubprogram(int program, int repeat);
    void ReturnFromSubprogram();
    void Include(const std::string& path);
    void RunWhile(const FGcodeBlock& block);
    void RunLoopEnd(const FGcodeBlock& block);
    void BreakOrContinue(const FGcodeBlock& block);
    void SkipFalseIf(const std::string& key);
    void SkipDefinition(const std::string& key);
    void SkipToEndif(const FGcodeBlock& block);
    void StartRepeat(const FGcodeBlock& block);
    int FindForward(FGcodeLineSource& source, int after, const std::string& key,
                    std::initializer_list<FGcodeBlock::Keyword> keywords, FGcodeBlock::Keyword& found);
    std::vector<FGcodeLineSource*> SearchedSources() const;
    bool FindSubroutine(const std::string& key, Definition& definition);
    bool FindProgram(int number, Definition& definition);
    void CountIteration(Loop& loop, const std::string& word) const;
    std::vector<std::string> FileCandidates(const std::string& stem, bool program) const;
    Loop* FindLoop(const std::string& key);

    FGcodeSettings m_settings;
    FGcodeParameters m_parameters;
    FGcodeParser m_parser;
    FGcodeDecoder m_decoder;
    FGcodeLineSource* m_pProgram = nullptr;
    bool m_bPreview = true;
    bool m_bEnded = true;
    std::vector<Frame> m_vFrames;
    // Frames below this index belong to whoever is running lines now.
    size_t m_uFrameBase = 0;
    std::map<std::string, Definition> m_mapSubroutines;
    std::map<std::string, Definition> m_mapPrograms;
    std::string m_strLine;
    std::string m_strScan;
    FGcodeBlock m_block;
    FGcodeBlock m_scanBlock;
    long m_iLinesRead = 0;
};
