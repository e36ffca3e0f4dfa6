/*
 * Holds the tool records and one arrangement record in a single list, which serves reading,
 * writing, copying and comparing alike.
 */
#include "tarvex/config/CfgGroupTooling.h"

FCfgGroupTooling::FCfgGroupTooling()
{
    for (int i = 0; i < INT_TOOLS; ++i)
    {
        m_acfgTool[i].CreateFileItems(i);
        // Tool numbers start at 1 while record indices start at 0, so index 0 is tool 1.
        m_acfgTool[i].SetToolNumber(i + 1);
        m_lstRecords.Add(m_acfgTool[i]);
    }
    m_acfgArrange[0].CreateFileItems(0);
    m_lstRecords.Add(m_acfgArrange[0]);
}

FCfgGroupTooling::~FCfgGroupTooling() = default;

void FCfgGroupTooling::Write(FFile& file) const
{
    m_lstRecords.Write(file);
}

void FCfgGroupTooling::Read(FFile& file)
{
    m_lstRecords.Read(file);
}

void FCfgGroupTooling::SetDataFrom(const FCfgGroupTooling& other)
{
    m_lstRecords.SetDataFrom(other.m_lstRecords);
}

bool FCfgGroupTooling::IsDataEqual(const FCfgGroupTooling& other) const
{
    return m_lstRecords.IsDataEqual(other.m_lstRecords);
}
