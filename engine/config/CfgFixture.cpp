/*
 * Holds one fixture's description and offset, and answers whether that offset is zero on every
 * axis.
 */
#include "tarvex/config/CfgFixture.h"

#include "tarvex/common/Enums.h"
#include "tarvex/common/Numeric.h"
#include "tarvex/services/Sys.h"

void FCfgFixture::CreateFileItems(int index)
{
    BeginItems("fixture", index);
    AddItem("m_strDescription", &m_strDescription);
    AddOffsetItems("m_offGeom", &m_offGeom);
}

bool FCfgFixture::IsZero() const
{
    // Compares through IsEqual rather than ==, and one axis that differs settles the answer.
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if (!IsEqual(m_offGeom.GetValue(axis), 0.0))
            return false;
    return true;
}

FOffset FCfgFixture::GetOffsetNode() const
{
    return FSys::NodizeOffset(m_offGeom);
}
