/*
 * Tests a Trajectory loaded with fixed model and walk values: its step durations, the hip and foot
 * curves sampled at their knots, and the torso and foot poses it returns for start, normal and end
 * steps. The fixture builds the curves once per test by calling InitModelParams, SetParams and
 * General in that order. Request then writes one moment's poses into the shared torso, hold and
 * move matrices. Foot positions are compared relative to the torso, and lefthold picks which of
 * hold and move is the left foot. The last test gives every pose to Nao's leg solver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nao.h"
#include "salt/gmath.h"
#include "trajectory.h"

using salt::Matrix;
using salt::Vector3f;

namespace {

// The values the walk engine loads.
const float kModel[10] = {0.035f, 0.08f, 0.08f, 0.1201f, 0.1f, 0.015f, 0.015f, -10.0f, 0.115f, 0.055f};
// Index 3 is the double-support time: the tests expect Td to be 0.014, and setting that entry to
// zero makes General fail.
const float kWalk[10] = {0.0f, 0.09f, 0.07f, 0.014f, 0.035f, 0.029f, 0.038f, 0.21f, 0.12f, 0.0f};

// Picks which of the three Trajectory request methods Request calls; failure messages print it as
// 0, 1 or 2.
enum StepKind { START, NORMAL, END };

class LoadedTrajectory : public testing::Test {
protected:
    // Every request in these tests reads the curves General builds. A fatal assertion here stops
    // the test body from running.
    void SetUp() override
    {
        tr.InitModelParams(kModel);
        tr.SetParams(kWalk);
        ASSERT_TRUE(tr.General());
    }

    // Poses of one moment; the end step's "rotate" line is swallowed.
    bool Request(StepKind kind, float t, bool lefthold)
    {
        // The captured output is read only to throw it away, so the end step's printing stays out
        // of the test log. Exactly one branch runs. A refused request returns false and leaves the
        // matrices as they were.
        testing::internal::CaptureStdout();
        bool ok = false;
        if (kind == START) ok = tr.GetStartTrajectoryMatrix(t, torso, hold, move, lefthold);
        if (kind == NORMAL) ok = tr.GetTrajectoryMatrix(t, torso, hold, move, lefthold);
        if (kind == END) ok = tr.GetEndTrajectoryMatrix(t, torso, hold, move, lefthold);
        testing::internal::GetCapturedStdout();
        return ok;
    }

    // Left and right foot positions relative to the torso.
    Vector3f Left(bool lefthold) const { return (lefthold ? hold : move).Pos() - torso.Pos(); }
    Vector3f Right(bool lefthold) const { return (lefthold ? move : hold).Pos() - torso.Pos(); }

    // Output matrices shared by Request and the helpers; each successful request overwrites them.
    Trajectory tr;
    Matrix torso, hold, move;
};

// Compares the length of the difference, so tol bounds the distance between the points rather than
// each coordinate.
void ExpectVecNear(const Vector3f& a, const Vector3f& b, float tol, const std::string& what)
{
    EXPECT_NEAR((a - b).Length(), 0.0f, tol) << what << ": (" << a.x() << ", " << a.y() << ", " << a.z()
                                             << ") vs (" << b.x() << ", " << b.y() << ", " << b.z() << ")";
}

// Compares only the upper-left 3x3 block, so translation is left out.
void ExpectRotation(const Matrix& actual, const Matrix& expected, const std::string& what)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual(r, c), expected(r, c), 1e-6f) << what << " (" << r << "," << c << ")";
}

}  // namespace

TEST_F(LoadedTrajectory, ParametersAndDurations)
{
    EXPECT_FLOAT_EQ(tr.GetTs(), 0.077f);
    EXPECT_FLOAT_EQ(tr.GetTc(), 0.07f);
    EXPECT_FLOAT_EQ(tr.GetTe(), 0.084f);
    EXPECT_FLOAT_EQ(tr.GetTd(), 0.014f);
    EXPECT_FLOAT_EQ(tr.Ds, 0.09f);
    EXPECT_FLOAT_EQ(tr.Lao, 0.045f);

    // The model values are taken once only.
    const float other[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    tr.InitModelParams(other);
    EXPECT_TRUE(tr.ModelInited());
    EXPECT_FLOAT_EQ(tr.Lan, 0.035f);
    EXPECT_FLOAT_EQ(tr.FootOffset_X, 0.055f);

    // A Trajectory that was never given parameters is not model-initialised and reports its
    // defaults, e.g. Ts 0.22 and Td 0.04.
    Trajectory fresh;
    EXPECT_FALSE(fresh.ModelInited());
    EXPECT_FLOAT_EQ(fresh.GetTs(), 0.22f);
    EXPECT_FLOAT_EQ(fresh.Td, 0.04f);
}

TEST_F(LoadedTrajectory, HipTravelPassesItsKnotsContinuously)
{
    // With k = 1 the knots fall at Tc = 0.07, Tc + Td = 0.084 and 2*Tc = 0.14. There GetHipX must
    // reach Ds + Xed, 2*Ds - Xsd and 2*Ds + Xed.
    const float k = 1.0f;
    const float Tc = tr.Tc, Td = tr.Td, Ds = tr.Ds;
    struct Knot { float t; float x; };
    const Knot knots[] = {{k * Tc, k * Ds + tr.Xed}, {k * Tc + Td, (k + 1) * Ds - tr.Xsd},
                          {(k + 1) * Tc, (k + 1) * Ds + tr.Xed}};
    for (const Knot& knot : knots) {
        EXPECT_NEAR(tr.GetHipX(knot.t, 0), knot.x, 1e-6f) << knot.t;
        // A sample 1e-6 after each knot must stay within 5e-6 of the knot's value, so the curve
        // has no jump there.
        EXPECT_NEAR(tr.GetHipX(knot.t + 1e-6f, 0), knot.x, 5e-6f) << knot.t;
    }
    EXPECT_NEAR(tr.GetHipX(k * Tc + Td - 1e-6f, 0), knots[1].x, 5e-6f);
    // Outside [Tc, 2*Tc] GetHipX returns exactly 0 instead of extending the curve.
    EXPECT_EQ(tr.GetHipX(k * Tc - 1e-4f, 0), 0.0f);
    EXPECT_EQ(tr.GetHipX((k + 1) * Tc + 1e-4f, 0), 0.0f);
    EXPECT_FLOAT_EQ(tr.GetHipZ(0.1f, 0), 0.21f);
    EXPECT_EQ(tr.GetHipZ(k * Tc, 0), 0.0f);  // before the hip height curve starts
    // At 2*Tc + Td + 0.01 the foot has finished its step: it stands 3*Ds forward at height Lan +
    // Hge.
    EXPECT_FLOAT_EQ(tr.GetFootX(2 * Tc + Td + 0.01f, 0), 3 * Ds);
    EXPECT_FLOAT_EQ(tr.GetFootZ(2 * Tc + Td + 0.01f, 0), tr.Lan + tr.Hge);
    EXPECT_FLOAT_EQ(tr.GetFootZ(k * Tc + tr.Tm, 0), tr.Hao);
    EXPECT_FLOAT_EQ(tr.GetHipTheta(0.1f, 0), 1.5707964f);
}

TEST_F(LoadedTrajectory, StartPostureTorsoAndFeet)
{
    ASSERT_TRUE(Request(START, 0.0f, true));
    // At t = 0 the feet stand 0.055 (FootOffset_X) on either side of the torso in x. The torso is
    // pitched -10 degrees about X and both feet are unrotated.
    ExpectVecNear(torso.Pos(), Vector3f(0.0f, 0.01f, 0.325f), 1e-6f, "torso");
    ExpectVecNear(hold.Pos(), Vector3f(-0.055f, 0.0f, 0.015f), 1e-6f, "left foot");
    ExpectVecNear(move.Pos(), Vector3f(0.055f, 0.0f, 0.015f), 1e-6f, "right foot");
    Matrix pitched;
    pitched.RotateX(salt::gDegToRad(-10.0f));
    ExpectRotation(torso, pitched, "torso");
    ExpectRotation(hold, Matrix(), "left foot");
    ExpectRotation(move, Matrix(), "right foot");
}

TEST_F(LoadedTrajectory, OnlyNormalStepsTurnTheMovingFoot)
{
    // In a normal step a turn angle of 4 turns the moving foot -4 degrees about Z. The same
    // request through the start or end step leaves that foot unrotated.
    tr.SetTurnAngle(4.0f);
    ASSERT_TRUE(Request(NORMAL, 0.1f, true));
    Matrix turned;
    turned.RotateZ(salt::gDegToRad(-4.0f));
    ExpectRotation(move, turned, "moving foot");
    ExpectRotation(hold, Matrix(), "holding foot");
    for (StepKind kind : {START, END}) {
        ASSERT_TRUE(Request(kind, 0.04f, true));
        ExpectRotation(move, Matrix(), kind == START ? "start step" : "end step");
    }
}

TEST_F(LoadedTrajectory, EndStepLeansTheTorsoAndSaysSo)
{
    // Each end-step request prints one "rotate" line, so two requests give exactly two.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(tr.GetEndTrajectoryMatrix(0.02f, torso, hold, move, false));
    ASSERT_TRUE(tr.GetEndTrajectoryMatrix(0.04f, torso, hold, move, false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "rotate\nrotate\n");
    // The expected torso rotation is the -10 degree pitch followed by another 0.10472 rad about X.
    Matrix leaned;
    leaned.RotateX(salt::gDegToRad(-10.0f));
    leaned.RotateX(0.10472f);
    ExpectRotation(torso, leaned, "torso");
    // At its end both feet stand side by side under the hip.
    ASSERT_TRUE(Request(END, tr.GetTe(), false));
    // These y values are absolute, not torso-relative: both feet are at Ds and the torso is 0.01
    // further.
    EXPECT_NEAR(hold.Pos().y(), tr.Ds, 1e-6f);
    EXPECT_NEAR(move.Pos().y(), tr.Ds, 1e-6f);
    EXPECT_NEAR(torso.Pos().y(), tr.Ds + 0.01f, 1e-6f);
}

TEST_F(LoadedTrajectory, MomentsOutsideTheStepAreRefused)
{
    struct Case { StepKind kind; float t; };
    // Normal steps accept [Tc, 3*Tc] = [0.07, 0.21], the start step [0, Ts] and the end step [0,
    // Te]. Each case lies just outside one of these bounds.
    const Case cases[] = {{START, -1e-4f}, {START, 0.0772f}, {NORMAL, 0.0699f}, {NORMAL, 0.2101f},
                          {END, -1e-4f}, {END, 0.0842f}};
    for (const Case& c : cases) {
        // A marker position, so a refused request can be seen to leave the torso unwritten.
        torso.SetPos(Vector3f(7, 7, 7));
        EXPECT_FALSE(Request(c.kind, c.t, true)) << c.kind << " " << c.t;
        EXPECT_EQ(torso.Pos().x(), 7.0f);
    }
    // 5e-6 past Ts is accepted while 2e-4 past (0.0772) is refused, so the upper bound has a
    // tolerance between those two.
    EXPECT_TRUE(Request(START, 0.077f + 5e-6f, true));  // within the tolerance
}

// Curves that could not be built are never sampled: no request succeeds and
// no look-up reads them.
TEST(Trajectory, FailedGenerationIsNeverSampled)
{
    Trajectory unbuilt;
    Matrix torso, hold, move;
    torso.SetPos(Vector3f(7, 7, 7));
    EXPECT_FALSE(unbuilt.GetStartTrajectoryMatrix(0.0f, torso, hold, move, true));
    EXPECT_FALSE(unbuilt.GetTrajectoryMatrix(0.25f, torso, hold, move, true));
    EXPECT_FALSE(unbuilt.GetEndTrajectoryMatrix(0.0f, torso, hold, move, true));
    EXPECT_EQ(unbuilt.GetFootZ(0.25f, 0), 0.0f);

    // A Trajectory that generated once and then failed must not fall back on its earlier valid
    // curves.
    Trajectory broken;
    broken.InitModelParams(kModel);
    broken.SetParams(kWalk);
    ASSERT_TRUE(broken.General());
    float noDoubleSupport[10];
    std::copy(kWalk, kWalk + 10, noDoubleSupport);
    noDoubleSupport[3] = 0.0f;  // Td = 0: knots coincide
    broken.SetParams(noDoubleSupport);
    EXPECT_FALSE(broken.General());
    // Capturing output checks that a refused end step prints nothing, not even "rotate".
    testing::internal::CaptureStdout();
    EXPECT_FALSE(broken.GetStartTrajectoryMatrix(0.02f, torso, hold, move, true));
    EXPECT_FALSE(broken.GetTrajectoryMatrix(0.1f, torso, hold, move, true));
    EXPECT_FALSE(broken.GetEndTrajectoryMatrix(0.02f, torso, hold, move, true));
    EXPECT_EQ(broken.GetHipX(0.1f, 0), 0.0f);
    EXPECT_EQ(broken.GetFootX(0.1f, 0), 0.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(torso.Pos().x(), 7.0f);

    // Restoring kWalk and generating again makes requests succeed, so the failure does not stick.
    broken.SetParams(kWalk);
    EXPECT_TRUE(broken.General());
    EXPECT_TRUE(broken.GetStartTrajectoryMatrix(0.02f, torso, hold, move, true));
}

// The feet relative to the torso move smoothly through each step and carry
// on where the previous step left them: start step (right foot holds), first
// normal step (left holds), the next normal step (right holds), and the last
// step, whose double support is the normal step's and whose rest the end step's.
TEST_F(LoadedTrajectory, FeetAndTorsoAreContinuousAcrossSteps)
{
    const float Tc = tr.Tc, Td = tr.Td;
    struct Span { StepKind kind; float from; float to; bool lefthold; };
    const Span spans[] = {{START, 0.0f, tr.Ts, false}, {NORMAL, Tc, 2 * Tc, true},
                          {NORMAL, 2 * Tc, 3 * Tc, true}, {END, 0.0f, tr.Te, false}};
    // Samples every 1e-4 s; a foot moving more than maxStep relative to the torso between two
    // samples fails.
    const float dt = 1e-4f;
    const float maxStep = 5e-4f;  // under 5 m/s relative to the torso
    for (const Span& span : spans) {
        // The sample at span.from seeds the previous positions for the first comparison.
        ASSERT_TRUE(Request(span.kind, span.from, span.lefthold));
        Vector3f left = Left(span.lefthold);
        Vector3f right = Right(span.lefthold);
        // t adds dt in float, so the last sample can fall slightly short of span.to.
        for (float t = span.from + dt; t <= span.to; t += dt) {
            ASSERT_TRUE(Request(span.kind, t, span.lefthold));
            EXPECT_LT((Left(span.lefthold) - left).Length(), maxStep) << span.kind << " t " << t;
            EXPECT_LT((Right(span.lefthold) - right).Length(), maxStep) << span.kind << " t " << t;
            left = Left(span.lefthold);
            right = Right(span.lefthold);
        }
    }

    struct Joint { StepKind kindA; float tA; bool holdA; StepKind kindB; float tB; bool holdB; const char* what; };
    // Each joint pairs the last moment of one request with the first of the next. Where lefthold
    // differs, hold and move swap roles, and Left and Right undo that swap.
    const Joint joints[] = {
        {START, tr.Ts, false, NORMAL, Tc, true, "start -> first normal"},
        {NORMAL, 2 * Tc, true, NORMAL, Tc, false, "normal -> next normal"},
        {NORMAL, Tc + Td, false, END, 0.0f, false, "last step: double support -> end step"},
    };
    for (const Joint& j : joints) {
        ASSERT_TRUE(Request(j.kindA, j.tA, j.holdA));
        const Vector3f leftA = Left(j.holdA), rightA = Right(j.holdA);
        // Copied because the second Request overwrites torso.
        const Matrix torsoA = torso;
        ASSERT_TRUE(Request(j.kindB, j.tB, j.holdB));
        ExpectVecNear(Left(j.holdB), leftA, 2e-6f, std::string(j.what) + " left foot");
        ExpectVecNear(Right(j.holdB), rightA, 2e-6f, std::string(j.what) + " right foot");
        // The torso keeps its pitch, except that the end step leans it 6 degrees more.
        const float lean = (j.kindB == END) ? 0.10472f : 0.0f;
        // For a pure rotation about X, elements (2,1) and (1,1) are the sine and cosine, so the
        // difference of the two atan2 values is the extra rotation about X.
        EXPECT_NEAR(std::atan2(torso(2, 1), torso(1, 1)) - std::atan2(torsoA(2, 1), torsoA(1, 1)), lean, 1e-6f)
            << j.what;
    }
}

// Both legs solve at every moment of every step, turning or not, and the
// closed-form seed leaves few corrections.
TEST_F(LoadedTrajectory, EveryPoseOfTheWalkSolvesForBothLegs)
{
    // One solver is reused for every pose; the iteration count is checked right after each IK_leg
    // call.
    Nao nao;
    struct Span { StepKind kind; float from; float to; };
    const Span spans[] = {{START, 0.0f, tr.Ts}, {NORMAL, tr.Tc, 2 * tr.Tc}, {END, 0.0f, tr.Te}};
    for (float turn : {-4.0f, 0.0f, 4.0f}) {
        tr.SetTurnAngle(turn);
        for (const Span& span : spans)
            for (bool lefthold : {true, false})
                for (float t = span.from; t <= span.to + 1e-6f; t += 0.002f) {
                    ASSERT_TRUE(Request(span.kind, t, lefthold));
                    // The holding foot is solved for the leg lefthold names, and the moving foot
                    // for the other leg.
                    ASSERT_TRUE(nao.IK_leg(torso, hold, lefthold)) << span.kind << " t " << t;
                    EXPECT_LE(nao.GetIKIterations(), 4);
                    ASSERT_TRUE(nao.IK_leg(torso, move, !lefthold)) << span.kind << " t " << t;
                    EXPECT_LE(nao.GetIKIterations(), 4);
                }
    }
}
