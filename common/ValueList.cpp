#include "tarvex/common/ValueList.h"

FValueList::FValueList() = default;

// The base is default-constructed on purpose: a copy starts empty.
FValueList::FValueList(const FValueList&) : std::map<std::string, std::string>() {}

// Assignment keeps the target's own entries.
FValueList& FValueList::operator=(const FValueList&)
{
    return *this;
}

FValueList::~FValueList() = default;
