// Kicks on the robot double: the windows in order, the ball-bearing
// correction of the kicking leg, the swing's wide tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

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

// The target a command of the given gain drives toward.
double TargetOf(int iID, double dGain)
{
    return wm.m_HJ[iID].fAngle + ACT.HJControl[iID].fAngle / (0.85 * dGain);
}

// Sees the ball at horizontal angle 3 and the own left foot at 10, right foot at -4.
void SeeBallAndFeet(int unum)
{
    wm.m_iUnum = unum;
    SenseParse.m_PolBallPos.bCanSee = true;
    SenseParse.m_PolBallPos.PolPos.Py = 3;
    if (unum >= 1 && unum <= 11) {
        SenseParse.m_TeamMate[unum - 1].lfootPos.Py = 10;
        SenseParse.m_TeamMate[unum - 1].rfootPos.Py = -4;
    }
}

}  // namespace

using Kicks = AgentTest;

TEST_F(Kicks, LeftKickRunsItsWindowsInOrder)
{
    // The ball is never seen: the correction stays 0 (and the neck sweeps for the ball).
    QuietHead();
    SenseParse.m_PolBallPos.bCanSee = false;
    wm.m_iUnum = 7;
    const std::vector<RobotDouble::Frame> frames = {
        {0, JID_LLEG_4, -20, 0.08},  {0, JID_RLEG_5, 10, 0.06},   {40, JID_LLEG_2, 13, 0.1},
        {40, JID_RLEG_6, -13, 0.1},  {70, JID_LLEG_2, 0, 0.05},   {70, JID_LLEG_6, 0, 0.05},
        {70, JID_LLEG_3, 23, 0.3},   {70, JID_LLEG_5, 30, 0.3},   {85, JID_RLEG_3, 20, 0.6},
        {85, JID_LLEG_4, 0, 0.9},    {92, JID_LLEG_4, -30, 0.35}, {92, JID_RLEG_5, 15, 0.3},
        {94, JID_RLEG_2, 0, 0.25}};
    // From count 70 the kicking leg's rolls head for the correction: 0 with no ball seen.
    const RobotDouble robot = ExpectMotion(kStandPosture, [] { return ACT.KickLeft(); }, 101, frames);
    for (const RobotDouble::Cycle& cycle : robot.Log()) {
        // The standing leg's rolls are left where the lean put them from 70 to 93.
        if (cycle.lCount >= 70 && cycle.lCount <= 93) {
            EXPECT_FALSE(cycle.abCtrled[JID_RLEG_2]) << cycle.lCount;
            EXPECT_FALSE(cycle.abCtrled[JID_RLEG_6]) << cycle.lCount;
        }
        // The arms are not the kick's.
        for (int iID = JID_LARM_1; iID <= JID_RARM_4; ++iID)
            EXPECT_FALSE(cycle.abCtrled[iID]) << cycle.lCount;
    }
}

TEST_F(Kicks, RightKickLeansLikeTheLeftAndSwingsTheRightLeg)
{
    QuietHead();
    SenseParse.m_PolBallPos.bCanSee = false;
    wm.m_iUnum = 7;
    const std::vector<RobotDouble::Frame> frames = {
        {40, JID_LLEG_2, 13, 0.1}, {40, JID_RLEG_2, 13, 0.1},  {40, JID_RLEG_6, -13, 0.1},
        {70, JID_RLEG_2, 0, 0.05}, {70, JID_RLEG_3, 23, 0.3},  {70, JID_RLEG_5, 30, 0.3},
        {85, JID_LLEG_3, 20, 0.6}, {92, JID_RLEG_5, 15, 0.4},  {92, JID_LLEG_5, 15, 0.3}};
    ExpectMotion(kStandPosture, [] { return ACT.KickRight(); }, 101, frames);
}

// The server holds a standard ankle's pitch to 6.1395 rad/s; the swing asks
// no more of any ankle, so robots with faster ankles swing like the others.
TEST_F(Kicks, SwingAsksNoAnkleForMoreThanAStandardAnkleGives)
{
    const double kTop = 6.1395;
    const std::function<bool()> kicks[] = {[] { return ACT.KickLeft(); }, [] { return ACT.KickRight(); }};
    QuietHead();
    SenseParse.m_PolBallPos.bCanSee = false;
    wm.m_iUnum = 7;
    for (const auto& kick : kicks) {
        RobotDouble robot;
        robot.SetPosture(kStandPosture);
        ExpectRun(robot, kick, 101);
        double top = 0;
        for (const RobotDouble::Cycle& cycle : robot.Log()) {
            if (cycle.lCount < 85 || cycle.lCount > 91)
                continue;
            for (int iID : {JID_LLEG_5, JID_RLEG_5}) {
                EXPECT_LE(std::fabs(cycle.adCmd[iID]), kTop) << cycle.lCount;
                top = std::max(top, std::fabs(cycle.adCmd[iID]));
            }
        }
        // The kicking foot's swing asks for all of it.
        EXPECT_DOUBLE_EQ(kTop, top);
    }
}

TEST_F(Kicks, KickingLegRollsFollowTheBallBearingOfTheOwnFoot)
{
    struct Row {
        const char* kick;
        bool right;
        double hipRollTarget;
        double footRollTarget;
    };
    // Ball at 3 degrees, left foot at 10, right foot at -4;
    // sensed hip rolls 1.5 and foot rolls -2.5 on both legs.
    const Row rows[] = {
        {"left", false, 1.5 - 7, -2.5 + 7},
        {"right", true, 1.5 + 7, -2.5 - 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kick);
        SeeBallAndFeet(5);
        for (int iID : {JID_LLEG_2, JID_RLEG_2})
            wm.m_HJ[iID].fAngle = 1.5;
        for (int iID : {JID_LLEG_6, JID_RLEG_6})
            wm.m_HJ[iID].fAngle = -2.5;
        timer.SetTimer(70);
        ACT.ClearControl();
        EXPECT_FALSE(row.right ? ACT.KickRight() : ACT.KickLeft());
        const int hip = row.right ? JID_RLEG_2 : JID_LLEG_2;
        const int foot = row.right ? JID_RLEG_6 : JID_LLEG_6;
        EXPECT_NEAR(row.hipRollTarget, TargetOf(hip, 0.05), 1e-9);
        EXPECT_NEAR(row.footRollTarget, TargetOf(foot, 0.05), 1e-9);
        timer.ClearTimer();
    }
}

TEST_F(Kicks, OwnNumberOutsideTheTeamKeepsTheLastCorrection)
{
    struct Row {
        int unum;
        bool updates;
    };
    const Row rows[] = {{5, true}, {0, false}, {12, false}, {-1, false}, {11, true}, {100, false}};
    // The sensed hip roll changes with every row, so that a refreshed correction moves the target.
    double lastTarget = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unum);
        SeeBallAndFeet(row.unum);
        wm.m_HJ[JID_LLEG_2].fAngle = 3 * row.unum;
        wm.m_HJ[JID_LLEG_6].fAngle = 0;
        timer.SetTimer(75);
        ACT.ClearControl();
        ACT.KickLeft();
        const double target = TargetOf(JID_LLEG_2, 0.05);
        EXPECT_NEAR(row.updates ? 3 * row.unum - 7 : lastTarget, target, 1e-9);
        lastTarget = target;
        timer.ClearTimer();
    }
}

TEST_F(Kicks, SwingLeavesPitchJointsWithinFiveDegreesOfTheirTarget)
{
    struct Row {
        int iID;
        double sensed;
        bool commanded;
    };
    const Row rows[] = {
        {JID_LLEG_3, 66, false}, {JID_LLEG_3, 64.9, true},  {JID_LLEG_4, 4, false},
        {JID_LLEG_5, -50, false}, {JID_LLEG_5, -30, true}, {JID_RLEG_3, 18.5, true},
        {JID_RLEG_3, 19.5, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iID) + " at " + std::to_string(row.sensed));
        wm.m_HJ[row.iID].fAngle = row.sensed;
        timer.SetTimer(88);
        ACT.ClearControl();
        ACT.KickLeft();
        EXPECT_EQ(row.commanded, ACT.HJControl[row.iID].bCtrled);
        timer.ClearTimer();
    }
}

TEST_F(Kicks, KickCalledAgainStartsOver)
{
    QuietHead();
    RobotDouble robot;
    robot.SetPosture(kStandPosture);
    const auto kick = [] { return ACT.KickLeft(); };
    ExpectRun(robot, kick, 101);
    robot.ClearLog();
    EXPECT_FALSE(robot.Step(kick));
    EXPECT_EQ(0, robot.Last().lCount);
    EXPECT_TRUE(robot.Last().abCtrled[JID_LLEG_3]);
}

TEST_F(Kicks, SmallKicksWithoutKnownFramesKeepTheirLengthAndFallCheckSwitch)
{
    const std::function<bool()> kicks[] = {[] { return ACT.KickSmallLeft(); },
                                           [] { return ACT.KickSmallRight(); }};
    QuietHead();
    for (const auto& kick : kicks) {
        ExpectMotion(kStandPosture, CheckingFallCheck(kick, true), 111, {});
        EXPECT_TRUE(wm.m_bNeedCheckFall);
    }
}

TEST_F(Kicks, SidePassRestartsTheClockInsteadOfStoppingIt)
{
    QuietHead();
    RobotDouble robot;
    EXPECT_EQ(56, robot.RunToEnd([] { return ACT.Leftpass(); }, 100));
    EXPECT_TRUE(timer.IsTimerRun());
    EXPECT_EQ(0, timer.GetTime());
}
