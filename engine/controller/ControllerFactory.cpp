/*
 * Creates controllers by name through the shared registry, where each factory registers itself
 * under a common category.
 */
#include "tarvex/controller/ControllerFactory.h"

#include "tarvex/controller/Controller.h"

const std::string FControllerFactory::CATEGORY = "Controller";

FControllerFactory::FControllerFactory(const std::string& name) : SRegistryEntry(name, CATEGORY, true) {}

FControllerFactory::~FControllerFactory() = default;

// Null means the name is not registered or its entry is not a controller factory; otherwise the
// caller owns the result.
std::unique_ptr<FController> FControllerFactory::MakeController(const std::string& name)
{
    try
    {
        const auto* factory =
            dynamic_cast<const FControllerFactory*>(&SRegistry::Instance().GetEntry(name, CATEGORY));
        if (!factory)
            return nullptr;
        return std::unique_ptr<FController>(factory->CreateController());
    }
    catch (const SRegistryException&)
    {
        return nullptr;
    }
}
