/*
 * Gives the controller settings class its destructor, with default behaviour.
 */
#include "tarvex/config/CfgController.h"

FCfgController::~FCfgController() = default;
