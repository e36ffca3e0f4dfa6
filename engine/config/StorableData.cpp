#include "tarvex/config/StorableData.h"

#include "tarvex/common/ValueList.h"

FStorableData::~FStorableData() = default;

FValueList* FStorableData::GetValueList() const
{
    return nullptr;
}

void FStorableData::SetValueList(const FValueList&) {}
