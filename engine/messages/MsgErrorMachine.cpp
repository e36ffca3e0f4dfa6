#include "tarvex/messages/MsgErrorMachine.h"

// Out of line, so that the type information lives in the engine library alone
// and an error thrown by a controller plug-in is caught as the same type.
FMsgErrorLimit::~FMsgErrorLimit() = default;
FMsgErrorThreadRpm::~FMsgErrorThreadRpm() = default;
FMsgErrorFeedHold::~FMsgErrorFeedHold() = default;
FMsgErrorInterlock::~FMsgErrorInterlock() = default;
