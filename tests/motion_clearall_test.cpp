// ActHandle::ClearAll resets the beams, the walking gaits' levels and the
// clock, and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "acthandle.h"
#include "agent_state.h"
#include "msgparse.h"
#include "robot_double.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;
extern ActHandle ACT;
extern Timer timer;

namespace {

const int kCallsPerStep = 13;

void RunSteps(RobotDouble& robot, const std::function<bool()>& gait, int steps)
{
    for (int n = 0; n < steps * kCallsPerStep; ++n)
        robot.Step(gait);
}

// Gain of the joint at the first count of the next step.
double NextStepGain(RobotDouble& robot, const std::function<bool()>& gait, int iID)
{
    const size_t first = robot.Log().size();
    RunSteps(robot, gait, 1);
    double target = 0;
    double gain = 0;
    EXPECT_TRUE(robot.Recover(first, iID, target, gain));
    return gain;
}

// Calls until the counted beam completes (beams go nowhere: no server).
int BeamCallsToComplete(int count)
{
    int calls = 1;
    while (!ACT.Beam(Vector(1, 1, 0), count, false) && calls < 20)
        ++calls;
    return calls;
}

}  // namespace

using ClearAll = AgentTest;

TEST_F(ClearAll, ResetsBeamsWalkingGaitLevelsAndTheClock)
{
    struct Gait {
        const char* name;
        std::function<bool()> step;
        int steps;        // steps run before ClearAll
        int joint;        // joint whose gain shows the level
        double startGain;
    };
    const Gait gaits[] = {
        {"StopWalk", [] { return ACT.StopWalk(false); }, 1, JID_LLEG_4, 0.3},
        {"WalkBack", [] { return ACT.WalkBack(false); }, 2, JID_LLEG_4, 0.095},
        {"StopWalkBack", [] { return ACT.StopWalkBack(false); }, 1, JID_LLEG_4, 0.285},
        {"WalkSmall", [] { return ACT.WalkSmall(false); }, 2, JID_LLEG_4, 0.0475},
        {"WalkBackSmall", [] { return ACT.WalkBackSmall(false); }, 1, JID_LLEG_4, 0.095},
        {"WalkBackEx", [] { return ACT.WalkBackEx(1, false); }, 0, JID_LLEG_6, 0.05},
    };
    QuietHead();
    RobotDouble robot;
    robot.SetPosture(kStandPosture);
    for (const Gait& gait : gaits)
        RunSteps(robot, gait.step, gait.steps);
    RunSteps(robot, [] { return ACT.WalkBackEx(0, false); }, 1);  // raises the backward level

    testing::internal::CaptureStdout();
    EXPECT_FALSE(ACT.Beam(Vector(1, 1, 0), 5, false));
    EXPECT_FALSE(ACT.Beam(Vector(1, 1, 0), 5, false));
    wm.m_dServerTime = 3.0;
    EXPECT_FALSE(ACT.BeamAfterDelay(Vector(1, 1, 0), 100, 1, false));  // may start at 4.0
    timer.SetTimer(6);

    ACT.ClearAll();

    EXPECT_FALSE(timer.IsTimerRun());
    EXPECT_EQ(0, timer.GetTime());
    EXPECT_EQ(5, BeamCallsToComplete(5));
    wm.m_dServerTime = 3.5;
    EXPECT_FALSE(ACT.BeamAfterDelay(Vector(1, 1, 0), 100, 1, false));  // a new start: 4.5
    wm.m_dServerTime = 4.0;
    EXPECT_FALSE(ACT.BeamAfterDelay(Vector(1, 1, 0), 100, 1, false));
    testing::internal::GetCapturedStdout();

    for (const Gait& gait : gaits) {
        SCOPED_TRACE(gait.name);
        EXPECT_NEAR(gait.startGain, NextStepGain(robot, gait.step, gait.joint), 1e-9);
    }
}

TEST_F(ClearAll, KeepsDribbleLevelKickCorrectionGetUpFlagsAndSayCounter)
{
    QuietHead();
    RobotDouble robot;
    robot.SetPosture(kStandPosture);
    const auto dribble = [] { return ACT.WalkForDaiQiu(false); };
    RunSteps(robot, dribble, 1);

    // The kick's correction from a ball seen at 3 degrees and the left foot at 10.
    wm.m_iUnum = 5;
    SenseParse.m_TeamMate[4].lfootPos.Py = 10;
    SenseParse.m_PolBallPos.PolPos.Py = 3;
    robot.SetAngle(JID_LLEG_2, 1.5);
    timer.SetTimer(70);
    ACT.KickLeft();
    timer.ClearTimer();

    // A completed arm motion after a side fall.
    wm.m_GYRIsLeftfall = true;
    testing::internal::CaptureStdout();
    for (int n = 0; n < 16; ++n)
        robot.Step([] { return ACT.StandUp(); });
    EXPECT_FALSE(wm.m_GYRIsLeftfall);

    // Two commands of player 3's say counter.
    wm.m_iUnum = 3;
    ACT.MakeCommand();
    ACT.MakeCommand();

    ACT.ClearAll();

    // The say counter goes on: the third command says.
    ACT.ClearControl();
    EXPECT_NE(std::string::npos, ACT.MakeCommand().find("(say "));

    // The get-up goes on where it was: no clock restart, no second arm motion.
    wm.m_iUnum = 1;
    wm.m_GYRIsLeftfall = true;
    wm.m_cIsCouch = true;
    timer.SetTimer(50);
    EXPECT_FALSE(robot.Step([] { return ACT.StandUp(); }));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string::npos, out.find("handact\n", out.rfind("StandUpforFacetoSky")));
    EXPECT_TRUE(wm.m_GYRIsLeftfall);
    EXPECT_EQ(51, robot.Last().lCount);
    timer.ClearTimer();

    // The kick still steers by its last correction with the ball out of sight.
    SenseParse.m_PolBallPos.bCanSee = false;
    robot.SetAngle(JID_LLEG_2, 0);
    timer.SetTimer(70);
    ACT.ClearControl();
    ACT.KickLeft();
    EXPECT_NEAR(1.5 - 7, wm.m_HJ[JID_LLEG_2].fAngle + ACT.HJControl[JID_LLEG_2].fAngle / (0.85 * 0.05), 1e-9);
    timer.ClearTimer();

    // The dribble step keeps its raised level.
    wm.m_iUnum = 1;
    SenseParse.m_PolBallPos.bCanSee = true;
    EXPECT_NEAR(0.01 * 15, NextStepGain(robot, dribble, JID_LLEG_4), 1e-9);
}
