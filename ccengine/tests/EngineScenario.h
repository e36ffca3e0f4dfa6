#pragma once

#include "tarvex/ccengine/CCEngine.h"
#include "tarvex/commands/CmdLine.h"

#include <memory>
#include <string>
#include <vector>

// A compensated path written as text, one move after another from a start
// point: "L x y" a line to (x,y), "A x y cx cy cw|ccw" an arc to (x,y) about
// (cx,cy); moves separated by ";". Each move carries a command whose line
// number is its place in the program (1, 2, ...), so listings can name it.
class FEngineScenario
{
public:
    FEngineScenario(const FPoint& start, const std::string& program);
    FEngineScenario(const FPoint& start, std::vector<std::unique_ptr<FMove>> moves);

    const FPoint& GetStart() const { return m_ptStart; }
    size_t GetMoveCount() const { return m_apMoves.size(); }
    const FMove& GetMove(size_t index) const { return *m_apMoves[index]; }
    FCommand* GetCommand(size_t index) { return &m_aCommands[index]; }
    // A new motion for move `index` carrying its command.
    FMotion* NewMotion(size_t index);
    // The program line of a command of this scenario, 0 for none.
    static int LineOf(const FCommand* command);

    // Adds every move, sets the offset and applies it once.
    void RunAll(FCCEngine& engine, double radius, int side);
    // As the geometry thread calls the engine: fill the window until it is
    // full, apply, take the motions of the first command and give back the
    // first of a later one; until every motion has left. Returns the motions
    // in the order they left (each returned one counted once).
    std::vector<std::unique_ptr<FMotion>> RunInThreadOrder(FCCEngine& engine, double radius, int side,
                                                           int limit);

private:
    void MakeCommands();

    FPoint m_ptStart;
    std::vector<std::unique_ptr<FMove>> m_apMoves;
    std::vector<FCmdLine> m_aCommands;
};

// The listing of the engine's window followed by its gouge entries, one a
// line: "gouge <dropped line> between <before> and <after> cause <n>".
std::string WindowListing(FCCEngine& engine);
std::string GougeListing(const std::vector<FGougeEntry>& entries);
