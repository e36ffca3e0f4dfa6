#pragma once

#include <vector>

class FBitAction;

// The on/off state of a numbered set of I/O lines, line 0 first. A line index
// outside 0 .. count-1 throws engine message 5101.
class FBitGroup
{
public:
    // All lines off. A negative count is an internal error (message 9998).
    explicit FBitGroup(int lineCount = 0);
    FBitGroup(const FBitGroup& other);
    FBitGroup& operator=(const FBitGroup& other);

    virtual ~FBitGroup();
    virtual void Set(int line, bool on);
    // Line i takes bit i (line 0 the least significant); lines from 32 up go off.
    virtual void SetFromMask(unsigned int mask);
    virtual void SetAll(bool on);
    // Bit i is set when line i is on; lines from 32 up do not contribute.
    virtual unsigned int GetMask() const;
    virtual bool Get(int line) const;

    int GetSize() const;

    // A copy of this group with the action's on and off requests carried out.
    // An action of a different line count throws engine message 5102.
    FBitGroup Apply(const FBitAction& action) const;
    // False as soon as one of the lines both cover is on where the action asks
    // for off, or off where it asks for on.
    bool IsConsistentWith(const FBitAction& action) const;

private:
    void CheckLine(int line) const;

    std::vector<bool> m_ab;
};
