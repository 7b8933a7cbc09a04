#pragma once

#include "engine/base/Files.h"

#include <memory>
#include <string>

namespace Drovik::Engine::Ui {

/// A font file made known to text drawing, and an asset type: a label uses it by setting its `Family`.
class FontFace final {
public:
    explicit FontFace(std::string family) : m_Family(std::move(family)) {}

    /// On a worker: reads the family name and adds the file to the fonts that text may use.
    static std::shared_ptr<FontFace> Decode(const Path& file);

    /// Main thread only: the first call tells text drawing that the set of fonts has grown.
    const std::string& Family() const;

private:
    std::string m_Family;
    mutable bool m_Announced = false;
};

} // namespace Drovik::Engine::Ui
