#include "ToolpathPicture.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
FToolpathMotion Move(FToolpathMotion::Kind kind, FPosition begin, FPosition end)
{
    FToolpathMotion motion;
    motion.m_iKind = kind;
    motion.m_posBegin = begin;
    motion.m_posEnd = end;
    return motion;
}

FToolpathMotion Arc(FToolpathMotion::Kind kind, FPosition begin, FPosition end, FPosition centre,
                    FEnum::Plane plane = FEnum::PlaneXY)
{
    FToolpathMotion motion = Move(kind, begin, end);
    motion.m_posCentre = centre;
    motion.m_iPlane = plane;
    return motion;
}

// The whole document of a picture of `motions`.
std::string Draw(const std::vector<FToolpathMotion>& motions,
                 FToolpathPicture::View view = FToolpathPicture::ViewTop,
                 const std::string& title = "part.ngc")
{
    FToolpathPicture picture(view, "mm", title);
    for (const FToolpathMotion& motion : motions)
        picture.Add(motion);
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    EXPECT_EQ(0, picture.Write(out));
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// The path elements and marks of a document, one a line.
std::string Body(const std::string& svg)
{
    const std::size_t begin = svg.find('\n', svg.find("<g transform")) + 1;
    return svg.substr(begin, svg.find("</g>") - begin);
}

constexpr auto CCW = FToolpathMotion::KindArcCounterClockwise;
constexpr auto CW = FToolpathMotion::KindArcClockwise;
constexpr auto FEED = FToolpathMotion::KindFeed;
constexpr auto RAPID = FToolpathMotion::KindRapid;
} // namespace

struct PictureCase
{
    const char* szName;
    std::vector<FToolpathMotion> motions;
    FToolpathPicture::View iView;
    const char* szBody;
};

class ToolpathPictureTest : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(ToolpathPictureTest, DrawsTheExpectedPaths)
{
    EXPECT_EQ(GetParam().szBody, Body(Draw(GetParam().motions, GetParam().iView)));
}

INSTANTIATE_TEST_SUITE_P(
    Motions, ToolpathPictureTest,
    ::testing::Values(
        // Counter-clockwise is the positive sweep in the drawing's own axes;
        // the flip of the vertical axis is left to the group's transform.
        PictureCase{"QuarterCounterClockwise",
                    {Arc(CCW, FPosition(1, 0, 0, 0), FPosition(0, 1, 0, 0), FPosition(0, 0, 0, 0))},
                    FToolpathPicture::ViewTop,
                    "<path class=\"feed\" d=\"M1 0 A1 1 0 0 1 0 1\"/>\n"},
        // Three quarters clockwise go in two halves, through the point half
        // way round.
        PictureCase{"ThreeQuartersClockwise",
                    {Arc(CW, FPosition(1, 0, 0, 0), FPosition(0, 1, 0, 0), FPosition(0, 0, 0, 0))},
                    FToolpathPicture::ViewTop,
                    "<path class=\"feed\" d=\"M1 0 A1 1 0 0 0 -0.707107 -0.707107 A1 1 0 0 0 0 1\"/>\n"},
        PictureCase{"FullCircle",
                    {Arc(CCW, FPosition(2, 0, 0, 0), FPosition(2, 0, 0, 0), FPosition(1, 0, 0, 0))},
                    FToolpathPicture::ViewTop,
                    "<path class=\"feed\" d=\"M2 0 A1 1 0 0 1 0 0 A1 1 0 0 1 2 0\"/>\n"},
        // An XZ half circle seen from above is a line there and back, drawn
        // with chords.
        PictureCase{
            "ArcAcrossTheView",
            {Arc(CCW, FPosition(1, 0, 0, 0), FPosition(-1, 0, 0, 0), FPosition(0, 0, 0, 0), FEnum::PlaneZX)},
            FToolpathPicture::ViewTop,
            "<path class=\"feed\" d=\"M1 0 L0.995185 0 L0.980785 0 L0.95694 0 L0.92388 0 L0.881921 0 "
            "L0.83147 0 L0.77301 0 L0.707107 0 L0.634393 0 L0.55557 0 L0.471397 0 L0.382683 0 L0.290285 0 "
            "L0.19509 0 L0.098017 0 L0 0 L-0.098017 0 L-0.19509 0 L-0.290285 0 L-0.382683 0 L-0.471397 0 "
            "L-0.55557 0 L-0.634393 0 L-0.707107 0 L-0.77301 0 L-0.83147 0 L-0.881921 0 L-0.92388 0 "
            "L-0.95694 0 L-0.980785 0 L-0.995185 0 L-1 0\"/>\n"},
        // On a lathe Z goes across and X up; a G18 arc is drawn as an arc.
        PictureCase{
            "LatheArc",
            {Arc(CCW, FPosition(0, 0, 1, 0), FPosition(1, 0, 0, 0), FPosition(0, 0, 0, 0), FEnum::PlaneZX)},
            FToolpathPicture::ViewLathe,
            "<path class=\"feed\" d=\"M1 0 A1 1 0 0 1 0 1\"/>\n"},
        // Joined moves of one stroke share a path; a new stroke or a gap
        // starts another; a move ending in machine coordinates is left out.
        PictureCase{"PathsByStroke",
                    {Move(RAPID, FPosition(0, 0, 1, 0), FPosition(1, 0, 1, 0)),
                     Move(FEED, FPosition(1, 0, 1, 0), FPosition(2, 0, 1, 0)),
                     Arc(CCW, FPosition(2, 0, 1, 0), FPosition(3, 1, 1, 0), FPosition(2, 1, 1, 0)),
                     []
                     {
                         FToolpathMotion home = Move(RAPID, FPosition(3, 1, 1, 0), FPosition(0, 0, 0, 0));
                         home.m_bMachine = true;
                         return home;
                     }(),
                     Move(FEED, FPosition(5, 5, 1, 0), FPosition(6, 5, 1, 0))},
                    FToolpathPicture::ViewTop,
                    "<path class=\"rapid\" d=\"M0 0 L1 0\"/>\n"
                    "<path class=\"feed\" d=\"M1 0 L2 0 A1 1 0 0 1 3 1\"/>\n"
                    "<path class=\"feed\" d=\"M5 5 L6 5\"/>\n"},
        // Pecks at one hole: one mark, and no path of zero length.
        PictureCase{"PlungeMarkedOnce",
                    {Move(RAPID, FPosition(0, 0, 1, 0), FPosition(1, 1, 1, 0)),
                     Move(FEED, FPosition(1, 1, 1, 0), FPosition(1, 1, 0, 0)),
                     Move(RAPID, FPosition(1, 1, 0, 0), FPosition(1, 1, 1, 0)),
                     Move(FEED, FPosition(1, 1, 1, 0), FPosition(1, 1, -1, 0)),
                     Move(RAPID, FPosition(1, 1, -1, 0), FPosition(2, 1, 1, 0))},
                    FToolpathPicture::ViewTop,
                    "<path class=\"rapid\" d=\"M0 0 L1 1\"/>\n"
                    "<use xlink:href=\"#plunge\" x=\"1\" y=\"1\"/>\n"
                    "<path class=\"rapid\" d=\"M1 1 L2 1\"/>\n"}),
    CaseName());

TEST(ToolpathPictureDocumentTest, LabelsTheBoundsAndScalesTheDrawing)
{
    const std::string svg = Draw({Move(FEED, FPosition(-2, 0, 0, 0), FPosition(8, 4, 0, 0))});
    EXPECT_NE(std::string::npos, svg.find(">X -2 .. 8 mm</text>")) << svg;
    EXPECT_NE(std::string::npos, svg.find(">Y 0 .. 4 mm</text>")) << svg;
    // Ten units across 800 pixels; the bar is a round fifth of that.
    EXPECT_NE(std::string::npos, svg.find("scale(80 -80)")) << svg;
    EXPECT_NE(std::string::npos, svg.find(">2 mm</text>")) << svg;
}

TEST(ToolpathPictureDocumentTest, SaysSoWhenNothingMoved)
{
    const std::string svg = Draw({});
    EXPECT_NE(std::string::npos, svg.find("no motion in program coordinates")) << svg;
    EXPECT_EQ("", Body(svg));
}

TEST(ToolpathPictureDocumentTest, TitleIsXmlText)
{
    const std::string svg = Draw({}, FToolpathPicture::ViewTop, "a<b>&\"c\x01\xff\xc3\xa9.ngc");
    EXPECT_NE(std::string::npos, svg.find("<title>a&lt;b&gt;&amp;&quot;c??\xc3\xa9.ngc</title>")) << svg;
}

TEST(ToolpathPictureDocumentTest, AFullDiskIsAFailure)
{
    FILE* full = std::fopen("/dev/full", "we");
    ASSERT_NE(nullptr, full);
    FToolpathPicture picture(FToolpathPicture::ViewTop, "in", "part.ngc");
    for (int move = 0; move < 10000; ++move)
        picture.Add(Move(FEED, FPosition(move, 0, 0, 0), FPosition(move + 1, 0, 0, 0)));
    EXPECT_EQ(ENOSPC, picture.Write(full));
    std::fclose(full);
}
