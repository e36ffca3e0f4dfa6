// Loading the module registers the servo board's controller.
#include "ServonaController.h"

#include "tarvex/controller/ControllerFactory.h"

namespace
{
class FServonaFactory : public FControllerFactory
{
public:
    FServonaFactory() : FControllerFactory(FServonaController::NAME) {}

protected:
    FController* CreateController() const override { return new FServonaController; }
};

const FServonaFactory FACTORY;
} // namespace
