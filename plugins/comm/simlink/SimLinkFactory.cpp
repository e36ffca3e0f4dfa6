// The SimLink comm module: a sender whose link is the simulated board.
#include "SimLinkChannel.h"

#include "tarvex/controller/CommLink.h"

namespace
{

class FSimLinkSender : public FCommSender
{
public:
    void SetCompanion(FCommCompanion& companion) override
    {
        // The lambda keeps a reference, so the companion must live for as long as answers can
        // arrive.
        m_channel.SetReceiver([&companion](const SCommData& block) { companion.Received(block); });
    }
    void Send(const SCommData& block) override { m_channel.Send(block); }
    std::unique_ptr<SCommStatus> GetStatus() const override { return m_channel.GetStatus(); }

private:
    FSimLinkChannel m_channel;
};

class FSimLinkFactory : public FCommFactory
{
public:
    FSimLinkFactory() : FCommFactory("SimLink") {}

protected:
    FCommSender* CreateSender() const override { return new FSimLinkSender(); }
};

// Constructing this static object as the library loads registers the factory, which lets
// FCommFactory::MakeSender find it by the name "SimLink".
const FSimLinkFactory SIMLINK_FACTORY;

} // namespace
