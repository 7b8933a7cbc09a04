/*
 * Sets up materials and their copies, which draw their ids from one atomic counter, so that
 * threads can make them at once.
 */
#include "engine/render/Material.h"

namespace Drovik::Engine {
namespace {

constexpr float CullBack = 2;
// Indexed by `SurfaceKind`, so the order must match the enum's.
constexpr std::array QueueOfSurface{2000, 2450, 3000};

std::atomic<uint32_t> s_LastId;

} // namespace

Material::Material(const Shader& shader) : m_Shader(&shader), m_Id(++s_LastId) {
    SetSurface(SurfaceKind::Opaque);
    SetFloat("_Cull", CullBack);
    for (const auto& [name, value] : shader.Source().Defaults)
        SetVector(name, value);
}

std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(*this);
    // The copy constructor has copied the id too, and two materials must not share one.
    copy->m_Id = ++s_LastId;
    return copy;
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    if (enabled)
        m_Keywords.emplace(keyword);
    else
        m_Keywords.erase(std::string(keyword));
}

void Material::SetSurface(SurfaceKind surface) {
    m_Surface = surface;
    // This overwrites a queue that was set by hand, so set a custom one afterwards.
    RenderQueue = QueueOfSurface[static_cast<size_t>(surface)];
}

} // namespace Drovik::Engine
