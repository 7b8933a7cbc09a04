#include "engine/audio/Recording.h"

#include "engine/base/Error.h"

#include <SDL2/SDL.h>

namespace Drovik::Engine {
namespace {

/// Samples a callback of SDL's: small, so that little waits in SDL before it reaches the queue.
constexpr Uint16 CallbackSamples = 1024;

/// SDL queues what the device records until it is dequeued.
class Microphone final : public RecordStream {
public:
    explicit Microphone(int rate) {
        const SDL_AudioSpec wanted{.freq = rate, .format = AUDIO_S16SYS, .channels = 1, .samples = CallbackSamples};
        m_Device = SDL_OpenAudioDevice(nullptr, 1, &wanted, nullptr, 0); // SDL converts whatever the device has
        if (!m_Device)
            throw Error("There is no microphone: {}", SDL_GetError());
    }

    ~Microphone() override { SDL_CloseAudioDevice(m_Device); }
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    size_t BytesWaiting() const override { return SDL_GetQueuedAudioSize(m_Device); }
    size_t Read(std::span<uint8_t> into) override {
        return SDL_DequeueAudio(m_Device, into.data(), static_cast<Uint32>(into.size()));
    }
    void Play() override { SDL_PauseAudioDevice(m_Device, 0); }
    void Pause() override { SDL_PauseAudioDevice(m_Device, 1); }

private:
    SDL_AudioDeviceID m_Device = 0;
};

} // namespace

RecordingDevice::RecordingDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw Error("{}", SDL_GetError());
}

RecordingDevice::~RecordingDevice() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<RecordStream> RecordingDevice::OpenDefault(int rate) const {
    return std::make_unique<Microphone>(rate);
}

} // namespace Drovik::Engine
