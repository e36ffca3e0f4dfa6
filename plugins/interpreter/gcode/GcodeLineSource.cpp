#include "GcodeLineSource.h"

FGcodeLineSource::~FGcodeLineSource() = default;
