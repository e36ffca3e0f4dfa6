/*
 * Holds comm values as 32-bit elements and serialises them at the object's width, low byte first.
 */
#include "tarvex/utilities/SCommData.h"

SCommData::SCommData(const uint8_t* bytes, size_t count) : m_iWidth(BYTES), m_auValues(bytes, bytes + count)
{
}

void SCommData::Add(uint32_t value)
{
    // At byte width 0x1FF is stored as 0xFF.
    m_auValues.push_back(m_iWidth == BYTES ? (value & 0xFFu) : value);
}

std::vector<uint8_t> SCommData::GetBytes() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(m_auValues.size() * static_cast<size_t>(m_iWidth));
    // At a width of two bytes, 0x1234 becomes 0x34, 0x12.
    for (uint32_t value : m_auValues)
        for (int shift = 0; shift < 8 * static_cast<int>(m_iWidth); shift += 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
    return bytes;
}
