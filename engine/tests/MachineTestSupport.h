#pragma once

#include "tarvex/machine/Machine.h"
#include "tarvex/services/Sys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <type_traits>

// Every case starts and ends without the machine and the engine services, so
// no offset, tool or resolution leaks from one case into the next.
class FMachineTest : public ::testing::Test
{
protected:
    void SetUp() override { DestroySingletons(); }
    void TearDown() override { DestroySingletons(); }

    static FMachine& Machine() { return FMachine::Instance(); }

    // Tool n is record n - 1 of the tool table.
    static void SetToolGeometry(int tool, const FOffset& geometry)
    {
        FSys::CfgTool(tool - 1).m_offGeom = geometry;
    }

    static void SetCuttingResolutions(double x, double y, double z, double a)
    {
        FSys::CfgAxis(0).m_dCuttingRes = x;
        FSys::CfgAxis(1).m_dCuttingRes = y;
        FSys::CfgAxis(2).m_dCuttingRes = z;
        FSys::CfgAxis(3).m_dCuttingRes = a;
    }

private:
    static void DestroySingletons()
    {
        FMachine::Destroy();
        FSys::Destroy();
    }
};

// Four components as "(x, y, z, a)"; absent axes of a sparse position as "-".
template <class Value> std::string TextOf(const Value& value)
{
    std::ostringstream text;
    text << "(";
    for (int axis = 0; axis < 4; ++axis)
    {
        if (axis > 0)
            text << ", ";
        if constexpr (std::is_same_v<Value, FPosSparse>)
        {
            if (!value.IsSpecified(axis))
            {
                text << "-";
                continue;
            }
        }
        text << value.GetValue(axis);
    }
    text << ")";
    return text.str();
}

// Positions and offsets that agree on every axis within 1e-9, shown in full
// when they do not.
template <class Value>::testing::AssertionResult SameValues(const Value& actual, const Value& expected)
{
    for (int axis = 0; axis < 4; ++axis)
    {
        if (std::abs(actual.GetValue(axis) - expected.GetValue(axis)) > 1e-9)
            return ::testing::AssertionFailure()
                   << TextOf(actual) << " where " << TextOf(expected) << " was expected";
    }
    return ::testing::AssertionSuccess();
}
