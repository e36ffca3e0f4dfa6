#include "tarvex/utilities/SCommMessage.h"

// Out of line, so that the type's virtual table and type information live in
// this library and a report thrown by a comm module is caught as the same type.
SCommMessage::~SCommMessage() = default;
