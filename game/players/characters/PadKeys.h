#pragma once

#include <cstdint>

namespace Drovik::Players {

/// The keys that the protocol knows. Those below `SIZE` are the bits of the key word; the rest are the extended keys.
enum class PadKeys {
    KEY_ACTION,
    KEY_CROUCH,
    KEY_FIRE,
    KEY_SPRINT,
    KEY_SECONDARY_ATTACK,
    KEY_JUMP,
    KEY_LOOK_RIGHT,
    KEY_HANDBRAKE,
    KEY_LOOK_LEFT,
    KEY_SUBMISSION,
    KEY_WALK,
    KEY_ANALOG_UP,
    KEY_ANALOG_DOWN,
    KEY_ANALOG_LEFT,
    KEY_ANALOG_RIGHT,
    SIZE,
    KEY_YES,
    KEY_NO,
    KEY_CTRL_BACK
};

/// Which keys are held.
class KeyStates {
public:
    bool operator[](PadKeys key) const { return (m_Bits & BitOf(key)) != 0; }
    void Set(PadKeys key, bool held) { m_Bits = held ? m_Bits | BitOf(key) : m_Bits & ~BitOf(key); }

    uint16_t Word() const { return static_cast<uint16_t>(m_Bits & WordMask); }
    /// Leaves the extended keys alone.
    void SetWord(uint16_t word) { m_Bits = (m_Bits & ~WordMask) | (word & WordMask); }

private:
    static constexpr uint32_t WordMask = (1u << static_cast<int>(PadKeys::SIZE)) - 1;
    static constexpr uint32_t BitOf(PadKeys key) { return 1u << static_cast<int>(key); }

    uint32_t m_Bits = 0;
};

} // namespace Drovik::Players
