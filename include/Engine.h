#pragma once

// Every exported class of the engine, for hosts and plug-ins.
#include "EngineVersion.h"
#include "File.h"
#include "Message.h"
#include "STracker.h"
