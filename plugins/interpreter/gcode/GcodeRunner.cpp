/*
 * Interprets a program by keeping a stack of frames, where the top frame supplies the next line
 * and the frames below wait at the line they had reached. A line is read, parsed, and then either
 * steers control flow or goes to the decoder, which appends actions and answers with a request.
 * That request may push a frame (a macro, a call) or pop some. When a frame runs out of lines, its
 * kind decides what resumes. Parser, decoder and frames share one parameter set, so the order of
 * lines matters.
 */
#include "GcodeRunner.h"

#include "GcodeError.h"
#include "GcodeTextSource.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/program/ProgramFile.h"

FGcodeRunner::FGcodeRunner() : m_parser(m_parameters), m_decoder(m_parameters)
{
    m_strLine.reserve(256);
    m_decoder.Configure(m_settings);
}

FGcodeRunner::~FGcodeRunner() = default;

void FGcodeRunner::Configure(const FGcodeSettings& settings)
{
    m_settings = settings;
    m_decoder.Configure(settings);
}

void FGcodeRunner::Load(FGcodeLineSource& program, bool preview)
{
    m_pProgram = &program;
    m_bPreview = preview;
    Restart();
}

void FGcodeRunner::Restart()
{
    m_vFrames.clear();
    // Both maps hold pointers to sources, so definitions found in an earlier program must not
    // survive into this one.
    m_mapSubroutines.clear();
    m_mapPrograms.clear();
    m_parameters.Reset();
    m_decoder.Reset();
    m_iLinesRead = 0;
    m_bEnded = m_pProgram == nullptr;
    if (!m_pProgram)
        return;
    Frame frame;
    frame.eKind = FRAME_MAIN;
    frame.pSource = m_pProgram;
    m_vFrames.push_back(std::move(frame));
}

void FGcodeRunner::Unload()
{
    m_vFrames.clear();
    m_pProgram = nullptr;
    m_bEnded = true;
}

// Each call stacks its own frame on top, so lines queued later run before earlier ones still
// waiting.
void FGcodeRunner::QueueLines(const std::vector<std::string>& lines)
{
    if (m_vFrames.empty())
        m_uFrameBase = 0;
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    Frame frame;
    frame.eKind = FRAME_LINES;
    frame.upOwned = std::make_unique<FGcodeTextSource>("", text);
    // The source lives on the heap, so this pointer stays valid when the frame is moved or the
    // vector grows.
    frame.pSource = frame.upOwned.get();
    m_vFrames.push_back(std::move(frame));
    // Lets Next() run the lines even after the program ended; once the stack is empty again,
    // Next() sets the flag back.
    m_bEnded = false;
}

double FGcodeRunner::EvaluateFormula(std::string_view text, const FGcodeParameters::Resolver& resolver)
{
    // The resolver is set for this one expression and cleared on both ways out, so program lines
    // parsed later do not reach it.
    m_parameters.SetResolver(resolver);
    try
    {
        double value = m_parser.EvaluateFormula(text);
        m_parameters.SetResolver(nullptr);
        return value;
    }
    catch (...)
    {
        m_parameters.SetResolver(nullptr);
        throw;
    }
}

bool FGcodeRunner::Next(FGcodeBlockResult& out)
{
    out.Clear();
    for (int lines = 0; lines < LINES_PER_CALL; ++lines)
    {
        if (m_bEnded || m_vFrames.empty())
        {
            m_bEnded = true;
            return !out.m_vActions.empty();
        }
        StepLine(out);
        if (!out.m_vActions.empty())
            return true;
    }
    // True with no actions means the line limit was reached, not the end; the next call carries on
    // from the same frames.
    return true;
}

void FGcodeRunner::InterpretLinesNow(const std::vector<std::string>& lines,
                                     std::vector<FGcodeBlockResult>& blocks)
{
    // The lines are finished when the stack is back at this height. With two frames waiting, base
    // is 2, the new frame has index 2, and the loop stops at size 2.
    size_t base = m_vFrames.size();
    size_t outerBase = m_uFrameBase;
    bool ended = m_bEnded;
    QueueLines(lines);
    m_uFrameBase = base;
    FGcodeBlockResult out;
    try
    {
        while (m_vFrames.size() > base)
        {
            out.Clear();
            StepLine(out);
            if (!out.m_vActions.empty())
                blocks.push_back(out);
        }
    }
    catch (...)
    {
        // Frames are popped one at a time through PopFrame, so that a subroutine broken off by the
        // error gives its caller's locals back.
        while (m_vFrames.size() > base)
            PopFrame();
        m_uFrameBase = outerBase;
        m_bEnded = ended;
        throw;
    }
    m_uFrameBase = outerBase;
    m_bEnded = ended;
}

// Reads one line of the top frame, or ends that frame.
void FGcodeRunner::StepLine(FGcodeBlockResult& out)
{
    try
    {
        Frame& frame = m_vFrames.back();
        if (frame.bClosed || !frame.pSource->GetLine(frame.iLine + 1, m_strLine))
            EndOfFrame(out);
        else
        {
            // Advanced before the line is processed, so an error reports this line and the next
            // step reads the one after it.
            ++frame.iLine;
            ++m_iLinesRead;
            // Only the start of such a line was kept; the next line is read as usual.
            if (FGcodeLineSource::IsTooLong(m_strLine))
                GcodeError::Parse("", "the line is too long: more than " +
                                          std::to_string(FProgramFile::LINE_LENGTH_MAX) + " characters");
            // This can push or pop frames, so the reference to the top frame must not be used
            // afterwards.
            ProcessLine(out);
        }
    }
    catch (FMsgErrorProgram& error)
    {
        Locate(error);
        throw;
    }
}

FGcodeRunner::Location FGcodeRunner::CurrentLocation() const
{
    Location location;
    if (m_vFrames.empty())
        return location;
    const Frame& frame = m_vFrames.back();
    if (frame.eKind == FRAME_MACRO)
    {
        location.iLine = frame.iProgramLine;
        location.pSource = frame.pProgramSource;
        location.iMacroLine = frame.iLine;
    }
    else if (frame.eKind != FRAME_LINES)
    {
        location.iLine = frame.iLine;
        location.pSource = frame.pSource;
    }
    return location;
}

void FGcodeRunner::Locate(FMsgErrorProgram& error) const
{
    Location location = CurrentLocation();
    error.SetLineNumber(static_cast<unsigned int>(location.iLine));
    error.SetLineNumberMacro(location.iMacroLine);
    if (location.pSource)
        error.SetFileName(location.pSource->GetFileName());
    for (auto it = m_vFrames.rbegin(); it != m_vFrames.rend(); ++it)
        if (it->eKind == FRAME_SUBROUTINE || it->eKind == FRAME_SUBPROGRAM)
        {
            error.SetSubroutineName((it->eKind == FRAME_SUBPROGRAM ? "O" : "") + it->strKey);
            break;
        }
}

FGcodeDecoder::Context FGcodeRunner::MakeContext() const
{
    FGcodeDecoder::Context context;
    bool callFound = false;
    for (auto it = m_vFrames.rbegin(); it != m_vFrames.rend(); ++it)
    {
        if (it->eKind == FRAME_MACRO)
        {
            // The M-code is passed on only when its macro is the top frame, whereas a tool macro
            // counts at any depth.
            if (context.m_iMacroMcode < 0 && !it->bToolMacro && it == m_vFrames.rbegin())
                context.m_iMacroMcode = it->iMacroMcode;
            context.m_bInToolMacro = context.m_bInToolMacro || it->bToolMacro;
        }
        if (!callFound && (it->eKind == FRAME_SUBROUTINE || it->eKind == FRAME_SUBPROGRAM))
        {
            callFound = true;
            context.m_bInSubprogram = it->eKind == FRAME_SUBPROGRAM;
            context.m_bInSubroutine = it->eKind == FRAME_SUBROUTINE;
        }
    }
    return context;
}

void FGcodeRunner::ProcessLine(FGcodeBlockResult& out)
{
    // Tested before parsing, so a skipped line cannot raise an error, nor does it count as content
    // for "%".
    if (!m_settings.m_bExecuteOptionalBlocks)
    {
        size_t first = m_strLine.find_first_not_of(" \t");
        if (first != std::string::npos && m_strLine[first] == '/')
            return;
    }
    m_parser.Parse(m_strLine, m_block);
    Frame& frame = m_vFrames.back();
    if (m_block.m_bInclude)
    {
        // Set before Include, which may change the stack and leave this reference dangling.
        frame.bContent = true;
        Include(m_block.m_strIncludePath);
        return;
    }
    if (m_block.m_bPercent)
    {
        // The first "%" opens the program, the second closes it.
        frame.bClosed = frame.bContent;
        // Must follow the line above, which needs the old value. After any content a "%" closes
        // the frame, even if no "%" opened it.
        frame.bContent = true;
        return;
    }
    bool empty = m_block.m_uWords == 0 && m_block.m_iGCount == 0 && m_block.m_iMCount == 0 &&
                 m_block.m_vAssignments.empty() && m_block.m_eKeyword == FGcodeBlock::KW_NONE &&
                 !m_block.m_bHasMessage;
    // A line with just an N number counts as content but runs nothing; blank lines and plain
    // comments before the opening "%" do not count.
    if (!empty || m_block.m_bHasN)
        frame.bContent = true;
    if (m_block.m_eKeyword != FGcodeBlock::KW_NONE)
    {
        RunOword(m_block);
        return;
    }
    if (empty)
        return;
    RunBlock(m_block, FGcodeDecoder::Resume(), CurrentLocation(), out);
}

void FGcodeRunner::RunBlock(const FGcodeBlock& block, FGcodeDecoder::Resume resume, const Location& location,
                            FGcodeBlockResult& out)
{
    size_t before = out.m_vActions.size();
    FGcodeDecoder::Request request = m_decoder.Execute(block, MakeContext(), resume, out);
    // A line without actions fills in the location only while no source is set; a line that adds
    // actions overwrites it, so the result names the line they came from.
    if (out.m_vActions.size() > before || out.m_pSource == nullptr)
    {
        out.m_iLineNumber = location.iLine;
        out.m_iMacroLineNumber = location.iMacroLine;
        out.m_pSource = location.pSource;
    }
    HandleRequest(request, block, resume, location);
}

void FGcodeRunner::HandleRequest(const FGcodeDecoder::Request& request, const FGcodeBlock& block,
                                 const FGcodeDecoder::Resume& resume, const Location& location)
{
    switch (request.m_eKind)
    {
    case FGcodeDecoder::Request::MACRO:
    {
        Frame frame;
        frame.eKind = FRAME_MACRO;
        frame.upOwned = std::make_unique<FGcodeTextSource>("", std::string(request.m_svMacro));
        frame.pSource = frame.upOwned.get();
        // Copied, because the macro's own lines are parsed into m_block while this block waits.
        frame.block = block;
        frame.resume = resume;
        frame.iMacroMcode = request.m_iMacroMcode;
        // A negative M-code marks the tool-change macro: -1 is reported as "M6", 8 as "M8".
        frame.bToolMacro = request.m_iMacroMcode < 0;
        frame.iProgramLine = location.iLine;
        frame.pProgramSource = location.pSource;
        frame.iCallerMacroLine = location.iMacroLine;
        PushFrame(std::move(frame),
                  request.m_iMacroMcode < 0 ? "M6" : "M" + std::to_string(request.m_iMacroMcode));
        break;
    }
    case FGcodeDecoder::Request::CALL:
        CallSubprogram(request.m_iProgram, request.m_iRepeat);
        break;
    case FGcodeDecoder::Request::RETURN:
        ReturnFromSubprogram();
        break;
    case FGcodeDecoder::Request::END:
        // Lines run now end by themselves; the program goes on below them.
        while (m_vFrames.size() > m_uFrameBase)
            PopFrame();
        // With base 0 the whole program ends; with base 2 two frames remain and the program
        // continues.
        m_bEnded = m_uFrameBase == 0;
        break;
    case FGcodeDecoder::Request::NONE:
        break;
    }
}

void FGcodeRunner::PushFrame(Frame frame, std::string_view word)
{
    int depth = 0;
    for (const Frame& existing : m_vFrames)
        if (existing.eKind != FRAME_MAIN && existing.eKind != FRAME_LINES)
            ++depth;
    // With a limit of 10, the tenth nested frame is accepted and the eleventh refused, before the
    // stack changes.
    if (depth >= m_settings.m_iCallDepthMax)
        GcodeError::Parse(word, "calls, macros and included files are nested deeper than " +
                                    std::to_string(m_settings.m_iCallDepthMax));
    m_vFrames.push_back(std::move(frame));
}

// Use this rather than pop_back wherever the frame may be a subroutine, since the caller's locals
// are restored here.
void FGcodeRunner::PopFrame()
{
    if (m_vFrames.back().eKind == FRAME_SUBROUTINE)
        m_parameters.LeaveCall(m_vFrames.back().adSaved);
    m_vFrames.pop_back();
}

// The source of the top frame has no more lines.
void FGcodeRunner::EndOfFrame(FGcodeBlockResult& out)
{
    Frame& frame = m_vFrames.back();
    switch (frame.eKind)
    {
    case FRAME_MAIN:
        m_vFrames.clear();
        m_bEnded = true;
        return;
    case FRAME_SUBROUTINE:
        // Parse must not return here, or control would run on into the subprogram case.
        GcodeError::Parse("O" + frame.strKey + " sub", "the subroutine has no endsub");
    case FRAME_SUBPROGRAM:
        ReturnFromSubprogram();
        return;
    case FRAME_MACRO:
    {
        // The line that ran the macro goes on where it stopped.
        FGcodeBlock block = std::move(frame.block);
        FGcodeDecoder::Resume resume = frame.resume;
        Location location{frame.iProgramLine, frame.iCallerMacroLine, frame.pProgramSource};
        // Popped before the block resumes, so the decoder sees the caller's context and a second
        // macro on the same line nests no deeper than the first.
        m_vFrames.pop_back();
        RunBlock(block, resume, location, out);
        return;
    }
    case FRAME_INCLUDE:
    case FRAME_LINES:
        // The frame below continues after the last line it read.
        m_vFrames.pop_back();
        return;
    }
}
