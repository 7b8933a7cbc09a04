/*
 * Runs one fuzzer input through the model reader. Input that starts with "glTF" is read as it
 * stands, and any other input decides up to eight changes to a copy of the sample model. What
 * parses is then instantiated, measured and run for one frame. A standard exception from reading
 * or building the model ends the run quietly, while one from the later steps reaches the fuzzer.
 */
#include "engine/base/Log.h"
#include "engine/model/Model.h"
#include "game/data/models/ModelData.h"
#include "game/services/ModelUtils.h"
#include "tests/support/ManualScene.h"
#include "tests/support/SampleModel.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace Drovik {
namespace {

// A parent comes before its children, so the first entry is the root. The pointers lead into the
// tree itself.
void CollectValues(Json& json, std::vector<Json*>& values) {
    values.push_back(&json);
    if (json.is_structured()) {
        for (Json& child : json)
            CollectValues(child, values);
    }
}

Json OddValue(FuzzedDataProvider& input, const std::vector<Json*>& values) {
    switch (input.ConsumeIntegralInRange(0, 5)) {
    case 0: return input.ConsumeIntegralInRange(-2, 9);
    case 1: return input.ConsumeIntegralInRange(5120, 5126); // the component types
    case 2: return input.ConsumeIntegral<int64_t>();
    case 3: return input.ConsumeFloatingPoint<float>();
    case 4: return input.ConsumeRandomLengthString(12);
    default: return *values[input.ConsumeIntegralInRange<size_t>(0, values.size() - 1)];
    }
}

/// Random bytes are hardly ever JSON, so most inputs are read as changes to a sound model.
std::string DamagedSample(FuzzedDataProvider& input) {
    static const Testing::GlbFile sample = Testing::SampleModel();
    Testing::GlbFile file = sample;
    for (int changes = 0; changes < 8 && input.remaining_bytes() > 0; ++changes) {
        if (input.ConsumeBool()) {
            file.Binary[input.ConsumeIntegralInRange<size_t>(0, file.Binary.size() - 1)] =
                input.ConsumeIntegral<char>();
            continue;
        }
        // Gathered anew for each change, since the last one may have replaced a value together
        // with its children.
        std::vector<Json*> values;
        CollectValues(file.Root, values);
        // Index 0, the root, is left out, so the root keeps its children and there is a value to
        // pick however many changes came before.
        Json& victim = *values[input.ConsumeIntegralInRange<size_t>(1, values.size() - 1)];
        victim = OddValue(input, values);
    }
    return file.Bytes();
}

void Try(std::string_view bytes) {
    std::optional<Engine::Model> model;
    try {
        model.emplace(Engine::Gltf::Parse(bytes), "Fuzzed");
    } catch (const std::exception&) {
        return;
    }
    Testing::ManualScene scene;
    RegisterModelData();
    const Engine::SceneObject& instance = model->Instantiate();
    Utils::GetLocalBounds(instance);
    Utils::GetCollidersLocalBounds(instance);
    scene.RunFrame(0.05f);
}

} // namespace
} // namespace Drovik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Drovik::Log::SetEcho(false);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzedDataProvider input(data, size);
    // Both branches give a string, and that temporary lives until Try returns, which its view
    // needs.
    Drovik::Try(bytes.starts_with("glTF") ? std::string(bytes) : Drovik::DamagedSample(input));
    return 0;
}
