#pragma once

// Every exported class of the engine, for hosts and plug-ins.
#include "AxisLetter.h"
#include "BitAction.h"
#include "BitGroup.h"
#include "EngineVersion.h"
#include "Enums.h"
#include "Message.h"
#include "Numeric.h"
#include "Offset.h"
#include "PosSparse.h"
#include "Position.h"
#include "PositionList.h"
#include "RefCountedArray.h"
#include "STracker.h"
#include "ValueList.h"
