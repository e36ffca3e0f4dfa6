// A plug-in as the engine loads them: its static factory registers itself
// when the library is loaded.
#include "tarvex/utilities/SRegistry.h"

namespace
{
const SRegistryEntry FACTORY("TestPlugin", "TestCategory", true);
} // namespace

extern "C" __attribute__((visibility("default"))) int TestPluginAnswer()
{
    return 42;
}
