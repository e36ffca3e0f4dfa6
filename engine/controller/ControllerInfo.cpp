#include "tarvex/controller/ControllerInfo.h"

FControllerInfo::~FControllerInfo() = default;
