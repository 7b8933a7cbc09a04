#include "game/data/configs/GroundMaterial.h"

#include "engine/base/Json.h"

namespace Drovik {

std::shared_ptr<GroundMaterial> GroundMaterial::Decode(const Path& file) {
    const Json json = ParseJson(Files::Read(file));
    auto material = std::make_shared<GroundMaterial>();
    material->Grip = std::max(0.f, Read(json, "Grip", material->Grip));
    material->Drag = std::max(0.f, Read(json, "Drag", material->Drag));
    material->SurfaceType = Read(json, "SurfaceType", material->SurfaceType);
    material->ParticlesMode = Read(json, "ParticlesMode", material->ParticlesMode);
    material->Sound = Read(json, "Sound", std::string());
    return material;
}

} // namespace Drovik
