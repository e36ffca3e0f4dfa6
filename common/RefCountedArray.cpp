#include "tarvex/common/RefCountedArray.h"

// Out of line, so that the virtual table lives in one module.
FRefCountedArray::~FRefCountedArray() = default;
