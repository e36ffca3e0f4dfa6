#pragma once

#include <list>
#include <string>

using SStringList = std::list<std::string>;

// A byte string with the splitting and joining the settings files use for
// string lists.
//
// Grouping: with a grouping character g (0 for none; never a character of the
// separator), a separator between two g's does not split, the g's themselves
// are dropped, and "gg" inside a group stands for one g. `Package` with the
// same g groups exactly the items that need it, so `Parse(sep, g)` gives back
// any list `Package(sep, list, g)` made.
// Without grouping, `Package` is the plain join and `Parse` inverts it for
// items that do not contain the separator.
//
// An empty text is an empty list. So, without grouping, a list holding one
// empty item packages to "" and comes back empty; with grouping it packages to
// "gg" and comes back as one empty item. Otherwise empty items survive: "a;;b"
// is "a", "", "b" and "a;" is "a", "".
class SString : public std::string
{
public:
    using std::string::string;
    SString() = default;
    SString(const std::string& text) : std::string(text) {}
    SString(std::string&& text) : std::string(std::move(text)) {}

    // Splits at every occurrence of `separator`; an empty separator gives the
    // whole text as one item.
    SStringList Parse(const std::string& separator, char grouping = '\0') const;
    static SString Package(const std::string& separator, const SStringList& list, char grouping = '\0');

    const char* GetCString() const { return c_str(); }
};
