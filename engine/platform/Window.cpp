/*
 * Opens the SDL window with its OpenGL ES context and frames the scene's work: BeginFrame polls
 * the devices, takes over the size and clears the picture, and Present reads out captures and
 * swaps. A capture waits in m_Captures as an empty Screenshot, and its task goes on once Present
 * has filled in the pixels.
 */
#include "engine/platform/Window.h"

#include "engine/async/Waits.h"
#include "engine/platform/DeviceEvents.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace Drovik::Engine {
namespace {

// Set last in the constructor and cleared first in the destructor, so nobody finds a window here
// that is half built or half gone.
Window* s_Current = nullptr;

void StartSdl(bool headless) {
    // The override priority also beats a driver chosen through the environment.
    if (headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // the page makes clicks of taps itself
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | (headless ? 0 : SDL_INIT_GAMECONTROLLER)) != 0)
        throw Error("Could not open the display: {}", SDL_GetError());
    // SDL falls back to this driver by itself, and the player would wait for a window that never comes.
    if (!headless && SDL_GetCurrentVideoDriver() == std::string_view("offscreen"))
        throw Error("There is no display; --headless runs without one");

    // These attributes count for windows and contexts created later, so they are set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

} // namespace

Window::Window(const Options& options) : m_Size(options.Size) {
    StartSdl(options.Headless);
    m_Handle = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_Size.x,
                                m_Size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    // Without a window the context stays null, so one check covers both failures.
    m_Context = m_Handle ? SDL_GL_CreateContext(m_Handle) : nullptr;
    if (!m_Context)
        throw Error("Could not open a window with OpenGL ES 3.0: {}", SDL_GetError());
    m_Devices = std::make_unique<DeviceEvents>();
    s_Current = this;
}

Window::~Window() {
    s_Current = nullptr;
    // The devices go while SDL still runs, and the context before its window.
    m_Devices.reset();
    SDL_GL_DeleteContext(m_Context);
    SDL_DestroyWindow(m_Handle);
    SDL_Quit();
}

Window* Window::Current() {
    return s_Current;
}

void Window::Connect(Scene& scene) {
    scene.On(Phase::Input).Subscribe(*this, &Window::BeginFrame);
    scene.On(Phase::Present).Subscribe(*this, &Window::Present);
}

Task<Screenshot> Window::Capture() {
    // Copies the shared pointer: the task keeps its picture when Present empties the list, and
    // Present can still write if the task is gone.
    const auto picture = m_Captures.emplace_back(std::make_shared<Screenshot>());
    co_await WaitUntil([&] { return !picture->Pixels.empty(); });
    co_return std::move(*picture);
}

void Window::BeginFrame() {
    m_Devices->Poll();
    SDL_GL_GetDrawableSize(m_Handle, &m_Size.x, &m_Size.y);
    // Keeps divisions by the size valid and gives a capture at least one pixel; an empty one would
    // leave Capture waiting.
    m_Size = glm::max(m_Size, 1);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Window::Present() {
    // The list is emptied first, so a capture is filled once. Reading comes before the swap, after
    // which the back buffer's contents are undefined.
    for (const auto& picture : std::exchange(m_Captures, {}))
        *picture = ReadPixels();
    glFlush(); // swapping an off-screen surface doesn't
    SDL_GL_SwapWindow(m_Handle);
}

Screenshot Window::ReadPixels() const {
    Screenshot picture{m_Size, std::vector<glm::u8vec4>(static_cast<size_t>(m_Size.x) * m_Size.y)};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, m_Size.x, m_Size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels.data());
    const auto row = [&](int y) { return picture.Pixels.begin() + static_cast<ptrdiff_t>(y) * m_Size.x; };
    // GL delivers the bottom row first. With a height of 5, rows 0 and 4 and rows 1 and 3 trade
    // places, and row 2 stays.
    for (int y = 0; y < m_Size.y / 2; ++y)
        std::swap_ranges(row(y), row(y + 1), row(m_Size.y - 1 - y));
    return picture;
}

} // namespace Drovik::Engine

/// What the libraries under the window and the web view keep until the process ends. Mesa's driver is unloaded by then.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by name and passes over leaks whose stack matches one
    // of the patterns.
    return "leak:_dri.so\nleak:libEGL\nleak:<unknown module>\nleak:libWPE\nleak:libwayland\nleak:libglib\n"
           "leak:libfontconfig\nleak:libdbus\n";
}
