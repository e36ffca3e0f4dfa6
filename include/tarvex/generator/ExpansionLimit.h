#pragma once

class FCommand;

// The most moves the command generator expands one program line into (a
// helix's chords, a canned cycle's pecks and repetitions). A line that would
// need more is refused before any of its moves is made, so a mistyped centre
// or peck depth cannot exhaust the memory of the machine.
class FExpansionLimit
{
public:
    static constexpr int INT_MAX_MOVES = 1000000;

    // Throws program error 1001 (severity 2) at `command`'s line and macro
    // line when `moves` is above `limit`, or is not a number. Counts are
    // worked out in double so that a huge one cannot overflow on its way here.
    static void Check(double moves, const FCommand& command, int limit = INT_MAX_MOVES);
};
