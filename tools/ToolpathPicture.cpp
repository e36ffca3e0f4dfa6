/*
 * Builds an SVG drawing in two stages. Add projects each motion onto the drawing's two axes,
 * widens the bounds and appends path text to a temporary file. Write then closes the last path,
 * derives the scale from the bounds and puts out the header, the stored body and the labels. The
 * body has to wait in a file because the header needs the scale, which is known only after the
 * last motion. Write therefore comes after the last Add. The first failed append is remembered,
 * stops further appends and is returned by Write.
 */
#include "ToolpathPicture.h"

#include "ToolpathReport.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <numbers>

namespace
{
// The longer side of the drawing, and the room around it for the labels.
constexpr double DRAWING_PX = 800;
constexpr double SHORT_SIDE_MIN_PX = 100;
constexpr double MARGIN_PX = 50;
constexpr double LEGEND_PX = 30;
constexpr double STROKE_PX = 1.5;
// The radius of the mark of a plunge.
constexpr double MARK_PX = 4;
// Chords of an arc that turns outside the drawing's plane, per full turn.
constexpr int CHORDS_PER_TURN = 64;
// Samples of an arc for the bounds of the drawing.
constexpr int BOUNDS_SAMPLES = 64;
// A path element holds at most this many segments, so no attribute grows
// with the program.
constexpr int SEGMENTS_PER_PATH = 1000;
// Serves both as a distance in program units and, in SweepOf, as an angle in radians.
constexpr double SAME_POINT = 1e-9;
constexpr double TWO_PI = 2 * std::numbers::pi;

// Widths and dashes are meant in screen pixels. The legend uses them as they are, while the style
// sheet divides them by the scale because the toolpath group is scaled up.
struct FStroke
{
    const char* szClass;
    const char* szColour;
    // Dash and gap in pixels; 0 for a solid line.
    double dDash;
    double dGap;
    const char* szLegend;
};

// In the order of the legend.
constexpr FStroke STROKES[] = {
    {"feed", "#1f5fbf", 0, 0, "feed"},
    {"rapid", "#808080", 6, 4, "rapid"},
    {"thread", "#2a9d3a", 0, 0, "thread"},
    {"seek", "#d2691e", 2, 3, "probe"},
};

// The indexes follow the order of STROKES, so reordering the table means changing them too. Both
// arc kinds fall to the default and share the feed entry, which lets arcs and feed lines continue
// one path.
const FStroke& StrokeOf(FToolpathMotion::Kind kind)
{
    switch (kind)
    {
    case FToolpathMotion::KindRapid:
        return STROKES[1];
    case FToolpathMotion::KindThread:
        return STROKES[2];
    case FToolpathMotion::KindSeek:
        return STROKES[3];
    default:
        return STROKES[0];
    }
}

// The two axes of an arc's plane, counter-clockwise turning from the first
// toward the second, and the axis along its normal.
struct FPlaneAxes
{
    int iFirst;
    int iSecond;
    int iNormal;
};

// The order within each pair matters: swapping first and second would mirror the angles and turn
// every arc of that plane the wrong way. For ZX, Z comes first, which also matches the lathe view
// with Z across and X up.
FPlaneAxes AxesOf(FEnum::Plane plane)
{
    switch (plane)
    {
    case FEnum::PlaneZX:
        return {FEnum::AxisZ, FEnum::AxisX, FEnum::AxisY};
    case FEnum::PlaneYZ:
        return {FEnum::AxisY, FEnum::AxisZ, FEnum::AxisX};
    default:
        return {FEnum::AxisX, FEnum::AxisY, FEnum::AxisZ};
    }
}

// The angle comes in radians from -pi to pi, so a difference of two angles can be negative and
// needs the wrap done in SweepOf.
double AngleOf(const FPosition& point, const FPosition& centre, FPlaneAxes axes)
{
    return std::atan2(point.GetValue(axes.iSecond) - centre.GetValue(axes.iSecond),
                      point.GetValue(axes.iFirst) - centre.GetValue(axes.iFirst));
}

// How far the arc turns, in (0, 2 pi]: ends that meet make a full circle.
double SweepOf(const FToolpathMotion& arc)
{
    const FPlaneAxes axes = AxesOf(arc.m_iPlane);
    double begin = AngleOf(arc.m_posBegin, arc.m_posCentre, axes);
    double end = AngleOf(arc.m_posEnd, arc.m_posCentre, axes);
    // Swapping the operands for a clockwise arc makes its sweep positive as well. From 90 to 0
    // degrees, clockwise gives 90, while counter-clockwise gives -90, which the wrap below turns
    // into 270.
    double sweep = arc.m_iKind == FToolpathMotion::KindArcCounterClockwise ? end - begin : begin - end;
    sweep = std::fmod(sweep, TWO_PI);
    if (sweep < 0)
        sweep += TWO_PI;
    // Equal angles leave a sweep of about zero, which is read as a whole turn and not as an arc of
    // no length.
    return sweep < SAME_POINT ? TWO_PI : sweep;
}

// The point of the arc a `fraction` of its sweep along; the normal axis
// moves in proportion, as on a helix.
FPosition ArcPoint(const FToolpathMotion& arc, double sweep, double fraction)
{
    const FPlaneAxes axes = AxesOf(arc.m_iPlane);
    // The radius is taken from the begin alone. If the end lies at a slightly different distance
    // from the centre, a fraction of 1 does not land exactly on it, so AddArc finishes on the
    // stored end point instead.
    const double radius =
        std::hypot(arc.m_posBegin.GetValue(axes.iFirst) - arc.m_posCentre.GetValue(axes.iFirst),
                   arc.m_posBegin.GetValue(axes.iSecond) - arc.m_posCentre.GetValue(axes.iSecond));
    const double direction = arc.m_iKind == FToolpathMotion::KindArcCounterClockwise ? 1 : -1;
    const double angle = AngleOf(arc.m_posBegin, arc.m_posCentre, axes) + direction * sweep * fraction;
    // Starting from a copy of the begin keeps the axes that take no part in the arc at their begin
    // values.
    FPosition point = arc.m_posBegin;
    point.SetValue(axes.iFirst, arc.m_posCentre.GetValue(axes.iFirst) + radius * std::cos(angle));
    point.SetValue(axes.iSecond, arc.m_posCentre.GetValue(axes.iSecond) + radius * std::sin(angle));
    // With the normal axis going from 0 to -2, a fraction of 0.5 gives -1.
    const double normalBegin = arc.m_posBegin.GetValue(axes.iNormal);
    point.SetValue(axes.iNormal,
                   normalBegin + (arc.m_posEnd.GetValue(axes.iNormal) - normalBegin) * fraction);
    return point;
}

std::string Number(double value)
{
    return FToolpathReport::FormatNumber(value);
}

// Text for an XML element: markup characters as entities, control
// characters and bytes that are not UTF-8 as '?'.
std::string XmlText(const std::string& text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();)
    {
        const auto c = static_cast<unsigned char>(text[at]);
        // The leading bits of the first byte give the length of the UTF-8 sequence. A continuation
        // byte in first place matches none of the patterns and gets 0, which marks it as invalid.
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        // The length is checked against the end of the text first, so the loop over the
        // continuation bytes cannot read past it.
        bool valid = length > 0 && at + length <= text.size();
        for (std::size_t next = 1; valid && next < length; ++next)
            valid = (static_cast<unsigned char>(text[at + next]) >> 6) == 0x2;
        // Tab and newline count as control characters here and become '?' too.
        if (!valid || (length == 1 && c < 0x20))
        {
            out += '?';
            // After a bad sequence only one byte is skipped, so a valid character right behind it
            // survives: the bytes C3 28 give '?' and then '('.
            at += valid ? length : 1;
            continue;
        }
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out.append(text, at, length);
        }
        at += length;
    }
    return out;
}

// A round length near a fifth of `extent`: 1, 2 or 5 times a power of ten.
double ScaleBarLength(double extent)
{
    // The extent must be above zero for the logarithm. An extent of 12 gives 2.4 with a power of
    // 1; 5 is too long, so the bar is 2.
    const double raw = extent / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double step : {5.0, 2.0, 1.0})
        if (step * power <= raw)
            return step * power;
    // Reached only when rounding leaves the power slightly above the raw length.
    return power;
}
} // namespace

FToolpathPicture::FToolpathPicture(View view, std::string units, std::string title)
    : m_iView(view), m_strUnits(std::move(units)), m_strTitle(std::move(title)),
      m_pBody(std::tmpfile(), &std::fclose)
{
    // A constructor has no result to return, so the failure is kept for Write. Emit tests it
    // before touching the stream, which is null in this case.
    if (!m_pBody)
        m_iWriteError = errno != 0 ? errno : EIO;
}

FToolpathPicture::~FToolpathPicture() = default;

FToolpathPicture::FPoint2 FToolpathPicture::Project(const FPosition& position) const
{
    if (m_iView == ViewLathe)
        return {position.GetValue(FEnum::AxisZ), position.GetValue(FEnum::AxisX)};
    return {position.GetValue(FEnum::AxisX), position.GetValue(FEnum::AxisY)};
}

void FToolpathPicture::Add(const FToolpathMotion& motion)
{
    // Leaving before Extend keeps machine coordinates out of the bounds as well, so they cannot
    // distort the scale.
    if (motion.m_bMachine)
        return;
    // Segment reads the kind and the pen from these members, so both must be set before anything
    // is drawn.
    m_iMoveKind = motion.m_iKind;
    m_ptPen = Project(motion.m_posBegin);
    Extend(m_ptPen);
    if (motion.IsArc())
    {
        AddArc(motion);
        return;
    }
    const FPoint2 end = Project(motion.m_posEnd);
    if (std::hypot(end.h - m_ptPen.h, end.v - m_ptPen.v) >= SAME_POINT)
    {
        Segment(" L", end);
        return;
    }
    // A cut straight along the axis the drawing looks down (a drill's
    // plunge) gets a mark, once for a place however often it is cut.
    const bool cuts =
        motion.m_iKind == FToolpathMotion::KindFeed || motion.m_iKind == FToolpathMotion::KindThread;
    // Only the latest mark is remembered. Repeated pecks in one hole give one mark, but returning
    // to a hole after marking another gives a second one.
    const bool marked = m_bHasMark && std::hypot(end.h - m_ptMark.h, end.v - m_ptMark.v) < SAME_POINT;
    if (cuts && !marked)
    {
        // The mark is an element of its own and cannot stand inside the open path's attribute.
        ClosePath();
        Emit("<use xlink:href=\"#plunge\" x=\"" + Number(end.h) + "\" y=\"" + Number(end.v) + "\"/>\n");
        m_ptMark = end;
        m_bHasMark = true;
    }
}

void FToolpathPicture::AddArc(const FToolpathMotion& motion)
{
    const double sweep = SweepOf(motion);
    // Sample 0 is the begin, which Add has already counted. On a full circle the samples can miss
    // the outermost point by at most about 0.12 % of the radius, which the margin absorbs.
    for (int sample = 1; sample <= BOUNDS_SAMPLES; ++sample)
        Extend(Project(ArcPoint(motion, sweep, static_cast<double>(sample) / BOUNDS_SAMPLES)));
    const FEnum::Plane drawn = m_iView == ViewLathe ? FEnum::PlaneZX : FEnum::PlaneXY;
    if (motion.m_iPlane != drawn)
    {
        // Seen edge-on or at a slant: short chords.
        const int chords = std::max(4, static_cast<int>(std::ceil(sweep / TWO_PI * CHORDS_PER_TURN)));
        // A quarter turn gives about 16 chords, and a tiny arc still gets 4. The loop stops one
        // short so that the last chord goes to the stored end and not to a computed point.
        for (int chord = 1; chord < chords; ++chord)
            Segment(" L", Project(ArcPoint(motion, sweep, static_cast<double>(chord) / chords)));
        Segment(" L", Project(motion.m_posEnd));
        return;
    }
    const FPlaneAxes axes = AxesOf(motion.m_iPlane);
    const double radius =
        std::hypot(motion.m_posBegin.GetValue(axes.iFirst) - motion.m_posCentre.GetValue(axes.iFirst),
                   motion.m_posBegin.GetValue(axes.iSecond) - motion.m_posCentre.GetValue(axes.iSecond));
    // The drawing's axes turn as the plane's, so counter-clockwise is the
    // positive sweep. Past half a turn the arc goes in two halves: one
    // flag then fits each, and a full circle can be drawn at all.
    const std::string arc =
        " A" + Number(radius) + " " + Number(radius) +
        (motion.m_iKind == FToolpathMotion::KindArcCounterClockwise ? " 0 0 1 " : " 0 0 0 ");
    // A sweep of 270 degrees becomes two arcs of 135. The first call moves the pen to the halfway
    // point, from which the second goes on.
    if (sweep > std::numbers::pi)
        Segment(arc, Project(ArcPoint(motion, sweep, 0.5)));
    Segment(arc, Project(motion.m_posEnd));
}

void FToolpathPicture::Segment(const std::string& command, FPoint2 end)
{
    // Strokes are compared by address, not by kind, so a feed line followed by an arc stays in one
    // path. A gap between the pen and the path's end, a different stroke or a full path starts a
    // new one.
    const bool joins = m_bPathOpen && &StrokeOf(m_iPathKind) == &StrokeOf(m_iMoveKind) &&
                       m_iPathSegments < SEGMENTS_PER_PATH &&
                       std::hypot(m_ptPen.h - m_ptPathEnd.h, m_ptPen.v - m_ptPathEnd.v) < SAME_POINT;
    if (!joins)
    {
        ClosePath();
        Emit(std::string("<path class=\"") + StrokeOf(m_iMoveKind).szClass + "\" d=\"M" + Number(m_ptPen.h) +
             " " + Number(m_ptPen.v));
        m_bPathOpen = true;
        m_iPathKind = m_iMoveKind;
        m_iPathSegments = 0;
    }
    Emit(command + Number(end.h) + " " + Number(end.v));
    Extend(end);
    ++m_iPathSegments;
    // Pen and path end advance together, so the next chord or half of the same arc joins on.
    m_ptPathEnd = m_ptPen = end;
}

// Does nothing when no path is open, so callers need not check first.
void FToolpathPicture::ClosePath()
{
    if (m_bPathOpen)
        Emit("\"/>\n");
    m_bPathOpen = false;
}

void FToolpathPicture::Extend(FPoint2 point)
{
    // The first point sets both corners; otherwise the origin would always count as part of the
    // drawing.
    if (!m_bHasBounds)
        m_ptMin = m_ptMax = point;
    m_ptMin = {std::min(m_ptMin.h, point.h), std::min(m_ptMin.v, point.v)};
    m_ptMax = {std::max(m_ptMax.h, point.h), std::max(m_ptMax.v, point.v)};
    m_bHasBounds = true;
}

void FToolpathPicture::Emit(const std::string& text)
{
    // The error test comes first, so after a failure nothing more is written and the first error
    // code stays.
    if (m_iWriteError == 0 && std::fwrite(text.data(), 1, text.size(), m_pBody.get()) != text.size())
        m_iWriteError = errno != 0 ? errno : EIO;
}

int FToolpathPicture::Write(FILE* out)
{
    // Closing the path may itself fail, so it comes before the error test. An error found there
    // returns before anything has reached the output.
    ClosePath();
    if (m_iWriteError != 0)
        return m_iWriteError;
    // A drawing of no extent (one point, a line along one axis) still gets
    // room: a unit square around a point, the short side at least a little.
    double extent = std::max(m_ptMax.h - m_ptMin.h, m_ptMax.v - m_ptMin.v);
    // Without any motion the corners are still at zero, and the square runs from -0.5 to 0.5 on
    // both axes.
    if (extent < SAME_POINT)
    {
        m_ptMin = {m_ptMin.h - 0.5, m_ptMin.v - 0.5};
        m_ptMax = {m_ptMax.h + 0.5, m_ptMax.v + 0.5};
        extent = 1;
    }
    // Pixels per program unit: a longer side of 20 gives 40, and the shortest side allowed is then
    // 100 / 40 = 2.5 units.
    const double scale = DRAWING_PX / extent;
    const double shortest = SHORT_SIDE_MIN_PX / scale;
    // Runs once for each axis. At that scale a height of 1 grows by 0.75 at both ends to reach
    // 2.5. The longer side is already 800 pixels and stays as it is, so the scale remains right.
    for (double* low : {&m_ptMin.h, &m_ptMin.v})
    {
        double* high = low == &m_ptMin.h ? &m_ptMax.h : &m_ptMax.v;
        if (*high - *low < shortest)
        {
            const double grow = (shortest - (*high - *low)) / 2;
            *low -= grow;
            *high += grow;
        }
    }
    // Clears an older errno, so that it is not reported as the cause of a failure below.
    errno = 0;
    WriteHeader(out, scale);
    // A stream that was written to must be repositioned before it is read; this also takes it back
    // to the first path.
    std::rewind(m_pBody.get());
    char block[1 << 16];
    for (std::size_t count; (count = std::fread(block, 1, sizeof block, m_pBody.get())) > 0;)
        if (std::fwrite(block, 1, count, out) != count)
            return errno != 0 ? errno : EIO;
    // A count of 0 ends the loop both at the end of the file and on a read error; only this test
    // tells them apart.
    if (std::ferror(m_pBody.get()))
        return errno != 0 ? errno : EIO;
    std::fputs("</g>\n", out);
    WriteLabels(out, scale);
    std::fputs("</svg>\n", out);
    // The prints to the output are not checked one by one. The stream's error flag stays set after
    // a failure, so one test after the flush covers them.
    if (std::fflush(out) != 0 || std::ferror(out))
        return errno != 0 ? errno : EIO;
    return 0;
}

void FToolpathPicture::WriteHeader(FILE* out, double scale) const
{
    // At 40 pixels per unit, a drawing of 20 by 10 units is 900 pixels wide and 530 high, with the
    // legend strip included.
    const double width = (m_ptMax.h - m_ptMin.h) * scale + 2 * MARGIN_PX;
    const double height = (m_ptMax.v - m_ptMin.v) * scale + 2 * MARGIN_PX + LEGEND_PX;
    std::fprintf(out,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                 "width=\"%s\" height=\"%s\" viewBox=\"0 0 %s %s\">\n"
                 "<title>%s</title>\n<style>\n",
                 Number(width).c_str(), Number(height).c_str(), Number(width).c_str(), Number(height).c_str(),
                 XmlText(m_strTitle).c_str());
    // The path data is in program units, so its strokes are too.
    for (const FStroke& stroke : STROKES)
    {
        // The group's scale multiplies these widths again: 1.5 / 40 = 0.0375 units comes out as
        // 1.5 pixels.
        std::fprintf(out, ".%s{fill:none;stroke:%s;stroke-width:%s;stroke-linecap:round", stroke.szClass,
                     stroke.szColour, Number(STROKE_PX / scale).c_str());
        if (stroke.dDash > 0)
            std::fprintf(out, ";stroke-dasharray:%s %s", Number(stroke.dDash / scale).c_str(),
                         Number(stroke.dGap / scale).c_str());
        std::fputs("}\n", out);
    }
    // SVG counts y downward, so the negative vertical scale turns the drawing upright. The shifts
    // put the lowest horizontal value at x 50 and the highest vertical value at y 80, below the
    // legend. The group opened here is closed by Write after the body.
    std::fprintf(
        out,
        "text{font-family:sans-serif;font-size:12px;fill:#202020}\n</style>\n"
        "<defs><circle id=\"plunge\" r=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%s\"/></defs>\n"
        "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n"
        "<g transform=\"translate(%s %s) scale(%s %s)\">\n",
        Number(MARK_PX / scale).c_str(), STROKES[0].szColour, Number(STROKE_PX / scale).c_str(),
        Number(MARGIN_PX - m_ptMin.h * scale).c_str(),
        Number(MARGIN_PX + LEGEND_PX + m_ptMax.v * scale).c_str(), Number(scale).c_str(),
        Number(-scale).c_str());
}

void FToolpathPicture::WriteLabels(FILE* out, double scale) const
{
    // Both sizes must follow the same formulas as in WriteHeader, or the labels near the lower and
    // right edges would be misplaced. These labels come after the scaled group is closed, so their
    // coordinates are plain pixels.
    const double width = (m_ptMax.h - m_ptMin.h) * scale + 2 * MARGIN_PX;
    const double height = (m_ptMax.v - m_ptMin.v) * scale + 2 * MARGIN_PX + LEGEND_PX;
    double x = MARGIN_PX;
    for (const FStroke& stroke : STROKES)
    {
        std::fprintf(out, "<line x1=\"%s\" y1=\"20\" x2=\"%s\" y2=\"20\" stroke=\"%s\" stroke-width=\"%s\"",
                     Number(x).c_str(), Number(x + 30).c_str(), stroke.szColour, Number(STROKE_PX).c_str());
        if (stroke.dDash > 0)
            std::fprintf(out, " stroke-dasharray=\"%s %s\"", Number(stroke.dDash).c_str(),
                         Number(stroke.dGap).c_str());
        std::fprintf(out, "/>\n<text x=\"%s\" y=\"24\">%s</text>\n", Number(x + 36).c_str(), stroke.szLegend);
        x += 100;
    }
    // With no bounds there are no real ranges to print and nothing to measure, so the legend and
    // this note are all that is written.
    if (!m_bHasBounds)
    {
        std::fprintf(out, "<text x=\"%s\" y=\"%s\">no motion in program coordinates</text>\n",
                     Number(MARGIN_PX).c_str(), Number(MARGIN_PX + LEGEND_PX + 20).c_str());
        return;
    }
    const char* across = m_iView == ViewLathe ? "Z" : "X";
    const char* up = m_iView == ViewLathe ? "X" : "Y";
    const std::string units = XmlText(m_strUnits);
    std::fprintf(out, "<text x=\"%s\" y=\"%s\">%s %s .. %s %s</text>\n", Number(MARGIN_PX).c_str(),
                 Number(height - 12).c_str(), across, Number(m_ptMin.h).c_str(), Number(m_ptMax.h).c_str(),
                 units.c_str());
    std::fprintf(out, "<text x=\"%s\" y=\"%s\">%s %s .. %s %s</text>\n", Number(MARGIN_PX).c_str(),
                 Number(MARGIN_PX + LEGEND_PX - 8).c_str(), up, Number(m_ptMin.v).c_str(),
                 Number(m_ptMax.v).c_str(), units.c_str());
    // An extent of 20 units gives a bar of 2, which is 80 pixels long at a scale of 40. Its right
    // end lines up with the right edge of the drawing area.
    const double bar = ScaleBarLength(std::max(m_ptMax.h - m_ptMin.h, m_ptMax.v - m_ptMin.v));
    const double right = width - MARGIN_PX;
    const double left = right - bar * scale;
    const double y = height - 16;
    // The path runs down a short tick, along the bar and up a second tick, with the length centred
    // above it.
    std::fprintf(out,
                 "<path d=\"M%s %s V%s H%s V%s\" fill=\"none\" stroke=\"#202020\" stroke-width=\"1.5\"/>\n"
                 "<text x=\"%s\" y=\"%s\" text-anchor=\"middle\">%s %s</text>\n",
                 Number(left).c_str(), Number(y - 5).c_str(), Number(y).c_str(), Number(right).c_str(),
                 Number(y - 5).c_str(), Number((left + right) / 2).c_str(), Number(y - 8).c_str(),
                 Number(bar).c_str(), units.c_str());
}
