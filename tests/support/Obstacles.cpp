/*
 * Builds scene objects with colliders for tests. The box helpers all place an object with
 * `ObjectAt` and add a collider to it; the two mesh builders compute vertices and indices and pass
 * them to `BuildConcaveMesh`.
 */
#include "tests/support/Obstacles.h"

namespace Drovik::Testing {

using namespace Engine;

SceneObject& ObjectAt(const Vector3& position, const Quaternion& rotation) {
    SceneObject& object = SceneObject::Create("Obstacle");
    object.SetPose(position, rotation);
    return object;
}

BoxCollider& AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation) {
    return ObjectAt(center, rotation).Add<BoxCollider>(size);
}

BoxCollider& AddFloor() {
    return AddBox({0, -0.5f, 0}, {200, 1, 200});
}

Rigidbody& AddCrate(const Vector3& center, const Vector3& size) {
    Rigidbody& body = AddBox(center, size).Object().Add<Rigidbody>();
    body.SetAngularDrag(0);
    return body;
}

std::shared_ptr<const CollisionMesh> GridMesh(int cells, const std::function<float(float, float)>& height) {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    const uint32_t row = cells + 1;
    for (uint32_t i = 0; i < row * row; ++i) {
        const Vector2 place = Vector2(glm::uvec2(i % row, i / row)) - cells / 2.f;
        vertices.emplace_back(place.x, height ? height(place.x, place.y) : 0, place.y);
        // Each vertex outside the first row and column closes the cell before it. With one cell,
        // `row` is 2 and only vertex 3 does so, giving 0, 2, 3 and 0, 3, 1. This winding faces up.
        if (i % row > 0 && i >= row)
            indices.insert(indices.end(), {i - row - 1, i - 1, i, i - row - 1, i, i - row});
    }
    return BuildConcaveMesh(vertices, indices);
}

MeshCollider& AddMeshBox(const Vector3& center, const Vector3& size, const Quaternion& rotation) {
    static constexpr std::array<uint32_t, 36> Indices{0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2,
                                                      1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3};
    std::array<Vector3, 8> corners;
    // The bits of the index choose the sides: 5 is 101 in binary, so x and z are high and y is
    // low. `Indices` relies on this numbering to wind each triangle outwards.
    for (int i = 0; i < 8; ++i)
        corners[i] = (Vector3(i % 2, i / 2 % 2, i >> 2) - 0.5f) * size;
    return ObjectAt(center, rotation).Add<MeshCollider>(BuildConcaveMesh(corners, Indices));
}

} // namespace Drovik::Testing
