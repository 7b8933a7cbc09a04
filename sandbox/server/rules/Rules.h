#pragma once

#include "sandbox/server/GameServer.h"
#include "sandbox/server/SyncRecords.h"

/// What the sandbox's server does, one topic a file. A new topic is a function here and an entry in `All`.
namespace Drovik::Sandbox::Rules {

/// Auth key, join request, login and goodbye.
void Handshake(GameServer& server);
/// Who comes and goes; scores and pings.
void PlayersList(GameServer& server);
/// Lines and commands.
void Chat(GameServer& server);
/// Passes each sync record on to the other players, in its server form.
void SyncRelay(GameServer& server);
/// Puts players on the square, and back there when they have died.
void Spawning(GameServer& server);
/// Shows each client the players who are near it.
void Streaming(GameServer& server);
/// Bots stroll on the square, walk the streets and drive them. Walkers can be shot; those on the square punch back.
void Bots(GameServer& server);
/// A server object that shuttles beside the square.
void MovingPlatform(GameServer& server);
/// Actors and NPCs on the square.
void Townsfolk(GameServer& server);
/// Things to pick up, with their labels.
void Pickups(GameServer& server);
/// A lap of checkpoints around the square.
void Race(GameServer& server);
/// "/icon" marks the map, "/route" leads along checkpoints, and "pos" teleports.
void MapMarks(GameServer& server);
/// The time of day, and "/time".
void Clock(GameServer& server);
/// "/spectate PLAYER", "/spectatecar VEHICLE" and "/spectate off".
void Spectating(GameServer& server);
/// "/gun ID [AMMO]", the weapons that clients say they carry, and a pistol and a bat at the first spawn.
void Armoury(GameServer& server);
/// "/edit OBJECT" and "/editattached SLOT" hand an object to the client's editor; its answers are checked.
void Editing(GameServer& server);
/// Health from the damage that clients report taking; a client reports its death itself.
void Damage(GameServer& server);
/// Passes each player's voice on to those who see it, through a stream that it opens on their clients while they do;
/// "/volume N" sets how loud the voices are.
void Voice(GameServer& server);
/// "/lights" switches the head lights of the vehicle nearest the player, for all who see it.
void Lights(GameServer& server);

/// Parks a few vehicles by the square, shows each client those near it, and passes on who gets in and out.
/// "/car [MODEL]" brings one more: a car or a bike beside the player, a boat into the water near it, a helicopter
/// onto open ground or the helipad, an aeroplane onto the runway; or none, with a line saying where to go.
void Vehicles(GameServer& server);
/// "/tune PART" and "/tint COLOUR" for the car that the player sits in.
void Tuning(GameServer& server);
/// "/plate TEXT", which changes the plate of the vehicle that the player sits in or stands by.
void LicensePlates(GameServer& server);
/// Adds one, with its engine running and a plate of its own.
VehicleId AddVehicle(GameServer& server, const Vehicle& vehicle);
Message VehicleAdd(VehicleId id, const Vehicle& vehicle);
/// The looks that follow `VehicleAdd`: window tints, plate and tuning parts.
Message InitVehicle(VehicleId id, const Vehicle& vehicle);
/// The switches that follow them: the engine runs, and the lights are as they were left.
Message VehicleParams(VehicleId id, const Vehicle& vehicle);
Message LicensePlate(VehicleId id, const VehicleLooks::Plate& plate);
/// A letter, three digits and two letters, and the region: the same for a vehicle each time.
VehicleLooks::Plate PlateOf(VehicleId id);
void SendToViewers(GameServer& server, const Vehicle& vehicle, const Message& message);
/// The one nearest to the player within `reach` metres, the one that it sits in included.
std::optional<VehicleId> NearestVehicle(const GameServer& server, const Player& player, float reach);

/// Lets clients in and in touch, and leaves the world empty: for tests that script the rest.
inline std::vector<Rule> Basic() {
    return {Handshake, PlayersList, Chat, SyncRelay};
}

inline std::vector<Rule> All() {
    std::vector<Rule> rules = Basic();
    rules.insert(rules.end(), {Spawning, Vehicles, Streaming, Bots, MovingPlatform, Townsfolk, Pickups, Race, Clock,
                               Armoury, Damage, Lights, Tuning, LicensePlates, Spectating, Editing, MapMarks, Voice});
    return rules;
}

/// Has the player spawn there, now and after each death. `feet` is in the wire's axes.
void Spawn(GameServer& server, Player& player, const Vector3& feet);
/// Takes the player from all who see it, until it is next streamed in.
void StreamOut(GameServer& server, Player& player);
void SendToViewers(GameServer& server, const Player& player, const Message& message);
/// A bullet record that the others can be shown: finite, and naming only a player who is there. Throws otherwise.
BulletRecord ReadShot(GameServer& server, Reader& in);
/// Takes damage off the armour first, then off the health, down to 0, and tells the player's client.
void Hurt(GameServer& server, Player& player, float damage);

/// Text over a player's head, for those who see it.
Message ChatBubble(PlayerId speaker, std::string_view text);
/// A chat line from the server; `color` is RGBA.
Message ChatLine(std::string_view text, uint32_t color = 0xA9C4E4FF);

} // namespace Drovik::Sandbox::Rules
