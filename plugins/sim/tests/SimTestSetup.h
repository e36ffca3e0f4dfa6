#pragma once

#include "SimBoard.h"

#include "tarvex/sim/SimProtocol.h"

// A small machine for the sim's tests: three linear axes of 10 units with a
// resolution of 0.001 (1000 counts a unit), X travel 0..10 and Z -10..0, each
// with travel limits and a home switch distance of 0.1,
// limit inputs 0 (X-), 1 (X+), 2 (Z+), probe on input 4, tool sensor on
// input 5 at (5, 5, -8), a buffer of 0.3 s.
void SetUpTestMachine(int boardType = FSimProtocol::BoardPulsar);

// A request with its code and the fields a test sets after.
FSimRequest MakeRequest(int code, int sequence = 0, int line = FSimProtocol::INT_NO_LINE);
FSimRequest MakeLine(int sequence, int line, int32_t x, int32_t y, float feed, float accel);

// Sends one request to the board and decodes its single answer.
FSimAnswer Ask(FSimBoard& board, const FSimRequest& request);
// Ticks until the board is idle with nothing left to run (at most `bound` ticks); the ticks run.
int RunUntilIdle(FSimBoard& board, int bound = 200000);
