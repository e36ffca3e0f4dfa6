#pragma once

// Every exported class of the engine, for hosts and plug-ins.
#include "EngineVersion.h"
#include "Message.h"
#include "RunningTime.h"
#include "STracker.h"
