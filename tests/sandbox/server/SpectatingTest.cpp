#include "ServerTest.h"

namespace Drovik::Testing {
namespace {

using namespace Sandbox;
using testing::HasSubstr;

/// Two players on the square, a car beside them and one across the town.
class Spectating : public ServerTest {
protected:
    static constexpr VehicleId Near = 1000, Far = 1001;

    Spectating() : ServerTest({Rules::Chat, Rules::Spectating}) {
        const auto lock = m_Server.Lock();
        m_Ann.OnServer().Position = {0, 0, 10};
        m_Server.Vehicles[Near].Position = {6, 0, 10};
        m_Server.Vehicles[Far].Position = {900, 0, 10};
        m_Ann.Expect(Rpc::ClientMessage); // the welcome
    }

    /// What the command has Ann watch: a player's or a vehicle's id.
    uint16_t Watched(std::string_view line, MessageId kind) {
        m_Ann.Send(Command(line));
        m_Ann.Expect(Rpc::ToggleSpectating);
        return m_Ann.Expect(kind).U16();
    }

    std::string Refusal(std::string_view line) {
        m_Ann.Send(Command(line));
        Reader refusal = m_Ann.Expect(Rpc::ClientMessage);
        refusal.U32();
        return refusal.Str32();
    }

    WireClient m_Ann{m_Server, "Ann"}, m_Boris{m_Server, "Boris"};
};

TEST_F(Spectating, APlayerIsFoundByNumberOrByNameInAnyCase) {
    EXPECT_EQ(Watched(fmt::format("/spectate {}", m_Boris.Id()), Rpc::SetSpectatePlayer), m_Boris.Id());
    EXPECT_EQ(Watched("/spectate bORIS", Rpc::SetSpectatePlayer), m_Boris.Id());
    EXPECT_THAT(Refusal("/spectate Vera"), HasSubstr("номер или имя"));
}

TEST_F(Spectating, AVehicleIsTheNearestWithoutANumberAndARefusalNamesIt) {
    EXPECT_THAT(Refusal("/spectatecar 7"), HasSubstr(fmt::format("ближайшая: {}", Near)));
    EXPECT_EQ(Watched("/spectatecar", Rpc::SetSpectateVehicle), Near);
    // A spectator is where it looks, so the far one is nearest from there.
    EXPECT_EQ(Watched(fmt::format("/spectatecar {}", Far), Rpc::SetSpectateVehicle), Far);
    EXPECT_EQ(Watched("/spectatecar", Rpc::SetSpectateVehicle), Far);
}

TEST_F(Spectating, HelpListsOnlyWhatCanBeTyped) {
    m_Server.OnCommand("pos", [](Player&, std::string_view) {});
    m_Ann.Send(Command("/help"));
    Reader list = m_Ann.Expect(Rpc::ClientMessage);
    list.U32();
    const std::string commands = list.Str32();
    EXPECT_THAT(commands, HasSubstr(" /spectatecar"));
    EXPECT_THAT(commands, testing::Not(HasSubstr(" pos")));
}

} // namespace
} // namespace Drovik::Testing
