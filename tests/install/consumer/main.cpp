// A host that uses the installed engine: it reports the engine's version and
// where the engine library was loaded from, and sends an engine message
// through a message thread and back.
#include "File.h"
#include "Message.h"
#include "System.h"

#include <tarvex/Engine.h>
#include <tarvex/TarvexVersion.h>
#include <tarvex/messages/MessageIds.h>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace
{
class Receiver : public SProcessor
{
public:
    void Process(const SMessage& message) override
    {
        m_uID = dynamic_cast<const FMessage&>(message).GetID();
        m_received.Set();
    }

    unsigned int m_uID = 0; // written on the worker before m_received is set
    SEvent m_received{SEvent::MANUAL_RESET};
};
} // namespace

int main()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&GetEngineVersionText), &info) == 0 || info.dli_fname == nullptr)
    {
        std::fprintf(stderr, "cannot tell where the engine library is\n");
        return 1;
    }
    std::printf("engine library: %s\n", info.dli_fname);
    std::printf("engine version: %s\n", GetEngineVersionText());
    if (std::strcmp(GetEngineVersionText(), TARVEX_VERSION_TEXT) != 0)
    {
        std::fprintf(stderr, "the headers say %s\n", TARVEX_VERSION_TEXT);
        return 1;
    }

    Receiver receiver;
    {
        SThread thread(&receiver);
        thread.PostMessage(FMessage(FMessageId::UNKNOWN_ERROR));
        if (!receiver.m_received.Wait(10000) || receiver.m_uID != FMessageId::UNKNOWN_ERROR)
        {
            std::fprintf(stderr, "the message did not come through the thread\n");
            return 1;
        }
    }
    std::printf("message %u came through a message thread\n", receiver.m_uID);
    // The controller's contract comes with the umbrella header: no plug-in
    // is loaded here, so no controller is made.
    if (FControllerFactory::MakeController("Pulsar") != nullptr)
    {
        std::fprintf(stderr, "a controller was made without its plug-in\n");
        return 1;
    }
    std::printf("beside the engine: %s, %s, %s\n", HostFileHeader(), HostMessageHeader(), HostSystemHeader());
    return 0;
}
