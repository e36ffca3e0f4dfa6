/*
 * Builds moves from text or takes them ready made, and runs them through the engine all at once or
 * through a window of limited size. The scenario owns the moves and one command for each; every
 * motion it makes points to its command, so the scenario has to outlive those motions. The
 * listings below write motions and gouge entries as text, naming them by the line numbers of these
 * commands.
 */
#include "EngineScenario.h"

#include "tarvex/ccengine/Arc.h"
#include "tarvex/ccengine/Line.h"
#include "tarvex/ccengine/MotionListing.h"

#include <sstream>
#include <stdexcept>

FEngineScenario::FEngineScenario(const FPoint& start, const std::string& program) : m_ptStart(start)
{
    std::istringstream moves(program);
    std::string text;
    // Each move starts where the one before ended: from (0,0), "L 1 0;L 2 0" gives a line to (1,0)
    // and one from there to (2,0).
    FPoint at = start;
    // A semicolon at the very end adds no move, but an empty piece between two semicolons has no
    // kind to read and throws.
    while (std::getline(moves, text, ';'))
    {
        std::istringstream words(text);
        std::string kind;
        double x = 0, y = 0;
        if (!(words >> kind >> x >> y))
            throw std::runtime_error("bad move: " + text);
        const FPoint end(x, y);
        if (kind == "L")
            m_apMoves.push_back(std::make_unique<FLine>(at, end));
        else if (kind == "A")
        {
            double cx = 0, cy = 0;
            std::string direction;
            if (!(words >> cx >> cy >> direction) || (direction != "cw" && direction != "ccw"))
                throw std::runtime_error("bad arc: " + text);
            m_apMoves.push_back(std::make_unique<FArc>(at, end, FPoint(cx, cy), direction == "cw"));
        }
        else
            throw std::runtime_error("bad move kind: " + text);
        at = end;
    }
    MakeCommands();
}

FEngineScenario::FEngineScenario(const FPoint& start, std::vector<std::unique_ptr<FMove>> moves)
    : m_ptStart(start), m_apMoves(std::move(moves))
{
    MakeCommands();
}

void FEngineScenario::MakeCommands()
{
    // Sized once, before NewMotion hands out addresses of the elements; resizing later could move
    // the commands and leave motions with dangling pointers.
    m_aCommands.resize(m_apMoves.size());
    for (size_t i = 0; i < m_aCommands.size(); ++i)
        m_aCommands[i].SetLineNumber(static_cast<int>(i + 1));
}

std::vector<std::unique_ptr<FMotion>> FEngineScenario::RunInThreadOrder(FCCEngine& engine, double radius,
                                                                        int side, int limit)
{
    std::vector<std::unique_ptr<FMotion>> taken;
    engine.SetCacheLimit(limit);
    engine.Reset(m_ptStart);
    size_t next = 0;
    for (;;)
    {
        // With the limit 0 the engine is full even when empty. The second condition then lets in
        // one move whenever the window has run dry, without which the loop would end before the
        // first move.
        while (next < m_apMoves.size() && (!engine.IsFull() || engine.GetCache().empty()))
            engine.AddMotion(NewMotion(next++));
        if (engine.GetCache().empty())
            return taken;
        engine.SetOffset(radius, side);
        engine.ApplyOffset();
        FMotion* motion = engine.TakeFirstMotion();
        // Remembered apart from the motion, because one command can have several motions, such as
        // the two halves of a full circle, and they leave in the same round.
        const FCommand* emitting = motion->GetCommand();
        while (motion && motion->GetCommand() == emitting)
        {
            taken.emplace_back(motion);
            motion = engine.TakeFirstMotion();
        }
        // This motion was taken only to learn that its command is a later one. Nothing here owns
        // it, so without giving it back it would leak and be missing from the result.
        if (motion)
            engine.ReturnMotion(motion);
    }
}

FMotion* FEngineScenario::NewMotion(size_t index)
{
    FMotion* motion = new FMotion(*m_apMoves[index]);
    motion->SetCommand(&m_aCommands[index]);
    return motion;
}

int FEngineScenario::LineOf(const FCommand* command)
{
    return command ? command->GetLineNumber() : 0;
}

void FEngineScenario::RunAll(FCCEngine& engine, double radius, int side)
{
    // The cache limit stays as the caller set it, unlike in RunInThreadOrder.
    engine.Reset(m_ptStart);
    for (size_t i = 0; i < m_apMoves.size(); ++i)
        engine.AddMotion(NewMotion(i));
    engine.SetOffset(radius, side);
    engine.ApplyOffset();
}

std::string GougeListing(const std::vector<FGougeEntry>& entries)
{
    std::string text;
    for (const FGougeEntry& entry : entries)
        text += "gouge " + std::to_string(FEngineScenario::LineOf(entry.m_pDropped)) + " between " +
                std::to_string(FEngineScenario::LineOf(entry.m_pJoinedBefore)) + " and " +
                std::to_string(FEngineScenario::LineOf(entry.m_pJoinedAfter)) + " cause " +
                std::to_string(entry.m_eCause) + "\n";
    return text;
}

std::string WindowListing(FCCEngine& engine)
{
    std::string text;
    for (const FMotion* motion : engine.GetCache())
        text += std::to_string(FEngineScenario::LineOf(motion->GetCommand())) + " " +
                MotionListing::Line(*motion) + "\n";
    // The window is written out first because this loop empties it, and the motions are destroyed
    // on return. The same contents can therefore be listed only once.
    std::vector<std::unique_ptr<FMotion>> taken;
    while (FMotion* motion = engine.TakeFirstMotion())
        taken.emplace_back(motion);
    return text + GougeListing(engine.TakeGougeEntries());
}
