#include "sandbox/content/toolkit/ResourceTree.h"

namespace Drovik::Sandbox {
namespace {

/// The city from above, as the game's own map photographer took it of this content (see the README), 12 km a side.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wc23-extensions"
constexpr char Picture[] = {
#embed "Map.png"
};
#pragma clang diagnostic pop

} // namespace

void AddMapPicture(ResourceTree& tree) {
    tree.Add("Assets/Textures/Common/Map/Map.png", std::string(Picture, sizeof Picture));
}

} // namespace Drovik::Sandbox
