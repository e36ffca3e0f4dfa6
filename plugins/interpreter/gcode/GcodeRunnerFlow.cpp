/*
 * Carries out the O-words of a running program: conditions, loops and subroutines, along with
 * calls of subprograms and included files. Control is a stack of frames, each with a source, a
 * current line and its running loops. A jump sets the line of the top frame, and the next line
 * read is the one after it. Branches not taken are skipped by scanning the text for the matching
 * O-word. Definitions met or searched for are kept in two maps, so later calls find them without
 * another scan.
 */
#include "GcodeRunner.h"

#include "GcodeError.h"
#include "GcodeExpression.h"
#include "GcodeLineSource.h"

#include <cstdio>

namespace
{
// Spells an O-word for error messages as a program writes it: key 100 with sub gives O100 sub, key
// probe with call gives O<probe> call.
std::string Word(const std::string& key, const char* keyword)
{
    bool number = !key.empty() && key[0] >= '0' && key[0] <= '9';
    return (number ? "O" + key : "O<" + key + ">") + " " + keyword;
}
} // namespace

// Searches from the innermost loop outwards and in the top frame alone, so a subroutine cannot end
// or continue a loop of its caller. The pointer goes into vLoops and must not be used after that
// vector grows or the loop is erased.
FGcodeRunner::Loop* FGcodeRunner::FindLoop(const std::string& key)
{
    std::vector<Loop>& loops = m_vFrames.back().vLoops;
    for (auto it = loops.rbegin(); it != loops.rend(); ++it)
        if (it->strKey == key)
            return &*it;
    return nullptr;
}

// Counts before it compares: with a limit of 200, the 200th count passes and the 201st raises the
// error.
void FGcodeRunner::CountIteration(Loop& loop, const std::string& word) const
{
    if (++loop.iIterations > m_settings.m_iLoopIterationsMax)
        GcodeError::Parse(word, "the loop was stopped after " +
                                    std::to_string(m_settings.m_iLoopIterationsMax) +
                                    " iterations; it may never end");
}

// The first line after `after` whose O-word has the key and one of the
// keywords; 0 when there is none. Nothing on the lines in between runs, and a
// line too long to be read whole is no O-word.
int FGcodeRunner::FindForward(FGcodeLineSource& source, int after, const std::string& key,
                              std::initializer_list<FGcodeBlock::Keyword> keywords,
                              FGcodeBlock::Keyword& found)
{
    std::string lineKey;
    for (int line = after + 1; source.GetLine(line, m_strScan); ++line)
    {
        FGcodeBlock::Keyword keyword;
        if (FGcodeLineSource::IsTooLong(m_strScan) || !m_parser.PeekOword(m_strScan, lineKey, keyword) ||
            lineKey != key)
            continue;
        // The first match wins and nesting is not counted: an inner if with the key of the outer
        // one would have its endif taken for the outer endif.
        for (FGcodeBlock::Keyword wanted : keywords)
            if (keyword == wanted)
            {
                found = keyword;
                return line;
            }
    }
    return 0;
}

void FGcodeRunner::RunOword(const FGcodeBlock& block)
{
    const std::string& key = block.m_strOwordKey;
    Frame& frame = m_vFrames.back();
    switch (block.m_eKeyword)
    {
    case FGcodeBlock::KW_LABEL:
        // The first entry for a key stays, since emplace does not replace it.
        if (!frame.upOwned)
            m_mapPrograms.emplace(key, Definition{frame.pSource, frame.iLine});
        break;
    case FGcodeBlock::KW_SUB:
        SkipDefinition(key);
        break;
    case FGcodeBlock::KW_ENDSUB:
    case FGcodeBlock::KW_RETURN:
        ReturnFromSubroutine(block);
        break;
    case FGcodeBlock::KW_CALL:
        CallSubroutine(block);
        break;
    case FGcodeBlock::KW_IF:
        // Any value but zero is true, so 0.5 and -1 both let the flow run on into the branch.
        if (block.m_vdOwordArgs[0] == 0.0)
            SkipFalseIf(key);
        break;
    case FGcodeBlock::KW_ELSEIF:
    case FGcodeBlock::KW_ELSE:
        SkipToEndif(block);
        break;
    // No state is kept for an if, so its endif has nothing to undo.
    case FGcodeBlock::KW_ENDIF:
        break;
    case FGcodeBlock::KW_WHILE:
        RunWhile(block);
        break;
    case FGcodeBlock::KW_DO:
        // The line of the do itself is stored, so a jump back to it resumes with the first line of
        // the body.
        frame.vLoops.push_back(Loop{key, LOOP_DO, frame.iLine});
        break;
    case FGcodeBlock::KW_REPEAT:
        StartRepeat(block);
        break;
    case FGcodeBlock::KW_ENDWHILE:
    case FGcodeBlock::KW_ENDREPEAT:
        RunLoopEnd(block);
        break;
    case FGcodeBlock::KW_BREAK:
    case FGcodeBlock::KW_CONTINUE:
        BreakOrContinue(block);
        break;
    case FGcodeBlock::KW_NONE:
        break;
    }
}

// A definition met on the way is recorded and stepped over. Macros and
// engine-made lines go away with their frame: what they define is not kept.
void FGcodeRunner::SkipDefinition(const std::string& key)
{
    Frame& frame = m_vFrames.back();
    if (!frame.upOwned)
        m_mapSubroutines.emplace(key, Definition{frame.pSource, frame.iLine});
    FGcodeBlock::Keyword found = FGcodeBlock::KW_NONE;
    int end = FindForward(*frame.pSource, frame.iLine, key, {FGcodeBlock::KW_ENDSUB}, found);
    if (end == 0)
        GcodeError::Parse(Word(key, "sub"), "the subroutine has no endsub");
    // The endsub is stepped over too, because running it outside the subroutine is an error.
    frame.iLine = end;
}

// An else or elseif reached in the flow: the branch before it has run.
void FGcodeRunner::SkipToEndif(const FGcodeBlock& block)
{
    Frame& frame = m_vFrames.back();
    FGcodeBlock::Keyword found = FGcodeBlock::KW_NONE;
    int end = FindForward(*frame.pSource, frame.iLine, block.m_strOwordKey, {FGcodeBlock::KW_ENDIF}, found);
    if (end == 0)
        GcodeError::Parse(
            Word(block.m_strOwordKey, block.m_eKeyword == FGcodeBlock::KW_ELSE ? "else" : "elseif"),
            "no matching endif");
    frame.iLine = end;
}

void FGcodeRunner::StartRepeat(const FGcodeBlock& block)
{
    const std::string& key = block.m_strOwordKey;
    Frame& frame = m_vFrames.back();
    int count = FGcodeExpression::ToInteger(block.m_vdOwordArgs[0], Word(key, "repeat ["));
    // Too high a count is refused before the first pass; a count equal to the limit is accepted.
    if (count > m_settings.m_iLoopIterationsMax)
        GcodeError::Parse(Word(key, "repeat"), "the repeat count exceeds the loop limit of " +
                                                   std::to_string(m_settings.m_iLoopIterationsMax));
    // Zero or a negative count records no loop and moves past the endrepeat, which would fail
    // without a running loop.
    if (count <= 0)
    {
        FGcodeBlock::Keyword found = FGcodeBlock::KW_NONE;
        int end = FindForward(*frame.pSource, frame.iLine, key, {FGcodeBlock::KW_ENDREPEAT}, found);
        if (end == 0)
            GcodeError::Parse(Word(key, "repeat"), "no matching endrepeat");
        frame.iLine = end;
        return;
    }
    Loop loop{key, LOOP_REPEAT, frame.iLine};
    // With a count of 3, endrepeat lowers it to 2 and then 1, jumping back each time, then to 0
    // and removes the loop: three passes.
    loop.iCount = count;
    frame.vLoops.push_back(loop);
}

// Goes from one elseif to the next until a condition holds, or until an else or endif ends the
// search. The flow then resumes on the line after the one chosen.
void FGcodeRunner::SkipFalseIf(const std::string& key)
{
    Frame& frame = m_vFrames.back();
    int line = frame.iLine;
    for (;;)
    {
        FGcodeBlock::Keyword found = FGcodeBlock::KW_NONE;
        line = FindForward(*frame.pSource, line, key,
                           {FGcodeBlock::KW_ELSEIF, FGcodeBlock::KW_ELSE, FGcodeBlock::KW_ENDIF}, found);
        if (line == 0)
            GcodeError::Parse(Word(key, "if"), "no matching endif");
        if (found != FGcodeBlock::KW_ELSEIF)
        {
            frame.iLine = line;
            return;
        }
        // An elseif on the way is decided here: its branch runs when true.
        frame.pSource->GetLine(line, m_strScan);
        // The frame stands on the elseif while it is parsed, so an error thrown there leaves it on
        // that line. If the parse yields no condition, the old line is restored and the search
        // continues below this elseif.
        int lineBefore = frame.iLine;
        frame.iLine = line;
        m_parser.Parse(m_strScan, m_scanBlock);
        if (m_scanBlock.m_vdOwordArgs.empty())
            frame.iLine = lineBefore;
        else if (m_scanBlock.m_vdOwordArgs[0] != 0.0)
            return;
    }
}

// The same word has three roles: it closes a running do loop of its key, tests a running while
// loop again, or starts a new one. The recorded loop's kind and line decide which.
void FGcodeRunner::RunWhile(const FGcodeBlock& block)
{
    const std::string& key = block.m_strOwordKey;
    Frame& frame = m_vFrames.back();
    bool condition = block.m_vdOwordArgs[0] != 0.0;
    Loop* loop = FindLoop(key);
    if (loop && loop->eKind == LOOP_DO)
    {
        // The end of a do loop.
        if (condition)
        {
            CountIteration(*loop, Word(key, "do"));
            frame.iLine = loop->iLine;
        }
        else
            frame.vLoops.erase(frame.vLoops.begin() + (loop - frame.vLoops.data()), frame.vLoops.end());
        return;
    }
    // An equal line means that endwhile or continue sent the flow back here; a while with this key
    // on another line counts as a new loop.
    if (loop && loop->eKind == LOOP_WHILE && loop->iLine == frame.iLine)
    {
        if (condition)
        {
            CountIteration(*loop, Word(key, "while"));
            return;
        }
        // Erasing to the end also drops loops left open inside this one. Control then falls
        // through to the search for the endwhile.
        frame.vLoops.erase(frame.vLoops.begin() + (loop - frame.vLoops.data()), frame.vLoops.end());
    }
    else if (condition)
    {
        Loop fresh{key, LOOP_WHILE, frame.iLine};
        // The first pass is counted here because CountIteration runs only on later tests. With a
        // limit of 200 the body can run 200 times, and the 201st true test raises the error.
        fresh.iIterations = 1;
        frame.vLoops.push_back(fresh);
        return;
    }
    FGcodeBlock::Keyword found = FGcodeBlock::KW_NONE;
    int end = FindForward(*frame.pSource, frame.iLine, key, {FGcodeBlock::KW_ENDWHILE}, found);
    if (end == 0)
        GcodeError::Parse(Word(key, "while"), "no matching endwhile");
    // The endwhile is passed over, as it would otherwise look for a running loop to repeat.
    frame.iLine = end;
}

void FGcodeRunner::RunLoopEnd(const FGcodeBlock& block)
{
    const std::string& key = block.m_strOwordKey;
    bool repeat = block.m_eKeyword == FGcodeBlock::KW_ENDREPEAT;
    const char* keyword = repeat ? "endrepeat" : "endwhile";
    Frame& frame = m_vFrames.back();
    Loop* loop = FindLoop(key);
    if (!loop || loop->eKind != (repeat ? LOOP_REPEAT : LOOP_WHILE))
        GcodeError::Parse(Word(key, keyword), repeat ? "no repeat loop of this number is running"
                                                     : "no while loop of this number is running");
    size_t index = static_cast<size_t>(loop - frame.vLoops.data());
    // Loops still open inside this one are dropped. Shrinking the vector leaves the pointer to
    // this loop valid.
    frame.vLoops.resize(index + 1);
    if (!repeat)
    {
        // Back to the while line, which tests the condition again.
        frame.iLine = loop->iLine - 1;
        return;
    }
    // The count still includes the pass that has just ended, so 1 drops to 0 and the loop is over.
    if (--loop->iCount > 0)
    {
        CountIteration(*loop, Word(key, "repeat"));
        frame.iLine = loop->iLine;
    }
    else
        frame.vLoops.pop_back();
}

void FGcodeRunner::BreakOrContinue(const FGcodeBlock& block)
{
    const std::string& key = block.m_strOwordKey;
    bool isBreak = block.m_eKeyword == FGcodeBlock::KW_BREAK;
    Frame& frame = m_vFrames.back();
    Loop* loop = FindLoop(key);
    if (!loop)
        GcodeError::Parse(Word(key, isBreak ? "break" : "continue"), "no loop of this number is running");
    size_t index = static_cast<size_t>(loop - frame.vLoops.data());
    // Kind and start are copied out because a break removes the loop the pointer refers to.
    LoopKind kind = loop->eKind;
    int start = loop->iLine;
    // A do loop has no end word of its own; the while with its key closes it.
    FGcodeBlock::Keyword endKeyword = kind == LOOP_WHILE    ? FGcodeBlock::KW_ENDWHILE
                                      : kind == LOOP_REPEAT ? FGcodeBlock::KW_ENDREPEAT
                                                            : FGcodeBlock::KW_WHILE;
    FGcodeBlock::Keyword found = FGcodeBlock::KW_NONE;
    int end = FindForward(*frame.pSource, frame.iLine, key, {endKeyword}, found);
    if (end == 0)
        GcodeError::Parse(Word(key, isBreak ? "break" : "continue"), "the loop has no end");
    if (isBreak)
    {
        frame.vLoops.resize(index);
        // Standing on the end line skips it, so a break from a do loop does not test the condition
        // again.
        frame.iLine = end;
        return;
    }
    frame.vLoops.resize(index + 1);
    // A while loop tests its condition at its top; do and repeat loops at their end.
    frame.iLine = kind == LOOP_WHILE ? start - 1 : end - 1;
}

// Lists file names in the order to try them. For program 7 called from part.tap these are
// O0007.tap, O0007.ngc, O0007.nc, the same three with a small o, then 7.tap, 7.ngc and 7.nc.
std::vector<std::string> FGcodeRunner::FileCandidates(const std::string& stem, bool program) const
{
    std::string extension;
    if (!m_pProgram)
        return {};
    const std::string& main = m_pProgram->GetFileName();
    // A dot before the last slash belongs to a folder name: jobs.old/part has no extension.
    size_t dot = main.find_last_of('.');
    size_t slash = main.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        extension = main.substr(dot);
    std::vector<std::string> stems{stem};
    if (program)
    {
        char padded[16];
        // The stem must be a decimal number here, or stoi throws; FindProgram makes it from an
        // int.
        std::snprintf(padded, sizeof padded, "%04d", std::stoi(stem));
        stems = {std::string("O") + padded, std::string("o") + padded, stem};
    }
    std::vector<std::string> names;
    for (const std::string& base : stems)
        for (const std::string& ext : {extension, std::string(".ngc"), std::string(".nc")})
        {
            std::string name = base + ext;
            // A main program that already ends in .ngc or .nc would otherwise put the same name in
            // the list twice.
            bool seen = false;
            for (const std::string& existing : names)
                seen = seen || existing == name;
            if (!seen && !ext.empty())
                names.push_back(name);
        }
    return names;
}

// The loaded program and the file of the current line, where that is a file.
std::vector<FGcodeLineSource*> FGcodeRunner::SearchedSources() const
{
    std::vector<FGcodeLineSource*> sources;
    if (m_pProgram)
        sources.push_back(m_pProgram);
    const Frame& frame = m_vFrames.back();
    // Text owned by its frame is left out: a definition recorded from it would point to a source
    // that goes away with the frame.
    if (frame.pSource != m_pProgram && !frame.upOwned)
        sources.push_back(frame.pSource);
    return sources;
}

// In the program (also further down than the call), in the file of the call,
// then in a file beside the program named after the subroutine.
bool FGcodeRunner::FindSubroutine(const std::string& key, Definition& definition)
{
    auto known = m_mapSubroutines.find(key);
    if (known != m_mapSubroutines.end())
    {
        definition = known->second;
        return true;
    }
    std::vector<FGcodeLineSource*> sources = SearchedSources();
    FGcodeBlock::Keyword found = FGcodeBlock::KW_NONE;
    auto search = [&](FGcodeLineSource& source)
    {
        // The line of the sub is stored, so a call begins on the line below it. A file with a
        // fitting name but without the sub is passed over for the next candidate.
        int line = FindForward(source, 0, key, {FGcodeBlock::KW_SUB}, found);
        if (line)
        {
            definition = Definition{&source, line};
            m_mapSubroutines.emplace(key, definition);
        }
        return line != 0;
    };
    for (FGcodeLineSource* source : sources)
        if (search(*source))
            return true;
    for (const std::string& name : FileCandidates(key, false))
        if (FGcodeLineSource* file = m_pProgram ? m_pProgram->OpenBeside(name) : nullptr)
            if (search(*file))
                return true;
    return false;
}

// "O<number>" in the program or the file of the call, or a file beside the
// program named after the number; such a file may start without its number.
bool FGcodeRunner::FindProgram(int number, Definition& definition)
{
    std::string key = std::to_string(number);
    auto known = m_mapPrograms.find(key);
    if (known != m_mapPrograms.end())
    {
        definition = known->second;
        return true;
    }
    std::vector<FGcodeLineSource*> sources = SearchedSources();
    FGcodeBlock::Keyword found = FGcodeBlock::KW_NONE;
    for (FGcodeLineSource* source : sources)
        if (int line = FindForward(*source, 0, key, {FGcodeBlock::KW_LABEL}, found))
        {
            definition = Definition{source, line};
            m_mapPrograms.emplace(key, definition);
            return true;
        }
    for (const std::string& name : FileCandidates(key, true))
        if (FGcodeLineSource* file = m_pProgram ? m_pProgram->OpenBeside(name) : nullptr)
        {
            // A line of 0 is no failure here: the subprogram then starts at the first line of the
            // file. The first candidate that opens is therefore taken.
            int line = FindForward(*file, 0, key, {FGcodeBlock::KW_LABEL}, found);
            definition = Definition{file, line};
            m_mapPrograms.emplace(key, definition);
            return true;
        }
    return false;
}

void FGcodeRunner::CallSubroutine(const FGcodeBlock& block)
{
    const std::string& key = block.m_strOwordKey;
    if (!m_bPreview)
        GcodeError::Throw(GcodeError::SUBROUTINE_NOT_PREVIEWED, Word(key, "call"), "");
    Definition definition;
    if (!FindSubroutine(key, definition))
        GcodeError::Parse(Word(key, "call"), "no such subroutine in the program or in a file beside it");
    // A call with [10] [20] puts 10 in element 0 and 20 in element 1; elements without an argument
    // keep their initial zero.
    FGcodeParameters::Locals arguments{};
    for (size_t i = 0; i < block.m_vdOwordArgs.size(); ++i)
        arguments[i] = block.m_vdOwordArgs[i];
    Frame frame;
    frame.eKind = FRAME_SUBROUTINE;
    frame.pSource = definition.pSource;
    frame.iLine = definition.iLine;
    frame.strKey = key;
    PushFrame(std::move(frame), Word(key, "call"));
    // What EnterCall returns is kept in the called frame, so the push has to come first.
    m_vFrames.back().adSaved = m_parameters.EnterCall(arguments);
}

// A return leaves the subroutine it is in, whatever its O number (samples
// write the number of the if or loop around it); an endsub must name its
// subroutine.
void FGcodeRunner::ReturnFromSubroutine(const FGcodeBlock& block)
{
    const std::string& key = block.m_strOwordKey;
    const bool isReturn = block.m_eKeyword == FGcodeBlock::KW_RETURN;
    // One past the frame being examined. With program, subroutine and include frames, it goes from
    // 3 to 2 and finds the subroutine at element 1; the pops then leave only the program.
    size_t index = m_vFrames.size();
    // Only include and macro frames are looked through. A subprogram frame stops the search, so a
    // return in it cannot leave a subroutine further down the stack.
    while (index > 0 &&
           (m_vFrames[index - 1].eKind == FRAME_INCLUDE || m_vFrames[index - 1].eKind == FRAME_MACRO))
        --index;
    if (index == 0 || m_vFrames[index - 1].eKind != FRAME_SUBROUTINE)
        GcodeError::Parse(Word(key, isReturn ? "return" : "endsub"), "not inside a subroutine");
    if (!isReturn && m_vFrames[index - 1].strKey != key)
        GcodeError::Parse(Word(key, "endsub"), "not inside this subroutine");
    while (m_vFrames.size() >= index)
        PopFrame();
    if (!block.m_vdOwordArgs.empty())
        m_parameters.SetNamed("_value", block.m_vdOwordArgs[0]);
}

void FGcodeRunner::CallSubprogram(int program, int repeat)
{
    std::string word = "M98 P" + std::to_string(program);
    if (!m_bPreview)
        GcodeError::Throw(GcodeError::SUBROUTINE_NOT_PREVIEWED, word, "");
    // A count of 0 returns before the search, so the program need not exist.
    if (repeat == 0)
        return;
    Definition definition;
    if (!FindProgram(program, definition))
        GcodeError::Parse(word, "no program O" + std::to_string(program) +
                                    " in the program or in a file beside it");
    Frame frame;
    frame.eKind = FRAME_SUBPROGRAM;
    frame.pSource = definition.pSource;
    frame.iLine = definition.iLine;
    // The line moves on as the frame runs, so the start is kept apart for further passes. The
    // repeat count includes the first pass.
    frame.iStartLine = definition.iLine;
    frame.iRepeatLeft = repeat;
    frame.strKey = std::to_string(program);
    PushFrame(std::move(frame), word);
}

// Drops the frames opened inside the subprogram, then rewinds or removes it: with a repeat of 2
// the first return leaves 1 and rewinds, the second reaches 0 and pops. Without a subprogram on
// the stack, all frames are popped.
void FGcodeRunner::ReturnFromSubprogram()
{
    while (!m_vFrames.empty() && m_vFrames.back().eKind != FRAME_SUBPROGRAM)
        PopFrame();
    if (m_vFrames.empty())
        return;
    Frame& frame = m_vFrames.back();
    if (--frame.iRepeatLeft > 0)
    {
        frame.iLine = frame.iStartLine;
        // A return from inside a loop leaves that loop recorded, and the next pass would take it
        // for running.
        frame.vLoops.clear();
        frame.bClosed = false;
        return;
    }
    PopFrame();
}

void FGcodeRunner::Include(const std::string& path)
{
    std::string word = "#" + path;
    if (!m_bPreview)
        GcodeError::Throw(GcodeError::INCLUDE_NOT_PREVIEWED, word, "");
    // Without a loaded program there is nothing to open the path through, and the include counts
    // as missing.
    FGcodeLineSource* source = m_pProgram ? m_pProgram->OpenIncluded(path) : nullptr;
    if (!source)
        GcodeError::Throw(GcodeError::INCLUDE_MISSING, word, "");
    Frame frame;
    frame.eKind = FRAME_INCLUDE;
    frame.pSource = source;
    PushFrame(std::move(frame), word);
}
