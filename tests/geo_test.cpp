/*
 * Unit tests for the rotation and plane helpers of geo.h on salt's Matrix and vectors. Rodrigues
 * is first checked against the elementary RotateX and RotateY matrices, then serves as ground
 * truth for RotToOmega, which must turn it back into axis times angle up to a half turn and stay
 * finite on skewed, NaN and out-of-range matrices. Later tests cover the identity tolerance of
 * IsRi, rotation between two vectors, inversion, Euler angle extraction, and signed distances and
 * obstacle tests in the plane.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geo.h"
#include "salt/gmath.h"

using salt::Matrix;
using salt::Vector2f;
using salt::Vector3f;

namespace {

void ExpectVecNear(const Vector3f& actual, const Vector3f& expected, float tol)
{
    EXPECT_NEAR(actual.x(), expected.x(), tol);
    EXPECT_NEAR(actual.y(), expected.y(), tol);
    EXPECT_NEAR(actual.z(), expected.z(), tol);
}

// Compares only the 3×3 rotation block; the position column is left out.
void ExpectBlockNear(const Matrix& actual, const Matrix& expected, float tol)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual(r, c), expected(r, c), tol) << r << "," << c;
}

bool IsFiniteVec(const Vector3f& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

}  // namespace

TEST(Rodrigues, TurnsAboutTheAxisLikeTheElementaryRotations)
{
    const Matrix quarter = Rodrigues(Vector3f(0, 0, 1), salt::gPI / 2);
    ExpectVecNear(quarter.Rotate(Vector3f(1, 0, 0)), Vector3f(0, 1, 0), 1e-6f);
    ExpectVecNear(quarter.Pos(), Vector3f(), 0.0f);
    // With a zero angle the axis does not matter and the result is exactly the identity.
    ExpectBlockNear(Rodrigues(Vector3f(0.6f, 0, 0.8f), 0.0f), Matrix(), 0.0f);

    Matrix x, y;
    x.RotateX(0.7f);
    y.RotateY(-1.2f);
    ExpectBlockNear(Rodrigues(Vector3f(1, 0, 0), 0.7f), x, 1e-6f);
    ExpectBlockNear(Rodrigues(Vector3f(0, 1, 0), -1.2f), y, 1e-6f);
}

TEST(IsRi, ToleranceOfOneThousandth)
{
    struct Case { int row; int col; float value; bool identity; };
    // Each case changes one entry of the identity: a change of 0.0009 still counts as identity and
    // 0.0011 does not, on and off the diagonal.
    const Case cases[] = {
        {0, 0, 1.0009f, true}, {2, 2, 0.9991f, true}, {0, 1, 0.0009f, true}, {2, 0, -0.0009f, true},
        {1, 1, 1.0011f, false}, {0, 0, 0.9989f, false}, {1, 2, 0.0011f, false}, {2, 1, -0.0011f, false},
    };
    for (const Case& c : cases) {
        Matrix m;
        m(c.row, c.col) = c.value;
        EXPECT_EQ(IsRi(m), c.identity) << c.row << "," << c.col << " = " << c.value;
    }
}

TEST(RotToOmega, IdentityAndSmallRotationsGiveZero)
{
    ExpectVecNear(RotToOmega(Matrix()), Vector3f(), 0.0f);
    Matrix nearly;
    // Within the tolerance of IsRi the matrix is taken as identity, so the result is exactly zero
    // even though it is not a pure rotation.
    nearly(0, 1) = 0.0009f;
    nearly(1, 1) = 1.0009f;
    ExpectVecNear(RotToOmega(nearly), Vector3f(), 0.0f);
    ExpectVecNear(RotToOmega(Rodrigues(Vector3f(1, 0, 0), 0.5f)), Vector3f(0.5f, 0, 0), 1e-5f);
}

TEST(RotToOmega, RecoversAxisTimesAngleUpToAHalfTurn)
{
    const Vector3f axes[] = {Vector3f(1, 0, 0), Vector3f(0, 0.6f, 0.8f),
                             Vector3f(-0.48f, 0.6f, 0.64f), Vector3f(0.7071f, 0, -0.7071f)};
    // Angles run from nearly zero to just short of pi; the half turn itself has its own test
    // below.
    const float angles[] = {0.002f, 0.1f, 1.0f, 2.5f, 3.1f, 3.14f, 3.1415f};
    for (const Vector3f& rawAxis : axes)
        for (float angle : angles) {
            const Vector3f axis = rawAxis.Normalized();
            const Vector3f omega = RotToOmega(Rodrigues(axis, angle));
            ASSERT_TRUE(IsFiniteVec(omega));
            ExpectVecNear(omega, axis * angle, 2e-3f);
        }
}

TEST(RotToOmega, HalfTurnGivesTheAxisNotInfinity)
{
    // At a half turn sin(theta) vanishes and rounding may put the trace just
    // below -1; +axis and -axis both describe the rotation.
    const Vector3f axes[] = {Vector3f(0.48f, -0.6f, 0.64f), Vector3f(0.7071f, 0, -0.7071f), Vector3f(0, 0, 1)};
    for (const Vector3f& rawAxis : axes) {
        const Vector3f axis = rawAxis.Normalized();
        const Matrix R = Rodrigues(axis, salt::gPI);
        const Vector3f omega = RotToOmega(R);
        ASSERT_TRUE(IsFiniteVec(omega));
        EXPECT_NEAR(omega.Length(), salt::gPI, 1e-3f);
        // The axis is checked only up to sign, then the rotation rebuilt from omega must match R.
        EXPECT_NEAR(std::fabs(omega.Normalized().Dot(axis)), 1.0f, 1e-4f);
        ExpectBlockNear(Rodrigues(omega.Normalized(), omega.Length()), R, 1e-4f);
    }
}

TEST(RotToOmega, NeverReturnsNonFiniteValues)
{
    // Trace of an identity, off-diagonal elements too large for one: theta = 0.
    Matrix skewed;
    skewed(1, 0) = 0.002f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Matrix withNan = Rodrigues(Vector3f(0, 1, 0), 1.0f);
    withNan(0, 1) = nan;
    Matrix allNan;
    allNan(0, 0) = allNan(1, 1) = allNan(2, 2) = nan;
    Matrix badTrace;
    badTrace(0, 0) = 2.0f;
    for (const Matrix& m : {skewed, withNan, allNan, badTrace})
        EXPECT_TRUE(IsFiniteVec(RotToOmega(m)));
    // The expected 0.001 is half the difference between the (1,0) entry 0.002 and the (0,1) entry
    // 0.
    ExpectVecNear(RotToOmega(skewed), Vector3f(0, 0, 0.001f), 1e-6f);
    // A trace of 4 exceeds the 3 of any rotation; the expected result is the zero vector.
    ExpectVecNear(RotToOmega(badTrace), Vector3f(), 0.0f);
}

TEST(RotationUtilities, FromTwoVectorsInverseAndAngles)
{
    struct Case { Vector3f from; Vector3f to; };
    const Case cases[] = {
        {Vector3f(1, 0, 0), Vector3f(0, 2, 0)},
        {Vector3f(1, 1, 0), Vector3f(0, 0.5f, -1)},
        {Vector3f(0, 0, 3), Vector3f(0, 0, 1)},   // parallel
        {Vector3f(0, 1, 0), Vector3f(0, -2, 0)},  // opposite
    };
    for (const Case& c : cases) {
        // For each pair, including parallel and opposite ones, the rotation must carry the
        // normalised source onto the normalised target and keep lengths.
        const Matrix R = RotationMatrixFrom2Vec(c.from, c.to);
        ExpectVecNear(R.Rotate(c.from.Normalized()), c.to.Normalized(), 1e-5f);
        EXPECT_NEAR(R.Rotate(Vector3f(0.3f, -0.4f, 0.5f)).Length(), Vector3f(0.3f, -0.4f, 0.5f).Length(), 1e-5f);
    }

    // The inverse times m must give the identity block, and the test expects the inverse's
    // position to come out zero.
    Matrix m(2, 0, 0, 5, 0, 4, 0, 6, 1, 0, 0.5f, 7, 0, 0, 0, 1);
    Matrix inv = m;
    ASSERT_TRUE(InverseMatrix(inv));
    ExpectBlockNear(inv * m, Matrix(), 1e-6f);
    ExpectVecNear(inv.Pos(), Vector3f(), 0.0f);
    // The second row is twice the first, so the block is singular; InverseMatrix must report false
    // and leave every entry as it was.
    Matrix singular(1, 2, 3, 9, 2, 4, 6, 9, 0, 1, 1, 9, 0, 0, 0, 1);
    const Matrix before = singular;
    EXPECT_FALSE(InverseMatrix(singular));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(singular.m[i], before.m[i]);

    // Built from rotations about z, then y, then x; each extraction must read back its own angle.
    Matrix zyx;
    zyx.RotateZ(0.4f);
    zyx.RotateY(-0.3f);
    zyx.RotateX(1.1f);
    EXPECT_NEAR(GetMatrixRotateXRad(zyx), 1.1f, 1e-5f);
    EXPECT_NEAR(GetMatrixRotateYRad(zyx), -0.3f, 1e-5f);
    EXPECT_NEAR(GetMatrixRotateZRad(zyx), 0.4f, 1e-5f);
}

TEST(PlaneGeometry, DistancesProjectionsAndObstacles)
{
    const Vector2f start(1, 1);
    const Vector2f end(5, 1);
    // From start, end is (4,0) and the point is (2,2): cross 4·2 − 0·2 = 8, dot 4·2 + 0·2 = 8.
    EXPECT_FLOAT_EQ(Cross(start, end, Vector2f(3, 3)), 8.0f);
    EXPECT_FLOAT_EQ(Dot(start, end, Vector2f(3, 3)), 8.0f);

    Vector2f proj;
    EXPECT_FLOAT_EQ(DistanceToLine(Vector2f(3, 3), start, end, proj), 2.0f);   // left of the line
    EXPECT_FLOAT_EQ(proj.x(), 3.0f);
    EXPECT_FLOAT_EQ(proj.y(), 1.0f);
    // The sign gives the side, positive to the left; the projection is not clamped, so (0,-1) has
    // its foot at x = 0 before the start.
    EXPECT_FLOAT_EQ(DistanceToLine(Vector2f(0, -1), start, end, proj), -2.0f);  // right, beyond the start
    EXPECT_FLOAT_EQ(proj.x(), 0.0f);
    // (0,7) − (1,1) = (−1,6), whose component along the unit direction (1,0) is −1.
    EXPECT_FLOAT_EQ(GetProjectionDistance(Vector2f(0, 7), start, end), -1.0f);

    struct Case { Vector2f object; float radius; bool inTheWay; };
    // Obstacle tests are strict at the radius and at the start, and nothing past the end counts.
    const Case cases[] = {
        {Vector2f(3, 1.4f), 0.5f, true},
        {Vector2f(3, 1.5f), 0.5f, false},  // on the radius: strict
        {Vector2f(1, 1), 0.5f, false},     // at the start: strict
        {Vector2f(5.1f, 1), 0.5f, false},  // beyond the end
        {Vector2f(4.9f, 0.8f), 0.5f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsObjectInTheWay(c.object, start, end, c.radius), c.inTheWay)
            << c.object.x() << "," << c.object.y();

    EXPECT_FLOAT_EQ(GetVector2fAngleDeg(Vector2f(-1, 1)), 135.0f);
}
