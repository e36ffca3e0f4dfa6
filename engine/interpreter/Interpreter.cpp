#include "tarvex/interpreter/Interpreter.h"

#include "tarvex/messages/MsgErrorFileMissing.h"
#include "tarvex/utilities/STracker.h"

namespace
{
constexpr int TRACK_CHANNEL = 0;

// Tracks why no interpreter came out of the registry and throws the error the
// host shows for a missing plug-in.
[[noreturn]] void ThrowMissingInterpreter(const std::string& name, const std::string& why)
{
    STracker::Track(STracker::Literal(why), 0, true, TRACK_CHANNEL);
    throw FMsgErrorFileMissing(name + " interpreter (a plug-in in the Interpreter folder)");
}
} // namespace

FInterpreter::FInterpreter() = default;

FInterpreter::~FInterpreter()
{
    if (FCmdChangeConfig::GetFormulaOwner() == this)
        FCmdChangeConfig::SetFormulaOwner(nullptr);
}

bool FInterpreter::ApplyConfigChangeToLoad(void*, const FCycle&, FLoadOffsets&)
{
    return false;
}

FInterpreterFactory::FInterpreterFactory(const std::string& name)
    : SRegistryEntry(name, FInterpreter::CATEGORY, true)
{
}

FInterpreterFactory::~FInterpreterFactory() = default;

FInterpreter* FInterpreterFactory::MakeInterpreter(const std::string& name)
{
    FInterpreterFactory* factory = nullptr;
    try
    {
        factory =
            dynamic_cast<FInterpreterFactory*>(&SRegistry::Instance().GetEntry(name, FInterpreter::CATEGORY));
    }
    catch (const SRegistryException&)
    {
        // Not registered: reported below like an entry of the wrong kind.
    }
    if (factory == nullptr)
        ThrowMissingInterpreter(name, "No interpreter \"" + name + "\" is registered");
    FInterpreter* interpreter = factory->CreateInterpreter();
    if (interpreter == nullptr)
        ThrowMissingInterpreter(name, "The interpreter factory \"" + name + "\" made no interpreter");
    return interpreter;
}
