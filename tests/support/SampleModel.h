#pragma once

#include "engine/render/Image.h"
#include "tests/support/GlbFile.h"

namespace Drovik::Testing {

/// A bit of everything. Mesh 0 is a square of 2 m without normals that faces up, drawn twice: slot 0 with a green
/// texture, slot 1 with no material. Its users are node 1, which also collides, and node 3, which is skinned to node 2.
inline GlbFile SampleModel() {
    GlbFile file;
    file.AddAccessor<float>("VEC3", GlbFile::Float, 4, {-1, 0, -1, -1, 0, 1, 1, 0, 1, 1, 0, -1});
    file.AddAccessor<uint16_t>("SCALAR", GlbFile::UnsignedShort, 3, {0, 1, 2});
    file.AddAccessor<uint8_t>("SCALAR", GlbFile::Byte, 3, {0, 2, 3});
    const std::string png = Engine::Image({2, 2}, {0, 255, 0, 255}).EncodePng();
    file.Root["images"][0]["bufferView"] = file.AddView(std::vector(png.begin(), png.end()));
    file.Set("textures", R"([{"source": 0}])");
    file.Set("materials", R"([{"name": "Remap_Body", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}])");
    file.Set("meshes", R"([{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0},
                                           {"attributes": {"POSITION": 0}, "indices": 2}]}])");
    file.Set("skins", R"([{"joints": [2]}])");
    file.Set("nodes", R"([
        {"name": "Kiosk", "children": [1, 2, 3], "extras": {"components": [
            {"type": "LodGroup", "levels": [{"nodes": [1], "screenHeight": 0.01}]}]}},
        {"name": "Floor", "mesh": 0, "translation": [-5, 0, 0], "extras": {"layer": 7, "components": [
            {"type": "MeshCollider"}]}},
        {"name": "Lamp", "translation": [5, 0, 0], "extras": {"components": [
            {"type": "Light", "kind": "spot", "range": 3, "enabled": false},
            {"type": "BoxCollider", "size": [1, 4, 1], "center": [0, 2, 0], "trigger": true}]}},
        {"name": "Flag", "mesh": 0, "skin": 0}])");
    return file;
}

} // namespace Drovik::Testing
