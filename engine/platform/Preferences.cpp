/*
 * Keeps the preferences as one JSON object in memory, which the functions share through s_Store.
 * Open comes before the first setter, because it drops the values held so far. Getters and setters
 * touch memory only; Save, or the end of the store, writes the file if something changed.
 */
#include "engine/platform/Preferences.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneLocal.h"

namespace Drovik::Engine::Preferences {
namespace {

struct Store {
    ~Store() { Save(); }

    void Save() {
        // Before Open there is no file name, so nothing is written. Changed stays set when Guard
        // returns false, so the next Save tries again.
        if (Changed && !File.empty())
            Changed = !Guard([&] { Files::WriteAtomically(File, ToText(Values, 2) + "\n"); });
    }

    Path File;
    Json Values = Json::object();
    bool Changed = false;
};

SceneLocal<Store> s_Store;

// Looks for a free name, so that earlier damaged files are kept: ".damaged", then ".damaged2",
// ".damaged3".
void SetAside(const Path& file, std::string_view reason) {
    Path aside = Path(file) += ".damaged";
    for (int number = 2; std::filesystem::exists(aside); ++number)
        aside = Path(file) += fmt::format(".damaged{}", number);
    std::filesystem::rename(file, aside);
    Log::Warning("The preferences are damaged and were moved to {}: {}", aside.string(), reason);
}

// T comes from the fallback, which is why GetString makes a std::string of its view.
template <class T>
T Get(std::string_view key, T fallback) {
    try {
        return Read<T>(s_Store->Values, key, fallback);
    } catch (const Error&) {
        return fallback;
    }
}

void Set(std::string_view key, Json value) {
    Json& stored = s_Store->Values[std::string(key)];
    // A new key starts as null and so differs; an equal value leaves the flag alone and spares a
    // write.
    s_Store->Changed |= stored != value;
    stored = std::move(value);
}

} // namespace

void Open(const Path& file) {
    s_Store->File = file;
    s_Store->Values = Json::object();
    if (!std::filesystem::exists(file))
        return;
    try {
        Json values = ParseJson(Files::Read(file));
        if (!values.is_object())
            throw Error("not a JSON object");
        s_Store->Values = std::move(values);
    } catch (const std::exception& error) {
        SetAside(file, error.what());
    }
}

void Save() {
    s_Store->Save();
}

int GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback));
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    // By way of its shortest text, so that the file says 0.4 and not 0.4000000059604645.
    Set(key, ParseNumber<double>(fmt::format("{}", value)).value_or(0));
}

void SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

} // namespace Drovik::Engine::Preferences
