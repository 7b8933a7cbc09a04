/*
 * Draws a licence plate and shows it in every plate slot that the model has offered. The material
 * events collect the slots, Set keeps the design and texts, and Start makes the first drawing.
 * Each redraw is a task that loads the design's material, background and font, draws the picture,
 * and puts a fresh material into the slots. Slots and drawing may come in either order: a slot
 * claimed early is filled by the redraw, a later one gets the finished material at once.
 */
#include "game/vehicles/parts/LicensePlate.h"

#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "game/services/ModelUtils.h"
#include "game/vehicles/BaseVehicle.h"

namespace Drovik::Vehicles {
namespace {

constexpr std::string_view MaterialFolder = "Assets/Materials/Common/License Plates/";
constexpr std::string_view TextureFolder = "Assets/Textures/Common/License Plates/";
constexpr std::string_view FontFolder = "Assets/Fonts/";
constexpr size_t MaxMaterialFileSize = 64 * 1024;

// The names that a material's config may use, matched exactly: "Cutout" is known, "cutout" isn't.
constexpr std::pair<std::string_view, Engine::SurfaceKind> Surfaces[]{
    {"Opaque", Engine::SurfaceKind::Opaque},
    {"Cutout", Engine::SurfaceKind::Cutout},
    {"Transparent", Engine::SurfaceKind::Transparent},
};

} // namespace

LicensePlateData LicensePlateData::Read(Network::PacketData& data) {
    LicensePlateData plate;
    // Each read moves on through the packet, so these three must stay in the order in which the
    // block was written.
    plate.Type = static_cast<LicensePlateType>(data.ReadInt32());
    plate.FirstText = data.ReadString();
    plate.SecondText = data.ReadString();
    return plate;
}

// The result has no picture yet. It is named after the file without its extension, and an unknown
// surface name throws.
std::shared_ptr<LicensePlateMaterial> LicensePlateMaterial::Decode(const Path& file) {
    const Json json = ParseJson(Files::Read(file, MaxMaterialFileSize));
    const auto name = Drovik::Read<std::string>(json, "surface");
    const auto surface = std::ranges::find(Surfaces, name, &std::pair<std::string_view, Engine::SurfaceKind>::first);
    if (surface == std::end(Surfaces))
        throw Error("Unknown surface: {}", name);
    auto asset = std::make_shared<LicensePlateMaterial>();
    asset->Material = std::make_shared<Engine::Material>();
    asset->Material->Name = file.stem().string();
    asset->Material->SetSurface(surface->second);
    asset->Material->SetMainColor(Color(1));
    return asset;
}

namespace Parts {

void LicensePlate::Setup(BaseVehicle& vehicle) {
    Setup(vehicle.SetupMaterialEvent, vehicle.RemoveMaterialEvent);
}

void LicensePlate::Setup(HandleMaterialEvent& setupMaterial, HandleMaterialEvent& removeMaterial) {
    setupMaterial.Subscribe(*this, &LicensePlate::SetupMaterialProcess);
    removeMaterial.Subscribe(*this, &LicensePlate::RemoveMaterialProcess);
}

void LicensePlate::Set(LicensePlateType type, std::string firstText, std::string secondText) {
    m_Type = type;
    m_FirstText = std::move(firstText);
    m_SecondText = std::move(secondText);
    if (m_IsCreated)
        SetMaterial();
}

// Draws even if Set was never called, then with the type None and empty texts.
void LicensePlate::Start() {
    m_IsCreated = true;
    SetMaterial();
}

void LicensePlate::OnDestroy() {
    // Comes first, so that no redraw resumes and fills the members again after they are cleared.
    m_Redrawing.Cancel();
    m_PlateMaterialHandle = {};
    m_PlateTextureHandle = {};
    m_FontHandle = {};
    m_PlateMaterial = nullptr;
}

void LicensePlate::SetupMaterialProcess(VisualType type, std::shared_ptr<Engine::Material>& material,
                                        const MaterialSlot& slot) {
    if (type != VisualType::LicensePlate)
        return;
    // Recorded even when there is no plate material yet, as the redraw goes through this list to
    // fill the slots.
    m_Materials.push_back(slot);
    if (m_PlateMaterial)
        material = m_PlateMaterial;
}

// Forgets the slot, so that later redraws leave it alone. It goes by the slot and not by the
// material, which all the slots share.
void LicensePlate::RemoveMaterialProcess(VisualType type, std::shared_ptr<Engine::Material>&,
                                         const MaterialSlot& slot) {
    if (type == VisualType::LicensePlate)
        std::erase(m_Materials, slot);
}

void LicensePlate::SetMaterial() {
    // The latest change wins: the one still loading gives its handles back where it waits.
    m_Redrawing.Cancel();
    m_Redrawing = Redraw(m_Type, m_FirstText, m_SecondText);
}

// Type and texts are taken by value: Set may change the members while this waits for its assets.
Engine::Task<> LicensePlate::Redraw(LicensePlateType type, std::string first, std::string second) {
    const LicensePlateStyle& style = LicensePlateStyle::Of(type);
    const auto material =
        co_await Engine::Asset<LicensePlateMaterial>::Load(fmt::format("{}{}", MaterialFolder, style.MaterialName));
    const auto texture =
        co_await Engine::Asset<Engine::Texture>::Load(fmt::format("{}{}.png", TextureFolder, style.TextureName));
    const auto font = co_await Engine::Asset<Engine::Font>::Load(fmt::format("{}{}.ttf", FontFolder, style.FontName));
    // Thrown before any member is touched, so a failed redraw leaves the former plate on show.
    if (!material || !texture || !font)
        throw Error("The plate {} could not be drawn: its material, background or font is missing", style.TextureName);

    // The handles of the plate shown so far go only now, so that a design drawn again isn't loaded again.
    m_PlateMaterialHandle = material;
    m_PlateTextureHandle = texture;
    m_FontHandle = font;
    // The loaded material belongs to the design, while the texts belong to this plate, hence a
    // copy. From here on nothing waits, so no other change of design can come between the copy and
    // the filling of the slots.
    m_PlateMaterial = material->Material->Copy();

    // The picture takes the size of the background, so a larger background gives a sharper plate.
    Engine::RenderTexture picture(texture->Size());
    DrawPlate(picture, *texture, *font, type, first, second);
    m_PlateMaterial->SetMainTexture(picture.ToTexture());
    for (const MaterialSlot& slot : m_Materials) {
        // The material is new with each redraw, so slots filled earlier have to be given it as
        // well. A slot whose renderer is gone is passed over.
        if (slot.Renderer)
            Utils::ReplaceSharedMaterial(*slot.Renderer, slot.Index, m_PlateMaterial);
    }
}

} // namespace Parts
} // namespace Drovik::Vehicles
