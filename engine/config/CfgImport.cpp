/*
 * Registers the settings for importing drawings as items of one record. It only ties field names
 * to fields; no value is checked here, not even that the lower drill diameter bound lies below the
 * upper one.
 */
#include "tarvex/config/CfgImport.h"

void FCfgImport::CreateFileItems(int index)
{
    BeginItems("import", index);
    AddItem("m_iDecimals", &m_iDecimals);
    AddItem("m_iCircleMode", &m_iCircleMode);
    AddItem("m_iOriginMode", &m_iOriginMode);
    AddItem("m_bLineNumbers", &m_bLineNumbers);
    AddItem("m_bOptimize", &m_bOptimize);
    AddItem("m_dJoinTol", &m_dJoinTol);
    AddItem("m_dZup", &m_dZup);
    AddItem("m_dFeedrate", &m_dFeedrate);
    AddItem("m_dScale", &m_dScale);
    AddItem("m_dFeedratePlunge", &m_dFeedratePlunge);
    AddItem("m_dZdownHoles", &m_dZdownHoles);
    AddItem("m_dZdownMill", &m_dZdownMill);
    AddItem("m_dDepthIncr", &m_dDepthIncr);
    AddItem("m_dOriginX", &m_dOriginX);
    AddItem("m_dOriginY", &m_dOriginY);
    // The count comes from the array itself, so resizing the array changes how many items are
    // registered without a change here. The same holds for the next one.
    AddArrayItems("m_astrAddFile", m_astrAddFile.data(), int(m_astrAddFile.size()));
    AddArrayItems("m_astrAddFeature", m_astrAddFeature.data(), int(m_astrAddFeature.size()));
    AddItem("m_dDiamDrillLowerBound", &m_dDiamDrillLowerBound);
    AddItem("m_dDiamDrillUpperBound", &m_dDiamDrillUpperBound);
    AddItem("m_dSplineChordError", &m_dSplineChordError);
    AddItem("m_bAddStandard", &m_bAddStandard);
    AddItem("m_bAddSpindle", &m_bAddSpindle);
    AddItem("m_bAddCutterComp", &m_bAddCutterComp);
    AddItem("m_iAddCutterCompType", &m_iAddCutterCompType);
    AddItem("m_iAddTool", &m_iAddTool);
    AddItem("m_bUseFileZ", &m_bUseFileZ);
}
