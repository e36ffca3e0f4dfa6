#pragma once

#include <cstdint>
#include <vector>

// A growable array of 32-bit unsigned values that may be deleted through a
// pointer to itself; the program-file index keeps named instances of it.
class FRefCountedArray : public std::vector<uint32_t>
{
public:
    using std::vector<uint32_t>::vector;
    FRefCountedArray() = default;
    FRefCountedArray(const FRefCountedArray&) = default;
    FRefCountedArray& operator=(const FRefCountedArray&) = default;
    virtual ~FRefCountedArray();
};
