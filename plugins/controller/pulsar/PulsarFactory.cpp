// Loading the module registers the step board's controller.
#include "PulsarController.h"

#include "tarvex/controller/ControllerFactory.h"

namespace
{
class FPulsarFactory : public FControllerFactory
{
public:
    FPulsarFactory() : FControllerFactory(FPulsarController::NAME) {}

protected:
    FController* CreateController() const override { return new FPulsarController; }
};

const FPulsarFactory FACTORY;
} // namespace
