#include "StorableData.h"

#include "ValueList.h"

FStorableData::~FStorableData() = default;

FValueList* FStorableData::GetValueList() const
{
    return nullptr;
}

void FStorableData::SetValueList(const FValueList&) {}
