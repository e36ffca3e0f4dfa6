#pragma once

// The engine's shared enumerations. Their numbers are stored in settings files,
// travel inside messages and are compared with plain integers throughout the
// engine, so they are plain enumerations with fixed values; never renumber them.

struct FEnum
{
    static constexpr int AXIS_COUNT = 4;

    // -1 marks an empty axis field (an input line that belongs to no axis).
    enum Axis
    {
        AxisNone = -1,
        AxisX = 0,
        AxisY = 1,
        AxisZ = 2,
        AxisA = 3, // the fourth axis, shown as "A" when rotary and "W" when linear
    };

    enum Units
    {
        UnitsInches = 0,
        UnitsMillimetres = 1,
    };

    enum Plane
    {
        PlaneXY = 0,
        PlaneZX = 1,
        PlaneYZ = 2,
    };

    // A clockwise arc has a negative signed sweep.
    enum Rotation
    {
        RotationCounterClockwise = 0,
        RotationClockwise = 1,
    };
};

struct FSysEnum
{
    enum Polarity
    {
        PolarityNegative = -1,
        PolarityNone = 0,
        PolarityPositive = 1,
    };

    // Shown with the sign texts "-" and "+".
    enum AxisEnd
    {
        AxisEndNegative = 0,
        AxisEndPositive = 1,
    };

    enum Actuator
    {
        ActuatorLinear = 0,
        ActuatorRotary = 1,
    };

    // A multiplier applied to the tool's length offset.
    enum OffsetMode
    {
        OffsetSubtract = -1,
        OffsetNone = 0,
        OffsetAdd = 1,
    };

    // The kind of motion a command belongs to. The two transition values mark
    // the commands inserted when a run switches into feed motion (2) or out of
    // it (4), so that the switch itself triggers no further transition.
    enum MotionType
    {
        MotionNone = 0,
        MotionRapid = 1,
        MotionFeedTransition = 2,
        MotionFeed = 3,
        MotionNonFeedTransition = 4,
    };

    // The modal motion mode set by move-mode commands. Unset is the state of a
    // program that has not named any mode yet; feed moves are refused then.
    enum MotionMode
    {
        MotionModeNone = -1,
        MotionModeRapid = 0,
        MotionModeFeed = 1,
        MotionModeThreading = 2,
        MotionModeUnset = 5,
    };

    // How a single line moves.
    enum MoveMode
    {
        MoveRapid = 0,
        MoveFeed = 1,
    };

    // The input state a seek moves toward: an approach moves until the switch
    // trips, a release until it lets go again.
    enum SwitchState
    {
        SwitchTripped = 0,
        SwitchReleased = 1,
    };

    // Infeed strategies of a thread cycle: constant chip area (the depth grows
    // with the square root of the pass number) or constant depth per pass, each
    // either straight or alternating between the flanks.
    enum ThreadCutStyle
    {
        ThreadConstantArea = 0,
        ThreadConstantAreaAlternating = 1,
        ThreadConstantDepth = 2,
        ThreadConstantDepthAlternating = 3,
    };

    // What the points of a point move are; any value not listed is treated as
    // program coordinates.
    enum PointMoveType
    {
        PointProgram = 0,
        PointMachine = 1,
        PointRelative = 2,
        PointDisplacement = 3, // from the current program position
    };

    // A coordinate system, numbered like the point move types.
    enum Type
    {
        TypeProgram = 0,
        TypeMachine = 1,
        TypeRelative = 2,
    };

    // The side of the programmed path on which the tool centre runs.
    enum ToolRadiusCompensationType
    {
        CompensationOff = 0,
        CompensationLeft = 1,
        CompensationRight = 2,
    };
};
