/*
 * Decodes the sounds of an engine: volume curves for the whole group and a list of layers, each
 * with a clip, a type and its own curves. One layer with a bad type throws and so fails the whole
 * file.
 */
#include "game/data/configs/EngineSoundGroup.h"

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/math/MathJson.h"

namespace Drovik {
namespace {

// Relies on Reverse being the last type; one added after it would be refused by ReadLayer until
// this changes.
constexpr int SoundTypes = static_cast<int>(EngineSoundType::Reverse) + 1;

Configs::EngineSoundConfig ReadLayer(const Json& json) {
    const int type = Read<int>(json, "Type");
    if (type < 0 || type >= SoundTypes)
        throw Error("An engine sound layer has type {}, which there isn't", type);
    return {.Type = static_cast<EngineSoundType>(type),
            .Clip = Read<std::string>(json, "Clip"),
            .VolumeCurve = Read<Curve>(json, "VolumeCurve"),
            .PitchCurve = Read<Curve>(json, "PitchCurve")};
}

} // namespace

std::shared_ptr<EngineSoundGroup> EngineSoundGroup::Decode(const Path& file) {
    const Json json = ParseJson(Files::Read(file));
    auto group = std::make_shared<EngineSoundGroup>();
    group->ActiveLoadVolumeCurve = Read<Curve>(json, "ActiveLoadVolumeCurve", {});
    // Assigned only if the key is present, so the struct's own initial curve is kept otherwise.
    if (FindMember(json, "DeactiveLoadVolumeCurve"))
        group->DeactiveLoadVolumeCurve = Read<Curve>(json, "DeactiveLoadVolumeCurve");
    // Without "Sounds" the group simply has no layers.
    for (const Json& layer : Read<Json>(json, "Sounds", Json::array()))
        group->Sounds.push_back(ReadLayer(layer));
    return group;
}

} // namespace Drovik
