#pragma once

#include "tarvex/commands/Command.h"
#include "tarvex/common/PosSparse.h"
#include "tarvex/common/Position.h"

// Moves whose path the engine plans itself.

// Moves to a point by the safe route (123): up to the safe height first, then
// across, then down. The point is absolute, in program or machine
// coordinates; a program point is where the tool is to go, with any local
// offset and scaling already applied.
class FCmdSafeMove : public FCommand
{
public:
    FCmdSafeMove(const FPosSparse& point, bool inProgramCoords);
    FCmdSafeMove(const FCmdSafeMove&) = default;
    FCmdSafeMove& operator=(const FCmdSafeMove&) = default;
    ~FCmdSafeMove() override;

    FCmdSafeMove* Clone() const override { return new FCmdSafeMove(*this); }
    // The point; a rotary fourth axis keeps its degrees.
    void ConvertToUnits(FEnum::Units units) override;

    const FPosSparse& GetPointPosition() const { return m_posPoint; }
    void SetPointPosition(const FPosSparse& point) { m_posPoint = point; }
    bool InProgramCoords() const { return m_bInProgramCoords; }
    // Also sets the opposite as whether machine coordinates are required.
    void SetInProgramCoords(bool inProgramCoords);

private:
    FPosSparse m_posPoint;
    bool m_bInProgramCoords = true;
};

// Seeks the home switches (107), in machine coordinates.
class FCmdSeekHome : public FCommand
{
public:
    FCmdSeekHome();
    FCmdSeekHome(const FCmdSeekHome&) = default;
    FCmdSeekHome& operator=(const FCmdSeekHome&) = default;
    ~FCmdSeekHome() override;

    FCmdSeekHome* Clone() const override { return new FCmdSeekHome(*this); }

    // Where the seek starts.
    const FPosition& GetBeginLocation() const { return m_posBeginLocation; }
    void SetBeginLocation(const FPosition& location) { m_posBeginLocation = location; }

private:
    FPosition m_posBeginLocation;
};
