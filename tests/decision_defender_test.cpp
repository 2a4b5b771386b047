// The defenders' role step driven through scripted world-model states: beams
// of the stoppages, set pieces, the situation by the ball's x, the walk
// targets of the handlers and the emergency defence the free players share.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "agent_state.h"
#include "output_lines.h"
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

// An opponent this far behind the ball: known, but never the nearest.
const Vector kOppFromBall(3, 0, 0);

// The defender with the ball and one opponent farther from it; the play
// mode as the server names it for a team on the left.
void Place(int iUnum, Vector vSelf, Vector vBall, const std::string& sMode = "PlayOn")
{
    ApplyScene(StrategyScene{iUnum, vSelf, vBall, {}, {{9, vBall + kOppFromBall}}});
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

// Beams reach the server at once; a marker sent after each cycle closes the
// cycle's frames.
class DefenderBeamTest : public AgentTest {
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

    // Calls of the settling step in place until it reports done, counted on
    // a clock of its own; the clock is left stopped.
    static size_t SettleCalls()
    {
        ACT.ClearAll();
        size_t n = 1;
        for (timer.Update(1); !ACT.StaticWalk(); timer.Update(1))
            ++n;
        ACT.ClearAll();
        return n;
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
        EXPECT_EQ(SettleCalls(), first);
        for (size_t i = 0; i < beams.size(); ++i) {
            const bool inSeries = i >= first && i < first + row.iBeams;
            EXPECT_EQ(inSeries ? row.beam : "", beams[i]) << "cycle " << i;
        }
        EXPECT_TRUE(decision.bFirstCheck);
    }
}

TEST_F(DefenderBeamTest, GoalModesSkipGetUpAndAfterTheSeriesHoldReady)
{
    const size_t settle = SettleCalls();
    Place(2, Vector(-3, 0, 0), Vector(0, 0, 0), "Goal_Right");
    wm.m_cIsCouch = true;  // lying, but a goal play mode has no get-up
    Run(1);
    EXPECT_EQ(ACTION_READY, decision.Motion_State);
    const std::vector<std::string> beams = Run(29);
    ASSERT_GE(settle, 1u);
    ASSERT_LE(settle, beams.size());
    EXPECT_EQ("(beam -11 1 0)", beams[settle - 1]);
    decision.Motion_State = KICK_PERIOD;
    EXPECT_EQ("", Run(1).front());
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

using DefenderStep = AgentTest;

TEST_F(DefenderStep, FallAndRunningActionsComeBeforeTheDispatch)
{
    const char* kWrong = "There was something wrong with FreeMan_DO!!!";
    const StageRow rows[] = {
        {ACTION_READY, false, "KickIn_Left", true, ACTION_READY},
        {ACTION_READY, false, "free_kick_right", true, ACTION_READY},
        {ACTION_READY, true, "KickIn_Right", false, CLIMB_PERIOD},
        {StaticWalk_PERIOD, false, "KickIn_Left", false, StaticWalk_PERIOD},
        {AVOID_PERIOD, false, "KickIn_Left", false, ACTION_READY},
        {SQUAT_PERIOD, false, "KickIn_Left", true, SQUAT_PERIOD},
        {TURN_PERIOD, false, "KickIn_Left", true, TURN_PERIOD},
    };
    for (const StageRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.state) + " " + row.mode);
        Place(4, Vector(-3, 0, 0), Vector(-1, 1, 0), row.mode);
        wm.m_cIsCouch = row.bFallen;
        decision.Motion_State = row.state;
        decision.Avoid_Team_Point = wm.m_vSelfPos;  // stepping aside ends at once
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

TEST_F(DefenderStep, KickOffStepsInPlaceAndGameOverEnds)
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

// Skills and motions back at rest, and the defender ready, between rows.
void Fresh(MOTION_STATE state = ACTION_READY, SITUATION_FREEMAN situation = NORMAL_DEFEND)
{
    ACT.ClearAll();
    skill.ClearAll();
    decision.Motion_State = state;
    decision.Freeman_Situation = situation;
    decision.bActionFinish = true;
    decision.Kick_Type = KICK_NONE;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct SituationRow {
    double bx;
    bool bMeNearest;
    SITUATION_FREEMAN situation;
    const char* label;  // nullptr: nothing printed
};

using DefenderPlayOn = AgentTest;

TEST_F(DefenderPlayOn, SituationByBallXFromTheRecomputedRecord)
{
    const char* kLabels[] = {"NORMAL_DEFEND", "KICK_DEFEND", "BAD_DEFEND", "URGENCY_DEFEND"};
    const SituationRow rows[] = {
        {0, true, NORMAL_DEFEND, "NORMAL_DEFEND"},
        {-4, true, KICK_DEFEND, "KICK_DEFEND"},
        {-4, false, NORMAL_DEFEND, "NORMAL_DEFEND"},
        {-4.01, true, BAD_DEFEND, "BAD_DEFEND"},
        {-9, true, BAD_DEFEND, "BAD_DEFEND"},
        {-9.01, true, URGENCY_DEFEND, "URGENCY_DEFEND"},
        {-10.5, true, URGENCY_DEFEND, "URGENCY_DEFEND"},
        {-10.6, true, UNKNOWN_SITUATION, nullptr},
        {kNaN, true, UNKNOWN_SITUATION, nullptr},
    };
    for (const SituationRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.bx) + (row.bMeNearest ? " nearest" : " not nearest"));
        const Vector ball(row.bx, 0.5, 0);
        const Vector opp = row.bMeNearest ? ball + kOppFromBall : ball + Vector(0.2, 0, 0);
        ApplyScene(StrategyScene{4, Vector(row.bx - 1, 0.5, 0), ball, {}, {{9, opp}}});
        wm.m_sPlayMode = "PlayOn";
        // A stale record naming someone else: only a fresh one makes 4 the nearest.
        wm.strategy_container->dClosestDistBallPlayer = 0.01;
        wm.strategy_container->iClosestDistBallPlayerNum = 9;
        Fresh(SQUAT_PERIOD, ATTACK_DRIBBLE);

        const std::string out = Cycle();
        EXPECT_EQ(row.situation, decision.Freeman_Situation);
        for (const char* label : kLabels)
            EXPECT_EQ(row.label != nullptr && std::string(label) == row.label, HasLine(out, label)) << label;
        // Without a situation no handler runs; every handler sends this state to ready or on.
        EXPECT_EQ(row.situation == UNKNOWN_SITUATION, decision.Motion_State == SQUAT_PERIOD);
    }
}

TEST_F(DefenderPlayOn, SituationChangeStopsTheWalkBeforeTheNewHandler)
{
    Place(2, Vector(-8, 2, 0), Vector(-6, 0.5, 0));
    Fresh(WALK_PERIOD, NORMAL_DEFEND);
    skill.m_iWalkType = 0;  // no walk to slow down: the stop ends at once

    Cycle();
    EXPECT_EQ(BAD_DEFEND, decision.Freeman_Situation);
    EXPECT_EQ(STOP_WALK_PERIOD, decision.Motion_State);
    Cycle();
    EXPECT_EQ(ACTION_READY, decision.Motion_State);
    EXPECT_FALSE(decision.bActionFinish);
    Cycle();  // now the clearing handler starts: player 2 walks to the ball
    EXPECT_EQ(WALK_PERIOD, decision.Motion_State);
    EXPECT_EQ(wm.GetShootPosEx(Vector(-6.03, 0.5, 0)), decision.Kick_Defend_Point1);
}

// The walk targets are checked by where the defender stands: on its target
// the walk ends at once and the defender steps in place; elsewhere it walks.
struct WalkRow {
    int iUnum;
    Vector self;
    MOTION_STATE before;
    MOTION_STATE after;
};

TEST_F(DefenderPlayOn, NormalCoverPositions)
{
    const Vector ball(2, 1, 0);
    const WalkRow rows[] = {
        {2, Vector(-9.5, 1.2, 0), ACTION_READY, STEP_PERIOD},
        {2, Vector(-9.5, -1.2, 0), ACTION_READY, WALK_PERIOD},
        {3, Vector(-9.5, -1.2, 0), ACTION_READY, STEP_PERIOD},
        {4, Vector(2, 2.5, 0), ACTION_READY, STEP_PERIOD},
        {4, Vector(2, -0.5, 0), ACTION_READY, WALK_PERIOD},
        {5, Vector(0.5, 1, 0), ACTION_READY, STEP_PERIOD},
        {6, Vector(2, -0.5, 0), ACTION_READY, STEP_PERIOD},
        {6, Vector(2, -0.5, 0), WALK_PERIOD, STEP_PERIOD},
        // After a kick the handler only sends the defender to ready.
        {6, Vector(2, -0.5, 0), SQUAT_PERIOD, ACTION_READY},
    };
    for (const WalkRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.iUnum) + " from " + std::to_string(row.before));
        Place(row.iUnum, row.self, ball);
        Fresh(row.before, NORMAL_DEFEND);
        Cycle();
        EXPECT_EQ(NORMAL_DEFEND, decision.Freeman_Situation);
        EXPECT_EQ(row.after, decision.Motion_State);
    }
}

using DefenderSetPiece = AgentTest;

TEST_F(DefenderSetPiece, GoalAndCornerKicksWalkToTheWaitingPoint)
{
    struct Row {
        const char* mode;
        int iUnum;
        Vector self;
        MOTION_STATE after;
    };
    const Row rows[] = {
        {"corner_kick_left", 5, Vector(-6, 2, 0), STEP_PERIOD},
        {"corner_kick_right", 5, Vector(-6, -2, 0), WALK_PERIOD},
        {"goal_kick_right", 2, Vector(-6, -2, 0), STEP_PERIOD},
        {"goal_kick_left", 6, Vector(-6, -2, 0), STEP_PERIOD},
        {"corner_kick_right", 3, Vector(-6, 2, 0), WALK_PERIOD},
        {"goal_kick_left", 4, Vector(-6, -2.1, 0), STEP_PERIOD},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + " " + std::to_string(row.iUnum));
        Place(row.iUnum, row.self, Vector(3, 3, 0), row.mode);
        Fresh(SQUAT_PERIOD);
        decision.LastPlayMode = "PlayOn";  // the first cycle of the set piece
        Cycle();
        EXPECT_TRUE(decision.bFirstCheck);
        EXPECT_EQ(row.after, decision.Motion_State);
    }
}

Vector Decision::*const kKickPoints[] = {
    &Decision::Kick_Defend_Point1, &Decision::Kick_Defend_Point2, &Decision::Kick_Defend_Point3,
    &Decision::Kick_Defend_Point4, &Decision::Kick_Defend_Point5, &Decision::Kick_Defend_Point6,
    &Decision::Kick_Defend_Point7, &Decision::Kick_Defend_Point8,
};

// Kick defence: in each case of ball side and own side of the ball two of the
// eight points are set, and at most one of them is this defender's to walk to.
TEST_F(DefenderPlayOn, KickDefenceSetsTheCasePointsAndOnlyItsWalkersWalk)
{
    struct Row {
        int iUnum;
        Vector self;
        Vector ball;
        Vector Decision::*first;
        Vector firstAim;
        Vector Decision::*second;
        bool bWalks;
    };
    const Vector kOld(7, 7, 7);
    const Row rows[] = {
        {4, Vector(-3, 2, 0), Vector(-2, 1, 0), &Decision::Kick_Defend_Point1, Vector(-3, 1, 0),
         &Decision::Kick_Defend_Point5, true},
        {5, Vector(-3, 2, 0), Vector(-2, 1, 0), &Decision::Kick_Defend_Point1, Vector(-3, 1, 0),
         &Decision::Kick_Defend_Point5, true},
        {6, Vector(-3, 2, 0), Vector(-2, 1, 0), &Decision::Kick_Defend_Point1, Vector(-3, 1, 0),
         &Decision::Kick_Defend_Point5, false},
        {4, Vector(-3, 0, 0), Vector(-2, 1, 0), &Decision::Kick_Defend_Point2, Vector(-2, 1.03, 0),
         &Decision::Kick_Defend_Point6, true},
        {6, Vector(-3, 0, 0), Vector(-2, -1, 0), &Decision::Kick_Defend_Point3, Vector(-2, -1.03, 0),
         &Decision::Kick_Defend_Point7, true},
        {2, Vector(-3, 0, 0), Vector(-2, -1, 0), &Decision::Kick_Defend_Point3, Vector(-2, -1.03, 0),
         &Decision::Kick_Defend_Point7, false},
        // The last case aims at the point's own previous value.
        {5, Vector(-3, -2, 0), Vector(-2, -1, 0), &Decision::Kick_Defend_Point4, kOld,
         &Decision::Kick_Defend_Point8, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iUnum) + " ball y " + std::to_string(row.ball.Vy) + " own y " +
                     std::to_string(row.self.Vy));
        Place(row.iUnum, row.self, row.ball);
        Fresh(ACTION_READY, KICK_DEFEND);
        for (Vector Decision::*p : kKickPoints)
            decision.*p = kOld;
        Cycle();
        EXPECT_EQ(KICK_DEFEND, decision.Freeman_Situation);
        for (Vector Decision::*p : kKickPoints) {
            if (p == row.first)
                EXPECT_EQ(wm.GetShootPosEx(row.firstAim), decision.*p);
            else if (p == row.second)
                EXPECT_EQ(wm.GetShootPosEx(row.ball + Vector(-2, 0, 0)), decision.*p);
            else
                EXPECT_EQ(kOld, decision.*p);
        }
        // A defender that does not walk passes on to the fine positioning at once.
        EXPECT_EQ(row.bWalks ? WALK_PERIOD : MICRO_PERIOD, decision.Motion_State);
    }
}

// Each walker of a case walks to its own point: standing on that point (all
// others far away) ends its walk at once.
TEST_F(DefenderPlayOn, KickDefenceWalkersWalkToTheirOwnPoints)
{
    struct Row {
        int iUnum;
        Vector self;
        Vector ball;
        Vector Decision::*target;
    };
    const Row rows[] = {
        {4, Vector(-3, 2, 0), Vector(-2, 1, 0), &Decision::Kick_Defend_Point1},
        {5, Vector(-3, 2, 0), Vector(-2, 1, 0), &Decision::Kick_Defend_Point5},
        {5, Vector(-3, 0, 0), Vector(-2, 1, 0), &Decision::Kick_Defend_Point2},
        {4, Vector(-3, 0, 0), Vector(-2, 1, 0), &Decision::Kick_Defend_Point6},
        {6, Vector(-3, 0, 0), Vector(-2, -1, 0), &Decision::Kick_Defend_Point3},
        {5, Vector(-3, 0, 0), Vector(-2, -1, 0), &Decision::Kick_Defend_Point7},
        {5, Vector(-3, -2, 0), Vector(-2, -1, 0), &Decision::Kick_Defend_Point4},
        {6, Vector(-3, -2, 0), Vector(-2, -1, 0), &Decision::Kick_Defend_Point8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iUnum) + " ball y " + std::to_string(row.ball.Vy) + " own y " +
                     std::to_string(row.self.Vy));
        Place(row.iUnum, row.self, row.ball);
        Fresh(WALK_PERIOD, KICK_DEFEND);
        for (Vector Decision::*p : kKickPoints)
            decision.*p = Vector(7, 7, 0);
        decision.*row.target = row.self;
        decision.DefendManKick();
        EXPECT_EQ(MICRO_PERIOD, decision.Motion_State);
    }
}

// Phase changes of the handlers where the outcome does not hang on how the
// fine positioning goes: who walks or approaches, and what follows.
TEST_F(DefenderPlayOn, HandlerPhases)
{
    struct Row {
        void (Decision::*handler)();
        int iUnum;
        Vector self;
        Vector ball;
        MOTION_STATE before;
        bool bFinished;
        MOTION_STATE after;
        KICK_TYPE kick;
    };
    const Row rows[] = {
        // Clearing: player 2 walks for a ball at y >= 0, player 3 for the others;
        // anyone else passes on to the forward walk at once.
        {&Decision::DefendManBad, 2, Vector(-8, 1, 0), Vector(-6, 1, 0), WALK_PERIOD, true, WALK_PERIOD, KICK_NONE},
        {&Decision::DefendManBad, 3, Vector(-8, 1, 0), Vector(-6, 1, 0), WALK_PERIOD, true, WalkToForward_PREIOD,
         KICK_NONE},
        {&Decision::DefendManBad, 3, Vector(-8, -1, 0), Vector(-6, -1, 0), WALK_PERIOD, true, WALK_PERIOD,
         KICK_NONE},
        {&Decision::DefendManBad, 4, Vector(-8, 1, 0), Vector(-6, 1, 0), WALK_PERIOD, true, WalkToForward_PREIOD,
         KICK_NONE},
        {&Decision::DefendManBad, 4, Vector(-8, 1, 0), Vector(-6, 1, 0), STEP_PERIOD, true, ACTION_READY, KICK_NONE},
        // Far from the ball with nothing under way: walk again.
        {&Decision::DefendManKick, 4, Vector(-4, 1, 0), Vector(-2, 1, 0), MICRO_PERIOD, true, WALK_PERIOD, KICK_NONE},
        {&Decision::DefendManBad, 2, Vector(-8, 1, 0), Vector(-6, 1, 0), WalkToForward_PREIOD, true, WALK_PERIOD,
         KICK_NONE},
        // The clearing walker still walking toward its kicking position: the kick follows.
        {&Decision::DefendManBad, 2, Vector(-8, 1, 0), Vector(-6, 1, 0), WalkToForward_PREIOD, false, KICK_PERIOD,
         KICK_NONE},
        // Near the ball, a defender that does not clear steps in place.
        {&Decision::DefendManBad, 4, Vector(-6.3, 1, 0), Vector(-6, 1, 0), WalkToForward_PREIOD, true, STEP_PERIOD,
         KICK_NONE},
        {&Decision::FreeMan_UgencyDefend, 4, Vector(-9.75, 1, 0), Vector(-9.5, 1.1, 0), MICRO_PERIOD, true,
         STEP_PERIOD, KICK_NONE},
        {&Decision::FreeMan_UgencyDefend, 4, Vector(-9.75, 1, 0), Vector(-9.5, 1.2, 0), MICRO_PERIOD, true,
         WALK_PERIOD, KICK_NONE},
        // An unfinished action of a player who does not act goes on to the kick, which a
        // free player needs marked as pending.
        {&Decision::FreeMan_UgencyDefend, 8, Vector(-8, 1, 0), Vector(-9.5, 1, 0), MICRO_PERIOD, false,
         KICK_PERIOD, KICK},
        {&Decision::DefendManBad, 5, Vector(-8, 1, 0), Vector(-6, 1, 0), WalkToForward_PREIOD, false, KICK_PERIOD,
         KICK_NONE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iUnum) + " from " + std::to_string(row.before));
        Place(row.iUnum, row.self, row.ball);
        wm.UpdateStrategyContainer();
        Fresh(row.before);
        decision.bActionFinish = row.bFinished;
        (decision.*row.handler)();
        EXPECT_EQ(row.after, decision.Motion_State);
        EXPECT_EQ(row.kick, decision.Kick_Type);
    }
}

// Emergency: only player 2 (ball at y >= 0) or 3 (y < 0) walks to just behind
// the ball, and only while the ball is within 8 m of the own goal line's x.
TEST_F(DefenderPlayOn, EmergencyDefenceWalksOnlyTheClearingPlayer)
{
    struct Row {
        int iUnum;
        Vector ball;
        double dBehind;  // own distance behind the ball in x
        MOTION_STATE after;
    };
    const Row rows[] = {
        {2, Vector(-9.5, 0.5, 0), 0.35, MICRO_PERIOD},  // arrived: 0.1 m from its target
        {2, Vector(-9.5, 0.5, 0), 0.9, WALK_PERIOD},
        {3, Vector(-9.5, 0.5, 0), 0.9, MICRO_PERIOD},
        {3, Vector(-9.5, -0.5, 0), 0.9, WALK_PERIOD},
        {2, Vector(-7.5, 0.5, 0), 0.9, MICRO_PERIOD},
        {8, Vector(-9.5, 0.5, 0), 0.9, MICRO_PERIOD},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iUnum) + " ball " + std::to_string(row.ball.Vx) + "," +
                     std::to_string(row.ball.Vy));
        Place(row.iUnum, row.ball - Vector(row.dBehind, 0, 0), row.ball);
        Fresh(ACTION_READY, URGENCY_DEFEND);
        // From ready straight to the fine positioning; away from the ball that turns into a walk.
        decision.FreeMan_UgencyDefend();
        EXPECT_EQ(WALK_PERIOD, decision.Motion_State);
        decision.FreeMan_UgencyDefend();
        EXPECT_EQ(row.after, decision.Motion_State);
    }
}

}  // namespace
