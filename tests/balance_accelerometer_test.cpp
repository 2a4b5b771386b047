// The balance monitor's backstop on the torso's accelerometer, and its hold
// while a get-up runs, on hand-made perceptions.
#include <gtest/gtest.h>

#include "agent_state.h"
#include "still_torso.h"
#include "worldmodel.h"

extern WorldModel wm;

namespace {

bool* const kAllFlags[] = {
    &wm.m_GYRIsGrovel, &wm.m_GYRIsCouch, &wm.m_GYRIsLeftfall, &wm.m_GYRIsRightfall,
    &wm.m_FRPIsLeftfall, &wm.m_FRPIsRightfall, &wm.m_cIsGrovel, &wm.m_cIsCouch,
    &wm.m_FRPIsCouch, &wm.m_FRPIsGrovel,
};

void ClearFlags()
{
    for (bool* flag : kAllFlags)
        *flag = false;
}

// One perception: the accelerometer reading, quiet gyro, and both soles
// pressing the ground in their middle with the given load each (a robot
// on its feet carries about 22 N a sole; one on its back whose legs keep
// walking against the ground as much).
void Perceive(const Acc& acc, double soleLoad = 22)
{
    wm.m_dServerTime += 0.02;
    SenseStillTorso(acc, soleLoad);
    testing::internal::CaptureStdout();
    wm.UpdateRobotblance();
    wm.UpdateRobotblance();  // the role steps call it again in the same cycle
    testing::internal::GetCapturedStdout();
}

// Perceptions until a fall shows, or 0 when none does within iMax.
int PerceptionsToFall(const Acc& acc, int iMax)
{
    for (int n = 1; n <= iMax; ++n) {
        Perceive(acc);
        if (wm.IsFallOver())
            return n;
    }
    return 0;
}

const Acc kUpright{0, 0, 9.81};

}  // namespace

using AccelerometerBackstop = AgentTest;

// Readings as the server sends them for a still torso (the recorded falls):
// its y axis points forward, so face down reads y = -9.6, on the back +9.8,
// on the left side x = +9.7. The legs bear weight all along, so none of the
// contact rules could show these falls.
TEST_F(AccelerometerBackstop, TorsoLyingGetsTheFlagOfItsGetUpWhateverTheLegsDo)
{
    struct Row {
        const char* what;
        Acc acc;
        bool* flag;  // nullptr: no fall
    };
    const Row rows[] = {
        {"face down", {0, -9.56, 2.21}, &wm.m_cIsGrovel},
        {"on the back", {0, 9.81, -0.21}, &wm.m_cIsCouch},
        {"on the left side", {9.73, 0, 1.24}, &wm.m_FRPIsLeftfall},
        {"on the right side", {-9.73, 0, 1.24}, &wm.m_FRPIsRightfall},
        {"upright", {0.3, -0.2, 9.8}, nullptr},
        {"leaning 40 degrees forward", {0, -6.3, 7.5}, nullptr},
    };
    wm.m_bNeedCheckFall = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearFlags();
        for (int n = 0; n < 30; ++n)
            Perceive(kUpright);
        const int n = PerceptionsToFall(row.acc, 200);
        if (row.flag == nullptr) {
            EXPECT_EQ(0, n);
            continue;
        }
        // Half a second of lying after the smoothed reading gets there; well
        // within a second of the fall.
        EXPECT_GE(n, 25);
        EXPECT_LE(n, 40);
        for (bool* flag : kAllFlags)
            EXPECT_EQ(flag == row.flag, *flag);
    }
}

TEST_F(AccelerometerBackstop, ABriefTiltOrAFallAlreadyShownRaisesNothingMore)
{
    wm.m_bNeedCheckFall = true;
    ClearFlags();
    for (int n = 0; n < 30; ++n)
        Perceive(kUpright);
    // A stumble: lying readings for a third of a second, then upright again.
    for (int n = 0; n < 17; ++n)
        Perceive({0, -9.6, 2});
    EXPECT_EQ(0, PerceptionsToFall(kUpright, 100));

    // A side flag from the gyro stands: lying on the side adds no flag until
    // the arm motion has cleared it. Then the flag tells how the torso lies
    // half a second after the roll: on its back, not on its side as before.
    wm.m_GYRIsLeftfall = true;
    for (int n = 0; n < 60; ++n)
        Perceive({9.73, 0, 1.24});
    EXPECT_FALSE(wm.m_FRPIsLeftfall);
    wm.m_GYRIsLeftfall = false;
    const int n = PerceptionsToFall({0, 9.81, -0.21}, 60);
    EXPECT_GE(n, 25);
    EXPECT_LE(n, 40);
    EXPECT_TRUE(wm.m_cIsCouch);
    EXPECT_FALSE(wm.m_FRPIsLeftfall);
}

TEST_F(AccelerometerBackstop, OffWhileTheFallCheckIsOff)
{
    // The goalkeeper's dive lies on purpose with the check off.
    ClearFlags();
    wm.m_bNeedCheckFall = false;
    for (int n = 0; n < 30; ++n)
        Perceive(kUpright);
    EXPECT_EQ(0, PerceptionsToFall({9.7, 0, 1.2}, 200));
    wm.m_bNeedCheckFall = true;
    EXPECT_GT(PerceptionsToFall({9.7, 0, 1.2}, 40), 0);
}

using GettingUpHold = AgentTest;

// A face-up get-up swings its legs up (no foot touches from about its 40th
// cycle) and rolls the torso through every reading: while it runs no rule
// of the monitor may raise a flag, or the get-up is cut short; once it has
// stopped running the monitor starts afresh.
TEST_F(GettingUpHold, NoRuleRaisesAFlagWhileAGetUpRuns)
{
    wm.m_bNeedCheckFall = true;
    ClearFlags();
    for (int n = 0; n < 10; ++n)
        Perceive({0, 9.8, 0});  // on the back, feet touching
    for (int n = 0; n < 200; ++n) {
        wm.MarkGettingUp();  // the get-up of the cycle before
        const Acc rolling = n % 50 < 25 ? Acc{9.7, 0, 1} : Acc{0, -9.7, 1};
        Perceive(rolling, n < 40 ? 6 : 0);
        // The roll's rates, enough to pass the gyro's side-fall sum.
        wm.m_Gyro.dy = 200;
        testing::internal::CaptureStdout();
        for (int k = 0; k < 3; ++k)
            wm.UpdateRobotblance();
        testing::internal::GetCapturedStdout();
        ASSERT_FALSE(wm.IsFallOver()) << "cycle " << n;
    }
    // Still lying when it ends: the backstop raises the flag again.
    const int n = PerceptionsToFall({0, 9.8, 0}, 60);
    EXPECT_GE(n, 25);
    EXPECT_LE(n, 40);
    EXPECT_TRUE(wm.m_cIsCouch);
}
