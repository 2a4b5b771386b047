// Set-piece positions, the free mate and side, the shot-disturbance
// prediction and the distance and nearest-player queries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "agent_state.h"
#include "strategy_scene.h"
#include "worldmodel.h"

// Each test writes its scene straight into this shared world model, through ApplyScene or by
// setting fields, and then asks the queries under test.
extern WorldModel wm;

namespace {

// Compares the three components separately with an absolute tolerance; the default of 1e-9 means
// the expected points are exact up to rounding.
void ExpectNear(const Vector& expected, const Vector& actual, double tol = 1e-9)
{
    EXPECT_NEAR(expected.Vx, actual.Vx, tol);
    EXPECT_NEAR(expected.Vy, actual.Vy, tol);
    EXPECT_NEAR(expected.Vz, actual.Vz, tol);
}

// Lets the degenerate rows check that no NaN or infinity comes out before the values are compared.
bool Finite(const Vector& v)
{
    return std::isfinite(v.Vx) && std::isfinite(v.Vy) && std::isfinite(v.Vz);
}

// These two texts are compared byte for byte with captured stdout; "both" below is the first
// followed by the second.
const char kNotOneOrTwo[] = "The player num have something wrong,the player num is not 1 or 2!!!!!!\n";
const char kNoMate[] = "No mate !!!! Error come from WorldModel FreeMatePos ----tavrin\n";

}  // namespace

using SetPiece = AgentTest;

TEST_F(SetPiece, PositionsByBall)
{
    struct Row {
        Vector ball;
        Vector kickInAssist, corner;
    };
    const Row rows[] = {
        {Vector(-8, 6.9, 0.042), Vector(0, 5.25, 0), Vector(9.5, -0.5, 0)},
        {Vector(0, 6.9, 0.042), Vector(1, 0, 0), Vector(9.5, -0.5, 0)},  // 16.06 m from the goal centre
        {Vector(5, 6.9, 0.042), Vector(6, 0, 0), Vector(9.5, -0.5, 0)},  // 11.74 m
        {Vector(8, 6.9, 0.042), Vector(8, 0, 0), Vector(9.5, -0.5, 0)},  // 9.48 m
        {Vector(8, 0, 0.042), Vector(8, 0, 0), Vector(9.5, -0.5, 0)},
        {Vector(9, -0.1, 0.042), Vector(9, 0, 0), Vector(9.5, 0.5, 0)},
    };
    for (const Row& row : rows) {
        wm.m_vBallPos = row.ball;
        ExpectNear(row.kickInAssist, wm.GetKickInAssistPos());
        ExpectNear(row.corner, wm.GetCornerKickAssistPos());
    }

    // 2.7 m short of the ball on the line from the own goal-line centre.
    struct DefendRow {
        Vector ball;
        Vector expected;
    };
    // The ball (-4.5, 8) lies 10 m from the own goal-line centre (-10.5, 0) along the unit vector
    // (0.6, 0.8), so 2.7 m short of it is (-4.5 - 1.62, 8 - 2.16) = (-6.12, 5.84); from (-9.5, 0)
    // the same rule gives -9.5 - 2.7 = -12.2.
    const DefendRow defend[] = {
        {Vector(-4.5, 8, 0.042), Vector(-6.12, 5.84, 0)},
        {Vector(-9.5, 0, 0.042), Vector(-12.2, 0, 0)},  // nearer than 2.7 m: beyond the centre
        {Vector(-10.5, 0, 0.042), Vector(-10.5, 0, 0)},  // on the centre: no line, stays there
    };
    for (const DefendRow& row : defend) {
        wm.m_vBallPos = row.ball;
        const Vector p = wm.LegalityKickInDefendPos();
        EXPECT_TRUE(Finite(p));
        ExpectNear(row.expected, p, 1e-9);
    }
    // These two goal-kick positions are read with the ball still on the own goal-line centre from
    // the last row above.
    ExpectNear(Vector(-9, 3.3, 0), wm.GoalKickUsLeftPos());
    ExpectNear(Vector(-3, -2, 0), wm.GoalKickUsRightPos());
}

// Opponent 2 at x = 3 is outside our half and opponent 5 is passed over; the mark lands one metre
// goal-side of opponent 6 at (-4, 2). With opponent 2 alone the result is (-1, 0).
TEST_F(SetPiece, AssistDefendMarksTheFirstOpponentInOurHalf)
{
    ApplyScene({7, Vector(0, 0, 0), Vector(0, 0, 0.042), {},
                {{2, Vector(3, 0, 0)}, {5, Vector(-2, 7, 0)}, {6, Vector(-4, 2, 0)}, {9, Vector(-1, 1, 0)}}});
    ExpectNear(Vector(-5, 2, 0), wm.LegalityKickInAssistDefendPos());
    ApplyScene({7, Vector(0, 0, 0), Vector(0, 0, 0.042), {}, {{2, Vector(3, 0, 0)}}});
    ExpectNear(Vector(-1, 0, 0), wm.LegalityKickInAssistDefendPos());
}

TEST_F(SetPiece, FreeMateAndSide)
{
    struct Row {
        const char* what;
        StrategyScene scene;
        const char* playMode;
        Vector mate;
        bool leftOfMate;
        std::string printed;
    };
    // The "printed" column counts how often LeftOrRight prints the pair of error lines: once,
    // twice, or not at all when a mate is found.
    const std::string both = std::string(kNotOneOrTwo) + kNoMate;
    const Row rows[] = {
        {"free player above the mate point", {9, Vector(0, 2, 0), Vector(3, 0, 0.042), {}, {}}, "goal_kick_left",
         Vector(0, 0, 0), true, both},
        {"free player below: the mate is asked twice", {9, Vector(0, -2, 0), Vector(3, 0, 0.042), {}, {}},
         "goal_kick_left", Vector(0, 0, 0), false, both + both},
        {"free player level", {9, Vector(0, 0, 0), Vector(3, 0, 0.042), {}, {}}, "goal_kick_left",
         Vector(0, 0, 0), true, both + both},
        {"goalkeeper with teammate 2", {1, Vector(-14, 0, 0), Vector(3, 0, 0.042), {{2, Vector(-5, 3, 0.4)}}, {}},
         "PlayOn", Vector(-5, 3, 0), false, ""},
        {"number 2 with teammate 1", {2, Vector(-5, 4, 0), Vector(3, 0, 0.042), {{1, Vector(-14, 1, 0.4)}}, {}},
         "PlayOn", Vector(-14, 1, 0), true, ""},
        {"own kick-in deep in our half", {9, Vector(0, 6, 0), Vector(-8, 6.9, 0.042), {}, {}}, "KickIn_Left",
         Vector(0, 5.25, 0), true, ""},
        {"own kick-in further up", {9, Vector(0, -6, 0), Vector(-2, 6.9, 0.042), {}, {}}, "KickIn_Left",
         Vector(-1, 0, 0), false, both + both},
        {"own corner", {9, Vector(8, 0, 0), Vector(10.5, 7, 0.042), {}, {}}, "corner_kick_left",
         Vector(9.5, -0.5, 0), true, both},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ApplyScene(row.scene);
        // Play mode and side are set after ApplyScene for each row, so every row decides with the
        // left side and its own mode.
        wm.m_sPlayMode = row.playMode;
        wm.m_bIsLeft = true;
        // FreeMatePos's own printing is captured and thrown away, so only what LeftOrRight prints
        // is compared.
        testing::internal::CaptureStdout();
        const Vector mate = wm.FreeMatePos();
        testing::internal::GetCapturedStdout();
        ExpectNear(row.mate, mate);
        testing::internal::CaptureStdout();
        EXPECT_EQ(row.leftOfMate, wm.LeftOrRight());
        EXPECT_EQ(row.printed, testing::internal::GetCapturedStdout());
    }
}

TEST_F(SetPiece, NearerThanTheWatchedTeammate)
{
    ApplyScene({7, Vector(0, 0, 0), Vector(0, 0, 0.042), {}, {}});
    // Agent 7 compares against slot 2's stored position whatever its validity and prints it once
    // per call. For (2, 0) the agent is 2 m off and the mate about 1.08 m, so false; for (1.5, 0)
    // the agent is 1.5 m and the mate about 1.55 m, so true.
    wm.m_TeamMate[2].vPos = Vector(3, 0, 0.4);  // stored, though not valid
    testing::internal::CaptureStdout();
    EXPECT_FALSE(wm.INearThePos(Vector(2, 0, 0)));
    EXPECT_TRUE(wm.INearThePos(Vector(1.5, 0, 0)));
    EXPECT_EQ("(3 0 0.4)\n(3 0 0.4)\n", testing::internal::GetCapturedStdout());
    // Other numbers compare with the field centre and print nothing.
    wm.m_iUnum = 9;
    // At (1, 0), agent 9 is 1 m from (2, 0) against 2 m for the centre, so true; it is 2 m from
    // (-1, 0) against 1 m, so false.
    wm.m_vSelfPos = Vector(1, 0, 0);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(wm.INearThePos(Vector(2, 0, 0)));
    EXPECT_FALSE(wm.INearThePos(Vector(-1, 0, 0)));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

TEST_F(SetPiece, BallInOurDefendArea)
{
    struct Row {
        Vector ball;
        bool inside;
    };
    // Together the rows place the edges at x = -4, which counts as inside, and |y| < 2.5, which is
    // strict.
    const Row rows[] = {
        {Vector(-4, 2.49, 0), true}, {Vector(-3.99, 0, 0), false}, {Vector(-5, 2.5, 0), false},
        {Vector(-10, -2.4, 0), true},
    };
    for (const Row& row : rows) {
        wm.m_vBallPos = row.ball;
        EXPECT_EQ(row.inside, wm.IsBallInOurDefendArea()) << row.ball.Vx << " " << row.ball.Vy;
    }
}

// "where" is the foot of the perpendicular from the opponent onto the ball-to-aim line: (5, 2)
// drops to (5, 0). When the answer is false, "where" must keep its sentinel (7, 7, 7).
TEST_F(SetPiece, OpponentDisturbingOurShot)
{
    struct Row {
        const char* what;
        Vector opp;
        Vector aim;
        bool disturbs;
        Vector where;
    };
    const Vector ball(0, 0, 0.042);
    const Row rows[] = {
        {"at the ball", Vector(0.25, 0, 0), Vector(10.5, 0, 0), true, Vector(0.25, 0, 0)},
        {"beside the shoot line", Vector(5, 2, 0), Vector(10.5, 0, 0), true, Vector(5, 0, 0)},
        {"behind the ball", Vector(-2, 0.5, 0), Vector(10.5, 0, 0), false, Vector()},
        // The ball lies on the aim point: a line without length has no foot.
        {"no shoot line", Vector(1, 1, 0), Vector(0, 0, 0), false, Vector()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ApplyScene({7, Vector(-3, 0, 0), ball, {}, {{5, row.opp}}});
        wm.vGoalPos = row.aim;
        // The container is rebuilt after the scene and the aim are set, so the prediction reads
        // this row's opponent and goal.
        wm.UpdateStrategyContainer();
        int num = -1;
        Vector where(7, 7, 7);
        EXPECT_EQ(row.disturbs, wm.PredictOppDistrubShoot(num, where));
        // The opponent's number is reported even when it does not disturb the shot.
        EXPECT_EQ(5, num);
        if (row.disturbs) {
            ExpectNear(row.where, where, 1e-9);
        } else {
            EXPECT_EQ(Vector(7, 7, 7), where);
        }
    }
    ApplyScene({7, Vector(-3, 0, 0), ball, {}, {}});
    wm.UpdateStrategyContainer();
    int num = -1;
    Vector where;
    EXPECT_FALSE(wm.PredictOppDistrubShoot(num, where));
    // With no opponents at all, the number comes back as 0, not as the -1 it started at.
    EXPECT_EQ(0, num);
}

TEST_F(SetPiece, DistanceAndNearestPlayerQueries)
{
    // Teammate 5 and opponent 5 sit nearest the ball but fall outside the numbers that are
    // searched, so they must never win.
    ApplyScene({2, Vector(-6, 0, 0), Vector(0, 0, 0.042),
                {{1, Vector(-14, 0, 0.4)}, {3, Vector(-5, 1, 0.4)}, {5, Vector(-1, 0, 0.4)}},
                {{1, Vector(12, 0, 0)}, {2, Vector(1, 1, 0)}, {5, Vector(0.5, 0, 0)}}});
    int num = -1;
    bool mate = false;
    // Teammates 1 to 3 only; opponents 1 to 4 only.
    EXPECT_NEAR(std::hypot(5, 1), wm.GetClosestToBallTeammate(num), 1e-9);
    EXPECT_EQ(3, num);
    EXPECT_NEAR(std::sqrt(2.0), wm.GetClosestToBallOpp(num), 1e-6);
    EXPECT_EQ(2, num);
    EXPECT_NEAR(std::sqrt(2.0), wm.GetClosestToBallPlayer(num, mate), 1e-6);
    EXPECT_EQ(2, num);
    EXPECT_FALSE(mate);
    // Nearest to the agent among teammates 1 to 3 leaves the agent out.
    EXPECT_NEAR(std::sqrt(2.0), wm.GetClosestToMeTeammate(num), 1e-9);
    EXPECT_EQ(3, num);
    EXPECT_NEAR(0.5, wm.GetClosestToOwnGoalTeammate(num), 1e-9);
    EXPECT_EQ(1, num);
    EXPECT_NEAR(2.5, wm.GetClosestToOppGoalPlayer(num, mate), 1e-9);
    EXPECT_EQ(1, num);
    EXPECT_FALSE(mate);
    // Asking about a slot that holds no placed player, or about slot 0, gives -1.
    EXPECT_EQ(-1, wm.GetTeammateDistToOppGoal(4));
    EXPECT_EQ(-1, wm.GetOppDistToMe(0));
    // Mate 3 at (-5, 1) is 1 m from (-5, 2), nearer than the agent at (-6, 0).
    EXPECT_NEAR(1, wm.GetClosestToPosFreeMan(num, Vector(-5, 2, 0)), 1e-9);
    EXPECT_EQ(3, num);
    ApplyScene({7, Vector(0, 0, 0), Vector(0, 0, 0.042), {}, {}});
    // With an empty scene, -1 comes back and the number is set to 0.
    EXPECT_EQ(-1, wm.GetClosestToOwnGoalPlayer(num, mate));
    EXPECT_EQ(0, num);
}

TEST_F(SetPiece, RarelyAskedQueries)
{
    // Ball speed over the last ten entries; none at all gives no speed.
    EXPECT_EQ(Vector(0, 0, 0), wm.CalcBallSpeed());
    // 21 entries spaced 0.1 m and 0.02 s apart. Over the last ten, 1.0 m in 0.2 s gives 5 m/s
    // along x.
    for (int k = 0; k <= 20; ++k)
        wm.BallPosQ.enQueueEx(VecPosInfo(Vector(0.1 * k, 0, 0.042), 1 + 0.02 * k, false));
    ExpectNear(Vector(5, 0, 0), wm.CalcBallSpeed(), 1e-9);

    // The opponent nearest to its ball line ahead of the ball.
    ApplyScene({7, Vector(0, 0, 0), Vector(1, 0, 0.042), {},
                {{3, Vector(3, 0, 0)}, {4, Vector(0, 1, 0)}, {6, Vector(2.5, 1, 0)}}});
    wm.UpdateStrategyContainer();
    double d = 0;
    // Opponent 4 at (0, 1) is behind the ball at (1, 0). Opponent 6 wins even though opponent 3
    // sits on the x axis, and d is its distance from the ball, hypot(1.5, 1).
    EXPECT_EQ(6, wm.GetInterBallOpp(d));
    EXPECT_NEAR(std::hypot(1.5, 1), d, 1e-6);

    // Goal-line aim in front of a keeper standing 5 to 6.11 m out.
    struct Row {
        std::vector<PlacedPlayer> opps;
        Vector aim;
    };
    // The aim moves to the side opposite the keeper's y: a keeper at y 0.5 gives -0.35, one at
    // -0.2 gives +0.35. With opponent 4 at (7, 0), the centre (9, 0) comes back.
    const Row rows[] = {
        {{{1, Vector(5.9, 0.5, 0)}, {4, Vector(5.5, 0.2, 0)}}, Vector(9, -0.35, 0)},
        {{{1, Vector(5.9, -0.2, 0)}}, Vector(9, 0.35, 0)},
        {{{1, Vector(5.9, 0.5, 0)}, {4, Vector(7, 0, 0)}}, Vector(9, 0, 0)},
    };
    for (const Row& row : rows) {
        ApplyScene({7, Vector(0, 0, 0), Vector(1, 0, 0.042), {}, row.opps});
        ExpectNear(row.aim, wm.GetGoalPosEx());
    }
}
