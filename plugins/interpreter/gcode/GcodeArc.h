#pragma once

// Plane geometry of arcs, with the engine's conventions: planes 0 XY, 1 ZX,
// 2 YZ; rotation 1 clockwise, 0 counter-clockwise; angles in radians.
namespace GcodeArc
{
void PlaneAxes(int plane, int& first, int& second, int& normal);

// The swept angle from start to end, in (1e-7, 2 pi + 1e-7]: equal angles
// give a full circle.
double SweepAngle(double start, double end, int rotation);

// The centre of the arc of radius r from (x1, y1) to (x2, y2): with r >= 0
// the shorter arc, with r < 0 the longer one. A chord longer than the
// diameter by less than tolerance makes the radius half the chord; by more,
// it throws error 1008.
void CentreFromRadius(double x1, double y1, double x2, double y2, double r, int rotation, double tolerance,
                      double& cx, double& cy);

// Radius times sweep of the arc around (cx, cy) from (x1, y1) to (x2, y2).
double PlanarLength(double x1, double y1, double x2, double y2, double cx, double cy, int rotation);
} // namespace GcodeArc
