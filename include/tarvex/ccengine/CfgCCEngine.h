#pragma once

#include "tarvex/ccengine/Config.h"

// The compensation engine's settings ("CCEngine"): the join tolerance and the
// two detection switches. The geometry thread fills a fresh one from the main
// record each time it is configured.
class FCfgCCEngine : public FConfig
{
public:
    static constexpr const char* NAME = "CCEngine";
    static constexpr const char* JOIN_TOLERANCE = "m_dJoinTolerance";
    static constexpr const char* DETECT_CLOSED_SHAPES = "m_bDetectClosedShapes";
    static constexpr const char* DETECT_GOUGES = "m_bDetectGouges";

    FCfgCCEngine();
    FCfgCCEngine(const FCfgCCEngine&) = default;
    ~FCfgCCEngine() override;

    FConfig* Clone() const override;

    double GetJoinTolerance() const { return Item(JOIN_TOLERANCE).GetDouble(); }
    bool GetDetectClosedShapes() const { return Item(DETECT_CLOSED_SHAPES).GetBool(); }
    bool GetDetectGouges() const { return Item(DETECT_GOUGES).GetBool(); }
    void SetJoinTolerance(double tolerance) { Item(JOIN_TOLERANCE).SetDouble(tolerance); }
    void SetDetectClosedShapes(bool detect) { Item(DETECT_CLOSED_SHAPES).SetBool(detect); }
    void SetDetectGouges(bool detect) { Item(DETECT_GOUGES).SetBool(detect); }
};
