#include "tarvex/messages/MsgError.h"

// Out of line, so that the type information lives in the engine library alone
// and a message made in a plug-in or a host is caught and cast as the same type.
FMsgError::~FMsgError() = default;
