#include "tarvex/common/PositionList.h"

#include <memory>

FPositionList::FPositionList() = default;

FPositionList::FPositionList(const FPositionList& other) : Base()
{
    try
    {
        CopyElementsOf(other);
    }
    catch (...)
    {
        Clear();
        throw;
    }
}

FPositionList& FPositionList::operator=(const FPositionList& other)
{
    if (this == &other)
        return *this;
    // Copy first, so that a failed allocation leaves this list as it was.
    FPositionList copy(other);
    Clear();
    Base::swap(copy);
    return *this;
}

FPositionList::~FPositionList()
{
    Clear();
}

void FPositionList::Clear()
{
    while (!Base::empty())
    {
        FPosition* element = Base::front();
        Base::pop_front();
        delete element;
    }
}

void FPositionList::CopyElementsOf(const FPositionList& other)
{
    for (const FPosition* element : other)
    {
        // Copying through the base class's constructor keeps only the FPosition
        // part. A null element stays null, so positions keep their places.
        auto copy = element != nullptr ? std::make_unique<FPosition>(*element) : nullptr;
        Base::push_back(copy.get());
        copy.release();
    }
}
