#pragma once

#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "engine/math/Vector.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace Drovik::Engine {

class DeviceEvents;
class Scene;

/// What the window showed: RGBA, top row first.
struct Screenshot {
    glm::ivec2 Size;
    std::vector<glm::u8vec4> Pixels;

    glm::u8vec4 At(int x, int y) const { return Pixels.at(static_cast<size_t>(y) * Size.x + x); }
};

/// The game's one window, with an OpenGL ES 3.0 context that is current on the main thread. It must outlive the scene,
/// whose meshes and textures live in that context. The game reaches it through `Screen`.
class Window final : public TaskOwner {
public:
    struct Options {
        std::string Title;
        glm::ivec2 Size{1280, 720};
        bool Headless = false; ///< draws into memory and needs no display
    };

    explicit Window(const Options& options);
    ~Window();

    /// Null if there is none; then nothing is drawn.
    static Window* Current();

    /// Reads the devices in the scene's input phase and shows the picture in its last. Closing the window, SIGINT and
    /// SIGTERM quit the scene.
    void Connect(Scene& scene);

    /// Of the picture, in pixels, as of the start of the frame.
    glm::ivec2 Size() const { return m_Size; }
    SDL_Window* Handle() const { return m_Handle; }

    /// The next picture that is shown.
    Task<Screenshot> Capture();

private:
    void BeginFrame();
    void Present();
    Screenshot ReadPixels() const;

    SDL_Window* m_Handle = nullptr;
    void* m_Context = nullptr;
    glm::ivec2 m_Size;
    std::unique_ptr<DeviceEvents> m_Devices;
    std::vector<std::shared_ptr<Screenshot>> m_Captures; ///< to fill at the next present
};

} // namespace Drovik::Engine
