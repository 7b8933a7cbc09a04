/*
 * Sends bullet records from one client and checks which of them the relay passes to another. Bad
 * records go first and a sound one last, so the first record the viewer receives shows whether a
 * bad one got through.
 */
#include "ServerTest.h"
#include "sandbox/server/SyncRecords.h"

namespace Drovik::Testing {
namespace {

using namespace Sandbox;

constexpr uint8_t AtPlayer = 1;

Message Bullet(uint8_t hitType, PlayerId hitId, uint8_t weapon, const Vector3& origin = {1, 2, 3}) {
    return Message(Packet::BulletSync).U8(hitType).U16(hitId).Vec(origin).Vec({4, 5, 6}).Vec({0, 0, 0.5f}).U8(weapon);
}

class ShotsRelay : public ServerTest {
protected:
    ShotsRelay() : ServerTest({Rules::SyncRelay}) {}

    WireClient m_Shooter{m_Server, "Shooter"}, m_Viewer{m_Server, "Viewer"};
};

TEST_F(ShotsRelay, ARecordThatDoesNotParseIsNotFiniteOrHitsNobodyGoesNoFurther) {
    Message truncated = Bullet(0, 0, 22);
    // The weapon is the last byte, so the record ends one field early.
    truncated.Payload.pop_back(), truncated.Bits -= 8;
    for (const Message& shot : {truncated, Bullet(0, 0, 22).U8(0), Bullet(0, 0, 22, {Math::Infinity, 0, 0}),
                                Bullet(0, 0, 22, {0, std::nanf(""), 0}), Bullet(AtPlayer, 999, 22)})
        m_Shooter.Send(shot);
    const Message sound = Bullet(AtPlayer, m_Viewer.Id(), 31);
    m_Shooter.Send(sound);

    Reader relayed = m_Viewer.Expect(Packet::BulletSync);
    // The relay puts the shooter's id in front of the record, and the rest must match what was
    // sent.
    EXPECT_EQ(relayed.U16(), m_Shooter.Id());
    EXPECT_EQ(relayed.Rest(), sound.Payload) << "passed on unchanged, and the first to arrive";
}

} // namespace
} // namespace Drovik::Testing
