#pragma once

#include "engine/base/Files.h"

#include <memory>
#include <string>

namespace Drovik::Engine::Ui {

/// A font file made known to text drawing, and an asset type: a label uses it by setting its `Family`.
class FontFace final {
public:
    FontFace(std::string family, bool bold) : m_Family(std::move(family)), m_Bold(bold) {}

    /// On a worker: reads the family name and adds the file to the fonts that text may use.
    static std::shared_ptr<FontFace> Decode(const Path& file);

    /// Main thread only: the first call tells text drawing that the set of fonts has grown.
    const std::string& Family() const;
    /// Whether the file holds the family's bold face, which a label then has to ask for.
    bool Bold() const { return m_Bold; }

private:
    std::string m_Family;
    bool m_Bold;
    mutable bool m_Announced = false;
};

} // namespace Drovik::Engine::Ui
