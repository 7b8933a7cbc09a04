/*
 * Checks how the server tells a client the plates of the vehicles it sees, and how /plate changes
 * them. Vehicles are put straight into the server's map with their viewers filled in by hand,
 * because the streaming rule is not loaded here. Plates come back as extension packets and
 * refusals as chat lines, so each test must take the earlier messages of a kind before it checks
 * the next one.
 */
#include "ServerTest.h"

namespace Drovik::Testing {
namespace {

using namespace Sandbox;
using testing::IsEmpty;
using testing::StartsWith;

class LicensePlates : public ServerTest {
protected:
    LicensePlates() : ServerTest({Rules::Chat, Rules::LicensePlates}) {
        m_Client.Expect(Rpc::ClientMessage); // the welcome
    }

    struct Plate {
        int32_t Vehicle, Type;
        std::string First, Second;
    };

    Plate ExpectPlate() {
        // A client gets the server's own messages inside an extension packet, after their number.
        Reader in = m_Client.Expect(Packet::Extension, 0.1f);
        EXPECT_EQ(in.U16(), static_cast<uint16_t>(Custom::SetVehicleLicensePlate));
        // A braced list is evaluated from left to right, so the fields are read in their order on
        // the wire.
        Plate plate{in.I32(), in.I32(), in.Str32(), in.Str32()};
        in.ExpectEnd();
        return plate;
    }

    std::string ExpectLine() {
        Reader line = m_Client.Expect(Rpc::ClientMessage);
        line.U32();
        return line.Str32();
    }

    void Place(VehicleId id, const Vector3& position, bool streamed) {
        const auto lock = m_Server.Lock();
        Vehicle vehicle{.Position = position};
        if (streamed)
            vehicle.Viewers.insert(m_Client.Id());
        m_Server.Vehicles.emplace(id, vehicle);
    }

    WireClient m_Client{m_Server, "Driver"};
};

TEST_F(LicensePlates, AStreamedVehicleIsToldItsPlateOnceAndAgainWhenStreamedBackIn) {
    Place(1000, {0, 0, 10}, true);
    Place(1001, {200, 0, 10}, false);
    const Plate plate = ExpectPlate();
    EXPECT_EQ(plate.Vehicle, 1000);
    EXPECT_EQ(plate.Type, 1);
    EXPECT_EQ(plate.First, "М000ХО");
    EXPECT_EQ(plate.Second, "77");
    m_Client.Pump(0.1f);
    EXPECT_THAT(m_Client.Drain(Packet::Extension), IsEmpty()) << "once, and none for one not streamed";

    {
        const auto lock = m_Server.Lock();
        m_Server.Vehicles.at(1000).Viewers.clear();
    }
    // The server has to run once while nobody views the vehicle; otherwise clearing and restoring
    // the viewer would look like no change, and no second plate would come.
    m_Client.Pump(0.1f);
    {
        const auto lock = m_Server.Lock();
        m_Server.Vehicles.at(1000).Viewers.insert(m_Client.Id());
    }
    EXPECT_EQ(ExpectPlate().First, "М000ХО");
}

TEST_F(LicensePlates, SlashPlateChangesTheNearestVehiclesFirstTextForEveryone) {
    Place(1000, {0, 0, 10}, true);
    Place(1001, {6, 0, 10}, true);
    // Takes the first plates of both vehicles, so that the next one read is the change.
    ExpectPlate(), ExpectPlate();
    {
        const auto lock = m_Server.Lock();
        // From x = 5 vehicle 1001 is 1 away and vehicle 1000 is 5 away, so the command must pick
        // 1001.
        m_Client.OnServer().Position = {5, 0, 10};
    }
    m_Client.Send(Command("/plate  О777ОО  "));
    const Plate changed = ExpectPlate();
    EXPECT_EQ(changed.Vehicle, 1001);
    EXPECT_EQ(changed.First, "О777ОО");
    EXPECT_EQ(changed.Second, "77");

    // Each of these letters takes two bytes in UTF-8, so a limit counted in bytes would leave
    // fewer of them.
    m_Client.Send(Command("/plate ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"));
    EXPECT_EQ(ExpectPlate().First, "ЖЖЖЖЖЖЖЖЖЖЖЖ") << "cut by characters, not bytes";
}

TEST_F(LicensePlates, SlashPlateExplainsItselfWithoutATextOrACarNearby) {
    Place(1000, {0, 0, 10}, true);
    ExpectPlate();
    m_Client.Send(Command("/plate"));
    EXPECT_THAT(ExpectLine(), StartsWith("/plate ТЕКСТ"));
    {
        const auto lock = m_Server.Lock();
        m_Client.OnServer().Position = {100, 0, 10};
    }
    m_Client.Send(Command("/plate A1"));
    EXPECT_EQ(ExpectLine(), "Рядом нет машины");
    EXPECT_THAT(m_Client.Drain(Packet::Extension), IsEmpty());
}

} // namespace
} // namespace Drovik::Testing
