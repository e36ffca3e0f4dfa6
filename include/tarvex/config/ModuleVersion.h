#pragma once

#include <string>

// The version of a plug-in or host module: major, minor and revision.
class FModuleVersion
{
public:
    FModuleVersion() = default;
    FModuleVersion(int major, int minor, int revision)
        : m_iMajor(major), m_iMinor(minor), m_iRevision(revision)
    {
    }

    // Compared major first, then minor, then revision.
    bool IsNewerThan(const FModuleVersion& other) const;
    bool IsEqualTo(const FModuleVersion& other) const;
    bool operator==(const FModuleVersion& other) const { return IsEqualTo(other); }
    // "major.minor.revision".
    std::string GetDisplayString() const;

    int m_iMajor = 0;
    int m_iMinor = 0;
    int m_iRevision = 0;
};
