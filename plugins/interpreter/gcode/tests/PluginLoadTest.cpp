// The module as the engine finds it: loaded from its file, its factory found
// by name in the registry.
#include "tarvex/commands/CommandSet.h"
#include "tarvex/interpreter/Interpreter.h"
#include "tarvex/utilities/SLibrary.h"

#include <gtest/gtest.h>

#include <memory>

TEST(FPluginLoadTest, ModuleRegistersTheGcodeInterpreter)
{
    std::string error;
    ASSERT_NE(SLibrary::Load(GCODE_PLUGIN_PATH, error), nullptr) << error;
    std::unique_ptr<FInterpreter> interpreter{FInterpreterFactory::MakeInterpreter("GCode")};
    ASSERT_TRUE(interpreter);
    EXPECT_TRUE(interpreter->ContainsToolChange("T1 M6"));
    interpreter->InterpretLines({"G4 P250"}, true);
    std::unique_ptr<FCommandSet> set{interpreter->GetNextCommandSet()};
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GetHead()->GetID(), FCommand::ID_DWELL);
}
