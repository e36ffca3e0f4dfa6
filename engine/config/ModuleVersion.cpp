#include "tarvex/config/ModuleVersion.h"

#include <tuple>

bool FModuleVersion::IsNewerThan(const FModuleVersion& other) const
{
    return std::tie(m_iMajor, m_iMinor, m_iRevision) >
           std::tie(other.m_iMajor, other.m_iMinor, other.m_iRevision);
}

bool FModuleVersion::IsEqualTo(const FModuleVersion& other) const
{
    return m_iMajor == other.m_iMajor && m_iMinor == other.m_iMinor && m_iRevision == other.m_iRevision;
}

std::string FModuleVersion::GetDisplayString() const
{
    return std::to_string(m_iMajor) + "." + std::to_string(m_iMinor) + "." + std::to_string(m_iRevision);
}
