// Where the agent stands relative to the ball and a target, the approach
// points, the aim point on the goal line and the dribbling queries.
#include <gtest/gtest.h>

#include <cmath>

#include "agent_state.h"
#include "worldmodel.h"

extern WorldModel wm;

namespace {

void Scene(const Vector& self, const Vector& ball)
{
    wm.m_vSelfPos = self;
    wm.m_vBallPos = ball;
}

bool Finite(const Vector& v)
{
    return std::isfinite(v.Vx) && std::isfinite(v.Vy) && std::isfinite(v.Vz);
}

void ExpectNear(const Vector& expected, const Vector& actual, double tol = 1e-9)
{
    EXPECT_NEAR(expected.Vx, actual.Vx, tol);
    EXPECT_NEAR(expected.Vy, actual.Vy, tol);
    EXPECT_NEAR(expected.Vz, actual.Vz, tol);
}

Vector Offset(double dHeading)
{
    return Vector::DistAndDirectionMakeVector(0.4, dHeading, 0);
}

}  // namespace

using HighLevel = AgentTest;

TEST_F(HighLevel, AgentInTheBallToTargetFrame)
{
    struct Row {
        Vector self, ball, target;
        Vector rel;
        int area;
    };
    const Row rows[] = {
        {Vector(-1, 0, 0), Vector(0, 0, 0), Vector(10.5, 0, 0), Vector(-1, 0, 0), 1},
        {Vector(0, 0.5, 0), Vector(0, 0, 0), Vector(10.5, 0, 0), Vector(0, 0.5, 0), 2},
        {Vector(0, -0.31, 0), Vector(0, 0, 0), Vector(10.5, 0, 0), Vector(0, -0.31, 0), 2},
        {Vector(0.1, 0.2, 0), Vector(0, 0, 0), Vector(10.5, 0, 0), Vector(0.1, 0.2, 0), 3},
        {Vector(-0.2, 0, 0), Vector(0, 0, 0), Vector(10.5, 0, 0), Vector(-0.2, 0, 0), 3},
        // Target straight up the field's y axis: "behind" is at smaller y.
        {Vector(1, 0, 0), Vector(1, 1, 0.042), Vector(1, 11, 0), Vector(-1, 0, 0), 1},
        {Vector(0, 1, 0), Vector(1, 1, 0.042), Vector(1, 11, 0), Vector(0, 1, 0), 2},
    };
    for (const Row& row : rows) {
        Scene(row.self, row.ball);
        ExpectNear(row.rel, wm.GetMeRelBall(row.target), 1e-12);
        EXPECT_EQ(row.area, wm.InWhichArea(row.target));
        EXPECT_EQ(row.area == 1, wm.IsBehindBall(row.target));
    }
}

TEST_F(HighLevel, DistancesAndNearTheBall)
{
    EXPECT_EQ(5, wm.GetDistInXY(Vector(1, 1, 7), Vector(4, 5, -3)));
    EXPECT_NEAR(std::sqrt(125.0), wm.GetDist(Vector(1, 1, 7), Vector(4, 5, -3)), 1e-12);
    Scene(Vector(0, 0, 0), Vector(0.4999, 0, 0.042));
    EXPECT_FALSE(wm.IsNearBall());
    Scene(Vector(0, 0, 0), Vector(0, -0.4998, 0.042));
    EXPECT_TRUE(wm.IsNearBall());
}

TEST_F(HighLevel, RememberedApproachPointMovesInSteps)
{
    const Vector origin(0, 0, 0);
    // Agent well behind the ball: no side step.
    Scene(Vector(-5, 0, 0), Vector(-0.25, 0, 0));
    EXPECT_EQ(origin, wm.GetShootPos(origin, 0));  // 0.25 m from the kept point
    Scene(Vector(-5, 0, 0), Vector(-1, 0, 0));
    ExpectNear(Vector(-1.5, 0, 0), wm.GetShootPos(origin, 0.5));
    Scene(Vector(-5, 0, 0), Vector(-1.29, 0, 0));
    ExpectNear(Vector(-1.5, 0, 0), wm.GetShootPos(origin, 0.5));  // moved by 0.29
    Scene(Vector(-5, 0, 0), Vector(-1.5, 0, 0));
    ExpectNear(Vector(-1.8, 0, 0), wm.GetShootPos(origin, 0.3));  // moved by 0.3
    // Agent level with the ball: the point steps 0.5 m toward the agent's side.
    Scene(Vector(-1, -2, 0), Vector(-1, 0, 0));
    ExpectNear(Vector(-1.5, -0.5, 0), wm.GetShootPos(origin, 0.5));
    // Ball on the target: no line through them, the kept point stays.
    Scene(Vector(-1, -2, 0), origin);
    ExpectNear(Vector(-1.5, -0.5, 0), wm.GetShootPos(origin, 0.5));
}

TEST_F(HighLevel, KickApproachPoint)
{
    const Vector goal(10.5, 0, 0);
    struct Row {
        const char* what;
        Vector self, ball;
        Vector expected;
    };
    const double H = (Vector(2, 1, 0) - goal).GetXYAngle();
    const Row rows[] = {
        {"straight on, 2 m past the ball", Vector(0, 1, 0), Vector(2, 1, 0), Vector(6, 1, 0)},
        {"line meets the goal line at 5.25", Vector(0, 0, 0), Vector(2, 1, 0),
         Vector(2, 1, 0) + Offset(Geometry::NormalizeAng(H + 15))},
        {"ball right of a leading agent", Vector(3, 2, 0), Vector(2, 1, 0),
         Vector(2, 1, 0) + Offset(Geometry::NormalizeAng(H + 30))},
        // Agent and ball on one line parallel to the goal line: it never meets
        // it, so the side point is used, not a point 3 m up the field.
        {"parallel to the goal line", Vector(2, 0, 0), Vector(2, 1, 0),
         Vector(2, 1, 0) + Offset(Geometry::NormalizeAng(H - 30))},
        {"agent on the ball", Vector(2, 1, 0), Vector(2, 1, 0),
         Vector(2, 1, 0) + Offset(Geometry::NormalizeAng(H + 30))},
    };
    for (const Row& row : rows) {
        Scene(row.self, row.ball);
        const Vector p = wm.GetShootPosEx(goal);
        EXPECT_TRUE(Finite(p)) << row.what;
        ExpectNear(row.expected, p, 1e-9);
    }
}

TEST_F(HighLevel, AimPointOnTheGoalLine)
{
    Scene(Vector(0, 0, 0), Vector(0, 0, 0.042));
    ExpectNear(Vector(10.5, 0, 0), wm.GetGoalPos(), 1e-12);

    // Off to the side: nearer the nearer post, in the ratio of the ball's
    // distances to the two posts.
    Scene(Vector(0, 0, 0), Vector(3, 4, 0.042));
    const Vector aim = wm.GetGoalPos();
    EXPECT_EQ(10.5, aim.Vx);
    EXPECT_GT(aim.Vy, 0);
    EXPECT_LT(aim.Vy, 0.7);
    const double toLeft = wm.GetDistInXY(Vector(3, 4, 0), Vector(10.5, 0.7, 0));
    const double toRight = wm.GetDistInXY(Vector(3, 4, 0), Vector(10.5, -0.7, 0));
    EXPECT_NEAR(toLeft / toRight, (0.7 - aim.Vy) / (aim.Vy + 0.7), 1e-9);
    EXPECT_EQ(aim, wm.GetKickPos());

    // A ball on the goal line, or on a post, has no bisector that meets the
    // line: the goal centre is aimed at.
    const Vector onTheLine[] = {Vector(10.5, 3, 0.042), Vector(10.5, 0.2, 0.042), Vector(10.5, 0.7, 0.042),
                                Vector(10.5, -0.7, 0)};
    for (const Vector& ball : onTheLine) {
        Scene(Vector(0, 0, 0), ball);
        EXPECT_EQ(Vector(10.5, 0, 0), wm.GetGoalPos()) << ball.Vy;
    }
}

TEST_F(HighLevel, DribblingQueries)
{
    struct Row {
        Vector self, ball;
        bool canDribble;
        bool inZone;
    };
    const Row rows[] = {
        {Vector(0, 0, 0), Vector(1, 0, 0.042), true, false},
        {Vector(0, 0, 0), Vector(1, 0.07, 0.042), true, false},     // meets x = 9 at 0.63
        {Vector(0, 0, 0), Vector(1, 0.0725, 0.042), false, false},  // at 0.6525
        {Vector(0, 0, 0), Vector(1, -0.08, 0.042), false, false},
        {Vector(1, 3, 0), Vector(1, 2, 0.042), false, false},  // parallel to x = 9
        {Vector(1, 1, 0), Vector(1, 1, 0.042), false, false},  // no line at all
        // Posts 0.5 m ahead span more than 45 degrees, but the zone ends at x = 6.
        {Vector(7, 0, 0), Vector(8.5, 0, 0.042), true, false},
        {Vector(-1, 0, 0), Vector(-0.5, 0, 0.042), true, false},
    };
    for (const Row& row : rows) {
        Scene(row.self, row.ball);
        EXPECT_EQ(row.canDribble, wm.CanBeDaiqiu()) << row.ball.Vx << " " << row.ball.Vy;
        EXPECT_EQ(row.inZone, wm.DaiQiu()) << row.ball.Vx;
    }

    Scene(Vector(0, 0, 0), Vector(5, 3, 0));
    ExpectNear(Vector(5, 3, 0) + Vector(-0.8, 0.6, 0) * 0.2, wm.GetDaiQiuPointB());
    Scene(Vector(1, 1, 0.4), Vector(4, 5, 0.042));
    ExpectNear(Vector(4, 5, 0.4) + Vector(0.6, 0.8, 0) * 0.2, wm.GetDaiQiuPointF());
    Scene(Vector(4, 5, 0), Vector(4, 5, 0.042));
    EXPECT_TRUE(Finite(wm.GetDaiQiuPointF()));
    Scene(Vector(0, 0, 0), Vector(9, 0, 0));
    EXPECT_TRUE(Finite(wm.GetDaiQiuPointB()));
}
