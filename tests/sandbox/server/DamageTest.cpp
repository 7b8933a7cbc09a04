/*
 * Plays hits over the wire against a server that runs the spawning and damage rules, and checks
 * the armour and health it sends back. The victim reports what it has taken, and the replies are
 * read from the victim's own connection, while the attacker lends its id and must see no change of
 * health.
 */
#include "ServerTest.h"

namespace Drovik::Testing {
namespace {

using namespace Sandbox;
using testing::ElementsAre;

constexpr int32_t BodyPart = 3;

Message Report(bool taken, PlayerId other, float damage, int32_t weapon = 24) {
    return Message(Rpc::PlayerGiveTakeDamage).Bit(taken).U16(other).F32(damage).I32(weapon).I32(BodyPart);
}

class Damage : public ServerTest {
protected:
    Damage() : ServerTest({Rules::Spawning, Rules::Damage}) {}

    float ExpectHealth() { return m_Victim.Expect(Rpc::SetPlayerHealth).F32(); }

    WireClient m_Victim{m_Server, "Victim"}, m_Attacker{m_Server, "Attacker"};
};

TEST_F(Damage, ATakenHitWearsTheArmourThenTheHealthDownToNothing) {
    {
        const auto lock = m_Server.Lock();
        m_Victim.OnServer().Armour = 10;
    }
    // Armour takes 10 of the 25 and health the other 15, so 100 becomes 85. The 200 that follows
    // is more than is left and stops at 0.
    m_Victim.Send(Report(true, m_Attacker.Id(), 25));
    EXPECT_EQ(m_Victim.Expect(Rpc::SetPlayerArmour).F32(), 0);
    EXPECT_EQ(ExpectHealth(), 85);
    m_Victim.Send(Report(true, m_Attacker.Id(), 200));
    EXPECT_EQ(ExpectHealth(), 0);

    // Dead, it only waits for its spawn, which heals it.
    m_Victim.Send(Report(true, m_Attacker.Id(), 5));
    EXPECT_THAT(m_Victim.Drain(Rpc::SetPlayerHealth), ElementsAre());
    m_Victim.Send(Message(Rpc::Death).U8(255).U16(0xFFFF));
    m_Victim.Send(Message(Rpc::Spawn));
    m_Victim.Send(Report(true, m_Attacker.Id(), 5));
    EXPECT_EQ(ExpectHealth(), 95);
}

TEST_F(Damage, AReportThatIsMalformedUnsoundOrAboutNobodyCountsForNothing) {
    Message truncated = Report(true, m_Attacker.Id(), 10);
    // Drops the last field, the 32-bit body part, and keeps Bits in step with Payload.
    truncated.Payload.resize(truncated.Payload.size() - 4), truncated.Bits -= 32;
    for (const Message& report :
         {Report(true, m_Attacker.Id(), std::nanf("")), Report(true, m_Attacker.Id(), Math::Infinity),
          Report(true, m_Attacker.Id(), -5), Report(true, 999, 10), truncated, Report(true, m_Attacker.Id(), 10).U8(0),
          Report(false, m_Attacker.Id(), 10)})
        m_Victim.Send(report);
    // The first health message reads 90 only if none of the reports before this one took anything
    // from the 100.
    m_Victim.Send(Report(true, m_Attacker.Id(), 10));
    EXPECT_EQ(ExpectHealth(), 90);
    EXPECT_THAT(m_Attacker.Drain(Rpc::SetPlayerHealth), ElementsAre());
}

} // namespace
} // namespace Drovik::Testing
