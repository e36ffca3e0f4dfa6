// The module as the engine finds it: loaded from its file, its factory found
// by name, its sender carrying words to the board and the answers back.
#include "tarvex/config/CfgMain.h"
#include "tarvex/controller/CommLink.h"
#include "tarvex/services/Sys.h"
#include "tarvex/sim/SimMachine.h"
#include "tarvex/utilities/SCommData.h"
#include "tarvex/utilities/SLibrary.h"

#include <gtest/gtest.h>

namespace
{

class FCollector : public FCommCompanion
{
public:
    void Received(const SCommData& block) override { m_blocks.push_back(block); }
    std::vector<SCommData> m_blocks;
};

TEST(FSimLinkModuleTest, RegistersSimLinkAndCarriesWords)
{
    std::string error;
    ASSERT_NE(SLibrary::Load(SIMLINK_PLUGIN_PATH, error), nullptr) << error;
    EXPECT_EQ(FCommFactory::MakeSender("NoSuchLink"), nullptr);
    std::unique_ptr<FCommSender> sender = FCommFactory::MakeSender("SimLink");
    ASSERT_TRUE(sender);
    FSys::CfgMain().m_iControllerType = FSimProtocol::BoardServona;
    FSimMachine::Instance().Configure(FSimSettings());
    FCollector companion;
    sender->SetCompanion(companion);
    FSimRequest connect;
    connect.m_iCode = FSimProtocol::RequestConnect;
    sender->Send(SCommData(connect.Encode()));
    ASSERT_EQ(companion.m_blocks.size(), 1U);
    EXPECT_EQ(FSimAnswer::Decode(companion.m_blocks[0].GetValues()).m_identity.m_iBoardType,
              FSimProtocol::BoardServona);
}

} // namespace
