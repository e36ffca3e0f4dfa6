#pragma once

// The state of a comm module's link, as the module reports it. The base says
// nothing beyond its type; a serial link reports an SRS232Status, which
// callers recognise with dynamic_cast.
class SCommStatus
{
public:
    SCommStatus() = default;
    SCommStatus(const SCommStatus&) = default;
    SCommStatus& operator=(const SCommStatus&) = default;
    virtual ~SCommStatus();

    // A heap copy of the most-derived object; the caller owns it.
    virtual SCommStatus* Clone() const { return new SCommStatus(*this); }
};

// The modem lines of a serial link, each true when the line is asserted.
class SRS232Status : public SCommStatus
{
public:
    SRS232Status() = default;
    SRS232Status(bool dsr, bool cts, bool ring, bool rlsd)
        : m_bDSR(dsr), m_bCTS(cts), m_bRing(ring), m_bRLSD(rlsd)
    {
    }

    SRS232Status* Clone() const override { return new SRS232Status(*this); }

    bool GetDSR() const { return m_bDSR; }
    bool GetCTS() const { return m_bCTS; }
    bool GetRing() const { return m_bRing; }
    // Receive line signal detect (carrier detect).
    bool GetRLSD() const { return m_bRLSD; }

private:
    bool m_bDSR = false;
    bool m_bCTS = false;
    bool m_bRing = false;
    bool m_bRLSD = false;
};
