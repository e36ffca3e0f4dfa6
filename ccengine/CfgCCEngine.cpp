/*
 * Defines a configuration that registers a join tolerance of 1e-7 and two switches that start out
 * true.
 */
#include "tarvex/ccengine/CfgCCEngine.h"

FCfgCCEngine::FCfgCCEngine() : FConfig(NAME)
{
    AddItem(FConfigItem(JOIN_TOLERANCE, 1e-7));
    AddItem(FConfigItem(DETECT_CLOSED_SHAPES, true));
    AddItem(FConfigItem(DETECT_GOUGES, true));
}

FCfgCCEngine::~FCfgCCEngine() = default;

FConfig* FCfgCCEngine::Clone() const
{
    return new FCfgCCEngine(*this);
}
