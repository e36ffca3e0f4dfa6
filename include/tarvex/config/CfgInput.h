#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/config/Configuration.h"

#include <climits>
#include <string>

// One input line (sections input0 .. input15): the switch wired to it and
// what the engine does when it trips.
class FCfgInput : public FConfiguration
{
public:
    // The fixed underlying type keeps any number read from a file a valid value.
    enum Function : int
    {
        FunctionAxisLimit = 0, // has an axis and a direction; a limit error when tripped
        FunctionAxisInput = 1, // has an axis, but tripping it is no error
        FunctionLimit = 2,     // a limit error without an axis
        FunctionSafety = 3,    // a safety error and also a limit error
        FunctionSense = 4,     // tool-length sensor or probe
        FunctionFeedHold = 5,
        FunctionNone = 6,
        FunctionCycleStart = 7,
    };

    // m_iType holds this until a file that still has the older key is read.
    static constexpr int INT_TYPE_NOT_SET = INT_MIN;

    void CreateFileItems(int index) override;

    std::string GetDescriptionTrimmed() const;

    // The older key packed function, axis and direction into one number:
    // 0 .. 7 the two limits of each axis (negative end first), 8 .. 11 the
    // safety, sense, feed-hold and no-function inputs.
    int GetAxisFromObsoleteData() const;
    int GetDirectionFromObsoleteData() const;
    int GetFunctionFromObsoleteData() const;
    // When the last read found the older key, replaces function, axis and
    // direction by its decoding and forgets it, so that reading a newer file
    // later cannot decode it again. Returns whether it converted anything.
    bool ConvertObsoleteData();

    std::string m_strDescription;
    bool m_bNormallyClosed = true;
    int m_iFunction = FunctionNone;
    int m_iAxis = FEnum::AxisNone;
    int m_iDirection = FSysEnum::PolarityNone;
    double m_dDebounceDistance = 0.001;
    int m_iType = INT_TYPE_NOT_SET;
};
