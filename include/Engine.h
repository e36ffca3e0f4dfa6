#pragma once

// Every exported class of the engine, for hosts and plug-ins.
#include "EngineVersion.h"
#include "Message.h"
#include "RunningTime.h"
#include "MessageTexts.h"
#include "MsgError.h"
#include "MsgErrorFileMissing.h"
#include "MsgErrorMachine.h"
#include "MsgErrorProgram.h"
#include "MsgPreview.h"
#include "MsgResult.h"
#include "MsgSelf.h"
#include "MsgUpdate.h"
#include "STracker.h"
