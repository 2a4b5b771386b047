// The balance monitor on hand-made sensor sequences, and the latching fall
// classification's reset.
#include <gtest/gtest.h>

#include <string>

#include "agent_state.h"
#include "worldmodel.h"

extern WorldModel wm;

namespace {

// One cycle's inputs to the monitor.
struct Reading {
    double gyroX, gyroY;
    double leftX, leftY;    // contact point of the left foot
    double rightX, rightY;  // and of the right foot
};

void Feed(const Reading& r)
{
    wm.m_Gyro.dx = r.gyroX;
    wm.m_Gyro.dy = r.gyroY;
    wm.m_frp_lf.cx = r.leftX;
    wm.m_frp_lf.cy = r.leftY;
    wm.m_frp_rf.cx = r.rightX;
    wm.m_frp_rf.cy = r.rightY;
    testing::internal::CaptureStdout();
    wm.UpdateRobotblance();
    testing::internal::GetCapturedStdout();
}

struct FallFlags {
    bool* gyro;  // the flag the gyroscope raises
    bool* feet;  // the flag the foot contact raises
};

struct FallCase {
    const char* name;
    Reading reading;
    int gyroCall;  // call on which the gyro flag must rise
    int feetCall;  // and the foot-contact flag
    FallFlags (*flags)();
};

FallFlags Forward() { return {&wm.m_GYRIsGrovel, &wm.m_cIsGrovel}; }
FallFlags Backward() { return {&wm.m_GYRIsCouch, &wm.m_cIsCouch}; }
FallFlags Left() { return {&wm.m_GYRIsLeftfall, &wm.m_FRPIsLeftfall}; }
FallFlags Right() { return {&wm.m_GYRIsRightfall, &wm.m_FRPIsRightfall}; }

bool* const kAllFlags[] = {
    &wm.m_GYRIsGrovel, &wm.m_GYRIsCouch, &wm.m_GYRIsLeftfall, &wm.m_GYRIsRightfall,
    &wm.m_FRPIsLeftfall, &wm.m_FRPIsRightfall, &wm.m_cIsGrovel, &wm.m_cIsCouch,
    &wm.m_FRPIsCouch, &wm.m_FRPIsGrovel,
};

void PrintTo(const FallCase& c, std::ostream* os)
{
    *os << c.name;
}

class HandMadeFall : public AgentTest, public testing::WithParamInterface<FallCase> {};

}  // namespace

// Rates of 120 deg/s pitch the gyro sum past 2500 on the 21st call (2520);
// roll rates of 100 pass 2300 on the 24th (2400). Contact points at the toes
// or heels count 41 calls, contact points shifted sideways 101.
TEST_P(HandMadeFall, RaisesOnlyItsFlagsOnTheirCall)
{
    const FallCase& c = GetParam();
    const FallFlags mine = c.flags();
    for (int call = 1; call <= c.feetCall; ++call) {
        Feed(c.reading);
        EXPECT_EQ(call >= c.gyroCall, *mine.gyro) << "call " << call;
        EXPECT_EQ(call >= c.feetCall, *mine.feet) << "call " << call;
    }
    for (bool* flag : kAllFlags) {
        if (flag != mine.gyro && flag != mine.feet) {
            EXPECT_FALSE(*flag);
        }
    }
    EXPECT_TRUE(wm.IsFallOver());
}

INSTANTIATE_TEST_SUITE_P(
    FourDirections, HandMadeFall,
    testing::Values(FallCase{"forward", {-120, 0, 0, 0.08, 0, 0.08}, 21, 41, Forward},
                    FallCase{"backward", {120, 0, 0, -0.08, 0, -0.08}, 21, 41, Backward},
                    FallCase{"left", {0, -100, -0.04, 0, 0, 0}, 24, 101, Left},
                    FallCase{"right", {0, 100, 0, 0, 0.04, 0}, 24, 101, Right}),
    [](const testing::TestParamInfo<FallCase>& info) { return std::string(info.param.name); });

using Balance = AgentTest;

TEST_F(Balance, LyingFlatIsJudgedAgainstTheRobotsFootLength)
{
    // The toe model's foot is 0.1245 m long instead of 0.16: lying flat, its
    // contact points reach only about 0.062 m from the middle.
    struct Row {
        int robotType;
        double contactY;
        bool lying;
    };
    const Row rows[] = {
        {0, 0.08, true},  {0, 0.06, false}, {2, 0.071, true}, {2, 0.069, false},
        {4, 0.06, true},  {4, 0.056, true}, {4, 0.053, false}, {4, 0.02, false},
    };
    for (const Row& row : rows) {
        for (const double sign : {1.0, -1.0}) {
            const double y = sign * row.contactY;
            SCOPED_TRACE("type " + std::to_string(row.robotType) + ", contact " + std::to_string(y));
            wm.SetRobotType(row.robotType);
            bool* const flag = sign > 0 ? &wm.m_cIsGrovel : &wm.m_cIsCouch;
            bool* const other = sign > 0 ? &wm.m_cIsCouch : &wm.m_cIsGrovel;
            wm.m_cIsGrovel = wm.m_cIsCouch = false;
            for (int call = 1; call <= 41; ++call) {
                Feed({0, 0, 0, y, 0, y});
                ASSERT_EQ(row.lying && call == 41, *flag) << "call " << call;
            }
            EXPECT_FALSE(*other);
            EXPECT_FALSE(wm.m_FRPIsLeftfall || wm.m_FRPIsRightfall);
        }
    }
    wm.SetRobotType(0);
}

namespace {

// One sole's sensor in a perception. A lifted foot is missing from the
// perception: the world model keeps its last reading, with that time.
struct Sole {
    double x, y, load;
    bool touches;
};

void FeedFeet(const Sole& left, const Sole& right, double toeLoad)
{
    wm.m_dServerTime += 0.02;
    const double now = wm.m_dServerTime;
    auto put = [now](FRPInfo& sensor, const Sole& sole) {
        sensor.cx = sole.x;
        sensor.cy = sole.y;
        sensor.dz = sole.load;
        sensor.dTime = sole.touches ? now : now - 0.1;
    };
    put(wm.m_frp_lf, left);
    put(wm.m_frp_rf, right);
    // The toe model's toes, present only while they touch.
    put(wm.m_frp_lf1, {0, 0, toeLoad, toeLoad > 0});
    put(wm.m_frp_rf1, {0, 0, toeLoad, toeLoad > 0});
    wm.m_Gyro.dx = 0;
    wm.m_Gyro.dy = 0;
    testing::internal::CaptureStdout();
    wm.UpdateRobotblance();
    testing::internal::GetCapturedStdout();
}

}  // namespace

TEST_F(Balance, FeetBearingTheBodyDoNotLie)
{
    // Contact points as recorded on the simulator: standing (about 45 N on
    // the feet) they sit where a lying robot's do, but a lying robot's feet
    // bear only the legs (2-17 N). A lifted foot keeps its last point.
    struct Row {
        const char* stance;
        int robotType;
        Sole left, right;
        double toeLoad;
        bool WorldModel::*flag;  // nullptr: standing, no flag ever
        int call;
    };
    const Row rows[] = {
        {"standing on both heels", 0, {0, -0.08, 22.6, true}, {0, -0.08, 22.6, true}, 0, nullptr, 0},
        {"on its back", 0, {0, -0.08, 6.5, true}, {0, -0.08, 6.5, true}, 0, &WorldModel::m_cIsCouch, 41},
        {"on one toe, the other foot lifted from its toe", 0, {0.04, 0.08, 40, true}, {0, 0.08, 0.01, false}, 0,
         nullptr, 0},
        {"face down", 0, {0, 0.08, 8.3, true}, {0, 0.08, 8.3, true}, 0, &WorldModel::m_cIsGrovel, 41},
        {"toe model on its toes, soles lifted", 4, {0, 0.06, 16.5, false}, {0, 0.06, 16.5, false}, 22.6, nullptr,
         0},
        {"toe model face down on its toes", 4, {0, 0.06, 16.5, false}, {0, 0.06, 16.5, false}, 3,
         &WorldModel::m_cIsGrovel, 41},
        {"standing still on the feet's outer corners", 0, {-0.04, 0.06, 22.7, true}, {0.04, -0.08, 22.5, true}, 0,
         nullptr, 0},
        {"on the outer edge of one foot, the other lifted", 0, {-0.04, 0, 45, true}, {0.04, 0, 5, false}, 0,
         nullptr, 0},
        {"on its left side", 0, {-0.04, -0.01, 2, true}, {-0.04, -0.01, 30, false}, 0,
         &WorldModel::m_FRPIsLeftfall, 101},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stance);
        wm.SetRobotType(row.robotType);
        for (bool* flag : kAllFlags)
            *flag = false;
        const int calls = row.flag ? row.call : 300;
        for (int call = 1; call <= calls; ++call) {
            FeedFeet(row.left, row.right, row.toeLoad);
            ASSERT_EQ(row.flag != nullptr && call == row.call, wm.IsFallOver()) << "call " << call;
        }
        if (row.flag) {
            EXPECT_TRUE(wm.*row.flag);
        }
        // Both contact points in the middle of the soles end every count.
        FeedFeet({0, 0, 6, true}, {0, 0, 6, true}, 0);
    }
    wm.SetRobotType(0);
}

TEST_F(Balance, LegsPressingTheGroundDelayALyingFlagWithoutRestartingIt)
{
    // On its back, the legs pushing the ground every fifth call: those calls
    // pause the count, the flag comes on the 41st call of the legs' weight.
    int light = 0;
    for (int call = 1; call <= 60 && !wm.m_cIsCouch; ++call) {
        const double load = call % 5 == 0 ? 40 : 6.5;
        light += load < 25;
        FeedFeet({0, -0.08, load / 2, true}, {0, -0.08, load / 2, true}, 0);
        ASSERT_EQ(light == 41 && load < 25, wm.m_cIsCouch) << "call " << call;
    }
    EXPECT_TRUE(wm.m_cIsCouch);
}

TEST_F(Balance, FeetOffTheGroundAfterTouchingItMakeASideFall)
{
    // Lying on its side the robot may touch the ground with no part of a
    // foot, so no contact point shows it; a robot on its feet always has one
    // down. The side is where the last contact points leaned.
    struct Row {
        const char* what;
        double x;             // both feet's last contact point across the sole
        int touchingCalls;    // perceptions with the feet on the ground first
        bool skipOne;         // a perception lost on the way
        bool WorldModel::*flag;
    };
    const Row rows[] = {
        {"left side", -0.02, 5, false, &WorldModel::m_FRPIsLeftfall},
        {"right side", 0.02, 5, false, &WorldModel::m_FRPIsRightfall},
        {"never touched, as a world with no foot readings", -0.02, 0, false, nullptr},
        {"a lost perception breaks the count", -0.02, 5, true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (bool* flag : kAllFlags)
            *flag = false;
        wm.m_dServerTime += 10;  // a new run of perceptions
        for (int call = 0; call < row.touchingCalls; ++call)
            FeedFeet({row.x, 0, 22, true}, {row.x, 0, 22, true}, 0);
        for (int call = 1; call <= 80; ++call) {
            if (row.skipOne && call == 20)
                wm.m_dServerTime += 0.02;
            FeedFeet({row.x, 0, 22, false}, {row.x, 0, 22, false}, 0);
            ASSERT_EQ(row.flag != nullptr && call >= 51, wm.IsFallOver()) << "call " << call;
        }
        if (row.flag) {
            EXPECT_TRUE(wm.*row.flag);
        }
        // A foot down again ends the count (lightly: no later call pauses).
        FeedFeet({0, 0, 6, true}, {0, 0, 6, true}, 0);
    }
}

TEST_F(Balance, QuietRatesRaiseNothingWhateverTheSum)
{
    // 20 x 120 + 5 x 50 = 2650 in the ring, but a rate of 50 does not look at it.
    for (int i = 0; i < 20; ++i)
        Feed({120, 0, 0, 0, 0, 0});
    for (int i = 0; i < 5; ++i)
        Feed({50, 0, 0, 0, 0, 0});
    EXPECT_FALSE(wm.m_GYRIsCouch);
    // The next faster sample replaces the oldest 120: 2650 - 120 + 51 = 2581.
    Feed({51, 0, 0, 0, 0, 0});
    EXPECT_TRUE(wm.m_GYRIsCouch);
}

TEST_F(Balance, BackwardPitchBlocksForwardFlag)
{
    for (int i = 0; i < 21; ++i)
        Feed({120, 0, 0, 0, 0, 0});
    ASSERT_TRUE(wm.m_GYRIsCouch);
    for (int i = 0; i < 50; ++i)
        Feed({-200, 0, 0, 0, 0, 0});
    EXPECT_FALSE(wm.m_GYRIsGrovel);
    // The gyro's pitch flags alone do not count as lying down.
    EXPECT_FALSE(wm.IsFallOver());
}

TEST_F(Balance, FootOnItsOuterEdgeCountsTwoHundredCalls)
{
    // Contact at the heel keeps the side count out; the edge count still runs.
    for (int call = 1; call <= 201; ++call) {
        Feed({0, 0, -0.04, -0.08, 0.01, 0.0});
        ASSERT_EQ(call == 201, wm.m_FRPIsLeftfall) << "call " << call;
    }
    // Leaving the edge for one call starts the count again.
    for (int call = 1; call <= 150; ++call)
        Feed({0, 0, 0.01, -0.08, 0.04, 0.0});
    Feed({0, 0, 0.01, -0.08, 0.03, 0.0});
    for (int call = 1; call <= 200; ++call)
        Feed({0, 0, 0.01, -0.08, 0.04, 0.0});
    EXPECT_FALSE(wm.m_FRPIsRightfall);
    Feed({0, 0, 0.01, -0.08, 0.04, 0.0});
    EXPECT_TRUE(wm.m_FRPIsRightfall);
}

TEST_F(Balance, AnInterruptedLeanStartsCountingAgain)
{
    for (int i = 0; i < 100; ++i)
        Feed({0, 0, -0.04, 0, 0, 0});
    Feed({0, 0, 0, 0, 0, 0});  // upright for one call
    for (int i = 0; i < 100; ++i)
        Feed({0, 0, -0.04, 0, 0, 0});
    EXPECT_FALSE(wm.m_FRPIsLeftfall);
    Feed({0, 0, -0.04, 0, 0, 0});
    EXPECT_TRUE(wm.m_FRPIsLeftfall);
}

TEST_F(Balance, PrintsRollRateAndSumWithoutLineEnd)
{
    wm.m_Gyro.dx = 0;
    wm.m_Gyro.dy = -100;
    testing::internal::CaptureStdout();
    wm.UpdateRobotblance();
    wm.m_Gyro.dy = 20;
    wm.UpdateRobotblance();
    EXPECT_EQ("-100  ,  -100", testing::internal::GetCapturedStdout());
}

TEST_F(Balance, ResetOfTheLatchesLeavesTheFlags)
{
    wm.m_GYRIsLeftfall = true;
    wm.m_cIsCouch = true;
    wm.m_FallState = FALL_DOWN;
    wm.UpdateFallState(1);
    EXPECT_EQ(FALL_NONE, wm.m_FallState);
    EXPECT_TRUE(wm.m_GYRIsLeftfall);
    EXPECT_TRUE(wm.m_cIsCouch);
    // A clear type other than 1 resets the counters but not the state.
    wm.m_FallState = FALL_UP;
    wm.UpdateFallState(2);
    EXPECT_EQ(FALL_UP, wm.m_FallState);
}

TEST_F(Balance, ResetRestartsTheLatchingCounters)
{
    // Both feet without load: the contact check latches on the 70th call.
    wm.m_frp_lf.dz = 0;
    wm.m_frp_rf.dz = 0;
    wm.m_vSelfPos = Vector(0, 0, 0.3);
    for (int i = 0; i < 69; ++i)
        ASSERT_FALSE(wm.CheckIsFall(false));
    wm.UpdateFallState(1);
    for (int i = 0; i < 69; ++i)
        ASSERT_FALSE(wm.CheckIsFall(false));
    EXPECT_TRUE(wm.CheckIsFall(false));

    // Sustained fast pitching while low latches a gyro fall; a reset in
    // between starts the score from zero.
    wm.m_vSelfPos = Vector(0, 0, 0.1);
    wm.m_Gyro.dx = 140;
    wm.m_Gyro.dy = 0;
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(FALL_NONE, wm.DetectFallState_GYRO(false));
    wm.UpdateFallState(1);
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(FALL_NONE, wm.DetectFallState_GYRO(false));
    EXPECT_EQ(FALL_UP, wm.DetectFallState_GYRO(false));
}
