/*
 * Builds textures with their mip levels on the CPU, from an image or a decoded file.
 */
#include "engine/render/Texture.h"

namespace Drovik::Engine {
namespace {

constexpr size_t MaxFileSize = size_t{128} << 20;

} // namespace

Texture::Texture(Image image, Sampling sampling) : m_Sampling(sampling) {
    m_Levels.push_back(std::move(image));
    // Ends at a single pixel: 4 by 4 gives levels of 16, 4 and 1 pixels.
    while (m_Levels.back().Pixels.size() > 1)
        m_Levels.push_back(m_Levels.back().Halved());
}

std::shared_ptr<Texture> Texture::CreateCube(int side) {
    // The blank image only gives the cube its size.
    auto cube = std::make_shared<Texture>(Image({side, side}), Sampling{.Repeat = false});
    cube->m_IsCube = true;
    return cube;
}

std::shared_ptr<Texture> Texture::Decode(const Path& file) {
    return std::make_shared<Texture>(Image::Decode(Files::Read(file, MaxFileSize)));
}

} // namespace Drovik::Engine
