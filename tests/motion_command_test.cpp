// The joint control array and the effector message: proportional commands,
// number format, stop items, head control and the say items.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "acthandle.h"
#include "agent_state.h"
#include "connection.h"
#include "fake_server.h"
#include "landmark_sight.h"
#include "msgparse.h"
#include "robot.h"
#include "robot_double.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;
extern ActHandle ACT;
extern Connection connection;
extern Robot robot;
extern Timer timer;

namespace {

// Reaches the proportional command and the number format directly.
class ActProbe : public ActHandle {
public:
    using ActHandle::AdjustHJ;
    using ActHandle::DealWithDouble;
    using ActHandle::DoAction;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Commands a joint the way the walk engine does: straight into the array.
void Command(int iID, double dValue)
{
    ACT.HJControl[iID].fAngle = dValue;
    ACT.HJControl[iID].bCtrled = true;
}

// The target a command of the given gain drives toward.
double TargetOf(int iID, double dGain)
{
    return wm.m_HJ[iID].fAngle + ACT.HJControl[iID].fAngle / (0.85 * dGain);
}

}  // namespace

using JointValueText = AgentTest;

TEST_F(JointValueText, RoundsToTwoPlacesAndUsesTheStreamFormat)
{
    struct Row {
        double v;
        const char* text;
    };
    const Row rows[] = {
        {0.126, "0.13"},    {-0.126, "-0.13"}, {-1.0, "-1"},
        {0.004, "0"},       {-0.004, "0"},     {-0.006, "-0.01"},
        {0, "0"},           {kNaN, "0"},       {12.5, "12.5"},
        {100, "100"},       {-2.5, "-2.5"},    {1234567.891, "1.23457e+06"},
    };
    ActProbe probe;
    for (const Row& row : rows)
        EXPECT_EQ(row.text, probe.DealWithDouble(row.v)) << row.v;
}

using AdjustHJ = AgentTest;

TEST_F(AdjustHJ, CommandsTheScaledErrorOnlyOutsideTheTolerance)
{
    struct Row {
        double sensed;
        double target;
        double gain;
        double tolerance;
        bool within;
        double value;
    };
    const Row rows[] = {
        {10, 12, 0.5, 1, false, 2 * 0.5 * 0.85},
        {0, -30, 0.1, 1, false, -30 * 0.1 * 0.85},
        {10, 11, 0.5, 1, true, 0},     // exactly the tolerance away: strictly greater is needed
        {10, 9, 0.5, 1, true, 0},
        {66, 70, 0.8, 5, true, 0},
        {64, 70, 0.8, 5, false, 6 * 0.8 * 0.85},
        {kNaN, 0, 0.5, 1, true, 0},    // a difference that is not a number commands nothing
        {0, kNaN, 0.5, 1, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.sensed) + " -> " + std::to_string(row.target));
        ActProbe probe;
        wm.m_HJ[JID_LLEG_3].fAngle = row.sensed;
        EXPECT_EQ(row.within, probe.AdjustHJ(JID_LLEG_3, row.target, row.gain, row.tolerance));
        EXPECT_EQ(!row.within, probe.HJControl[JID_LLEG_3].bCtrled);
        EXPECT_DOUBLE_EQ(row.value, probe.HJControl[JID_LLEG_3].fAngle);
    }
}

TEST_F(AdjustHJ, SecondCommandOfACycleStandsOnlyOutsideItsTolerance)
{
    struct Row {
        double secondTarget;
        double value;
    };
    // Sensed 0; the first command drives toward 10 with gain 1.
    const Row rows[] = {
        {0.5, 10 * 0.85},       // within tolerance: the first value stands
        {-20, -20 * 0.5 * 0.85},  // outside: replaced
    };
    for (const Row& row : rows) {
        ActProbe probe;
        wm.m_HJ[JID_RLEG_6].fAngle = 0;
        probe.AdjustHJ(JID_RLEG_6, 10, 1, 1);
        probe.AdjustHJ(JID_RLEG_6, row.secondTarget, 0.5, 1);
        EXPECT_DOUBLE_EQ(row.value, probe.HJControl[JID_RLEG_6].fAngle);
    }
}

using DoAction = AgentTest;

TEST_F(DoAction, PairsLeftAndRightTargetsInIndexOrder)
{
    double targets[20];
    for (int k = 0; k < 20; ++k)
        targets[k] = 10 * (k + 1);
    // left arm 1-4, right arm 1-4, left leg 1-6, right leg 1-6
    const int expected[HJ_NUM] = {0,   0,   10,  50,  20,  60,  30,  70,  40,  80,  90,
                                  150, 100, 160, 110, 170, 120, 180, 130, 190, 140, 200};
    ActProbe probe;
    for (int i = 0; i < HJ_NUM; ++i)
        wm.m_HJ[i].fAngle = 0;
    probe.DoAction(targets, 1);
    EXPECT_FALSE(probe.HJControl[JID_HEAD_1].bCtrled);
    EXPECT_FALSE(probe.HJControl[JID_HEAD_2].bCtrled);
    for (int i = JID_LARM_1; i <= JID_RLEG_6; ++i)
        EXPECT_DOUBLE_EQ(expected[i] * 0.85, probe.HJControl[i].fAngle) << i;
}

using JointControlArray = AgentTest;

TEST_F(JointControlArray, NamesEveryJointAfterTheRobotModel)
{
    for (int i = 0; i < HJ_NUM; ++i)
        EXPECT_EQ(RobotDouble::NameOf(i), ACT.HJControl[i].sName);
}

TEST_F(JointControlArray, ClearControlKeepsTheOwedStopItems)
{
    Command(JID_LARM_2, 3);
    ACT.HJControl[JID_LARM_2].bChanged = true;
    ACT.ClearControl();
    EXPECT_EQ(0, ACT.HJControl[JID_LARM_2].fAngle);
    EXPECT_FALSE(ACT.HJControl[JID_LARM_2].bCtrled);
    EXPECT_TRUE(ACT.HJControl[JID_LARM_2].bChanged);
}

using EffectorMessage = AgentTest;

TEST_F(EffectorMessage, StopItemsGoOutOnceAfterTheLastCommand)
{
    QuietHead();
    wm.m_HJ[JID_HEAD_2].fAngle = -15;
    // Per cycle: the joints commanded (value by index) and the message expected.
    struct Row {
        std::vector<std::pair<int, double>> commands;
        std::string msg;
    };
    const Row rows[] = {
        {{}, ""},
        {{{JID_LLEG_3, 1.234}, {JID_RLEG_3, 0.004}}, "(lle3 1.23)(rle3 0)"},
        {{{JID_RLEG_3, -0.5}}, "(lle3 0)(rle3 -0.5)"},
        {{{JID_HEAD_1, 2}}, "(he1 2)(rle3 0)"},
        {{}, "(he1 0)"},
        {{}, ""},
        {{{JID_RLEG_6, 7}, {JID_LARM_1, -7.004}}, "(lae1 -7)(rle6 7)"},
        // A value that is no finite number is not sent: the joint counts as
        // not commanded, so an owed stop goes out and nothing is owed after.
        {{{JID_LARM_1, -INFINITY}, {JID_RLEG_6, kNaN}, {JID_RLEG_5, INFINITY}}, "(lae1 0)(rle6 0)"},
        {{{JID_RLEG_5, kNaN}}, ""},
        {{{JID_RLEG_5, 1e300}}, "(rle5 1e+300)"},
    };
    // Joints are written in index order with no separators, whatever the order of the commands.
    for (const Row& row : rows) {
        ACT.ClearControl();
        for (const auto& command : row.commands)
            Command(command.first, command.second);
        EXPECT_EQ(row.msg, ACT.MakeCommand());
    }
}

using HeadControl = AgentTest;

TEST_F(HeadControl, TracksTheBallByDistanceAndRole)
{
    struct Row {
        const char* what;
        int unum;
        bool fallen;
        bool localised;
        bool seen;
        double dist;
        double ballPy;
        double neckYaw;
        double he1Target;  // not a number: he1 not commanded
        double he1Gain;
        double he2Target;  // with gain 0.1
    };
    const Row rows[] = {
        // First, while the process has never localised.
        {"not localised", 5, false, false, true, 1, 20, 10, kNaN, 0, -15},
        {"far ball tracked", 5, false, true, true, 1, 20, 10, 30, 0.1, -15},
        {"near ball, small bearing", 5, false, true, true, 0.5, 20, 10, 0, 0.3, -30},
        {"near ball, wide bearing", 5, false, true, true, 0.5, 45, 5, 10, 0.3, -30},
        {"near ball, wide bearing right", 5, false, true, true, 0.5, -50, 0, -10, 0.3, -30},
        {"exactly 0.8 m counts as near", 5, false, true, true, 0.8, 20, 10, 0, 0.3, -30},
        {"near ball unseen: stored bearing", 5, false, true, false, 0.5, 60, 0, 12, 0.3, -30},
        {"fallen", 5, true, true, true, 1, 20, 10, kNaN, 0, -15},
        {"goalkeeper does not track", 1, false, true, true, 1, 20, 10, kNaN, 0, -15},
        {"unknown number tracks", 0, false, true, true, 2, -10, 5, -5, 0.1, -15},
        {"fallen goalkeeper near the ball", 1, true, false, true, 0.5, 50, 0, 10, 0.3, -30},
    };
    // The agent stands at (1, 2); localised, it sees the two far corners from there.
    const Pose self = {1, 2, 0};
    KnowSelf(5, true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        wm.m_iUnum = row.unum;
        wm.m_cIsCouch = row.fallen;
        SeeFrom(self, row.localised ? std::vector<int>{F_F1R, F_F2R} : std::vector<int>{});
        SenseParse.m_PolBallPos.bCanSee = row.seen;
        SenseParse.m_PolBallPos.PolPos.Py = row.ballPy;
        wm.m_vSelfPos = Vector(self.x, self.y, 0);
        wm.m_vBallPos = Vector(self.x + row.dist, self.y, 0);
        wm.m_HJ[JID_HEAD_1].fAngle = row.neckYaw;
        wm.m_HJ[JID_HEAD_2].fAngle = 0;
        ACT.ClearControl();
        ACT.MakeCommand();
        EXPECT_EQ(!std::isnan(row.he1Target), ACT.HJControl[JID_HEAD_1].bCtrled);
        if (!std::isnan(row.he1Target)) {
            EXPECT_NEAR(row.he1Target, TargetOf(JID_HEAD_1, row.he1Gain), 1e-9);
        }
        EXPECT_NEAR(row.he2Target, TargetOf(JID_HEAD_2, 0.1), 1e-9);
    }
}

TEST_F(HeadControl, HeadControlReplacesANeckCommandOfTheMotionOutsideItsTolerance)
{
    wm.m_iUnum = 1;
    wm.m_vBallPos = Vector(5, 0, 0);
    SenseParse.m_PolBallPos.bCanSee = true;
    struct Row {
        double sensedPitch;
        double target;
        double gain;
    };
    const Row rows[] = {
        {-15.5, 0, 0.01},  // head control within its tolerance: the motion's command stands
        {-10, -15, 0.1},
    };
    for (const Row& row : rows) {
        wm.m_HJ[JID_HEAD_2].fAngle = row.sensedPitch;
        ACT.ClearControl();
        ActProbe motion;
        motion.AdjustHJ(JID_HEAD_2, 0, 0.01, 1);
        ACT.HJControl[JID_HEAD_2] = motion.HJControl[JID_HEAD_2];
        ACT.MakeCommand();
        EXPECT_NEAR(row.target, TargetOf(JID_HEAD_2, row.gain), 1e-9);
    }
}

namespace {

// A player that lost the ball: nothing for ten calls, then the neck sweeps
// toward -70 degrees, turns at a sensed -60, sweeps toward +70 and turns at +60.
// The landmarks are known but none is in sight.
void ExpectSweep(int unum, bool ballSeen)
{
    KnowSelf(unum, true);
    SeeFrom(Pose{1, 2, 0}, {});
    SenseParse.m_PolBallPos.bCanSee = ballSeen;
    wm.m_vBallPos = Vector(5, 0, 0);
    wm.m_HJ[JID_HEAD_2].fAngle = -15;
    // Sensed neck yaw before each call, and the yaw the neck is sent toward (not a number: none).
    struct Call {
        double yaw;
        double target;
    };
    std::vector<Call> calls(10, Call{0, kNaN});
    calls.push_back({0, -70});
    calls.push_back({-50, -70});
    calls.push_back({-61, 70});  // turns: both commands, the one toward +70 stands
    calls.push_back({0, 70});
    calls.push_back({61, 70});   // turns back after its command toward +70
    calls.push_back({30, -70});
    for (size_t n = 0; n < calls.size(); ++n) {
        SCOPED_TRACE(n + 1);
        wm.m_HJ[JID_HEAD_1].fAngle = calls[n].yaw;
        ACT.ClearControl();
        ACT.MakeCommand();
        EXPECT_EQ(!std::isnan(calls[n].target), ACT.HJControl[JID_HEAD_1].bCtrled);
        if (!std::isnan(calls[n].target)) {
            EXPECT_NEAR(calls[n].target, TargetOf(JID_HEAD_1, 0.1), 1e-9);
        }
    }
}

}  // namespace

TEST_F(HeadControl, FieldPlayerThatCannotLocaliseSweeps)
{
    ExpectSweep(5, true);
}

TEST_F(HeadControl, GoalkeeperThatDoesNotSeeTheBallSweeps)
{
    ExpectSweep(1, false);
}

namespace {

// Player 3's echo: the remembered other-team text with up to six characters
// replaced, none of them by a parenthesis that would break the message.
bool IsEcho(const std::string& msg)
{
    const std::string heard = wm.GetOneOppSay();
    const std::string head = "(say ";
    if (msg.size() != head.size() + heard.size() + 1 || msg.compare(0, head.size(), head) != 0 || msg.back() != ')')
        return false;
    const std::string text = msg.substr(head.size(), heard.size());
    int replaced = 0;
    for (size_t k = 0; k < heard.size(); ++k)
        replaced += text[k] != heard[k];
    return replaced <= 6 && text.find_first_of("()") == std::string::npos;
}

}  // namespace

using SayItem = AgentTest;

TEST_F(SayItem, GoalkeeperSaysTheTeamMessageAndPlayerThreeEchoesOneInSeven)
{
    struct Row {
        int unum;
        std::vector<int> teamCalls;  // calls with a team message due
        std::string says;            // per call: '-' nothing, 'T' team message, 'E' echo
    };
    const Row rows[] = {
        {1, {1, 2, 3}, "TTT--"},
        {3, {}, "--E------E------E----"},
        {3, {3}, "--TE------E------E"},  // a team message does not advance the echo counter
        {2, {}, "----------"},
        {0, {}, "----------"},
        {5, {1, 2}, "---"},  // a team message due but nothing to say: no say item
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unum);
        ASSERT_EXIT(
            {
                QuietHead();
                wm.m_iUnum = row.unum;
                wm.m_HJ[JID_HEAD_2].fAngle = -15;
                bool ok = true;
                for (size_t n = 0; n < row.says.size(); ++n) {
                    const int call = static_cast<int>(n) + 1;
                    wm.ShouldSay = false;
                    for (int c : row.teamCalls)
                        wm.ShouldSay = wm.ShouldSay || c == call;
                    ACT.ClearControl();
                    const std::string msg = ACT.MakeCommand();
                    std::string expected;
                    if (row.says[n] == 'T')
                        expected = "(say " + wm.GenerateSayInfomation() + ")";
                    if (row.says[n] == 'E' ? !IsEcho(msg) : msg != expected) {
                        std::fprintf(stderr, "call %d: %s\n", call, msg.c_str());
                        ok = false;
                    }
                }
                std::exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "^$");
    }
}

TEST_F(EffectorMessage, TestModeStillRunsHeadControlAndTheEcho)
{
    FakeServer server;
    connection.SetHostPort(server.Port());
    ASSERT_TRUE(connection.Connect());
    ASSERT_TRUE(server.Accept());
    wm.SetCmdType(CMD_KICK);
    wm.m_iUnum = 3;
    wm.m_vBallPos = Vector(5, 0, 0);
    for (int call = 1; call <= 3; ++call) {
        SenseParse.m_dServerTime = call * 0.02;
        robot.Run();
        std::string frame;
        ASSERT_TRUE(server.ReadFrame(frame));
        EXPECT_EQ(0u, frame.find("(he2 ")) << frame;
        EXPECT_EQ(call == 3, frame.find("(say ") != std::string::npos) << frame;
    }
}
