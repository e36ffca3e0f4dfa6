#pragma once

#include <list>
#include <memory>
#include <string>

// One finding of a settings record's own checks: the item it concerns and
// what is wrong with it.
class FValidationRpt
{
public:
    FValidationRpt(const std::string& item, const std::string& text) : m_sItem(item), m_sText(text) {}
    virtual ~FValidationRpt();

    const std::string& GetItem() const { return m_sItem; }
    const std::string& GetText() const { return m_sText; }

private:
    std::string m_sItem;
    std::string m_sText;
};

// The findings of one check, in the order found; owns its reports.
class FValidationRptList : public std::list<std::unique_ptr<FValidationRpt>>
{
public:
    virtual ~FValidationRptList();
};
