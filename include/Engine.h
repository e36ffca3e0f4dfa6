#pragma once

// Every exported class of the engine, for hosts and plug-ins.
#include "EngineVersion.h"
#include "Message.h"

// The runtime services library.
#include "SClipboard.h"
#include "SCommData.h"
#include "SCommMessage.h"
#include "SCommStatus.h"
#include "SEvent.h"
#include "SFileException.h"
#include "SFolder.h"
#include "SLibrary.h"
#include "SMessage.h"
#include "SMessageBox.h"
#include "SObservable.h"
#include "SObserver.h"
#include "SPath.h"
#include "SProcess.h"
#include "SProcessor.h"
#include "SRegistry.h"
#include "SString.h"
#include "STextMeasurer.h"
#include "SThread.h"
#include "STimer.h"
#include "STracker.h"
#include "SystemTime.h"
