#include "CfgController.h"

FCfgController::~FCfgController() = default;
