/*
 * Feeds small programs of moves to the shared engine and compares the compensated window that
 * results with expected text files. Each table row is run twice against one file, first with
 * recomputing the whole window switched off and then with it on. Single tests follow for the cache
 * limit, the update flag, refused moves, taking and returning motions, and the settings, and a
 * last one lists plain crossings of lines and arcs. Since all of this works on one engine
 * instance, a fixture recreates it for each test, and tests that add moves set a limit and reset
 * to the start point first.
 */
#include "EngineFixture.h"
#include "EngineScenario.h"
#include "tarvex/ccengine/Arc.h"
#include "tarvex/ccengine/Line.h"
#include "tarvex/ccengine/MotionListing.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/utilities/STracker.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ExpectedFile.h"
#include "tarvex_test/ThrownMessage.h"

#include <cmath>
#include <memory>

namespace
{
struct ListingCase
{
    // Names the row's expected file as well as the row, so renaming a row means renaming its file,
    // and two rows must not reduce to the same file name.
    const char* szName;
    FPoint ptStart;
    const char* szProgram;
    int iSide;
    double dRadius;
    // Moves added (then applied and the first motion taken) before the rest.
    size_t iTakeAfter;
};

// The arc of the half-circle row: a unit counter-clockwise 175 degree arc
// followed by a line turning 30 degrees right, compensated left by 0.5.
const char* const EXTENDED_ARC = "L 1 0;A -0.996195 0.087156 0 0 ccw;L -3.864075 -4.008604";

// Rows use side 1 for left, 2 for right and 0 for no compensation. In the first row, radius 1 on
// the left moves the line on y=0 to y=1 and the one on x=10 to x=9, so both are cut back to (9,1).
// In the second the path turns right, the offsets lie on y=1 and x=11, and both have to grow to
// reach (11,1). The arc of radius 0.5 has nothing left on its inner side at tool radius 1, while
// on its outer side it grows to 1.5.
const ListingCase LISTING_CASES[] = {
    {"left turn trims both offsets", {-5, -5}, "L 0 0;L 10 0;L 10 10", 1, 1, 0},
    {"right angle outside corner extends to the sharp corner", {-5, -5}, "L 0 0;L 10 0;L 10 -10", 1, 1, 0},
    {"sharper outside corner is bridged", {-5, -5}, "L 0 0;L 10 0;L 0 -10", 1, 1, 0},
    {"same corner on the right side", {-5, 5}, "L 0 0;L 10 0;L 0 10", 2, 1, 0},
    {"slot narrower than the tool drops its bottom", {-5, -5}, "L 0 0;L 10 0;L 10 0.5;L 0 0.5", 1, 1, 0},
    {"arc smaller than the radius collapses", {-5, -5}, "L 0 0;L 1 0;A 1.5 0.5 1 0.5 ccw;L 1.5 5", 1, 1, 0},
    {"arc on its outer side grows", {-5, -5}, "L 0 0;L 1 0;A 1.5 0.5 1 0.5 ccw;L 1.5 5", 2, 1, 0},
    {"full circle travels as two halves", {-5, -5}, "L 0 0;L 5 0;A 5 0 5 5 ccw;L 10 0", 1, 1, 0},
    {"entry motion links the tool to the second offset", {0, 0}, "A 5 5 5 0 ccw;L 10 5;L 10 10", 1, 1, 0},
    {"side 0 computes nothing", {-5, -5}, "L 0 0;L 10 0;L 10 10", 0, 1, 0},
    {"clockwise square is a shape", {-5, -5}, "L 0 0;L 0 10;L 10 10;L 10 0;L 0 0", 1, 1, 2},
    {"counter-clockwise square is a shape", {-5, -5}, "L 0 0;L 10 0;L 10 10;L 0 10;L 0 0", 2, 1, 2},
    {"pocket entered at a corner trims its corner", {-5, -5}, "L 0 0;L 10 0;L 10 10;L 0 10;L 0 0", 1, 1, 0},
    {"arc extended past a half circle keeps its direction", {0, 0}, EXTENDED_ARC, 1, 0.5, 0},
    // Rows where the rules as first written cut into the outline.
    {"contour narrower than the tool everywhere is dropped whole",
     {16.2807, 6.5069},
     "L 23.6904 1.2632;L 13.5854 4.7611;A 10.9479 8.2896 17.6799 10.5717 cw;L 22.311 7.7704;"
     "A 23.6904 1.2632 30.5987 6.1275 ccw",
     2,
     3.52019,
     0},
    {"outside corner onto an arc shrunk past its tangent gets extensions",
     {-8.9619, 12.8785},
     "L -6.2139 -8.9982;L -3.2683 -11.1608;L -0.9065 -12.9988;A 1.866 -13.2885 0.2304 -15.5297 cw;L 5 -12",
     2,
     2.33279,
     0},
    {"inside corner onto a shrunk arc drops the arc",
     {-6.0608, 4.9343},
     "L -2.7462 2.5257;L -0.4691 1.7774;L 1.3771 4.5794;A 3.8755 5.0724 3.1173 2.3374 cw;L 6.5852 3.8188",
     2,
     2.79507,
     0},
    {"tangent join moving a line sideways keeps it",
     {-8.9619, 12.8785},
     "L -7.4181 13.0284;A -4.8589 12.2288 -5.3572 15.1292 ccw;L -1.5541 12.7765;"
     "A -1.2547 12.6845 -1.4967 12.4301 cw;L 1.5239 10.0412",
     1,
     0.858301,
     0},
    {"closing outside corner between shrunk arcs gets extensions",
     {-12.1523, 7.867},
     "L -7.2897 6.6587;A -18.0803 2.6524 -8.2276 -7.35 ccw;A -14.5072 13.8281 0.7488 2.7914 cw;"
     "A -7.3626 13.0785 -10.2772 19.7225 ccw;A -7.2897 6.6587 3.1067 9.9871 ccw",
     1,
     2.4315,
     0},
    {"approach and exit leave a closed shape's corner where it closed",
     {-8, -8},
     "L -5 -5;L 0 0;L 10 0;L 10 10;L 0 10;L 0 0;L 5 -5;L 20 0;L 30 0;L 30 10;L 20 10;L 20 0;L 25 -5",
     1,
     0.5,
     0},
    {"notch narrower than the tool is cut out",
     {-5, 5},
     "L 0 0;L 10 0;L 10 -0.5;L 10.5 -0.5;L 10.5 0;L 20 0",
     1,
     1,
     0},
};

class EngineListing : public ::testing::TestWithParam<ListingCase>
{
protected:
    // GoogleTest constructs a new test object for each row, so the engine is recreated each time
    // and no row sees what another left behind.
    FEngineFixture m_engine;
};

// Adds the case's moves (taking the first motion where the row says), applies
// the offset and lists the window.
std::string ListCase(const ListingCase& c, bool whole)
{
    FCCEngine& engine = *FCCEngine::Instance();
    // Set before the first move, so the flag covers an apply in the middle of the program as well
    // as the final one.
    engine.SetRecomputeWhole(whole);
    engine.SetCacheLimit(100);
    FEngineScenario scenario(c.ptStart, c.szProgram);
    engine.Reset(c.ptStart);
    // Declared after the scenario and so destroyed before it, because the motion holds a pointer
    // to one of the scenario's commands.
    std::unique_ptr<FMotion> taken;
    for (size_t i = 0; i < scenario.GetMoveCount(); ++i)
    {
        engine.AddMotion(scenario.NewMotion(i));
        // iTakeAfter counts moves from 1, so 0 never matches. In the square rows the value 2 stops
        // after the approach and the first side; the approach is taken away, and it has left the
        // window before the last side closes the outline.
        if (i + 1 == c.iTakeAfter)
        {
            engine.SetOffset(c.dRadius, c.iSide);
            engine.ApplyOffset();
            taken.reset(engine.TakeFirstMotion());
        }
    }
    engine.SetOffset(c.dRadius, c.iSide);
    engine.ApplyOffset();
    // The listing also empties the window, so the shared engine keeps no motion that points to a
    // command of the scenario, which ends here.
    return WindowListing(engine);
}

std::string ExpectedPath(const ListingCase& c)
{
    return std::string(CCENGINE_CASES) + "/" + CaseName::Sanitized(c.szName) + ".expected";
}

TEST_P(EngineListing, MatchesTheExpectedFile)
{
    EXPECT_TRUE(ExpectedFile::Matches(ExpectedPath(GetParam()), ListCase(GetParam(), false)));
}

// The whole recomputation gives the same listing.
TEST_P(EngineListing, MatchesTheExpectedFileWhenRecomputedWhole)
{
    EXPECT_TRUE(ExpectedFile::Matches(ExpectedPath(GetParam()), ListCase(GetParam(), true)));
}

// GoogleTest allows only letters, digits and underscores in the names the last argument produces,
// and they must differ within the suite.
INSTANTIATE_TEST_SUITE_P(Cases, EngineListing, ::testing::ValuesIn(LISTING_CASES), CaseName());

class EngineTest : public ::testing::Test
{
protected:
    FEngineFixture m_engine;
    // Has to stay below m_engine: members are initialised in order of declaration, and the
    // fixture's constructor destroys the old engine, so a reference taken earlier would dangle.
    FCCEngine& m_cc = *FCCEngine::Instance();
};

// Full means holding more than the limit, not as many: with the limit 2, two motions still leave
// room and the third makes the window full. The limit 0 is the exception, as the empty window
// already counts as full.
TEST_F(EngineTest, ALimitOfZeroIsAlwaysFull)
{
    m_cc.SetCacheLimit(0);
    EXPECT_TRUE(m_cc.IsFull()) << "even when empty";
    m_cc.SetCacheLimit(2);
    FEngineScenario scenario({0, 0}, "L 1 0;L 2 0;L 3 0");
    m_cc.Reset({0, 0});
    m_cc.AddMotion(scenario.NewMotion(0));
    m_cc.AddMotion(scenario.NewMotion(1));
    EXPECT_FALSE(m_cc.IsFull()) << "holding as many as the limit";
    m_cc.AddMotion(scenario.NewMotion(2));
    EXPECT_TRUE(m_cc.IsFull());
}

TEST_F(EngineTest, NeedsUpdateFollowsAddsAndApplies)
{
    m_cc.SetCacheLimit(10);
    FEngineScenario scenario({0, 0}, "L 1 0;L 2 0");
    m_cc.Reset({0, 0});
    EXPECT_FALSE(m_cc.NeedsUpdate());
    m_cc.AddMotion(scenario.NewMotion(0));
    EXPECT_TRUE(m_cc.NeedsUpdate());
    m_cc.ApplyOffset();
    EXPECT_FALSE(m_cc.NeedsUpdate()) << "cleared even with the side 0";
    m_cc.AddMotion(scenario.NewMotion(1));
    // Resets while an added motion is still waiting for its apply, which has to clear both the
    // flag and the window.
    m_cc.Reset({0, 0});
    EXPECT_FALSE(m_cc.NeedsUpdate());
    EXPECT_TRUE(m_cc.GetCache().empty());
}

TEST_F(EngineTest, RetracingTheLastShapeIsRefused)
{
    m_cc.SetCacheLimit(100);
    // A triangle closed by crossing its first side; the next move runs back
    // along the triangle's last side.
    FEngineScenario scenario({-5, 0}, "L 0 0;L 10 0;L 5 5;L 2 -1;L 5 5");
    m_cc.Reset(scenario.GetStart());
    // Holds back the last move, so that its refusal can be observed alone. The side from (5,5) to
    // (2,-1) meets y=0 at x=2.5, within the first side, and closes the triangle there.
    for (size_t i = 0; i + 1 < scenario.GetMoveCount(); ++i)
        m_cc.AddMotion(scenario.NewMotion(i));
    const size_t before = m_cc.GetCache().size();
    EXPECT_EQ(ThrownMessageId([&] { m_cc.AddMotion(scenario.NewMotion(scenario.GetMoveCount() - 1)); }),
              FMessageId::ERR_COMP_RETRACED_SHAPE);
    EXPECT_EQ(m_cc.GetCache().size(), before) << "the refused motion is not kept";
    const std::string captures = STracker::HistoryText(STracker::CAPTURE_CHANNEL);
    EXPECT_NE(captures.find("CCEngine.cpp("), std::string::npos) << "the steps reached go to the tracker";
}

TEST_F(EngineTest, AMoveParallelToTheLastShapeElsewhereIsNoRetrace)
{
    m_cc.SetCacheLimit(100);
    // The side from (5,5) to (2,-1) lies on y=2x-5 and the last move on y=2x-4. They have the same
    // slope but are about 0.45 apart, so matching directions alone must not count as a retrace.
    FEngineScenario scenario({-5, 0}, "L 0 0;L 10 0;L 5 5;L 2 -1;L 12 20;L 15 26");
    m_cc.Reset(scenario.GetStart());
    for (size_t i = 0; i + 1 < scenario.GetMoveCount(); ++i)
        m_cc.AddMotion(scenario.NewMotion(i));
    // The id 0 stands for a call that threw no message.
    EXPECT_EQ(ThrownMessageId([&] { m_cc.AddMotion(scenario.NewMotion(scenario.GetMoveCount() - 1)); }), 0u);
}

TEST_F(EngineTest, TakenMotionsComeBackFirstAndTheEntryStartsWhereTheToolLeft)
{
    m_cc.SetCacheLimit(100);
    FEngineScenario scenario({-5, -5}, "L 0 0;L 10 0;L 10 10;L 20 10");
    m_cc.Reset(scenario.GetStart());
    m_cc.AddMotion(scenario.NewMotion(0));
    m_cc.AddMotion(scenario.NewMotion(1));
    m_cc.SetOffset(1, 1);
    m_cc.ApplyOffset();
    std::unique_ptr<FMotion> entry(m_cc.TakeFirstMotion());
    // A plain pointer is enough here because the motion goes straight back to the engine, which
    // must then have the same object in front.
    FMotion* second = m_cc.TakeFirstMotion();
    m_cc.ReturnMotion(second);
    EXPECT_EQ(m_cc.GetCache().front(), second);
    // Takes the second motion once more and keeps it alive to the end of the test, since its
    // offset end is the point the next entry must start from.
    std::unique_ptr<FMotion> kept(m_cc.TakeFirstMotion());
    EXPECT_EQ(m_cc.TakeFirstMotion(), nullptr);
    // The window ran dry: the next motion is an entry again, from where the
    // last offset ended.
    m_cc.AddMotion(scenario.NewMotion(2));
    m_cc.AddMotion(scenario.NewMotion(3));
    m_cc.ApplyOffset();
    ASSERT_NE(m_cc.GetCache().front()->GetOffsetMove(), nullptr);
    EXPECT_TRUE(m_cc.GetCache().front()->GetOffsetMove()->GetStart().IsSame(kept->GetOffsetMove()->GetEnd()));
}

TEST_F(EngineTest, ConfigureCopiesTheSettings)
{
    FCfgCCEngine config;
    // Differs from the 0.001 the fixture has already configured, so the check below can only pass
    // if Configure replaced the earlier value.
    config.SetJoinTolerance(0.01);
    config.SetDetectClosedShapes(false);
    m_cc.Configure(config);
    EXPECT_EQ(m_cc.GetJoinTolerance(), 0.01);
    m_cc.SetCacheLimit(100);
    // The four sides after the approach close a square at (0,0), so there is a shape to find and
    // the roles checked below do not stay empty for want of one.
    FEngineScenario scenario({-5, -5}, "L 0 0;L 10 0;L 10 10;L 0 10;L 0 0;L 5 5");
    m_cc.Reset(scenario.GetStart());
    for (size_t i = 0; i < scenario.GetMoveCount(); ++i)
        m_cc.AddMotion(scenario.NewMotion(i));
    for (const FMotion* motion : m_cc.GetCache())
        EXPECT_EQ(motion->GetShapeRole(), FMotion::RoleNone) << "shape detection is off";
}

TEST_F(EngineTest, InstanceIsFreshAfterDestroy)
{
    m_cc.SetCacheLimit(7);
    // From here on m_cc refers to a destroyed engine, so the checks must ask for the instance
    // again. The fixture's destructor destroys the new one.
    FCCEngine::Destroy();
    // A new engine holds neither the fixture's 0.001 nor the 1e-7 a configuration record starts
    // with; a tolerance arrives only through Configure.
    EXPECT_EQ(FCCEngine::Instance()->GetJoinTolerance(), 0.0);
    EXPECT_TRUE(FCCEngine::Instance()->IsFull()) << "a fresh window has the limit 0";
}
} // namespace

namespace
{
// The crossings the joins are built on, as one listing.
TEST(PrimitiveCrossings, MatchTheExpectedFile)
{
    FEngineFixture engine;
    const FLine east({0, 0}, {10, 0});
    const FLine upright({5, -5}, {5, 5});
    const FLine shortEast({0, 0}, {1, 0});
    const FLine further({3, 0}, {5, 0});
    const FArc quarter({5, 0}, {0, 5}, {0, 0}, false);
    const FLine across({-10, 3}, {10, 3});
    std::string text;
    FPoint p, q;
    // The crossing is computed as an argument, so p is filled before the body formats it. Without
    // a crossing p is not printed, as it could still show the point of an earlier one.
    const auto add = [&](const std::string& what, bool found)
    { text += what + ": " + (found ? MotionListing::Point(p) : "none") + "\n"; };
    add("line crossing a vertical line", east.IntersectOne(upright, p));
    add("collinear lines apart", shortEast.IntersectOne(further, p));
    add("line onto the quarter", across.IntersectOne(quarter, p));
    // On y=3 the circle of radius 5 has x=4 and x=-4, since 25-9=16. Only (4,3) lies on the
    // quarter, but this form is asked for both points of the circle.
    const bool both = quarter.Intersect(across, p, q);
    text += "both points of the quarter's circle: " + MotionListing::Point(p) + " " +
            MotionListing::Point(q) + (both ? "\n" : " none\n");
    // These lines share the whole stretch from x=2 to x=4, so there is no single point to give.
    add("overlapping lines", FLine({0, 0}, {4, 0}).IntersectOne(FLine({2, 0}, {6, 0}), p));
    EXPECT_TRUE(ExpectedFile::Matches(std::string(CCENGINE_CASES) + "/primitive_crossings.expected", text));
}
} // namespace
