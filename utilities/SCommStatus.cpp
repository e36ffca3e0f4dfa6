#include "tarvex/utilities/SCommStatus.h"

// Out of line, so that the type's virtual table and type information live in
// this library and a status made by a comm module is recognised by the engine.
SCommStatus::~SCommStatus() = default;
