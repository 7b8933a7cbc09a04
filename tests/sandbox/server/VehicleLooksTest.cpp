/*
 * Follows one vehicle's windows, plate, parts and lights as a client learns of them. PlaceBeside
 * makes the vehicle and waits until it is shown, and ExpectLooks and ExpectLights then read its
 * full state. Drive makes the client its driver before the commands change it. StreamAgain has the
 * server send the full state once more, which shows whether the changes were kept on the server.
 */
#include "ServerTest.h"
#include "sandbox/content/vehicles/TuningParts.h"

namespace Drovik::Testing {
namespace {

using namespace Sandbox;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

/// What a client is told of a vehicle's looks: by `InitVehicle` when it streams the vehicle in, and by one message for
/// each change after that.
class VehicleLooks : public ServerTest {
protected:
    VehicleLooks() : ServerTest({Rules::Chat, Rules::Vehicles, Rules::LicensePlates, Rules::Lights, Rules::Tuning}) {
        m_Client.Expect(Rpc::ClientMessage); // the welcome
    }

    struct Plate {
        int32_t Type;
        std::string First, Second;
    };

    struct Looks {
        int32_t Vehicle;
        std::vector<std::optional<uint32_t>> Windows;
        std::optional<Plate> LicensePlate;
        std::vector<int32_t> Parts;
    };

    /// A client gets the server's own messages inside an extension packet, after their number.
    Reader ExpectCustom(Custom id) {
        Reader in = m_Client.Expect(Packet::Extension, 0.1f);
        EXPECT_EQ(in.U16(), static_cast<uint16_t>(id));
        return in;
    }

    // The braces fix the order of the reads: type, first text, second text.
    static Plate ReadPlate(Reader& in) { return {in.I32(), in.Str32(), in.Str32()}; }

    // Reads the message in wire order: the vehicle, a 16-bit field that is skipped, three windows,
    // the plate and the parts. A flag byte precedes each window and the plate, and a count
    // precedes the parts. The final check fails if any bytes are left over.
    Looks ExpectLooks() {
        Reader in = ExpectCustom(Custom::InitVehicle);
        Looks looks{.Vehicle = in.I32()};
        in.U16();
        for (int window = 0; window < 3; ++window) {
            std::optional<uint32_t>& rgba = looks.Windows.emplace_back();
            // A zero flag reads no channels and leaves the window empty. Otherwise four bytes are
            // shifted in, the first ending up highest: 00, FF, 00, 80 become 0x00FF0080.
            for (int channel = in.U8() ? 4 : 0; channel > 0; --channel)
                rgba = rgba.value_or(0) << 8 | in.U8();
        }
        if (in.U8())
            looks.LicensePlate = ReadPlate(in);
        for (int part = in.U8(); part > 0; --part)
            looks.Parts.push_back(in.I32());
        in.ExpectEnd();
        return looks;
    }

    /// Whether its lights are on, as the switches that follow its looks say.
    bool ExpectLights(VehicleId id) {
        Reader in = m_Client.Expect(Rpc::SetVehicleParamsEx);
        EXPECT_EQ(in.U16(), id);
        EXPECT_EQ(in.U8(), 1) << "the engine runs";
        return in.U8() != 0;
    }

    std::string ExpectLine() {
        Reader line = m_Client.Expect(Rpc::ClientMessage);
        line.U32();
        return line.Str32();
    }

    /// One vehicle by the client, who sits in it as far as the server knows, and is shown it.
    VehicleId PlaceBeside() {
        VehicleId id = 0;
        {
            const auto lock = m_Server.Lock();
            // Leaves the new vehicle as the only one on the server, so it is the nearest to the
            // client and the one whose looks are read.
            m_Server.Vehicles.clear();
            id = Rules::AddVehicle(m_Server, {.Position = {0, 0, 10}});
            Player& me = m_Client.OnServer();
            me.Position = {0, 0, 10};
            me.IsSpawned = true;
        }
        m_Client.Expect(Rpc::WorldVehicleAdd);
        return id;
    }

    void Drive(VehicleId id) {
        // The record names the vehicle and repeats the position that PlaceBeside gave both of
        // them, so driving moves nothing.
        DriverRecord record{.VehicleId = id, .Position = {0, 0, 10}};
        m_Client.Send(record.Sent());
        m_Client.Flush(0.05f);
    }

    /// Streams the vehicle out of the client's sight and back in.
    void StreamAgain() {
        {
            const auto lock = m_Server.Lock();
            m_Client.OnServer().Position = {1000, 0, 10};
        }
        // Waits for the removal before the client returns. If both moves fell between two
        // streaming updates, the server would see no change and would not send the looks again.
        m_Client.Expect(Rpc::WorldVehicleRemove);
        {
            const auto lock = m_Server.Lock();
            m_Client.OnServer().Position = {0, 0, 10};
        }
        m_Client.Expect(Rpc::WorldVehicleAdd);
    }

    WireClient m_Client{m_Server, "Driver"};
};

TEST_F(VehicleLooks, AVehicleComesWithItsPlateAndKeepsWhatWasChangedWhenStreamedInAgain) {
    const VehicleId id = PlaceBeside();
    Looks looks = ExpectLooks();
    EXPECT_EQ(looks.Vehicle, id);
    EXPECT_THAT(looks.Windows, ElementsAre(std::nullopt, std::nullopt, std::nullopt));
    ASSERT_TRUE(looks.LicensePlate);
    EXPECT_EQ(looks.LicensePlate->Type, 1);
    // The id is given out when the vehicle is added, so the expected text is asked of the rule
    // instead of being written here.
    EXPECT_EQ(looks.LicensePlate->First, Rules::PlateOf(id).First);
    EXPECT_EQ(looks.LicensePlate->Second, "77");
    EXPECT_THAT(looks.Parts, IsEmpty());
    EXPECT_FALSE(ExpectLights(id));

    Drive(id);
    m_Client.Send(Command(fmt::format("/tune {}", TuningParts::WingSpoiler)));
    ExpectCustom(Custom::SetVehicleComponent);
    m_Client.Send(Command("/tint 00FF0080"));
    // One command colours all the windows, but each of the three is told in its own message.
    for (int window = 0; window < 3; ++window)
        ExpectCustom(Custom::SetVehicleWindowColor);
    m_Client.Send(Command("/plate  О777ОО  "));
    Reader plate = ExpectCustom(Custom::SetVehicleLicensePlate);
    // The vehicle's id comes before the plate and must be read first, as ReadPlate starts at the
    // type.
    EXPECT_EQ(plate.I32(), id);
    EXPECT_EQ(ReadPlate(plate).First, "О777ОО");
    m_Client.Send(Command("/lights"));
    EXPECT_TRUE(ExpectLights(id));
    ExpectLine();

    StreamAgain();
    // No command was sent since the vehicle left, so all that differs from the first looks comes
    // from what the server stored.
    looks = ExpectLooks();
    EXPECT_THAT(looks.Windows, ElementsAre(0x00FF0080u, 0x00FF0080u, 0x00FF0080u));
    EXPECT_EQ(looks.LicensePlate->First, "О777ОО");
    EXPECT_THAT(looks.Parts, ElementsAre(TuningParts::WingSpoiler));
    EXPECT_TRUE(ExpectLights(id));
}

TEST_F(VehicleLooks, SlashPlateIsCutByCharactersAndExplainsItself) {
    // The client is not made the driver here: /plate works on the nearest vehicle, whoever sits in
    // it.
    const VehicleId id = PlaceBeside();
    ExpectLooks();
    ExpectLights(id);
    m_Client.Send(Command("/plate ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"));
    Reader plate = ExpectCustom(Custom::SetVehicleLicensePlate);
    plate.I32();
    EXPECT_EQ(ReadPlate(plate).First, "ЖЖЖЖЖЖЖЖЖЖЖЖ") << "cut by characters, not bytes";

    m_Client.Send(Command("/plate"));
    EXPECT_THAT(ExpectLine(), StartsWith("/plate ТЕКСТ"));
    {
        const auto lock = m_Server.Lock();
        // The vehicle stays at x = 0, so at 100 the client is too far from it for the command.
        m_Client.OnServer().Position = {100, 0, 10};
    }
    m_Client.Send(Command("/plate A1"));
    EXPECT_EQ(ExpectLine(), "Рядом нет машины");
    // The plate messages before this were all read, so an empty queue shows that neither refused
    // command changed a plate.
    EXPECT_THAT(m_Client.Drain(Packet::Extension), IsEmpty());
}

} // namespace
} // namespace Drovik::Testing
