/*
 * A factory registers itself under its name on construction and is found by MakeController until
 * it is destroyed. The tests therefore keep a local factory alive during the lookup, and cover the
 * lookups that must give null.
 */
#include "TestController.h"

#include "tarvex/controller/ControllerFactory.h"

#include <gtest/gtest.h>

namespace
{
class FTestControllerFactory : public FControllerFactory
{
public:
    explicit FTestControllerFactory(const std::string& name) : FControllerFactory(name) {}
    FController* CreateController() const override { return new FTestController(); }
};

// An entry of the controller category that makes no controllers.
class FForeignEntry : public SRegistryEntry
{
public:
    // Shares the category of real factories, so a lookup by category and name finds it;
    // MakeController must then notice that it is no factory.
    explicit FForeignEntry(const std::string& name) : SRegistryEntry(name, FControllerFactory::CATEGORY, true)
    {
    }
};

TEST(ControllerFactory, MakesAControllerOfARegisteredName)
{
    FTestControllerFactory factory("TestBoard");
    std::unique_ptr<FController> controller = FControllerFactory::MakeController("TestBoard");
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(dynamic_cast<FTestController*>(controller.get()), nullptr);
    EXPECT_EQ(controller->GetState(), FController::Offline);
}

TEST(ControllerFactory, AnUnknownNameGivesNull)
{
    FTestControllerFactory factory("TestBoard");
    EXPECT_EQ(FControllerFactory::MakeController("NoSuchBoard"), nullptr);
}

TEST(ControllerFactory, AForeignEntryGivesNull)
{
    FForeignEntry entry("Impostor");
    EXPECT_EQ(FControllerFactory::MakeController("Impostor"), nullptr);
}

TEST(ControllerFactory, ANameGoneWithItsFactoryGivesNull)
{
    {
        // The inner scope destroys the factory before the lookup, which must not find a stale
        // entry.
        FTestControllerFactory factory("ShortLived");
    }
    EXPECT_EQ(FControllerFactory::MakeController("ShortLived"), nullptr);
}
} // namespace
