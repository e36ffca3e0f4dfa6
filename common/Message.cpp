#include "tarvex/common/Message.h"

// Out of line, so that the type's virtual table and type information live in
// one module and a message thrown by a plug-in is caught as the same type.
FMessage::~FMessage() = default;
