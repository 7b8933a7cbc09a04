/*
 * Lets a player open the client's editor on a server object or a worn one, and checks what the
 * client sends back. A command sends the request, and the answer arrives under the same Rpc name
 * but with more fields, which a Report function reads in wire order. Impossible values throw, and
 * a saved edit is read back to the player as a chat line. No result is stored here: the objects
 * stay as the server has them.
 */
#include "engine/base/Numbers.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

// The values go over the wire as 0, 1 and 2, so their order matters; ReadResponse also relies on
// Update being the last.
enum class Response : int32_t { Cancel, Save, Update };

// Nothing shows these numbers, so the usage names what there is: the moving platform, and the hat from the pickup.
constexpr std::string_view ObjectUsage =
    "/edit ОБЪЕКТ: номер серверного объекта; 1 — площадка, что ездит у южного края площади";
constexpr std::string_view AttachedUsage = "/editattached СЛОТ: номер слота надетого объекта, от 0; шляпа, что лежит "
                                           "на площади к северу от середины, надевается в слот 0";

/// The client's answer; what it can't be is refused, so that a test sees a fault of the client.
Response ReadResponse(Reader& in, bool updates) {
    const int32_t value = in.I32();
    // An answer of 2 passes for an object, which has updates, but throws for an attached one,
    // where Save is the last allowed.
    const int32_t last = static_cast<int32_t>(updates ? Response::Update : Response::Save);
    if (value < 0 || value > last)
        throw Error("An edit answered {}, which is no response", value);
    return static_cast<Response>(value);
}

// The name of the field goes into the error, to tell which of several vectors was bad.
Vector3 ReadFinite(Reader& in, std::string_view what) {
    const Vector3 value = in.Vec();
    if (!Math::IsFinite(value))
        throw Error("An edit sent a {} that isn't finite", what);
    return value;
}

// Cancel and Update are read and checked as strictly as Save, but only Save gets a reply. A set
// first bit means the player's own object, which the reply marks.
void ReportObject(GameServer& server, Player& player, Reader& in) {
    const bool playerObject = in.Bit();
    const uint16_t id = in.U16();
    const Response response = ReadResponse(in, true);
    const Vector3 position = ReadFinite(in, "position");
    const Vector3 angles = ReadFinite(in, "rotation");
    in.ExpectEnd();
    if (response == Response::Save)
        server.Send(player.Id, Rules::ChatLine(fmt::format("Объект {}{} сохранён: {:.2f} {:.2f} {:.2f}, поворот {:.1f} "
                                                           "{:.1f} {:.1f}",
                                                           id, playerObject ? " (ваш)" : "", position.x, position.y,
                                                           position.z, angles.x, angles.y, angles.z)));
}

void ReportAttachedObject(GameServer& server, Player& player, Reader& in) {
    const Response response = ReadResponse(in, false);
    const int32_t slot = in.I32();
    const int32_t model = in.I32();
    in.I32(); // the bone
    const Vector3 offset = ReadFinite(in, "offset");
    // Read only to be checked and to bring the reader to the scale.
    ReadFinite(in, "rotation");
    const Vector3 scale = ReadFinite(in, "scale");
    // One negative axis is enough to refuse, as in (1, -0.5, 1); a zero passes.
    if (glm::any(glm::lessThan(scale, Vector3(0))))
        throw Error("An edit sent a negative scale");
    // A nonzero first number skips the reading of the second, which does no harm, as the message
    // is refused anyway.
    if (in.I32() != 0 || in.I32() != 0)
        throw Error("An edit of an attached object ended in something but zeros");
    in.ExpectEnd();
    if (response == Response::Save)
        server.Send(player.Id, Rules::ChatLine(fmt::format("Слот {} (модель {}) сохранён: {:.2f} {:.2f} {:.2f}", slot,
                                                           model, offset.x, offset.y, offset.z)));
}

} // namespace

void Rules::Editing(GameServer& server) {
    server.OnCommand(
        "/edit",
        [&server](Player& player, std::string_view argument) {
            const std::optional<uint16_t> id = ParseNumber<uint16_t>(argument);
            if (!id)
                return server.Send(player.Id, ChatLine(ObjectUsage));
            // The bit is the same flag that ReportObject reads first: false asks for a server
            // object, not a player's own.
            server.Send(player.Id, Message(Rpc::EditObject).Bit(false).U16(*id));
        },
        "/edit ОБЪЕКТ двигает серверный объект (1 — ездящая площадка), /editattached СЛОТ — надетый (шляпа в слоте "
        "0)");
    server.OnCommand("/editattached", [&server](Player& player, std::string_view argument) {
        // Parsed as signed, so that a negative slot is recognised and answered with the usage.
        const std::optional<int32_t> slot = ParseNumber<int32_t>(argument);
        if (!slot || *slot < 0)
            return server.Send(player.Id, ChatLine(AttachedUsage));
        server.Send(player.Id, Message(Rpc::EditAttachedObject).I32(*slot));
    });
    server.On(Rpc::EditObject, std::bind_front(ReportObject, std::ref(server)));
    server.On(Rpc::EditAttachedObject, std::bind_front(ReportAttachedObject, std::ref(server)));
}

} // namespace Drovik::Sandbox
