/*
 * Gives a test its own newly configured engine and a way to compare points. The engine is one
 * shared instance, which the fixture destroys on entry and again on exit. Two fixtures must
 * therefore never be alive together.
 */
#pragma once

#include "tarvex/ccengine/CCEngine.h"

#include <gtest/gtest.h>

#include <cmath>

// A fresh engine with the join tolerance the primitives read from it.
class FEngineFixture
{
public:
    explicit FEngineFixture(double tolerance = 0.001)
    {
        FCCEngine::Destroy();
        FCfgCCEngine config;
        config.SetJoinTolerance(tolerance);
        FCCEngine::Instance()->Configure(config);
    }
    ~FEngineFixture() { FCCEngine::Destroy(); }
    // A copy would destroy the shared engine when it ended, while the first fixture was still in
    // use.
    FEngineFixture(const FEngineFixture&) = delete;
    FEngineFixture& operator=(const FEngineFixture&) = delete;
};

inline ::testing::AssertionResult PointIs(const FPoint& actual, double x, double y, double tolerance = 1e-6)
{
    if (std::fabs(actual.GetX() - x) <= tolerance && std::fabs(actual.GetY() - y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.GetX() << "," << actual.GetY() << ") is not (" << x << "," << y << ")";
}
