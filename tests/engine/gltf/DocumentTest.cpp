/*
 * Checks the glTF parser on files built in memory. Square() makes a small valid file, which one
 * test reads back and another spoils one value at a time; a third compares the ways in which a
 * file can state the same turn. What the parser returns is mirrored in x against the file, so the
 * expected positions, rotations and triangle order carry that change.
 */
#include "engine/gltf/Document.h"

#include "tests/support/GlbFile.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Engine {
namespace {

using testing::ElementsAre;
using Testing::GlbFile;
using Testing::IsNear;

/// A square that faces +z, as a strip: interleaved positions and 16-bit texture coordinates, one corner sparse.
GlbFile Square() {
    struct Vertex {
        float Position[3];
        uint16_t TexCoord[2];
    };
    GlbFile file;
    // The fourth position is a decoy: the sparse part of accessor 0 replaces element 3 with (1, 1,
    // 0) from view 2, so a parser that ignored it would return (9, 9, 9).
    file.AddView<Vertex>({{{0, 0, 0}, {0, 65535}}, {{1, 0, 0}, {65535, 0}}, {{0, 1, 0}, {}}, {{9, 9, 9}, {}}});
    // 12 bytes of position and 4 of texture coordinates make a stride of 16; accessor 1 starts at
    // byte 12 of the same view.
    file.Root["bufferViews"][0]["byteStride"] = sizeof(Vertex);
    file.AddView<uint8_t>({3});
    file.AddView<float>({1, 1, 0});
    file.Set("accessors", R"([
        {"bufferView": 0, "type": "VEC3", "componentType": 5126, "count": 4, "sparse":
            {"count": 1, "indices": {"bufferView": 1, "componentType": 5121}, "values": {"bufferView": 2}}},
        {"bufferView": 0, "byteOffset": 12, "type": "VEC2", "componentType": 5123, "normalized": true, "count": 4}])");
    file.AddAccessor<uint8_t>("SCALAR", GlbFile::Byte, 4, {0, 1, 2, 3});
    file.Set("meshes",
             R"([{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2, "mode": 5}]}])");
    file.Set("nodes", R"([{"children": [1], "extras": {"layer": 7}}, {"mesh": 0}])");
    return file;
}

TEST(GltfDocument, ReadsPackedVerticesAndKeepsTheFrontAfterMirroring) {
    const Gltf::Document document = Gltf::Parse(Square().Bytes());

    const Gltf::Primitive& square = document.Meshes.at(0).Primitives.at(0);
    EXPECT_THAT(square.Positions, ElementsAre(Vector3(0), Vector3(-1, 0, 0), Vector3(0, 1, 0), Vector3(-1, 1, 0)));
    EXPECT_THAT(square.TexCoords, ElementsAre(Vector2(0, 1), Vector2(1, 0), Vector2(0), Vector2(0)));
    ASSERT_EQ(square.Indices.size(), 6);
    // The strip of four corners becomes two triangles. A strip alternates its winding and the
    // mirroring turns it over, so the front of both is measured by a cross product.
    for (const int first : {0, 3}) {
        const auto corner = [&](int i) { return square.Positions[square.Indices[first + i]]; };
        EXPECT_EQ(Math::Cross(corner(1) - corner(0), corner(2) - corner(0)), Math::Forward);
    }
    EXPECT_THAT(document.Roots, ElementsAre(0));
    EXPECT_EQ(document.Nodes[0].Extras["layer"], 7);
}

TEST(GltfDocument, MatricesPartsAndChannelsAreMirroredAlike) {
    GlbFile file; // each of the three is a quarter turn about y, which takes glTF's +z to +x
    // glTF writes matrices column by column: the third column, (2, 0, 0), sends +z to +x at twice
    // the length, which is the turn and scale that the first node spells out.
    file.Set("nodes", R"([{"translation": [1, 2, 3], "rotation": [0, 0.70710678, 0, 0.70710678], "scale": [2, 2, 2]},
                          {"matrix": [0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 1, 2, 3, 1]}])");
    file.AddAccessor<float>("SCALAR", GlbFile::Float, 1, {0});
    file.AddAccessor<float>("VEC4", GlbFile::Float, 1, {0, 0.70710678f, 0, 0.70710678f});
    file.Set("animations", R"([{"samplers": [{"input": 0, "output": 1}],
                                "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}]}])");
    const Gltf::Document document = Gltf::Parse(file.Bytes());

    for (const Gltf::Node& node : document.Nodes) {
        EXPECT_EQ(node.Position, Vector3(-1, 2, 3));
        EXPECT_THAT(node.Rotation * Math::Forward, IsNear(-Math::Right, 1e-5f));
        EXPECT_EQ(node.Scale, Vector3(2));
    }
    // The key holds x, y, z, w in that order, while the constructor takes w first.
    const Vector4 key = document.Animations.at(0).Channels.at(0).Values.at(0);
    EXPECT_THAT(Quaternion(key.w, key.x, key.y, key.z) * Math::Forward, IsNear(-Math::Right, 1e-5f));
}

TEST(GltfDocument, RefusesHostileFiles) {
    // Each pair spoils one value of a file that otherwise parses. A fifth position would start at
    // byte 64 of a 64-byte view; the offset 18446744073709551612 is 2^64 - 4, which wraps to a
    // small number when added without a check; the children [0] close a cycle and [1, 1] name one
    // child twice; 1e300 does not fit a float.
    const std::pair<const char*, const char*> faults[]{
        {"/accessors/0/count", "5"},
        {"/accessors/0/count", "4000000000"},
        {"/accessors/0/type", R"("MAT4")"},
        {"/accessors/0/sparse/indices/bufferView", "9"},
        {"/accessors/0/sparse/values/byteOffset", "-4"},
        {"/accessors/1/count", "3"},
        {"/accessors/1/byteOffset", "18446744073709551612"},
        {"/accessors/2/bufferView", "2"}, // an index of 128
        {"/bufferViews/0/byteLength", "4000"},
        {"/buffers", R"([{"byteLength": 80, "uri": "/etc/passwd"}])"},
        {"/images", R"([{"bufferView": 9}])"},
        {"/meshes/0/primitives/0/material", "0"},
        {"/nodes/1/children", "[0]"},
        {"/nodes/0/children", "[1, 1]"},
        {"/nodes/1/mesh", "1"},
        {"/nodes/1/translation", "[1e300, 0, 0]"},
        {"/skins", R"([{"joints": [2]}])"},
    };
    for (const auto& [path, value] : faults) {
        GlbFile file = Square();
        file.Root[Json::json_pointer(path)] = ParseJson(value);
        EXPECT_THROW(Gltf::Parse(file.Bytes()), Error) << path << " = " << value;
    }

    const std::string whole = Square().Bytes();
    // Cut short at every seventh length, beginning with nothing at all, the file must be refused
    // as well.
    for (size_t length = 0; length < whole.size(); length += 7)
        EXPECT_THROW(Gltf::Parse(whole.substr(0, length)), Error) << length;
}

} // namespace
} // namespace Drovik::Engine
