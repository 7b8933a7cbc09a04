#include "game/presentation/editor/EditObjectAxis.h"

namespace Drovik {
namespace {

/// Flat colour from the vertices, over everything: at the nearest depth there is, the line is never hidden by the
/// object that it runs through, nor by what stands before it.
const Engine::Shader OverlayLineShader({
    .Name = "Drovik/OverlayLine",
    .FragmentStage = "vec4 Shade() { gl_FragDepth = 0.0; return vec4(ToLinear(v_Tint.rgb), v_Tint.a); }",
    .Defaults = {{"_Cull", Vector4(0)}},
});

constexpr int OverlayQueue = 3010;
constexpr float StartWidth = 0.01f;
constexpr float WidthPerMetre = 0.003f;
constexpr float LengthPerMetre = 0.15f; ///< of the offset

constexpr int CornerCount = 8;
/// The box's faces, as corners: bit 0 is the end, bits 1 and 2 the sides across it.
constexpr uint32_t BoxTriangles[]{0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3, 0, 1, 3, 0, 3, 2,
                                  4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6};

} // namespace

EditObjectAxis::EditObjectAxis(Engine::SceneObject& parent, ControlType control, const std::string& name,
                               const Color& color, const Vector3& offset)
    : m_Control(control), m_Parent(parent), m_Color(color), m_Offset(offset), m_HalfLine(offset), m_Width(StartWidth) {
    // A root of its own, so that no scale above it reaches the line.
    Engine::SceneObject& object = Engine::SceneObject::Create(name);
    m_Object = object;
    Follow();

    auto material = std::make_shared<Engine::Material>(OverlayLineShader);
    material->SetSurface(Engine::SurfaceKind::Transparent);
    material->RenderQueue = OverlayQueue;
    Engine::MeshData data;
    data.Vertices.resize(CornerCount);
    data.Indices.assign(std::begin(BoxTriangles), std::end(BoxTriangles));
    m_Mesh = std::make_shared<Engine::Mesh>(std::move(data));
    m_LineRenderer = object.Add<Engine::MeshRenderer>(m_Mesh, Engine::MaterialList{material});
    m_LineRenderer->CastsShadows = false;
    Rebuild();
}

void EditObjectAxis::Update(float distance) {
    m_Width = distance * WidthPerMetre;
    m_HalfLine = m_Offset * distance * LengthPerMetre;
    Follow();
    Rebuild();
}

void EditObjectAxis::Follow() {
    if (!m_Object || !m_Parent)
        return;
    m_Object->SetPose(m_Parent->Position(), m_Parent->Rotation());
    m_Object->SetActive(m_Parent->IsActiveInHierarchy());
}

void EditObjectAxis::Destroy() {
    if (m_Object)
        m_Object->Destroy();
}

Vector3 EditObjectAxis::WorldPoint(const Vector3& local) const {
    return m_Object ? m_Object->TransformPoint(local) : local;
}

void EditObjectAxis::Rebuild() {
    const Vector3 along = Math::Normalize(m_Offset);
    const Vector3 side =
        Math::Normalize(std::abs(along.y) < 0.9f ? Math::Cross(along, Math::Up) : Math::Cross(along, Math::Right));
    const Vector3 across = Math::Cross(along, side);
    const float half = m_Width / 2;
    std::array<Engine::Vertex, CornerCount> corners;
    for (int i = 0; i < CornerCount; ++i) {
        const Vector3 end = i & 1 ? m_HalfLine : -m_HalfLine;
        corners[i].Position = end + side * (i & 2 ? half : -half) + across * (i & 4 ? half : -half);
        corners[i].Tint = m_Color;
    }
    m_Mesh->SetVertices(corners);
}

} // namespace Drovik
