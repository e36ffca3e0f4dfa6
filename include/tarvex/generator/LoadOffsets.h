#pragma once

#include "tarvex/common/Offset.h"

#include <map>

// The fixture offsets and tool geometry offsets one load steps with. They
// read as the setup's records (FSys) until the program changes one (G10):
// from then on the changed value lives here, for the lines after the change,
// and the setup's record stays as it was. The setup itself changes only when
// the controller executes the change-configuration command. Copies are deep.
class FLoadOffsets
{
public:
    // The offset of fixture `fixture` (0 is G54), in setup units.
    FOffset GetFixture(int fixture) const;
    // The same rounded to each axis's step, as a program zero takes it.
    FOffset GetFixtureNode(int fixture) const;
    void SetFixture(int fixture, const FOffset& offset);

    // The geometry offset of tool `tool` (1 to 100), in setup units.
    FOffset GetToolGeometry(int tool) const;
    // The length offset of `tool` as a tool offset applies it: rounded to
    // each axis's step, zero for tool 0 (none).
    FOffset GetToolOffset(int tool) const;
    void SetToolGeometry(int tool, const FOffset& offset);

private:
    // Only the records the program changed, by fixture index and tool number.
    std::map<int, FOffset> m_mapFixture;
    std::map<int, FOffset> m_mapTool;
};
