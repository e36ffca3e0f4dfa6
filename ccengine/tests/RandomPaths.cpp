#include "RandomPaths.h"

#include "tarvex/ccengine/Arc.h"
#include "tarvex/ccengine/Line.h"
#include "tarvex/common/Numeric.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
double Uniform(std::mt19937& random, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random);
}

double ReduceTurn(double angle)
{
    while (angle > DBL_PI)
        angle -= DBL_TWO_PI;
    while (angle < -DBL_PI)
        angle += DBL_TWO_PI;
    return angle;
}

bool Chance(std::mt19937& random, double probability)
{
    return Uniform(random, 0, 1) < probability;
}

FPoint Plus(const FPoint& p, double dx, double dy)
{
    return FPoint(p.GetX() + dx, p.GetY() + dy);
}

// A polyline corner list becomes moves: each side a line or a slightly bulged
// arc, each corner between two lines sharp or rounded by a tangent arc.
class FPathBuilder
{
public:
    FPathBuilder(std::mt19937& random, FRandomPath& path) : m_random(random), m_path(path) {}

    // With `straightEnds` the first and last sides stay straight (the two
    // halves of a side entered in its middle).
    void Build(const std::vector<FPoint>& corners, bool closed, bool straightEnds)
    {
        const size_t sides = closed ? corners.size() : corners.size() - 1;
        std::vector<bool> arcSide(sides);
        for (size_t i = 0; i < sides; ++i)
            arcSide[i] = !(straightEnds && (i == 0 || i + 1 == sides)) && Chance(m_random, 0.3);
        // The trimmed ends of each side, moved in by the fillets at its corners.
        std::vector<FPoint> from(sides), to(sides);
        for (size_t i = 0; i < sides; ++i)
        {
            from[i] = corners[i];
            to[i] = corners[(i + 1) % corners.size()];
        }
        std::vector<std::unique_ptr<FMove>> fillets(corners.size());
        for (size_t c = 0; c < corners.size(); ++c)
        {
            // A closed contour is entered at its first corner, which stays sharp.
            const bool hasBefore = c > 0;
            const bool hasAfter = closed || c + 1 < corners.size();
            if (!hasBefore || !hasAfter)
                continue;
            const size_t before = (c + sides - 1) % sides;
            const size_t after = c % sides;
            if (arcSide[before] || arcSide[after] || !Chance(m_random, 0.4))
                continue;
            fillets[c] = Fillet(from[before], to[before], from[after], to[after]);
        }
        for (size_t i = 0; i < sides; ++i)
        {
            if (fillets[i])
                m_path.m_apMoves.push_back(std::move(fillets[i]));
            AddSide(from[i], to[i], arcSide[i]);
        }
    }

private:
    // Rounds the corner between side a (a0 -> a1) and side b (b0 -> b1), which
    // meet at a1 == b0, and moves their ends to the tangent points.
    std::unique_ptr<FMove> Fillet(const FPoint& a0, FPoint& a1, FPoint& b0, const FPoint& b1)
    {
        const double la = a0.DistanceTo(a1);
        const double lb = b0.DistanceTo(b1);
        const double ux = (a1.GetX() - a0.GetX()) / la, uy = (a1.GetY() - a0.GetY()) / la;
        const double wx = (b1.GetX() - b0.GetX()) / lb, wy = (b1.GetY() - b0.GetY()) / lb;
        const double turn = std::atan2(ux * wy - uy * wx, ux * wx + uy * wy);
        if (std::fabs(turn) < 0.05 || std::fabs(turn) > 2.8)
            return nullptr;
        const double room = 0.4 * Min(la, lb);
        const double radius = Min(Uniform(m_random, 0.2, 2.0), room / std::tan(std::fabs(turn) / 2));
        const double along = radius * std::tan(std::fabs(turn) / 2);
        const FPoint corner = a1;
        const FPoint t1 = Plus(corner, -ux * along, -uy * along);
        const FPoint t2 = Plus(corner, wx * along, wy * along);
        const double side = turn > 0 ? 1.0 : -1.0;
        const FPoint centre = Plus(t1, -uy * radius * side, ux * radius * side);
        a1 = t1;
        b0 = t2;
        m_path.m_dNarrowest = Min(m_path.m_dNarrowest, 2 * radius);
        return std::make_unique<FArc>(t1, t2, centre, turn < 0);
    }

    void AddSide(const FPoint& a, const FPoint& b, bool arc)
    {
        const double chord = a.DistanceTo(b);
        m_path.m_dNarrowest = Min(m_path.m_dNarrowest, chord);
        if (!arc)
        {
            m_path.m_apMoves.push_back(std::make_unique<FLine>(a, b));
            return;
        }
        // A bulge of a seventh of the chord at most, either way.
        const double sagitta = Uniform(m_random, 0.05, 0.14) * chord * (Chance(m_random, 0.5) ? 1 : -1);
        const double radius = (chord * chord / 4 + sagitta * sagitta) / (2 * std::fabs(sagitta));
        const double mx = (a.GetX() + b.GetX()) / 2, my = (a.GetY() + b.GetY()) / 2;
        const double nx = -(b.GetY() - a.GetY()) / chord, ny = (b.GetX() - a.GetX()) / chord;
        // The centre lies on the bisector, on the side away from the bulge.
        const double away = (radius - std::fabs(sagitta)) * (sagitta > 0 ? -1 : 1);
        const FPoint centre(mx + nx * away, my + ny * away);
        m_path.m_apMoves.push_back(std::make_unique<FArc>(a, b, centre, sagitta > 0));
        m_path.m_dNarrowest = Min(m_path.m_dNarrowest, radius);
    }

    std::mt19937& m_random;
    FRandomPath& m_path;
};
// Near-reversals (a spike thinner than any tool) are left out: no
// compensated path can pass them without touching the outline.
constexpr double DBL_MAX_TURN = 150.0 * DBL_PI / 180.0;

bool HasSpike(const FRandomPath& path, bool closed)
{
    const auto& moves = path.m_apMoves;
    for (size_t i = 1; i + 1 < moves.size(); ++i)
        if (std::fabs(ReduceTurn(moves[i]->TurnAngle(*moves[i + 1], moves[i]->GetEnd()))) > DBL_MAX_TURN)
            return true;
    return closed && moves.size() > 2 &&
           std::fabs(ReduceTurn(moves.back()->TurnAngle(*moves[1], moves.back()->GetEnd()))) > DBL_MAX_TURN;
}

FRandomPath TryContour(std::mt19937& random);
FRandomPath TryChain(std::mt19937& random);
} // namespace

namespace RandomPaths
{
FRandomPath Contour(std::mt19937& random)
{
    for (;;)
    {
        FRandomPath path = TryContour(random);
        if (!HasSpike(path, true))
            return path;
    }
}

FRandomPath Chain(std::mt19937& random)
{
    for (;;)
    {
        FRandomPath path = TryChain(random);
        if (!HasSpike(path, false))
            return path;
    }
}
} // namespace RandomPaths

namespace
{
FRandomPath TryContour(std::mt19937& random)
{
    FRandomPath path;
    path.m_dNarrowest = 1e9;
    const FPoint centre(Uniform(random, -20, 20), Uniform(random, -20, 20));
    const int count = std::uniform_int_distribution<int>(3, 8)(random);
    std::vector<double> angles;
    for (int i = 0; i < count; ++i)
        angles.push_back(DBL_TWO_PI * (i + Uniform(random, 0.1, 0.9)) / count);
    const bool clockwise = Chance(random, 0.5);
    if (clockwise)
        std::reverse(angles.begin(), angles.end());
    std::vector<FPoint> corners;
    for (const double angle : angles)
    {
        const double reach = Uniform(random, 3, 10);
        corners.push_back(Plus(centre, reach * std::cos(angle), reach * std::sin(angle)));
    }
    const bool midSide = Chance(random, 0.5);
    if (midSide)
    {
        // Entered in the middle of the first side: that point becomes a corner
        // of no turn.
        const FPoint& a = corners[0];
        const FPoint& b = corners[1];
        corners.insert(corners.begin() + 1, FPoint((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2));
        std::rotate(corners.begin(), corners.begin() + 1, corners.end());
    }
    const bool fromInside = Chance(random, 0.5);
    const FPoint& first = corners[0];
    path.m_ptStart =
        fromInside ? centre : Plus(first, first.GetX() - centre.GetX(), first.GetY() - centre.GetY());
    path.m_apMoves.push_back(std::make_unique<FLine>(path.m_ptStart, first));
    FPathBuilder(random, path).Build(corners, true, midSide);
    std::ostringstream text;
    text << "contour of " << count << " corners, " << (clockwise ? "clockwise" : "counter-clockwise")
         << ", entered " << (midSide ? "mid-side" : "at a corner") << " from "
         << (fromInside ? "inside" : "outside");
    path.m_sDescription = text.str();
    return path;
}

FRandomPath TryChain(std::mt19937& random)
{
    FRandomPath path;
    path.m_dNarrowest = 1e9;
    const int count = std::uniform_int_distribution<int>(3, 12)(random);
    std::vector<FPoint> corners;
    FPoint at(Uniform(random, -20, 20), Uniform(random, -20, 20));
    for (int i = 0; i < count; ++i)
    {
        corners.push_back(at);
        at = Plus(at, Uniform(random, 1, 4), Uniform(random, -3, 3));
    }
    path.m_ptStart = Plus(corners[0], -3, Uniform(random, -3, 3));
    path.m_apMoves.push_back(std::make_unique<FLine>(path.m_ptStart, corners[0]));
    FPathBuilder(random, path).Build(corners, false, false);
    path.m_sDescription = "open chain of " + std::to_string(count) + " corners";
    return path;
}
} // namespace
