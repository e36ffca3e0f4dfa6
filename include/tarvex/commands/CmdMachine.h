#pragma once

#include "tarvex/commands/Command.h"
#include "tarvex/common/BitAction.h"

// The commands that act on the machine's outputs, tools and feed.

// An analog output request (101). It carries nothing of its own; a
// controller that has analog outputs decides what it means.
class FCmdAnalog : public FCommand
{
public:
    FCmdAnalog();
    FCmdAnalog(const FCmdAnalog&) = default;
    FCmdAnalog& operator=(const FCmdAnalog&) = default;
    ~FCmdAnalog() override;

    FCmdAnalog* Clone() const override { return new FCmdAnalog(*this); }
};

// An encoder request (104). The value it is built with is not kept; a
// controller with encoders decides what the command means.
class FCmdEncoder : public FCommand
{
public:
    explicit FCmdEncoder(double value);
    FCmdEncoder(const FCmdEncoder&) = default;
    FCmdEncoder& operator=(const FCmdEncoder&) = default;
    ~FCmdEncoder() override;

    FCmdEncoder* Clone() const override { return new FCmdEncoder(*this); }
};

// Switches output lines (111), with a delay before or after the switch.
class FCmdOutputLine : public FCommand
{
public:
    FCmdOutputLine();
    FCmdOutputLine(const FCmdOutputLine&) = default;
    FCmdOutputLine& operator=(const FCmdOutputLine&) = default;
    ~FCmdOutputLine() override;

    FCmdOutputLine* Clone() const override { return new FCmdOutputLine(*this); }

    const FBitAction& GetOutputLines() const { return m_bactOutputLines; }
    void SetOutputLines(const FBitAction& changes) { m_bactOutputLines = changes; }
    bool DelayIsBefore() const { return m_bDelayIsBefore; }
    void SetDelayIsBefore(bool before) { m_bDelayIsBefore = before; }
    // Seconds.
    double GetDelay() const { return m_dDelay; }
    void SetDelay(double seconds) { m_dDelay = seconds; }

private:
    FBitAction m_bactOutputLines;
    bool m_bDelayIsBefore = true;
    double m_dDelay = 0.0;
};

// Changes to a tool (118).
class FCmdToolChange : public FCommand
{
public:
    explicit FCmdToolChange(int tool);
    FCmdToolChange(const FCmdToolChange&) = default;
    FCmdToolChange& operator=(const FCmdToolChange&) = default;
    ~FCmdToolChange() override;

    FCmdToolChange* Clone() const override { return new FCmdToolChange(*this); }

    int GetTool() const { return m_iTool; }
    void SetTool(int tool) { m_iTool = tool; }

private:
    int m_iTool;
};

// Brings the motion to a stop along its ramp (136) before a change that the
// moving machine must not see.
class FCmdForceRampdown : public FCommand
{
public:
    FCmdForceRampdown();
    FCmdForceRampdown(const FCmdForceRampdown&) = default;
    FCmdForceRampdown& operator=(const FCmdForceRampdown&) = default;
    ~FCmdForceRampdown() override;

    FCmdForceRampdown* Clone() const override { return new FCmdForceRampdown(*this); }
};

// Allows or forbids the operator's feedrate override (137).
class FCmdEnableFeedrateOverride : public FCommand
{
public:
    explicit FCmdEnableFeedrateOverride(bool enabled);
    FCmdEnableFeedrateOverride(const FCmdEnableFeedrateOverride&) = default;
    FCmdEnableFeedrateOverride& operator=(const FCmdEnableFeedrateOverride&) = default;
    ~FCmdEnableFeedrateOverride() override;

    FCmdEnableFeedrateOverride* Clone() const override { return new FCmdEnableFeedrateOverride(*this); }

    void Enable(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }

private:
    bool m_bEnabled;
};
