#pragma once

#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

namespace Drovik {

/// Brings the client from an empty scene to the menu: remote configuration, resource update, catalogues, data, main
/// page. Whatever stops that for good is shown on the loading page.
class Loader final : public Engine::Component {
public:
    /// Raised once, when the data and the main page are both there.
    static Engine::Event<>& OnLoadingFinished();
    static void OnModuleLoaded(std::string_view name);
    /// Once the resources' catalogues are in, so that what looks its assets up by address may begin.
    static void OnCatalogsLoaded();
    static Engine::Task<> WaitForLoadedCatalogs();

    /// Tells the player why loading has stopped, as soon as the loading page is there.
    static Engine::Task<> ShowError(std::string reason);

    /// The first entry of the remote configuration that isn't newer than the application, or null.
    static const Json* GetVersionConfig(const Json& config, std::string_view applicationVersion);

private:
    void Start() override;

    /// Shows the failure of a stage, if it fails.
    Engine::Task<> Watch(Engine::Task<> stage);
    Engine::Task<> LoadConfig();
    Engine::Task<std::string> RequestWebConfig();
    Engine::Task<> StartLoading();
    Engine::Task<> LoadSteps();
};

} // namespace Drovik
