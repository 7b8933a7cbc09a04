/*
 * Turns what a player should do into messages to its client: scripts that work the page's
 * on-screen controls, and server messages that move or seat the player. The vehicle methods form a
 * chain through two fields: bringing one records its id, sitting in and leaving use that id, and
 * leaving moves it to the list that the final removal empties. The server's own records are read
 * and changed under its lock.
 */
#include "Pilot.h"

#include "sandbox/server/rules/Rules.h"

namespace Drovik::Soak {

using namespace Sandbox;

namespace {

constexpr std::string_view Stick = "<Gamepad>/leftStick", Pad = "<Pointer>/delta";

/// The page takes half of a stick's travel as all of it.
constexpr float StickScale = 0.5f;

// Goes through Json so that quotes and backslashes in the text are escaped, and the result can
// stand in a script as a string literal.
std::string Quoted(std::string_view text) {
    return ToText(Json(std::string(text)));
}

} // namespace

void Pilot::Prepare() {
    // Doubled braces are how fmt writes a literal brace; the single pair within takes the quoted
    // path.
    std::string script = fmt::format("send('onScreenJoystickCreate', {{controlPath: {}}});"
                                     "send('onScreenTouchPadCreate', {{controlPath: {}}});",
                                     Quoted(Stick), Quoted(Pad));
    for (const std::string_view button : Button::All)
        script += fmt::format("send('onScreenButtonCreate', {{controlPath: {}}});", Quoted(button));
    RunScript(script);
}

void Pilot::RunScript(std::string_view script) {
    m_Server.Send(m_Player, Message(Custom::ScriptingEvent).I32(2).U8(1).Str32(script));
}

// The same sum goes into the server's record and to the client, so that the two agree. A player
// that hasn't entered has no record to change, but the message is still sent.
void Pilot::Teleport(const Vector3& place) {
    {
        const auto lock = m_Server.Lock();
        if (Sandbox::Player* player = m_Server.FindEntered(m_Player))
            player->Position = place + m_Spot; // as the server's own "pos" does, so that "/car" finds it there at once
    }
    m_Server.Send(m_Player, Message(Rpc::SetPlayerPos).Vec(place + m_Spot));
}

void Pilot::Steer(float x, float y) {
    // Letting go is a touch that ends, not a move to the centre. Anything else is a touch and a
    // move: (0, 1) is sent as 0, 0.5.
    if (x == 0 && y == 0)
        return RunScript(fmt::format("sendControl('onScreenControlTouchEnd', {})", Quoted(Stick)));
    RunScript(fmt::format("sendControl('onScreenControlTouchStart', {0});"
                          "sendControl('onScreenControlTouchMove', {0}, {1}, {2})",
                          Quoted(Stick), x * StickScale, y * StickScale));
}

void Pilot::Hold(std::string_view control, bool down) {
    RunScript(fmt::format("sendControl('{}', {})", down ? "onScreenControlTouchStart" : "onScreenControlTouchEnd",
                          Quoted(control)));
}

void Pilot::Look(float x, float y) {
    RunScript(fmt::format("sendControl('onScreenControlTouchStart', {0});"
                          "sendControl('onScreenControlTouchMove', {0}, {1}, {2})",
                          Quoted(Pad), x, y));
}

void Pilot::Say(std::string_view line) {
    RunScript(fmt::format("send('sendChatInput', {{text: {}}})", Quoted(line)));
}

bool Pilot::Bring(int32_t model) {
    const auto lock = m_Server.Lock();
    Sandbox::Player* player = m_Server.FindEntered(m_Player);
    const auto bring = m_Server.Commands().find("/car");
    if (!player || bring == m_Server.Commands().end())
        return false;
    // The command's result isn't used to learn the new id, so the vehicles are copied first and
    // the id that the copy lacks is taken. The lock is held across both, or a vehicle added
    // meanwhile under it could be mistaken for this one.
    const std::map<VehicleId, Vehicle> before = m_Server.Vehicles;
    bring->second(*player, std::to_string(model));
    for (const auto& [id, vehicle] : m_Server.Vehicles) {
        if (!before.contains(id)) {
            m_Boarded = id;
            return true;
        }
    }
    return false;
}

void Pilot::SitIn() {
    if (m_Boarded)
        m_Server.Send(m_Player, Message(Rpc::PutPlayerInVehicle).U16(*m_Boarded).U8(0));
}

void Pilot::LeaveVehicle() {
    if (!m_Boarded)
        return;
    m_Server.Send(m_Player, Message(Rpc::RemovePlayerFromVehicle));
    // Leaving only notes the vehicle: it stays in the server's world until RemoveLeftVehicles.
    m_Left.push_back(*m_Boarded);
    m_Boarded.reset();
}

void Pilot::RemoveLeftVehicles() {
    const auto lock = m_Server.Lock();
    // The exchange empties the list as it is taken, so no id is handled twice.
    for (const VehicleId id : std::exchange(m_Left, {})) {
        if (const auto vehicle = m_Server.Vehicles.find(id); vehicle != m_Server.Vehicles.end()) {
            // This has to come before the erase, which would leave the reference to the vehicle
            // dangling.
            Rules::SendToViewers(m_Server, vehicle->second, Message(Rpc::WorldVehicleRemove).U16(id));
            m_Server.Vehicles.erase(vehicle);
        }
    }
}

} // namespace Drovik::Soak
