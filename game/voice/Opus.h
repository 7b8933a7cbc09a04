#pragma once

#include <cstdint>
#include <memory>

struct OpusEncoder;
struct OpusDecoder;

/// A thin binding of libopus's C interface, by the names that the voice chat uses. Main thread only.
namespace Drovik::Voice::Opus {

constexpr int32_t ApplicationVoIP = 2048;
constexpr int32_t SignalVoice = 3001;
/// Greater than 0 and at most 1275 bytes: what `opus_decode` takes as a packet.
constexpr int32_t MaxPacketBytes = 1275;

/// The requests of `EncoderCtl`.
enum class Ctl : int32_t {
    SetBitrateRequest = 4002,
    GetBitrateRequest = 4003,
    SetVBRRequest = 4006,
    GetVBRRequest = 4007,
    SetComplexityRequest = 4010,
    GetComplexityRequest = 4011,
    SetInbandFECRequest = 4012,
    GetInbandFECRequest = 4013,
    SetPacketLossPercRequest = 4014,
    GetPacketLossPercRequest = 4015,
    SetDXTRequest = 4016,
    GetDXTRequest = 4017,
    SetVBRConstraintRequest = 4020,
    GetVBRConstraintRequest = 4021,
    SetSignalRequest = 4024,
    GetSignalRequest = 4025,
    ResetState = 4028,
};

/// Null, with `error` set, on failure.
OpusEncoder* EncoderCreate(int32_t rate, int32_t channels, int32_t application, int32_t& error);
/// A `Set...` request with its value; returns libopus's error number, 0 for none.
int32_t EncoderCtl(OpusEncoder* encoder, Ctl request, int32_t value);
/// A `Get...` request; returns libopus's error number and leaves the value in `value`.
int32_t EncoderGet(OpusEncoder* encoder, Ctl request, int32_t& value);
/// Encodes `frameSize` samples into at most `maxBytes`; returns the bytes written, or a negative error.
int32_t Encode(OpusEncoder* encoder, const int16_t* samples, int32_t frameSize, uint8_t* output, int32_t maxBytes);
void EncoderDestroy(OpusEncoder* encoder);

OpusDecoder* DecoderCreate(int32_t rate, int32_t channels, int32_t& error);
/// Decodes one packet into at most `frameSize` samples; returns how many, or a negative error.
int32_t Decode(OpusDecoder* decoder, const uint8_t* data, int32_t length, int16_t* samples, int32_t frameSize,
               bool decodeFec);
void DecoderDestroy(OpusDecoder* decoder);

struct EncoderDeleter {
    void operator()(OpusEncoder* encoder) const { EncoderDestroy(encoder); }
};
struct DecoderDeleter {
    void operator()(OpusDecoder* decoder) const { DecoderDestroy(decoder); }
};
using Encoder = std::unique_ptr<OpusEncoder, EncoderDeleter>;
using Decoder = std::unique_ptr<OpusDecoder, DecoderDeleter>;

} // namespace Drovik::Voice::Opus
