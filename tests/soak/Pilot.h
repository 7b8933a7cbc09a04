#pragma once

#include "sandbox/server/GameServer.h"

#include <string_view>

namespace Drovik::Soak {

/// The buttons that `Pilot::Prepare` gives a page, by the paths of the keys that they stand for.
namespace Button {
constexpr std::string_view Gas = "<Keyboard>/w"; ///< also forward on foot
constexpr std::string_view Sprint = "<Keyboard>/space", Jump = "<Keyboard>/leftShift";
constexpr std::string_view Fire = "<Mouse>/leftButton", Aim = "<Mouse>/rightButton";
constexpr std::string_view Talk = "<Keyboard>/u"; ///< push-to-talk
constexpr std::string_view All[]{Gas, Sprint, Jump, Fire, Aim, Talk};
} // namespace Button

/// Plays one real client from the server's side: it sends the client's page scripts that press its on-screen
/// controls and type its chat, and places its player and its vehicles as a server would. Safe on any thread.
class Pilot {
public:
    /// `spot` is added to every place that it teleports the player to, so that players keep out of each other's way.
    Pilot(Sandbox::GameServer& server, Sandbox::PlayerId player, const Vector3& spot)
        : m_Server(server), m_Player(player), m_Spot(spot) {}

    Sandbox::PlayerId Player() const { return m_Player; }

    /// Gives the page the controls that the other methods press. Once, after the player has entered.
    void Prepare();
    /// Runs a script in the page; scripts arrive in the order they are sent.
    void RunScript(std::string_view script);

    /// `place` is on the wire, like the server's positions.
    void Teleport(const Vector3& place);
    /// -1..1 each way, up forward; (0, 0) lets go.
    void Steer(float x, float y);
    /// A control path from `Prepare`, such as "<Keyboard>/w".
    /// A press lasts until it is let go, as a finger's does: a press and a release within one frame are not seen.
    void Hold(std::string_view control, bool down);
    /// Turns the view by a drag of the touch pad, in its points. The finger stays on the pad.
    void Look(float x, float y);
    void Say(std::string_view line);

    /// Brings a vehicle of that model where the player stands, as "/car" does. False if none may stand there.
    bool Bring(int32_t model);
    /// Seats the player at the wheel of what `Bring` brought, once the client has been shown it.
    void SitIn();
    /// Has the player get out of the vehicle that `Bring` brought.
    void LeaveVehicle();
    /// Takes the vehicles that the player has left away from everyone.
    void RemoveLeftVehicles();

private:
    Sandbox::GameServer& m_Server;
    Sandbox::PlayerId m_Player;
    Vector3 m_Spot;
    std::optional<Sandbox::VehicleId> m_Boarded;
    std::vector<Sandbox::VehicleId> m_Left;
};

} // namespace Drovik::Soak
