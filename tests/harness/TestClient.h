#pragma once

#include "engine/base/Files.h"
#include "sandbox/server/GameServer.h"
#include "tests/support/FakeWebView.h"
#include "tests/support/ManualScene.h"

namespace Drovik::Testing {

/// The real page needs a window to draw into.
enum class PageKind { Fake, Real };

/// The whole game inside this process, on a manual clock. Its page is a `FakeWebView` or the real one.
class TestClient {
public:
    static inline const Vector3 MiddleOfSquare{0, 10, 0};

    /// Creates the start-up scene in `scene`, for a data folder of a `TestSandbox`, and runs its first frame.
    TestClient(ManualScene& scene, const Path& dataFolder, PageKind page = PageKind::Fake);

    /// Runs frames, with the clocks standing still, until loading has finished.
    void RunUntilLoaded();
    bool IsLoaded() const { return *m_Loaded; }

    /// Starts the game from the menu, and runs frames, with the clocks standing still, until what the server sends on
    /// entry has arrived. Somebody must pump `server`.
    Sandbox::PlayerId Join(Sandbox::GameServer& server);

    /// Has the server spawn the player who has joined, and runs frames until its body has started and settled.
    void Spawn(Sandbox::GameServer& server, const Vector3& feet = MiddleOfSquare);
    /// Runs frames, with the clocks standing still, until all that the server has sent reliably has been handled.
    void CatchUp(Sandbox::GameServer& server);

    FakeWebView& Page() const { return *m_FakePage; }

    /// For the real page: the value of a script, as text.
    std::string Evaluate(const std::string& script);
    /// Runs frames until the script yields true.
    void RunUntilPage(const std::string& condition);

private:
    ManualScene& m_Scene;
    Engine::Ref<FakeWebView> m_FakePage;
    std::shared_ptr<int> m_MarkerCount = std::make_shared<int>(0);
    std::shared_ptr<bool> m_Loaded = std::make_shared<bool>(false);
};

} // namespace Drovik::Testing
