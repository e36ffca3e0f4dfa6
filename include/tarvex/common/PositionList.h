#pragma once

#include "tarvex/common/Position.h"

#include <list>

// An ordered list of positions that owns its elements: an element added with
// push_back or push_front belongs to the list, which deletes it on Clear and in
// its destructor. Copies are deep, and every copied element is a plain
// FPosition holding the four components of the original (a sparse element loses
// its presence flags). Only operations that keep ownership intact are exposed.
class FPositionList : private std::list<FPosition*>
{
    using Base = std::list<FPosition*>;

public:
    using Base::const_iterator;
    using Base::iterator;
    using Base::value_type;

    FPositionList();
    FPositionList(const FPositionList& other);
    FPositionList& operator=(const FPositionList& other);
    virtual ~FPositionList();

    using Base::back;
    using Base::begin;
    using Base::cbegin;
    using Base::cend;
    using Base::empty;
    using Base::end;
    using Base::front;
    using Base::push_back;
    using Base::push_front;
    using Base::size;

    // Deletes every element, from the head on.
    void Clear();

private:
    void CopyElementsOf(const FPositionList& other);
};
