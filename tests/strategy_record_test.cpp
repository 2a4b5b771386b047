// The strategy record filled for scripted scenes and for a real capture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "agent_state.h"
#include "capture_lines.h"
#include "strategy_scene.h"
#include "world_cycle.h"
#include "worldmodel.h"

extern WorldModel wm;

namespace {

const double kTol = 1e-9;

}  // namespace

using StrategyRecord = AgentTest;

// Each row places the agent, the ball and the known players, then checks what
// UpdateStrategyContainer writes about who is nearest the ball. The rows fix these conventions: no
// known opponent gives number 0 and distance -1; a teammate level with an opponent does not count
// as nearest (the 2 m row gives player 9); and the ties are settled differently, teammate 2 for
// nearest teammate but agent 3 for free man.
TEST_F(StrategyRecord, NearestPlayersAndFreeMan)
{
    struct Row {
        const char* what;
        StrategyScene scene;
        int mateNum;
        double mateDist;
        int oppNum;
        double oppDist;
        bool mateNearest;
        int playerNum;
        double playerDist;
        int freeManNum;
        double freeManDist;
        int freeManOther;  // iFreeManNum, -2 where it is not written
        double meDist;
    };
    // Teammates stand at z 0.4 and the ball at 0.042, yet distances such as 3 and 14 must match to
    // 1e-9, so distances are taken in the ground plane.
    const Vector ball(0, 0, 0.042);
    const Row rows[] = {
        {"goalkeeper, teammate 2 at 3 m, 3 missing", {1, Vector(-14, 0, 0), ball, {{2, Vector(3, 0, 0.4)}}, {}},
         2, 3, 0, -1, true, 2, 3, 2, 3, -2, 14},
        {"goalkeeper, 2 and 3 both at 4 m",
         {1, Vector(-14, 0, 0), ball, {{2, Vector(0, 4, 0.4)}, {3, Vector(0, -4, 0.4)}}, {}},
         2, 4, 0, -1, true, 2, 4, 2, 4, -2, 14},
        {"goalkeeper, only 3 known", {1, Vector(-14, 0, 0), ball, {{3, Vector(0, -5, 0.4)}}, {}},
         3, 5, 0, -1, true, 3, 5, 3, 5, -2, 14},
        {"goalkeeper alone", {1, Vector(-14, 0, 0), ball, {}, {}}, 1, 14, 0, -1, true, 1, 14, 0, -1, -2, 14},
        {"number 3 level with teammate 2", {3, Vector(2, 0, 0), ball, {{2, Vector(0, 2, 0.4)}}, {}},
         2, 2, 0, -1, true, 2, 2, 3, 2, 2, 2},
        {"number 3 behind teammate 2", {3, Vector(3, 0, 0), ball, {{2, Vector(0, 2, 0.4)}}, {}},
         2, 2, 0, -1, true, 2, 2, 2, 2, 2, 3},
        {"number 2, teammate 3 missing", {2, Vector(-6, 0, 0), ball, {}, {}}, 2, 6, 0, -1, true, 2, 6, 2, 6, 3, 6},
        {"no opponent, teammate 1 at 5 m", {7, Vector(6, 0, 0), ball, {{1, Vector(-5, 0, 0.4)}}, {}},
         1, 5, 0, -1, true, 1, 5, 7, 6, 2, 6},
        // No teammate known: the known opponent is the nearest player.
        {"no teammate, opponent 4 at 1 m", {7, Vector(0, 6, 0), ball, {}, {{4, Vector(1, 0, 0)}}},
         0, -1, 4, 1, false, 4, 1, 7, 6, 2, 6},
        {"teammate and opponent level", {1, Vector(-14, 0, 0), ball, {{2, Vector(2, 0, 0.4)}}, {{9, Vector(0, 2, 0)}}},
         2, 2, 9, 2, false, 9, 2, 2, 2, -2, 14},
        {"teammate nearer", {1, Vector(-14, 0, 0), ball, {{2, Vector(1.5, 0, 0.4)}}, {{9, Vector(0, 2, 0)}}},
         2, 1.5, 9, 2, true, 2, 1.5, 2, 1.5, -2, 14},
        // The free man of a free player: teammate 2 against the agent.
        {"number 9, teammate 2 nearer", {9, Vector(0, 3, 0), ball, {{2, Vector(0, -1, 0.4)}}, {}},
         2, 1, 0, -1, true, 2, 1, 2, 1, 2, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ApplyScene(row.scene);
        // Set to -2 before each update so a row can tell whether the update wrote iFreeManNum; the
        // goalkeeper rows expect it left as is.
        wm.strategy_container->iFreeManNum = -2;
        wm.UpdateStrategyContainer();
        const Strategy_Context& sc = *wm.strategy_container;
        EXPECT_EQ(row.mateNum, sc.iClosestDistBallTeammateNum);
        EXPECT_NEAR(row.mateDist, sc.dClosestDistBallTeammate, kTol);
        EXPECT_EQ(row.oppNum, sc.iClosestDistBallOppNum);
        EXPECT_NEAR(row.oppDist, sc.dClosestDistBallOpp, 1e-6);
        EXPECT_EQ(row.mateNearest, sc.bIsTeammateClosestToBall);
        EXPECT_EQ(row.playerNum, sc.iClosestDistBallPlayerNum);
        EXPECT_NEAR(row.playerDist, sc.dClosestDistBallPlayer, 1e-6);
        EXPECT_EQ(row.freeManNum, sc.iClosestDistBallFreeManNum);
        EXPECT_NEAR(row.freeManDist, sc.dClosestDistBallFreeMan, kTol);
        EXPECT_EQ(row.freeManOther, sc.iFreeManNum);
        EXPECT_NEAR(row.meDist, sc.dBallDistToMe, kTol);
    }
}

TEST_F(StrategyRecord, OpponentListGoalsAndShootLines)
{
    ApplyScene({7, Vector(0, 0, 0), Vector(10.5, 0, 0.042), {},
                {{2, Vector(4.5, 0, 0)}, {5, Vector(7.5, 0, 0)}, {6, Vector(10.5, 5, 0)}, {8, Vector(10.5, 2, 0)},
                 {11, Vector(10.5, -0.5, 0)}}});
    // vGoalPos is the far end of the team's shoot line checked below.
    wm.vGoalPos = Vector(10.5, 0.25, 0);
    wm.UpdateStrategyContainer();
    const Strategy_Context& sc = *wm.strategy_container;
    // The first three known by number; the nearest may be any of them.
    const int listed[3] = {2, 5, 6};
    // Distances from the ball at (10.5, 0): opponent 2 at x 4.5 is 6 m off, 5 at x 7.5 is 3 m, and
    // 6 at y 5 is 5 m.
    const double dists[3] = {6, 3, 5};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(listed[k], sc.iOppNumList[k]);
        EXPECT_NEAR(dists[k], sc.dDistToBallOpp[k], 1e-6);
    }
    // Opponent 11, 0.5 m from the ball, is the nearest even though it is not among the three
    // listed.
    EXPECT_EQ(11, sc.iClosestDistBallOppNum);
    EXPECT_NEAR(0.5, sc.dClosestDistBallOpp, 1e-6);
    EXPECT_NEAR(4, sc.dBallDistToOppGoal, kTol);
    EXPECT_NEAR(25, sc.dBallDistToOwnGoal, kTol);
    // Each line's vector is vPoint2 minus vPoint: from the ball to the aim (10.5, 0.25) gives (0,
    // 0.25, 0), and to (-14.5, 0) gives (-25, 0, 0), which matches the own-goal distance of 25.
    EXPECT_EQ(Vector(10.5, 0, 0), sc.TeamShootLine.vPoint);
    EXPECT_EQ(Vector(10.5, 0.25, 0), sc.TeamShootLine.vPoint2);
    EXPECT_EQ(Vector(0, 0.25, 0), sc.TeamShootLine.vVector);
    EXPECT_EQ(Vector(-14.5, 0, 0), sc.OppShootLine.vPoint2);
    EXPECT_EQ(Vector(-25, 0, 0), sc.OppShootLine.vVector);

    // Fewer opponents later: the entries beyond those found stay.
    ApplyScene({7, Vector(0, 0, 0), Vector(10.5, 0, 0.042), {}, {{3, Vector(9.5, 0, 0)}}});
    wm.UpdateStrategyContainer();
    // Only entry 0 is rewritten, with opponent 3; entries 1 and 2 keep 5 and 6 from the scene
    // before.
    EXPECT_EQ(3, sc.iOppNumList[0]);
    EXPECT_EQ(5, sc.iOppNumList[1]);
    EXPECT_EQ(6, sc.iOppNumList[2]);
}

TEST_F(StrategyRecord, AbnormalTeammatesClearAfterASecond)
{
    ApplyScene({1, Vector(-14, 0, 0), Vector(0, 0, 0.042), {{2, Vector(1, 1, 0.4)}}, {}});
    const Strategy_Context& sc = *wm.strategy_container;
    wm.m_dServerTime = 10;
    wm.UpdateStrategyContainer();
    EXPECT_FALSE(sc.bTeammateAbnormal[0]);
    EXPECT_FALSE(sc.bTeammateAbnormal[1]);
    // The index is the number minus one: 0 is the agent placed by ApplyScene, 1 is teammate 2 in
    // view, and 2 is teammate 3, who is missing.
    EXPECT_TRUE(sc.bTeammateAbnormal[2]);
    // Teammate 3 shows up half a second later: the flag holds for a second.
    wm.m_TeamMate[2] = VecPosInfo(Vector(2, 2, 0.4), 10.5, true);
    wm.m_dServerTime = 10.5;
    wm.UpdateStrategyContainer();
    EXPECT_TRUE(sc.bTeammateAbnormal[2]);
    // The flag clears at 11.02, so the second counts from time 10, when it was raised; counted
    // from 10.5 it would hold until 11.5.
    wm.m_dServerTime = 11.02;
    wm.UpdateStrategyContainer();
    EXPECT_FALSE(sc.bTeammateAbnormal[2]);
}

// Filled by every update: the goalkeeper of two_teams_left.txt at (-14, 0)
// with the ball at (-12, -0.8) and the other team's player 3 at (-10, 1).
TEST_F(StrategyRecord, FilledByTheUpdateOnARealCapture)
{
    wm.SetTeamName("FixA");
    // Starting from a fresh record means no value from an earlier test reaches the first cycle.
    wm.strategy_container = new Strategy_Context();
    const std::vector<std::string> lines = ReadCapture("two_teams_left.txt");
    ASSERT_FALSE(lines.empty());
    // The line drawn in each cycle uses the aim left by the cycle before, so the check starts from
    // the aim held before the first line.
    Vector previousAim = wm.vGoalPos;
    for (const std::string& line : lines) {
        RunCycle(line);
        const Strategy_Context& sc = *wm.strategy_container;
        // The team's shoot line was drawn before this cycle's aim point.
        EXPECT_EQ(previousAim, sc.TeamShootLine.vPoint2);
        previousAim = wm.vGoalPos;
        // The aim stays on the goal line x = 10.5 in every cycle; only its y moves.
        EXPECT_EQ(10.5, wm.vGoalPos.Vx);
        EXPECT_TRUE(std::isfinite(wm.vGoalPos.Vy));
    }
    const Strategy_Context& sc = *wm.strategy_container;
    // The goalkeeper at (-14, 0) is hypot(2, 0.8) ≈ 2.15 from the ball at (-12, -0.8), and
    // opponent 3 at (-10, 1) is hypot(2, 1.8) ≈ 2.69; the 0.2 tolerance allows for positions taken
    // from what was seen.
    EXPECT_EQ(1, sc.iClosestDistBallTeammateNum);
    EXPECT_NEAR(std::hypot(2, 0.8), sc.dClosestDistBallTeammate, 0.2);
    EXPECT_EQ(3, sc.iClosestDistBallOppNum);
    EXPECT_NEAR(std::hypot(2, 1.8), sc.dClosestDistBallOpp, 0.2);
    EXPECT_EQ(3, sc.iOppNumList[0]);
    EXPECT_TRUE(sc.bIsTeammateClosestToBall);
    EXPECT_EQ(1, sc.iClosestDistBallPlayerNum);
    EXPECT_EQ(0, sc.iClosestDistBallFreeManNum);  // teammates 2 and 3 are not on the field
    // With no free man the number is 0 and the distance -1, as for the goalkeeper alone in the
    // scripted rows.
    EXPECT_EQ(-1, sc.dClosestDistBallFreeMan);
    // The agent is itself the nearest teammate, so both distances are one value.
    EXPECT_NEAR(sc.dClosestDistBallTeammate, sc.dBallDistToMe, 1e-12);
    // With goal points at x = 14.5 and x = -14.5, the ball at x = -12 lies 26.5 and 2.5 from them
    // along x, and 0.8 across.
    EXPECT_NEAR(std::hypot(26.5, 0.8), sc.dBallDistToOppGoal, 0.2);
    EXPECT_NEAR(std::hypot(2.5, 0.8), sc.dBallDistToOwnGoal, 0.2);
    // Teammates 2 and 3 never appear in the capture, so both stay flagged.
    EXPECT_TRUE(sc.bTeammateAbnormal[1]);
    EXPECT_TRUE(sc.bTeammateAbnormal[2]);
    // A ball on the right (negative y) is aimed at the right half of the mouth.
    EXPECT_LT(wm.vGoalPos.Vy, 0);
    EXPECT_GT(wm.vGoalPos.Vy, -0.7);
}
