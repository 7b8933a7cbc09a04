/*
 * Forwards the voice chat's calls to libopus, so that the header can declare its own constants and
 * needs no libopus include. The functions keep no state: encoders and decoders belong to the
 * caller, who releases them through the matching destroy function.
 */
#include "game/voice/Opus.h"

#include <opus.h>

namespace Drovik::Voice::Opus {

// The header repeats these numbers by hand; a mismatch with the installed libopus stops the build
// here instead of sending a wrong request at run time.
static_assert(ApplicationVoIP == OPUS_APPLICATION_VOIP && SignalVoice == OPUS_SIGNAL_VOICE);
static_assert(static_cast<int>(Ctl::SetBitrateRequest) == OPUS_SET_BITRATE_REQUEST &&
              static_cast<int>(Ctl::SetDXTRequest) == OPUS_SET_DTX_REQUEST &&
              static_cast<int>(Ctl::GetSignalRequest) == OPUS_GET_SIGNAL_REQUEST &&
              static_cast<int>(Ctl::ResetState) == OPUS_RESET_STATE);

OpusEncoder* EncoderCreate(int32_t rate, int32_t channels, int32_t application, int32_t& error) {
    int code = OPUS_OK;
    OpusEncoder* encoder = opus_encoder_create(rate, channels, application, &code);
    error = code;
    return code == OPUS_OK ? encoder : nullptr;
}

int32_t EncoderCtl(OpusEncoder* encoder, Ctl request, int32_t value) {
    // This request takes no argument, so `value` is ignored.
    if (request == Ctl::ResetState)
        return opus_encoder_ctl(encoder, OPUS_RESET_STATE);
    // The C function is variadic and reads its argument as `opus_int32`; the cast makes sure that
    // exactly this type is passed.
    return opus_encoder_ctl(encoder, static_cast<int>(request), static_cast<opus_int32>(value));
}

int32_t EncoderGet(OpusEncoder* encoder, Ctl request, int32_t& value) {
    // Starts at 0, so that `value` is defined even when the request fails without writing an
    // answer.
    opus_int32 answer = 0;
    const int error = opus_encoder_ctl(encoder, static_cast<int>(request), &answer);
    value = answer;
    return error;
}

int32_t Encode(OpusEncoder* encoder, const int16_t* samples, int32_t frameSize, uint8_t* output, int32_t maxBytes) {
    return opus_encode(encoder, samples, frameSize, output, maxBytes);
}

void EncoderDestroy(OpusEncoder* encoder) {
    opus_encoder_destroy(encoder);
}

OpusDecoder* DecoderCreate(int32_t rate, int32_t channels, int32_t& error) {
    int code = OPUS_OK;
    OpusDecoder* decoder = opus_decoder_create(rate, channels, &code);
    error = code;
    return code == OPUS_OK ? decoder : nullptr;
}

int32_t Decode(OpusDecoder* decoder, const uint8_t* data, int32_t length, int16_t* samples, int32_t frameSize,
               bool decodeFec) {
    return opus_decode(decoder, data, length, samples, frameSize, decodeFec ? 1 : 0);
}

void DecoderDestroy(OpusDecoder* decoder) {
    opus_decoder_destroy(decoder);
}

} // namespace Drovik::Voice::Opus
