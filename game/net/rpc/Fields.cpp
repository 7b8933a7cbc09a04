/*
 * Reads fields that many RPCs share, converts them to the client's conventions and rejects
 * unusable numbers and places by throwing. Each call moves the shared stream on, so callers must
 * read in wire order.
 */
#include "game/net/rpc/Fields.h"

#include "game/net/sync/SyncData.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik::Network {

float ReadFinite(PacketData& data) {
    const float value = data.ReadFloat();
    // Stops NaN and infinity only; a field missing from the packet reads as zero and passes.
    if (!std::isfinite(value))
        throw Error("{} is no usable number", value);
    return value;
}

Vector3 ReadPosition(PacketData& data) {
    const Vector3 position = data.ReadVector3();
    WorldStream::RequireValidPosition(position);
    return position;
}

Vector3 ReadFeet(PacketData& data) {
    return ReadPosition(data) - Math::Up * SyncData::PlayerHeightOffset;
}

float ReadFacing(PacketData& data) {
    // Not wrapped: 90 gives 270, and 0 gives 360.
    return 360 - ReadFinite(data);
}

Vector3 ReadAngles(PacketData& data) {
    // Braces guarantee evaluation from left to right, which the three reads depend on. Wire angles
    // 10, 20, 30 become 350, 340, 330 and are returned as 350, 330, 340, with y and z swapped.
    const Vector3 wire{ReadFacing(data), ReadFacing(data), ReadFacing(data)};
    return {wire.x, wire.z, wire.y};
}

std::optional<Players::AnimationPlaybackParams> ReadAnimation(PacketData& data) {
    const std::string library = Text::ToLower(data.ReadString<uint8_t>());
    const std::string name = Text::ToLower(data.ReadString<uint8_t>());
    // Both texts have been read by now, but the fields after them stay unread in the stream.
    if (name == "null")
        return std::nullopt;
    // The initializers run in the order written, so moving one would read the wrong field.
    return Players::AnimationPlaybackParams{.Name = library + "/" + name,
                                            .Speed = data.ReadFloat(),
                                            .Loop = data.ReadBool(),
                                            .LockX = data.ReadBool(),
                                            .LockY = data.ReadBool(),
                                            .Freeze = data.ReadBool(),
                                            .Time = data.ReadInt32()};
}

} // namespace Drovik::Network
