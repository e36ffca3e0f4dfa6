#pragma once

class FValueList;

// A base for plug-in and host data that can hand its values out as a named
// list. The base itself has no values: it gives no list and ignores one.
class FStorableData
{
public:
    FStorableData() = default;
    virtual ~FStorableData();

    // A list the caller owns, or null when there are no values.
    virtual FValueList* GetValueList() const;
    virtual void SetValueList(const FValueList& values);
};
