/*
 * Turns a ground's JSON file into a GroundMaterial. Decode reads the top-level numbers and modes
 * itself and hands the two optional sections, tyre marks and particles, to helpers that both end
 * in a transparent material. Textures stay behind as addresses, since linking them is left to the
 * main thread. A number or mode that the file leaves out keeps the default that the struct already
 * holds.
 */
#include "game/data/configs/GroundMaterial.h"

#include "engine/base/Json.h"
#include "engine/math/MathJson.h"

namespace Drovik {
namespace {

constexpr int MaxParticles = 1024; ///< of one system, whatever a file asks for

std::shared_ptr<Engine::Material> TransparentMaterial(const Json& json, std::string name) {
    auto material = std::make_shared<Engine::Material>();
    material->Name = std::move(name);
    material->SetSurface(Engine::SurfaceKind::Transparent);
    material->SetKeyword("_UNLIT", Read(json, "Unlit", false));
    material->SetMainColor(Read(json, "Color", Color(1)));
    return material;
}

std::shared_ptr<const Engine::ParticleSettings> DecodeParticles(const Json& json) {
    auto settings = std::make_shared<Engine::ParticleSettings>();
    settings->Name = Read(json, "Name", std::string("Particles"));
    settings->Material = TransparentMaterial(json, settings->Name);
    // Whatever the file says, the count ends up in 1..1024: 0 becomes 1 and 5000 becomes 1024.
    settings->MaxParticles = std::clamp(Read(json, "MaxParticles", settings->MaxParticles), 1, MaxParticles);
    // Growth and Drag are floored at zero, while Rise is taken as it stands and may be negative.
    settings->Growth = std::max(0.f, Read(json, "Growth", settings->Growth));
    settings->Drag = std::max(0.f, Read(json, "Drag", settings->Drag));
    settings->Rise = Read(json, "Rise", settings->Rise);
    settings->FadeIn = std::clamp(Read(json, "FadeIn", settings->FadeIn), 0.f, 1.f);
    return settings;
}

} // namespace

std::shared_ptr<GroundMaterial> GroundMaterial::Decode(const Path& file) {
    const Json json = ParseJson(Files::Read(file));
    auto material = std::make_shared<GroundMaterial>();
    material->Grip = std::max(0.f, Read(json, "Grip", material->Grip));
    material->Drag = std::max(0.f, Read(json, "Drag", material->Drag));
    material->SurfaceType = Read(json, "SurfaceType", material->SurfaceType);
    material->ParticlesMode = Read(json, "ParticlesMode", material->ParticlesMode);
    if (const Json* marks = FindMember(json, "TireMarksMaterial")) {
        material->TireMarksMaterial = TransparentMaterial(*marks, "Tire Marks");
        // Only the address is kept here, so the material leaves this function without its texture.
        material->TireMarksTexture = Read(*marks, "Texture", std::string());
    }
    if (const Json* particles = FindMember(json, "ParticleSystem")) {
        material->ParticleSystem = DecodeParticles(*particles);
        material->ParticlesTexture = Read(*particles, "Texture", std::string());
    }
    material->Sound = Read(json, "Sound", std::string());
    return material;
}

} // namespace Drovik
