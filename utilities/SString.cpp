/*
 * Splits a text into items at a separator and joins items back into one text. A grouping character
 * works like a quotation mark: Package puts it around items that contain the separator or the
 * character itself, and Parse does not split inside such a group. With separator , and grouping "
 * the text a,"b,c" gives the items a and b,c.
 */
#include "tarvex/utilities/SString.h"

SStringList SString::Parse(const std::string& separator, char grouping) const
{
    SStringList items;
    if (empty())
        return items;
    if (separator.empty())
    {
        // Without a separator nothing is split, and grouping characters stay in the text.
        items.push_back(*this);
        return items;
    }
    const std::string& text = *this;
    std::string item;
    bool grouped = false;
    size_t i = 0;
    while (i < text.size())
    {
        if (grouping != '\0' && text[i] == grouping)
        {
            // Inside a group a doubled grouping character is the character itself.
            if (grouped && i + 1 < text.size() && text[i + 1] == grouping)
            {
                item += grouping;
                i += 2;
                continue;
            }
            // Outside a group a doubled character opens and closes an empty group, so "" adds
            // nothing to the item.
            grouped = !grouped;
            ++i;
            continue;
        }
        if (!grouped && text.compare(i, separator.size(), separator) == 0)
        {
            items.push_back(std::move(item));
            // A moved-from string has unspecified content, so it is cleared before reuse.
            item.clear();
            i += separator.size();
            continue;
        }
        item += text[i++];
    }
    // Pushed even when empty: "a," gives the two items "a" and "".
    items.push_back(std::move(item));
    return items;
}

namespace
{
bool NeedsGroup(const std::string& item, const std::string& separator, char grouping, bool onlyItem)
{
    if (onlyItem && item.empty())
        return true; // else it would read back as an empty list
    if (item.find(grouping) != std::string::npos)
        return true;
    return !separator.empty() && item.find(separator) != std::string::npos;
}

std::string Grouped(const std::string& item, char grouping)
{
    std::string text(1, grouping);
    for (char c : item)
    {
        // Doubles each grouping character inside the item, so a"b becomes "a""b".
        text += c;
        if (c == grouping)
            text += grouping;
    }
    text += grouping;
    return text;
}
} // namespace

SString SString::Package(const std::string& separator, const SStringList& list, char grouping)
{
    SString text;
    bool first = true;
    for (const std::string& item : list)
    {
        if (!first)
            text += separator;
        first = false;
        // With '\0' as grouping the items are joined unchanged, and Parse will split an item that
        // contains the separator.
        if (grouping != '\0' && NeedsGroup(item, separator, grouping, list.size() == 1))
            text += Grouped(item, grouping);
        else
            text += item;
    }
    return text;
}
