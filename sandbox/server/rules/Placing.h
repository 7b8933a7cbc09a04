/*
 * Builds the messages that create, attach and steer things on a client, so that the rules needn't
 * know the order of fields. The functions keep no state and send nothing: the caller picks who
 * receives the result. Field order and widths are the wire format, so swapping two calls in a
 * chain changes what the client reads.
 */
#pragma once

#include "sandbox/server/Message.h"

/// The messages that put things into a client's world. Places are in the wire's axes.
namespace Drovik::Sandbox::Placing {

constexpr uint16_t Nothing = 0xFFFF; ///< for the id of something to attach to

// Ids are the caller's to keep apart; nothing here checks for one in use.
inline Message Object(uint16_t id, int32_t model, const Vector3& position, const Vector3& angles = {},
                      uint16_t vehicle = Nothing, uint16_t parent = Nothing) {
    constexpr float DrawDistance = 200;
    Message message(Rpc::CreateObject);
    // The AND is 0xFFFF only if both ids are: with vehicle 5 it gives 5, and the object is built
    // as an attached one.
    if ((vehicle & parent) == Nothing)
        return message.U16(id).I32(model).Vec(position).Vec(angles).F32(DrawDistance).U8(0).U16(Nothing).U16(Nothing);
    // For an attached object the world place and angles go out as zeros, and the caller's values
    // follow the two ids instead, as offsets from what carries it.
    message.U16(id).I32(model).Vec({}).Vec({}).F32(DrawDistance).U8(0);
    return message.U16(vehicle).U16(parent).Vec(position).Vec(angles).U8(0);
}

inline Message Pickup(int32_t id, int32_t model, const Vector3& position) {
    return Message(Rpc::CreatePickup).I32(id).I32(model).I32(1).Vec(position);
}

// The text comes last, after two ids that are both `Nothing`: the label hangs at a fixed place,
// not on a player or a vehicle.
inline Message Label(uint16_t id, std::string_view text, const Vector3& position, float distance,
                     bool testSight = true) {
    Message message(Rpc::Create3DTextLabel);
    message.U16(id).U32(0xFFFFFFFF).Vec(position).F32(distance).U8(testSight);
    return message.U16(Nothing).U16(Nothing).PackedText(text);
}

// `next` is the marker after this one, which lets the client point the way there.
inline Message RaceCheckpoint(const Vector3& position, const Vector3& next, float radius) {
    return Message(Rpc::SetRaceCheckpoint).U8(0).Vec(position).Vec(next).F32(radius);
}

/// `middle` is a metre above the feet, for NPCs too.
inline Message Actor(uint16_t id, int32_t skin, const Vector3& middle, float facing) {
    return Message(Rpc::WorldActorAdd).U16(id).I32(skin).Vec(middle).F32(facing);
}

inline Message Npc(int32_t id, int32_t skin, const Vector3& middle, float facing) {
    constexpr float Health = 100;
    return Message(Rpc::NpcCreate).I32(id).I32(skin).Vec(middle).F32(facing).F32(Health).F32(Health).F32(0).I32(1);
}

inline Message NpcGoTo(int32_t id, const Vector3& middle, float speed) {
    return Message(Rpc::NpcGoTo).I32(id).Vec(middle).I32(0).F32(speed).F32(0).Bit(false);
}

// The animation is named by its library and its name within it, and applies to an NPC made earlier
// with the same `id`.
inline Message NpcLoop(int32_t id, std::string_view library, std::string_view name) {
    Message message(Rpc::NpcApplyAnimation);
    return message.I32(id).Str8(library).Str8(name).F32(4).Bit(true).Bit(false).Bit(false).Bit(false).I32(0);
}

inline Message Attach(uint16_t player, int32_t slot, int32_t model, int32_t bone, const Vector3& offset = {},
                      const Vector3& angles = {}) {
    Message message(Rpc::SetPlayerAttachedObject);
    return message.U16(player).I32(slot).Bit(true).I32(model).I32(bone).Vec(offset).Vec(angles).Vec(Vector3(1));
}

} // namespace Drovik::Sandbox::Placing
