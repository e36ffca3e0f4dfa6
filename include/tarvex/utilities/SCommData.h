#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A block of data for a comm module to send: a sequence of values that are
// either bytes or 32-bit words. A plain copyable value.
class SCommData
{
public:
    enum Width
    {
        BYTES = 1,
        WORDS = 4,
    };

    explicit SCommData(Width width = BYTES) : m_iWidth(width) {}
    SCommData(const uint8_t* bytes, size_t count);
    explicit SCommData(const std::vector<uint32_t>& words) : m_iWidth(WORDS), m_auValues(words) {}

    // Appends one value; a byte block keeps only the value's low 8 bits.
    void Add(uint32_t value);

    Width GetWidth() const { return m_iWidth; }
    size_t GetCount() const { return m_auValues.size(); }
    bool IsEmpty() const { return m_auValues.empty(); }
    uint32_t GetValue(size_t index) const { return m_auValues.at(index); }
    const std::vector<uint32_t>& GetValues() const { return m_auValues; }
    // The block as it goes on a byte link: each word least significant byte first.
    std::vector<uint8_t> GetBytes() const;

    bool operator==(const SCommData& other) const = default;

private:
    Width m_iWidth;
    std::vector<uint32_t> m_auValues;
};
