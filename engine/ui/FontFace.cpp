/*
 * Reads a font file's family and weight through Fontconfig, adds the file to the application's
 * fonts, and later has Pango look at the set of fonts again. Decode does the first two. Family
 * does the last, once for each face, when its name is first asked for.
 */
#include "engine/ui/FontFace.h"

#include "engine/base/Error.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace Drovik::Engine::Ui {

std::shared_ptr<FontFace> FontFace::Decode(const Path& file) {
    const std::string name = file.string();
    const auto* bytes = reinterpret_cast<const FcChar8*>(name.c_str());
    int faces = 0;
    FcPattern* pattern = FcFreeTypeQuery(bytes, 0, nullptr, &faces);
    if (!pattern)
        throw Error("Not a font: {}", name);
    FcChar8* family = nullptr;
    std::string familyName;
    // The string belongs to the pattern, so it is copied before the pattern is destroyed.
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch)
        familyName = reinterpret_cast<const char*>(family);
    // Stays regular if the pattern has no such integer.
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
    FcPatternDestroy(pattern);
    // Checked before the file is added, so a refused font doesn't join the set.
    if (familyName.empty())
        throw Error("A font without a family: {}", name);
    if (!FcConfigAppFontAddFile(nullptr, bytes))
        throw Error("Could not add the font {}", name);
    return std::make_shared<FontFace>(std::move(familyName), weight >= FC_WEIGHT_BOLD);
}

const std::string& FontFace::Family() const {
    if (!m_Announced) {
        // Each thread has its own font map, which caches what it has found.
        if (PangoFontMap* map = pango_cairo_font_map_get_default(); PANGO_IS_FC_FONT_MAP(map))
            pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
        m_Announced = true;
    }
    return m_Family;
}

} // namespace Drovik::Engine::Ui
