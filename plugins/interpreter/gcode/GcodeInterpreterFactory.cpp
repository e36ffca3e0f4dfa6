// The plug-in module's entry: loading it registers the interpreter under its
// language name.
#include "GcodeInterpreter.h"

namespace
{
class FGcodeInterpreterFactory : public FInterpreterFactory
{
public:
    FGcodeInterpreterFactory() : FInterpreterFactory("GCode") {}

    FInterpreter* CreateInterpreter() override { return new FGcodeInterpreter(); }
};

const FGcodeInterpreterFactory s_factory;
} // namespace
