#include "engine/gltf/Document.h"

#include "engine/base/Text.h"
#include "engine/gltf/Importer.h"

#include <cstring>

namespace Drovik::Engine::Gltf {
namespace {

constexpr size_t MaxFileSize = size_t{256} << 20;
constexpr size_t FileHeaderSize = 12;
constexpr size_t ChunkHeaderSize = 8; ///< its length, then its type

std::string_view TakeChunk(std::string_view& bytes) {
    uint32_t length = 0;
    if (bytes.size() >= ChunkHeaderSize)
        std::memcpy(&length, bytes.data(), sizeof length);
    if (bytes.size() < ChunkHeaderSize + length)
        throw Error("The file is cut short");
    const std::string_view chunk = bytes.substr(ChunkHeaderSize, length);
    bytes.remove_prefix(ChunkHeaderSize + length);
    return chunk;
}

/// The parser lets the binary chunk run past the end of the file and recurses without limit, so both are tried first.
Json CheckContainer(std::string_view bytes) {
    if (!bytes.starts_with("glTF") || bytes.size() < FileHeaderSize || bytes.size() > MaxFileSize)
        throw Error("Not a binary glTF file");
    bytes.remove_prefix(FileHeaderSize);
    const std::string_view text = TakeChunk(bytes);
    if (!bytes.empty())
        TakeChunk(bytes);
    return ParseJson(text);
}

/// Keeps the image of a data address undecoded. For one in a buffer view, `bytes` is unchecked and not to be read.
bool KeepImage(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes, int size,
               void*) {
    if (image->bufferView == None)
        image->image.assign(bytes, bytes + size);
    return true;
}

tinygltf::FsCallbacks NoFiles() {
    return {
        .FileExists = [](const std::string&, void*) { return false; },
        .ExpandFilePath = [](const std::string& path, void*) { return path; },
        .ReadWholeFile = [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; }};
}

} // namespace

Document Parse(std::string_view bytes) {
    const Json json = CheckContainer(bytes);
    if (const Json* required = FindMember(json, "extensionsRequired")) {
        for (const Json& name : *required) {
            if (name != "KHR_mesh_quantization" && name != "KHR_materials_unlit")
                throw Error("The extension {} is not supported", AsText(name));
        }
    }

    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(NoFiles());
    parser.SetImageLoader(KeepImage, nullptr);
    tinygltf::Model file;
    std::string error, warning;
    if (!parser.LoadBinaryFromMemory(&file, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size())))
        throw Error("Bad glTF: {}", Text::Trim(error));
    return Importer(file, json).Import();
}

Document Load(const Path& file) {
    return Parse(Files::Read(file, MaxFileSize));
}

} // namespace Drovik::Engine::Gltf
