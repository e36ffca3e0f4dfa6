#include "tarvex/generator/LoadOffsets.h"

#include "tarvex/config/CfgFixture.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/services/Sys.h"

FOffset FLoadOffsets::GetFixture(int fixture) const
{
    auto changed = m_mapFixture.find(fixture);
    return changed != m_mapFixture.end() ? changed->second : FSys::CfgFixture(fixture).m_offGeom;
}

FOffset FLoadOffsets::GetFixtureNode(int fixture) const
{
    return FSys::NodizeOffset(GetFixture(fixture));
}

void FLoadOffsets::SetFixture(int fixture, const FOffset& offset)
{
    // An index the setup has no record for fails here, as reading it would.
    static_cast<void>(FSys::CfgFixture(fixture));
    m_mapFixture[fixture] = offset;
}

FOffset FLoadOffsets::GetToolGeometry(int tool) const
{
    auto changed = m_mapTool.find(tool);
    return changed != m_mapTool.end() ? changed->second : FSys::CfgTool(tool - 1).m_offGeom;
}

FOffset FLoadOffsets::GetToolOffset(int tool) const
{
    // Tool 0 and below keep the setup's answer: zero, or a failed check.
    if (tool <= 0)
        return FSys::GetToolOffset(tool);
    return FSys::NodizeOffset(GetToolGeometry(tool));
}

void FLoadOffsets::SetToolGeometry(int tool, const FOffset& offset)
{
    static_cast<void>(FSys::CfgTool(tool - 1));
    m_mapTool[tool] = offset;
}
