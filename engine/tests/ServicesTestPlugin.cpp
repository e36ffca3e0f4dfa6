// A plug-in as start-up loads them: its static factory registers itself when
// the library is loaded. The build gives each copy its name and category.
#include "tarvex/utilities/SRegistry.h"

namespace
{
const SRegistryEntry FACTORY(TARVEX_TEST_PLUGIN_NAME, TARVEX_TEST_PLUGIN_CATEGORY, true);
} // namespace
