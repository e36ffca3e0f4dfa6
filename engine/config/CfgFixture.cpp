#include "CfgFixture.h"

#include "Enums.h"
#include "Numeric.h"
#include "Sys.h"

void FCfgFixture::CreateFileItems(int index)
{
    BeginItems("fixture", index);
    AddItem("m_strDescription", &m_strDescription);
    AddOffsetItems("m_offGeom", &m_offGeom);
}

bool FCfgFixture::IsZero() const
{
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if (!IsEqual(m_offGeom.GetValue(axis), 0.0))
            return false;
    return true;
}

FOffset FCfgFixture::GetOffsetNode() const
{
    FOffset node;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        node.SetValue(axis, FSys::Nodize(m_offGeom.GetValue(axis), axis));
    return node;
}
