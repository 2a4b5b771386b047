// What each role's robot holds between its start beams and the kick-off: on
// the server a robot beamed upright in an uneven or straight stance tips over
// before play starts, so every role must wait in the same even crouch.
#include <gtest/gtest.h>

#include <string>

#include "acthandle.h"
#include "agent_state.h"
#include "connection.h"
#include "decision.h"
#include "fake_server.h"
#include "robot_double.h"
#include "strategy_scene.h"
#include "worldmodel.h"

extern WorldModel wm;
extern Connection connection;
extern Decision decision;

namespace {

struct LegPair {
    int iLeft;
    int iRight;
    const char* name;
    double dSag;  // degrees per cycle the right joint gives way (the left 1.5 times as much)
};

// Giving way straightens the legs.
const LegPair kPitchJoints[] = {
    {JID_LLEG_3, JID_RLEG_3, "hip pitch", -0.1},
    {JID_LLEG_4, JID_RLEG_4, "knee", 0.2},
    {JID_LLEG_5, JID_RLEG_5, "foot pitch", -0.1},
};

struct WaitRow {
    int iUnum;
    const char* role;
};

class KickOffWait : public AgentTest, public testing::WithParamInterface<WaitRow> {
protected:
    void SetUp() override
    {
        connection.SetHostPort(server.Port());
        ASSERT_TRUE(connection.Connect());
        ASSERT_TRUE(server.Accept());
    }

    FakeServer server;
};

void PrintTo(const WaitRow& row, std::ostream* os)
{
    *os << row.role;
}

}  // namespace

// On the server a robot's loaded legs give way unless held: the double
// sags every cycle, the left leg a little faster, and whatever a role does
// while it waits for the kick-off must keep both legs in an even crouch with
// the torso over the feet.
TEST_P(KickOffWait, BeamedRobotHoldsAnEvenCrouchUntilPlayStarts)
{
    const WaitRow& row = GetParam();
    ApplyScene(StrategyScene{row.iUnum, Vector(-3, 0, 0), Vector(0, 0, 0), {}, {}});
    wm.m_bIsLeft = true;
    wm.m_sPlayMode = "BeforeKickOff";
    decision.bFirstCheck = false;

    // Connected with every joint straight; beams, settling steps and the
    // wait all come within the 3 s before the kick-off.
    RobotDouble robot;
    robot.SetPosture(kLyingPosture);
    testing::internal::CaptureStdout();
    for (int i = 0; i < 150; ++i) {
        robot.Step([] { return decision.Do(); });
        for (const LegPair& pair : kPitchJoints) {
            robot.SetAngle(pair.iLeft, robot.Angle(pair.iLeft) + pair.dSag * 1.5);
            robot.SetAngle(pair.iRight, robot.Angle(pair.iRight) + pair.dSag);
        }
    }
    testing::internal::GetCapturedStdout();

    for (const LegPair& pair : kPitchJoints) {
        SCOPED_TRACE(pair.name);
        EXPECT_NEAR(robot.Angle(pair.iLeft), robot.Angle(pair.iRight), 3.0);
    }
    EXPECT_LT(robot.Angle(JID_LLEG_4), -60);
    const double dLean = robot.Angle(JID_LLEG_3) + robot.Angle(JID_LLEG_4) + robot.Angle(JID_LLEG_5);
    EXPECT_NEAR(0, dLean, 10);
    EXPECT_TRUE(robot.Faults().empty()) << robot.Faults().front();
}

INSTANTIATE_TEST_SUITE_P(Roles, KickOffWait,
                         testing::Values(WaitRow{1, "goalkeeper"}, WaitRow{2, "defender 2"},
                                         WaitRow{5, "defender 5"}, WaitRow{9, "free player 9"},
                                         WaitRow{7, "free player 7"}));
