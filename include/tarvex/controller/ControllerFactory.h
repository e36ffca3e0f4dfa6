#pragma once

#include "tarvex/utilities/SRegistry.h"

#include <memory>
#include <string>

class FController;

// Makes the controllers of one plug-in, registered under (name, "Controller")
// by a static object of the plug-in, so loading the plug-in's library
// registers it.
class FControllerFactory : public SRegistryEntry
{
public:
    static const std::string CATEGORY;

    ~FControllerFactory() override;

    // A new controller of the named kind, owned by the caller; null when no
    // controller factory of that name is registered (also when the name
    // belongs to an entry of another type).
    static std::unique_ptr<FController> MakeController(const std::string& name);

protected:
    explicit FControllerFactory(const std::string& name);
    FControllerFactory(const FControllerFactory&) = default;
    FControllerFactory& operator=(const FControllerFactory&) = default;

    // A new controller, owned by the caller.
    virtual FController* CreateController() const = 0;
};
