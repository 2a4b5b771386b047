// The goalkeeper's fine positioning on a point (Skill::MicroAdjust) and the
// dribble (Skill::DaiQiu3).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "acthandle.h"
#include "agent_state.h"
#include "ball_scene.h"
#include "skill.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;

namespace {

const int kStaticCalls = 13;
const Vector kPoint(-10, 0, 0);
const std::function<bool()> kStaticWalk = [] { return ACT.StaticWalk(); };
const std::function<bool()> kMicro = [] { return skill.MicroAdjust(kPoint, false, false); };
const std::function<bool()> kStop = [] { return skill.MicroAdjust(kPoint, true, false); };

void ClearBoth()
{
    testing::internal::CaptureStdout();
    skill.ClearAll();
    ACT.ClearAll();
    testing::internal::GetCapturedStdout();
}

}  // namespace

using MicroAdjust = AgentTest;

// On the point and facing the goal: the turn ends at once, a step in place,
// no side step, no step, a last step in place.
TEST_F(MicroAdjust, OnThePointSettlesTwiceAndFinishes)
{
    const std::vector<std::string> settle = Reference({{kStaticWalk, kStaticCalls}});
    BallScene scene;
    scene.Place(-10, 0.01, 0);
    EXPECT_EQ(2 + 2 * kStaticCalls + 1, scene.Until(kMicro, 100));
    for (size_t k : {0, kStaticCalls + 1, kStaticCalls + 2})
        EXPECT_FALSE(scene.Moved(k)) << k;
    EXPECT_EQ(settle, scene.Bodies(1, kStaticCalls));
    EXPECT_TRUE(scene.Drove(kStaticCalls + 3, JID_LLEG_3, 45, 0.25));
}

// Turned 20 degrees or more away before a later phase: one call marks the
// pause, the next restarts; after four restarts the next call finishes.
TEST_F(MicroAdjust, TurnedAwayAfterTheTurnRestartsFourTimesThenGivesUp)
{
    const int cycle = 1 + kStaticCalls + 2;  // turn, settle, pause, restart
    BallScene scene;
    scene.Place(-10, 0.01, 0);
    int n = 0;
    const auto micro = [&n, cycle] {
        wm.m_dBodyAng = n++ % cycle < 1 + kStaticCalls ? 0 : 25;
        return skill.MicroAdjust(kPoint, false, false);
    };
    EXPECT_EQ(4 * cycle + 1, scene.Until(micro, 200));
    for (int r = 0; r < 4; ++r) {
        EXPECT_TRUE(scene.Moved(r * cycle + 1));
        EXPECT_FALSE(scene.Moved(r * cycle + cycle - 2));
        EXPECT_FALSE(scene.Moved(r * cycle + cycle - 1));
    }
    EXPECT_FALSE(scene.Moved(4 * cycle));
}

TEST_F(MicroAdjust, StopSettlesOnceUsedAndClearAllKeepsTheRun)
{
    BallScene scene;
    scene.Place(-10, 0.01, 30);
    EXPECT_TRUE(scene.Call(kStop));
    EXPECT_FALSE(scene.Moved(0));

    // Facing the goal the turn ends at once; the step in place begins.
    scene.Place(-10, 0.01, 0);
    EXPECT_FALSE(scene.Call(kMicro));
    EXPECT_FALSE(scene.Call(kMicro));
    // Turned away now, but past the turn: ClearAll leaves the run where it is.
    scene.Place(-10, 0.01, 30);
    ClearBoth();
    EXPECT_FALSE(scene.Call(kMicro));
    EXPECT_TRUE(scene.Drove(2, JID_LLEG_3, 45, 0.25)) << "the step in place starts over";

    EXPECT_EQ(kStaticCalls, scene.Until(kStop, 50) + 1);
    EXPECT_TRUE(scene.Call(kStop)) << "reset by the stop";
    EXPECT_FALSE(scene.Moved(scene.Calls() - 1));
}

using DaiQiu3 = AgentTest;

// Dribbling: when the line from the agent through the ball reaches the goal
// mouth it walks through the ball; otherwise it walks round to behind the
// ball and turns to face it.
TEST_F(DaiQiu3, WalksThroughTheBallOrRoundToBehindItAndFacesIt)
{
    const auto dribble = [] { return skill.DaiQiu3(false); };
    BallScene scene;
    scene.Place(-1, 0, 0);
    testing::internal::CaptureStdout();
    for (int k = 0; k < 30; ++k)
        EXPECT_FALSE(scene.Call(dribble));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("skill::WalkToForward"));
    EXPECT_EQ(2, skill.m_iWalkType);
    ClearBoth();

    // At the point behind the ball, seen from the dribbling goal: facing the
    // ball it is done on the next call; turned away it turns first.
    const double facing = Vector(0.2, -0.1, 0).GetXYAngle();
    struct Row {
        double heading;
        bool turns;
    };
    for (const Row& row : {Row{facing, false}, Row{facing + 20, true}}) {
        SCOPED_TRACE(row.heading);
        BallScene at;
        at.Place(-0.2, 0.1, row.heading);
        EXPECT_FALSE(at.Call(dribble));
        EXPECT_EQ(!row.turns, at.Call(dribble));
        EXPECT_EQ(row.turns, at.Moved(1));
        if (row.turns) {
            at.Place(-0.2, 0.1, facing);
            EXPECT_GT(at.Until(dribble, 100), 0);
            EXPECT_TRUE(at.Drove(1, JID_RLEG_1, -5, 0.28)) << "a small step to the right";
        }
        ClearBoth();
    }
}

using MicroAdjustForFreeKick = AgentTest;

// Lining up for a free kick, one phase per call; it never kicks, and it
// gives up after seven restarts in which the ball was not kickable. The
// seven is our own choice (it only has to end some time), kept here so that
// a change to it is made on purpose.
TEST_F(MicroAdjustForFreeKick, LinesUpChecksAndRestartsButNeverKicks)
{
    const Vector target(10.5, 0, 0);
    const auto freeKick = [target] { return skill.MicroAdjustForFreeKick(target, false, false); };
    BallScene scene;
    scene.Place(-0.6, 0.35, 0);  // behind and beside the ball: no side step, no step back
    scene.SeeFeet(0, -18, 2.5, -25);
    EXPECT_EQ(6, scene.Until(freeKick, 10));

    scene.SeeFeet(5.5, -18, 2.5, -25);  // no foot fits the kick
    testing::internal::CaptureStdout();
    const int calls = scene.Until(freeKick, 100);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(8 * 6, calls);
    std::string again;
    for (int n = 1; n <= 7; ++n)
        again += "Again:::::::::::::::::::" + std::to_string(n) + "\n";
    EXPECT_EQ(again, out);
    for (size_t k = 0; k < scene.Calls(); ++k)
        EXPECT_FALSE(scene.Moved(k)) << k;

    testing::internal::CaptureStdout();
    EXPECT_TRUE(skill.MicroAdjustForFreeKick(target, true, false));
    EXPECT_EQ("Stop:::::::::::::::::::\n", testing::internal::GetCapturedStdout());
}
