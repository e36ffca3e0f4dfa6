/*
 * Builds the fixed machine, the requests and the run loop that the sim's tests share.
 * SetUpTestMachine writes into the configuration that FSys holds for the whole process, so it runs
 * before a board is configured. Ask then passes an encoded request to the board and decodes the
 * reply, and RunUntilIdle ticks until the work is done.
 */
#include "SimTestSetup.h"

#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgAxisServo.h"
#include "tarvex/config/CfgInput.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/config/CfgProbe.h"
#include "tarvex/config/CfgSenseTool.h"
#include "tarvex/services/Sys.h"

#include <gtest/gtest.h>

void SetUpTestMachine(int boardType)
{
    FSys::CfgMain().m_iControllerType = boardType;
    FSys::CfgMain().m_dBufferSec = 0.3;
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
    {
        FCfgAxis& cfg = FSys::CfgAxis(axis);
        cfg.m_dCuttingRes = 0.001;
        cfg.m_dAxisSize = 10.0;
        cfg.m_iAxisSign = axis == 2 ? 0 : 1;
        cfg.m_bHasEnvLimit = true;
        cfg.m_dHomeSwitchDist = 0.1;
        // Matches the resolution above: 1 / 0.001 = 1000 counts a unit.
        FSys::CfgAxisServo(axis).m_dScale = 1000.0;
        FSys::CfgAxisServo(axis).m_iEl = 4000;
    }
    // Every line is cleared first, so no function or direction set by an earlier test survives on
    // a line that is not wired below.
    for (int line = 0; line < FSimProtocol::INT_LINES; ++line)
    {
        FSys::CfgInput(line).m_iFunction = FCfgInput::FunctionNone;
        FSys::CfgInput(line).m_iAxis = FEnum::AxisNone;
        FSys::CfgInput(line).m_iDirection = FSysEnum::PolarityNone;
    }
    const auto wire = [](int line, int axis, int direction)
    {
        FSys::CfgInput(line).m_iFunction = FCfgInput::FunctionAxisLimit;
        FSys::CfgInput(line).m_iAxis = axis;
        FSys::CfgInput(line).m_iDirection = direction;
    };
    wire(0, FEnum::AxisX, FSysEnum::PolarityNegative);
    wire(1, FEnum::AxisX, FSysEnum::PolarityPositive);
    wire(2, FEnum::AxisZ, FSysEnum::PolarityPositive);
    FSys::CfgInput(4).m_iFunction = FCfgInput::FunctionSense;
    FSys::CfgInput(5).m_iFunction = FCfgInput::FunctionSense;
    FSys::CfgProbe().m_iInputLine = 4;
    FSys::CfgSenseTool().m_bUse = true;
    FSys::CfgSenseTool().m_iInputLine = 5;
    FSys::CfgSenseTool().m_posSensorMach = FPosition(5.0, 5.0, -8.0, 0.0);
}

FSimRequest MakeRequest(int code, int sequence, int line)
{
    FSimRequest request;
    request.m_iCode = code;
    request.m_iSequence = sequence;
    request.m_iLine = line;
    return request;
}

FSimRequest MakeLine(int sequence, int line, int32_t x, int32_t y, float feed, float accel)
{
    FSimRequest request = MakeRequest(FSimProtocol::RequestLine, sequence, line);
    // Bits 0 and 1 select X and Y.
    request.m_uAxisMask = 0x3;
    request.m_aiEnd = {x, y, 0, 0};
    request.m_fFeed = feed;
    request.m_fAccel = accel;
    return request;
}

FSimAnswer Ask(FSimBoard& board, const FSimRequest& request)
{
    const std::vector<FSimBoard::FWords> answers = board.Receive(request.Encode());
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that has to return one. No reply yields a default answer.
    EXPECT_EQ(answers.size(), 1U);
    return answers.empty() ? FSimAnswer() : FSimAnswer::Decode(answers.front());
}

int RunUntilIdle(FSimBoard& board, int bound)
{
    int ticks = 0;
    // A result equal to `bound` can mean that the board never came to rest.
    while ((board.HasWork() || board.GetState() != FSimProtocol::StateIdle) && ticks < bound)
    {
        board.Tick();
        ++ticks;
    }
    return ticks;
}
