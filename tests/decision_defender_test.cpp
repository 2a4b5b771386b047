// The defenders' role step driven through scripted world-model states: beams
// of the stoppages, set pieces, the situation by the ball's x, the walk
// targets of the handlers and the emergency defence the free players share.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "acthandle.h"
#include "connection.h"
#include "decision.h"
#include "fake_server.h"
#include "skill.h"
#include "strategy_scene.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;
extern Connection connection;
extern Decision decision;
extern Timer timer;

namespace {

// The defender alone on the field with the ball; the play mode as the server
// names it for a team on the left.
void Place(int iUnum, Vector vSelf, Vector vBall, const std::string& sMode = "PlayOn")
{
    ApplyScene(StrategyScene{iUnum, vSelf, vBall, {}, {}});
    wm.m_bIsLeft = true;
    wm.m_sPlayMode = sMode;
    wm.m_dBodyAng = 0;
}

// One cycle as the driver runs it, with the defender's step as the decision.
std::string Cycle()
{
    ACT.ClearControl();
    timer.Update(1);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(decision.DefendMan_DO());
    return testing::internal::GetCapturedStdout();
}

bool HasLine(const std::string& out, const std::string& line)
{
    return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

// Beams reach the server at once; a marker sent after each cycle closes the
// cycle's frames.
class DefenderBeamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection.SetHostPort(server.Port());
        ASSERT_TRUE(connection.Connect());
        ASSERT_TRUE(server.Accept());
    }

    // The beams of each of n cycles, as text ("" for a cycle without).
    std::vector<std::string> Run(int n)
    {
        std::vector<std::string> beams;
        for (int i = 0; i < n; ++i) {
            Cycle();
            connection.SendMsg("(mark)");
            std::string frames, frame;
            while (server.ReadFrame(frame) && frame != "(mark)")
                frames += frame;
            beams.push_back(frames);
        }
        return beams;
    }

    FakeServer server;
};

struct BeamRow {
    int iUnum;
    const char* mode;
    const char* beam;
    int iBeams;
};

TEST_F(DefenderBeamTest, StayInAStoppageSettlesThenBeamsOneSeries)
{
    const BeamRow rows[] = {
        {2, "BeforeKickOff", "(beam -11 1 0)", 2},
        {5, "BeforeKickOff", "(beam -7 0 0)", 10},
        {3, "Goal_Left", "(beam -11 -1.2 0)", 5},
        {3, "Goal_Right", "(beam -11 -1 0)", 5},
        {6, "Goal_Left", "(beam -7 -5 0)", 5},
    };
    for (const BeamRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.iUnum) + " " + row.mode);
        Place(row.iUnum, Vector(-3, 0, 0), Vector(0, 0, 0), "PlayOn");
        Cycle();  // a stay begins with a change of play mode
        Place(row.iUnum, Vector(-3, 0, 0), Vector(0, 0, 0), row.mode);
        const std::vector<std::string> beams = Run(40);

        // Settling in place comes first, from the clearing cycle on.
        size_t first = 0;
        while (first < beams.size() && beams[first].empty())
            ++first;
        EXPECT_GE(first, 2u);
        for (size_t i = 0; i < beams.size(); ++i) {
            const bool inSeries = i >= first && i < first + row.iBeams;
            EXPECT_EQ(inSeries ? row.beam : "", beams[i]) << "cycle " << i;
        }
        EXPECT_TRUE(decision.bFirstCheck);
    }
}

TEST_F(DefenderBeamTest, GoalModesSkipGetUpAndAfterTheSeriesHoldReady)
{
    Place(2, Vector(-3, 0, 0), Vector(0, 0, 0), "Goal_Right");
    wm.m_cIsCouch = true;  // lying, but a goal play mode has no get-up
    Run(1);
    EXPECT_EQ(ACTION_READY, decision.Motion_State);
    EXPECT_EQ("(beam -11 1 0)", Run(29)[11]);
    decision.Motion_State = KICK_PERIOD;
    EXPECT_EQ("", Run(1)[0]);
    EXPECT_EQ(ACTION_READY, decision.Motion_State);
}

// What a kick-in cycle shows of the skeleton: whether the step got as far as
// the dispatch (which complains every cycle in that play mode).
struct StageRow {
    MOTION_STATE state;
    bool bFallen;
    const char* mode;
    bool bDispatched;
    MOTION_STATE after;
};

TEST(DefenderStep, FallAndRunningActionsComeBeforeTheDispatch)
{
    const char* kWrong = "There was something wrong with FreeMan_DO!!!";
    const StageRow rows[] = {
        {ACTION_READY, false, "KickIn_Left", true, ACTION_READY},
        {ACTION_READY, false, "free_kick_right", true, ACTION_READY},
        {ACTION_READY, true, "KickIn_Right", false, CLIMB_PERIOD},
        {StaticWalk_PERIOD, false, "KickIn_Left", false, StaticWalk_PERIOD},
        {STOP_MICRO_FREEKICK_PERIOD, false, "KickIn_Left", false, ACTION_READY},
        {SQUAT_PERIOD, false, "KickIn_Left", true, SQUAT_PERIOD},
        {TURN_PERIOD, false, "KickIn_Left", true, TURN_PERIOD},
    };
    for (const StageRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.state) + " " + row.mode);
        Place(4, Vector(-3, 0, 0), Vector(-1, 1, 0), row.mode);
        wm.m_cIsCouch = row.bFallen;
        decision.Motion_State = row.state;
        wm.strategy_container->dBallDistToMe = 99;
        const std::string out = Cycle();
        EXPECT_EQ(row.bDispatched, HasLine(out, kWrong)) << out;
        EXPECT_EQ(row.state == StaticWalk_PERIOD, HasLine(out, "StaticWalk"));
        EXPECT_EQ(row.after, decision.Motion_State);
        // The record is recomputed exactly when the step gets this far.
        EXPECT_EQ(row.bDispatched, wm.strategy_container->dBallDistToMe != 99);
        ACT.ClearAll();
        skill.ClearAll();
    }
}

TEST(DefenderStep, KickOffStepsInPlaceAndGameOverEnds)
{
    Place(3, Vector(-3, 0, 0), Vector(0, 0, 0), "KickOff_Right");
    decision.bFirstCheck = true;
    Cycle();
    EXPECT_TRUE(timer.IsTimerRun());
    EXPECT_FALSE(decision.bFirstCheck);

    Place(3, Vector(-3, 0, 0), Vector(0, 0, 0), "GameOver");
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            decision.DefendMan_DO();
        },
        ::testing::ExitedWithCode(0), "^ Bye Bye!\n$");
}

}  // namespace
