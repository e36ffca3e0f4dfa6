#pragma once

#include <cstdint>
#include <vector>

class FBitGroup;

// A change request for a set of output lines: per line, switch on, switch off
// or leave alone. A line index outside 0 .. size-1 throws engine message 5101.
class FBitAction
{
public:
    enum BitSetting : int32_t
    {
        BitOn = 0,
        BitOff = 1,
        BitUnchanged = 2,
    };

    // Every line unchanged. A negative count is an internal error (message 9998).
    explicit FBitAction(int lineCount = 0);
    // On lines become BitOn, off lines BitOff.
    explicit FBitAction(const FBitGroup& group);
    FBitAction(const FBitAction& other);
    FBitAction& operator=(const FBitAction& other);

    virtual ~FBitAction();
    virtual void SetOn(int line);
    virtual void SetSetting(int line, BitSetting setting);
    virtual void SetAllSettings(BitSetting setting);
    virtual void SetOff(int line);
    virtual void SetUnchanged(int line);
    virtual BitSetting GetSetting(int line) const;
    virtual bool IsOn(int line) const;
    virtual bool IsOff(int line) const;
    virtual bool IsUnchanged(int line) const;

    int GetSize() const;

private:
    void CheckLine(int line) const;

    std::vector<BitSetting> m_ai;
};
