#pragma once

#include "engine/math/MathJson.h"
#include "sandbox/content/toolkit/GlbWriter.h"
#include "sandbox/content/toolkit/MeshBuilder.h"

namespace Drovik::Sandbox {

/// Builds a model or a clip as docs/content.md describes them. It takes the client's axes and mirrors them for glTF.
/// Nodes are known by their index.
class ModelBuilder {
public:
    /// The node that all others are below.
    static constexpr int Top = 0;

    explicit ModelBuilder(std::string_view name);

    int AddNode(std::string_view name, int parent = Top, const Vector3& position = {}, const Quaternion& rotation = {});
    void SetMesh(int node, const MeshBuilder& mesh);
    /// The mesh is in the model's space, around the nodes as they stand. Its `JointPair`s index `joints`.
    void SetSkinnedMesh(int node, const MeshBuilder& mesh, const std::vector<int>& joints);

    void SetExtra(int node, const char* key, Json value) { NodeAt(node)["extras"][key] = std::move(value); }
    void AddComponent(int node, Json component);
    void AddBoxCollider(int node, const Vector3& from, const Vector3& to);
    /// The mesh isn't drawn.
    void AddMeshCollider(int node, const MeshBuilder& mesh, bool convex = false);

    /// Makes it a clip, whose keys are spread evenly over its length. A track has one key or `keyCount`.
    void BeginClip(float seconds, int keyCount, bool loop);
    void AddTrack(int node, std::span<const Vector3> positions);
    void AddTrack(int node, std::span<const Quaternion> rotations);

    std::string Finish() { return m_File.Finish(); }

private:
    Json& NodeAt(int node) { return m_File.Document["nodes"][node]; }
    int AddMesh(const MeshBuilder& mesh, bool skinned);
    Json AddPrimitive(const MeshBuilder::Slot& slot, bool skinned);
    int FindOrAddMaterial(const Surface& material);
    void AddChannel(int node, const char* path, std::span<const float> numbers, int width);

    GlbWriter m_File;
    std::vector<Matrix4> m_NodeToModel; ///< in glTF's axes
    std::vector<std::string> m_MaterialNames;
    int m_AllKeyTimes = 0, m_OneKeyTime = 0; ///< accessors
};

} // namespace Drovik::Sandbox
