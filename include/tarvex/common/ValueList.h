#pragma once

#include <map>
#include <string>

// A list of named text values exported for hosts. It is deliberately not
// copyable in the usual sense: a copy starts empty and an assignment leaves the
// target as it was, so a list handed across the library boundary by value never
// shares or duplicates the host's entries.
class FValueList : public std::map<std::string, std::string>
{
public:
    FValueList();
    FValueList(const FValueList& other);
    FValueList& operator=(const FValueList& other);
    virtual ~FValueList();
};
