#pragma once

#include "engine/platform/IWebView.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace Drovik::Testing {

/// A web view without a browser: every page loads in the next frame, and scripts are only written down.
class FakeWebView final : public Core::IWebView, public Engine::Trackable {
public:
    FakeWebView() {
        Engine::Scene::Current().On(Engine::Phase::Input).Subscribe(*this, [this] {
            if (!std::exchange(m_Loading, false))
                return;
            if (!BrokenAddress.empty() && Address.ends_with(BrokenAddress))
                OnPageFailed.Raise(-2);
            else
                OnPageFinished.Raise(Address);
        });
    }

    void LoadUrl(const std::string& address) override {
        Address = address;
        m_Loading = true;
    }

    void ExecuteJavaScript(const std::string& script, ScriptCallback) override { Scripts.push_back(script); }

    /// Sends a message as the page would.
    void Post(const std::string& message) const { OnReceiveMessage.Raise(message); }

    /// How many of the scripts so far contain `text`.
    size_t CountScripts(std::string_view text) const {
        return std::ranges::count_if(Scripts, [&](const std::string& s) { return s.find(text) != s.npos; });
    }

    std::vector<std::string> TakeScripts() { return std::exchange(Scripts, {}); }

    std::string Address;
    std::string BrokenAddress; ///< a page whose address ends so fails to load
    std::vector<std::string> Scripts;

private:
    bool m_Loading = false;
};

} // namespace Drovik::Testing
