#pragma once

#include "engine/base/Files.h"
#include "engine/render/Image.h"
#include "tests/support/Picture.h"

#include <cstdlib>

namespace Drovik::Testing {

/// A picture, also written as `name`.png where `DROVIK_PICTURES` names a folder, to be looked at; one without a name
/// isn't kept.
inline Picture KeptPicture(Engine::Screenshot shot, std::string_view name) {
    if (const char* folder = std::getenv("DROVIK_PICTURES"); folder && !name.empty()) {
        Engine::Image image(shot.Size);
        image.Pixels = shot.Pixels;
        Files::Write(Path(folder) / fmt::format("{}.png", name), image.EncodePng());
    }
    return Picture(std::move(shot));
}

} // namespace Drovik::Testing
