/*
 * Turns the JSON fields of a "ParticleSystem" extra into a live particle system on the object of
 * its node. ReadSettings builds the settings together with a material of the system's own, and
 * AddParticleSystem then emits one particle for each valid row. None of it runs until
 * RegisterParticleReader has handed the reader to the model loader.
 */
#include "game/presentation/ambience/ParticleReader.h"

#include "engine/base/Log.h"
#include "engine/math/MathJson.h"
#include "engine/model/Model.h"
#include "engine/render/Particles.h"

namespace Drovik {
namespace {

constexpr int MaxParticles = 1024; ///< of one system, whatever a file asks for
/// Seconds that a particle from a file lives: longer than any game.
constexpr float Lasting = 1e9f;
constexpr size_t ParticleFields = 6;

std::shared_ptr<const Engine::ParticleSettings> ReadSettings(const Json& fields) {
    auto settings = std::make_shared<Engine::ParticleSettings>();
    settings->Name = Read(fields, "Name", std::string("Particles"));
    settings->Material =
        std::make_shared<Engine::Material>(Engine::Shader::Find(Read(fields, "Shader", std::string("Standard"))));
    settings->Material->Name = settings->Name;
    settings->Material->SetSurface(Engine::SurfaceKind::Transparent);
    settings->Material->SetMainColor(Read(fields, "Color", Color(1)));
    // A file that asks for 5000 gets 1024, and one that asks for 0 or less gets 1. Without the
    // field, the settings' own default goes through the same limits.
    settings->MaxParticles = std::clamp(Read(fields, "MaxParticles", settings->MaxParticles), 1, MaxParticles);
    settings->Growth = std::max(0.f, Read(fields, "Growth", 1.f));
    settings->Drag = std::max(0.f, Read(fields, "Drag", 0.f));
    settings->Rise = Read(fields, "Rise", 0.f);
    settings->FadeIn = std::clamp(Read(fields, "FadeIn", 0.f), 0.f, 1.f);
    settings->WindFactor = Read(fields, "WindFactor", 0.f);
    settings->LocalSpace = true;
    return settings;
}

void AddParticleSystem(Engine::SceneObject& object, const Json& fields, const Engine::ModelNodes&) {
    auto& system = object.Add<Engine::ParticleSystem>(ReadSettings(fields));
    // Gives the node's layer to everything below the node too, replacing what those objects had.
    object.ForEachInTree([&](Engine::SceneObject& part) { part.SetLayer(object.Layer()); });
    for (const Json& row : ArrayMember(fields, "Particles")) {
        // A row of the wrong length is logged and skipped; the rows after it still count.
        if (!row.is_array() || row.size() != ParticleFields) {
            Log::Error("A particle of \"{}\" needs {} numbers", system.Settings().Name, ParticleFields);
            continue;
        }
        // A row sets only the opacity. Its colour is white, so the tint comes from the material's
        // main colour.
        system.Emit({.Position = {As<float>(row[0]), As<float>(row[1]), As<float>(row[2])},
                     .Size = As<float>(row[3]),
                     .Lifetime = Lasting,
                     .Rotation = As<float>(row[4]),
                     .StartColor = Color(1, 1, 1, As<float>(row[5]))});
    }
}

} // namespace

void RegisterParticleReader() {
    Engine::Model::RegisterComponent("ParticleSystem", AddParticleSystem);
}

} // namespace Drovik
