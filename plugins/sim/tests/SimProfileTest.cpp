#include "SimProfile.h"

#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

struct ProfileCase
{
    const char* szName;
    double dLength, dEntry, dTop, dExit, dAccel;
    bool bTriangle;
    double dDuration; // seconds, from the kinematics by hand
    double dPeak;
};

const ProfileCase PROFILE_CASES[] = {
    // 1000 counts at 100/s, ramps of 10000/s^2: 0.01 s up and down (0.5 counts each), 999 counts cruise.
    {"long move cruises at the top speed", 1000, 0, 100, 0, 10000, false, 0.01 + 9.99 + 0.01, 100},
    // 100 counts, 1000/s^2: peak sqrt(1000 * 100) = 316.2 below the top 1000, so no cruise.
    {"short move peaks below the top speed", 100, 0, 1000, 0, 1000, true, 2 * std::sqrt(0.1), std::sqrt(1e5)},
    {"no acceleration runs at the top speed throughout", 500, 0, 250, 0, 0, false, 2.0, 250},
    // From 100 down to 0 over 1 count would need 5000/s^2; the move brakes that hard.
    {"entry too fast for the length brakes harder", 1, 100, 100, 0, 1000, false, 0.02, 100},
    // Enters at 50, ends at 50 (kept), ramps to the top 100 at 1000/s^2: 0.05 s each way covering 3.75
    // counts.
    {"moving entry and exit", 100, 50, 100, 50, 1000, false, 0.1 + (100 - 7.5) / 100, 100},
};

class FProfileTest : public ::testing::TestWithParam<ProfileCase>
{
};

TEST_P(FProfileTest, TimeShapeAndEnd)
{
    const ProfileCase& c = GetParam();
    const FSimProfile profile(c.dLength, c.dEntry, c.dTop, c.dExit, c.dAccel);
    EXPECT_NEAR(profile.GetDuration(), c.dDuration, 1e-9);
    EXPECT_EQ(profile.IsTriangle(), c.bTriangle);
    EXPECT_NEAR(profile.GetPeak(), c.dPeak, 1e-9);
    EXPECT_NEAR(profile.DistanceAt(profile.GetDuration()), c.dLength, 1e-9);
    if (c.dEntry == c.dExit)
    {
        EXPECT_NEAR(profile.DistanceAt(profile.GetDuration() / 2), c.dLength / 2, 1e-6)
            << "the profile is symmetric";
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, FProfileTest, ::testing::ValuesIn(PROFILE_CASES), CaseName());

TEST(FSimProfileTest, DistanceNeverGoesBackAndSpeedStaysWithinTheTop)
{
    const FSimProfile profile(1234, 0, 300, 0, 2000);
    double last = 0.0;
    for (double t = 0.0; t <= profile.GetDuration(); t += 1e-3)
    {
        const double distance = profile.DistanceAt(t);
        EXPECT_GE(distance, last - 1e-12) << t;
        EXPECT_LE(profile.SpeedAt(t), 300.0 + 1e-9) << t;
        last = distance;
    }
}

} // namespace
