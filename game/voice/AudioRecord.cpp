/*
 * Pulls microphone samples from a recording stream in whole frames, encodes them with Opus and
 * gives the bytes to a callback. `Initialize` must come first, as it sets the frame size, opens
 * the microphone and makes the encoder. `StartRecord` and `StopRecord` then play and pause the
 * stream and switch `Update`, which empties the queue frame by frame.
 */
#include "game/voice/AudioRecord.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace Drovik::Voice {
namespace {

using enum Opus::Ctl;

/// The encoder's settings, in the order they are applied.
constexpr std::array<std::pair<Opus::Ctl, int32_t>, 6> EncoderSettings{{
    {SetBitrateRequest, 20'000}, // bits a second
    {SetSignalRequest, Opus::SignalVoice},
    {SetComplexityRequest, 10},
    {SetVBRRequest, 1},
    {SetVBRConstraintRequest, 1},
    {SetDXTRequest, 1}, // silence is hardly sent
}};

constexpr int32_t Mono = 1;
constexpr size_t BytesPerSample = sizeof(int16_t);

} // namespace

void AudioRecord::Initialize(int32_t frequency, int32_t frameSize, BlockRecordedEvent callback) {
    // An opener that was passed in, or one kept from an earlier call, is used as it is; the
    // system's recording device is set up only when there is none.
    if (!m_Open) {
        try {
            m_Device.emplace();
        } catch (const Error& error) {
            Log::Error("SDL: Failed to initialize recording");
            Log::Info("{}", error.what());
            return;
        }
        m_Open = [this](int rate) { return m_Device->OpenDefault(rate); };
    }
    m_Callback = std::move(callback);
    m_FrameSize = std::max(frameSize, 0);
    m_Frequency = frequency;
    // With 4800 samples a frame this gives 9600 bytes, the unit in which the queue is measured and
    // read.
    m_BlockSize = static_cast<size_t>(m_FrameSize) * BytesPerSample;
    m_Buffer.resize(m_BlockSize);
    CreateStream();
    CreateEncoder();
}

void AudioRecord::StartRecord() {
    if (!m_Open)
        return; // recording couldn't be had
    if (!m_StreamCreated)
        CreateStream();
    if (!m_StreamCreated)
        return;
    m_Stream->Play();
    SetEnabled(true);
}

void AudioRecord::StopRecord() {
    if (m_Stream)
        m_Stream->Pause();
    SetEnabled(false);
}

void AudioRecord::Update() {
    // Strictly more than a frame: one that is just full waits for the next.
    while (m_Stream && m_BlockSize > 0 && m_Stream->BytesWaiting() > m_BlockSize) {
        if (!TakeBlock())
            break;
    }
}

void AudioRecord::SendBlock() {
    TakeBlock();
}

bool AudioRecord::TakeBlock() {
    if (!m_Stream || m_Stream->Read(m_Buffer) < m_BlockSize)
        return false;
    // Without an encoder the frame has still left the queue, so this counts as taken: `Update`
    // goes on draining and old sound doesn't pile up.
    if (!m_Encoder)
        return true;
    const int32_t length = Opus::Encode(m_Encoder.get(), reinterpret_cast<const int16_t*>(m_Buffer.data()), m_FrameSize,
                                        m_EncodedBytes.data(), MaxEncodedBytesSize);
    // A negative length is an encoder error; that frame is dropped and the next is tried as usual.
    if (length >= 0 && m_Callback)
        m_Callback(m_EncodedBytes.data(), length);
    return true;
}

void AudioRecord::CreateStream() {
    try {
        m_Stream = m_Open(m_Frequency);
        m_StreamCreated = m_Stream != nullptr;
    } catch (const Error& error) {
        // Many a computer has none until one is plugged in; the next press tries again.
        Log::Info("{}", error.what());
    }
}

void AudioRecord::CreateEncoder() {
    int32_t error = 0;
    Opus::Encoder encoder(Opus::EncoderCreate(m_Frequency, Mono, Opus::ApplicationVoIP, error));
    if (error != 0 || !encoder) {
        Log::Error("Opus: Failed to create encoder (error: {})", error);
        return;
    }
    for (const auto& [request, value] : EncoderSettings)
        Opus::EncoderCtl(encoder.get(), request, value);
    // Stored after its settings are applied, so a failure above leaves `m_Encoder` as it was. At
    // 20,000 bits a second a frame of 100 ms takes about 250 bytes, well within the 512 reserved
    // below.
    m_Encoder = std::move(encoder);
    m_EncodedBytes.resize(MaxEncodedBytesSize);
}

} // namespace Drovik::Voice
