/*
 * Tests the salt math library: the 4×4 Matrix's storage layout, rotations, products and rotation
 * inverse, the 2- and 3-component vectors' arithmetic, and the angle and sign helpers. Each test
 * builds values with results known by hand and compares them component by component, with looser
 * tolerances where trigonometric rounding builds up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "salt/gmath.h"
#include "salt/matrix.h"
#include "salt/vector2f.h"
#include "salt/vector3f.h"

using salt::Matrix;
using salt::Vector2f;
using salt::Vector3f;

namespace {

// The 1e-6 default is loosened to 1e-5 by callers that chain products of trigonometric values.
void ExpectVecNear(const Vector3f& actual, const Vector3f& expected, float tol = 1e-6f)
{
    EXPECT_NEAR(actual.x(), expected.x(), tol);
    EXPECT_NEAR(actual.y(), expected.y(), tol);
    EXPECT_NEAR(actual.z(), expected.z(), tol);
}

}  // namespace

TEST(SaltMatrix, SetTakesRowsAndStoresColumns)
{
    Matrix m;
    // Set takes its arguments row by row, but m stores them column by column: element (1,3) = 7
    // sits at m[3*4+1] = m[13].
    m.Set(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(m(r, c), r * 4 + c) << r << "," << c;
            EXPECT_EQ(m.m[c * 4 + r], r * 4 + c) << r << "," << c;
        }
    // Pos reads the top three entries of column 3: 3, 7, 11.
    ExpectVecNear(m.Pos(), Vector3f(3, 7, 11));

    m.SetPos(Vector3f(-1, -2, -3));
    EXPECT_EQ(m(0, 3), -1);
    EXPECT_EQ(m(1, 3), -2);
    EXPECT_EQ(m(2, 3), -3);
    // SetPos changes only rows 0 to 2 of column 3; (3,3) keeps 15.
    EXPECT_EQ(m(3, 3), 15);

    m.Identity();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(m(r, c), r == c ? 1.0f : 0.0f);
}

TEST(SaltMatrix, RotationsPostMultiplyAboutTheMatrixOwnAxes)
{
    const float q = salt::gDegToRad(90.0f);
    // X first, then Z about the already turned frame: Rx * Rz.
    Matrix m;
    // Each call postmultiplies, so m = Rx·Rz: x goes through Rz to y and then through Rx to z.
    m.RotateX(q);
    m.RotateZ(q);
    ExpectVecNear(m.Rotate(Vector3f(1, 0, 0)), Vector3f(0, 0, 1));
    ExpectVecNear(m.Rotate(Vector3f(0, 1, 0)), Vector3f(-1, 0, 0));

    // Each elementary rotation is right-handed about its own axis.
    struct Case { int axis; Vector3f from; Vector3f to; };
    // Right-handed: X turns y into z, Y turns z into x, Z turns x into y.
    const Case cases[] = {
        {0, Vector3f(0, 1, 0), Vector3f(0, 0, 1)},
        {1, Vector3f(0, 0, 1), Vector3f(1, 0, 0)},
        {2, Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
    };
    for (const Case& c : cases) {
        Matrix r;
        if (c.axis == 0) r.RotateX(q);
        if (c.axis == 1) r.RotateY(q);
        if (c.axis == 2) r.RotateZ(q);
        ExpectVecNear(r.Rotate(c.from), c.to);
    }

    // The product composes as written: (A * B) v = A (B v).
    Matrix a;
    a.RotateY(0.3f);
    a.SetPos(Vector3f(1, 2, 3));
    Matrix b;
    b.RotateX(-0.7f);
    b.SetPos(Vector3f(-0.5f, 0.25f, 2));
    const Vector3f v(0.1f, -0.2f, 0.3f);
    // Translations included, the product matches applying b and then a.
    ExpectVecNear((a * b) * v, a * (b * v), 1e-5f);
}

TEST(SaltMatrix, RotateIgnoresTranslationAndInverseUndoesTransform)
{
    Matrix m;
    m.RotateZ(salt::gDegToRad(90.0f));
    m.RotateY(0.4f);
    m.SetPos(Vector3f(10, 20, 30));
    const Vector3f p(1, 2, 3);

    // Rotate applies only the 3×3 part, while m * v also adds Pos.
    ExpectVecNear(m.Rotate(Vector3f(1, 0, 0)), m * Vector3f(1, 0, 0) - m.Pos(), 1e-5f);
    ExpectVecNear(m * p, m.Rotate(p) + Vector3f(10, 20, 30), 1e-5f);

    Matrix inv = m;
    // The inverse's 3×3 part is the transpose, and it also undoes the translation, so inv * m is
    // the identity.
    inv.InvertRotationMatrix();
    ExpectVecNear(inv * (m * p), p, 1e-5f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(inv(r, c), m(c, r));
    const Matrix product = inv * m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-6f);
}

TEST(SaltVector, ArithmeticCrossDotAndLength)
{
    const Vector3f a(1, 2, 3);
    const Vector3f b(-2, 0.5f, 4);
    ExpectVecNear(a + b, Vector3f(-1, 2.5f, 7));
    ExpectVecNear(a - b, Vector3f(3, 1.5f, -1));
    ExpectVecNear(-a, Vector3f(-1, -2, -3));
    ExpectVecNear(a * 2.0f, 2.0f * a);
    // 1·(-2) + 2·0.5 + 3·4 = 11.
    EXPECT_FLOAT_EQ(a.Dot(b), 11.0f);
    ExpectVecNear(Vector3f(1, 0, 0).Cross(Vector3f(0, 1, 0)), Vector3f(0, 0, 1));
    // The cross product is perpendicular to its operands, so its dot with a is 0.
    EXPECT_FLOAT_EQ(a.Cross(b).Dot(a), 0.0f);
    EXPECT_FLOAT_EQ(Vector3f(3, 4, 12).Length(), 13.0f);
    EXPECT_FLOAT_EQ(Vector3f(3, 4, 12).Normalized().Length(), 1.0f);
    // A zero vector normalizes to zero.
    ExpectVecNear(Vector3f().Normalized(), Vector3f());

    const Vector2f p(3, 4);
    const Vector2f q(-1, 2);
    EXPECT_FLOAT_EQ(p.Length(), 5.0f);
    EXPECT_FLOAT_EQ(p.Dot(q), 5.0f);
    // The 2D cross is the scalar p.x·q.y - p.y·q.x = 3·2 - 4·(-1) = 10.
    EXPECT_FLOAT_EQ(p.Cross(q), 10.0f);
    EXPECT_FLOAT_EQ((p - q).x(), 4.0f);
    EXPECT_FLOAT_EQ((-(p + q) * 0.5f).y(), -3.0f);
    EXPECT_FLOAT_EQ(p.Normalized().x(), 0.6f);
}

TEST(SaltHelpers, AnglesAndSigns)
{
    EXPECT_FLOAT_EQ(salt::gDegToRad(180.0f), salt::gPI);
    EXPECT_FLOAT_EQ(salt::gRadToDeg(salt::gPI / 2), 90.0f);
    struct Case { float in; float deg; };
    // Results fall in [-180, 180], keeping both ends: 190 gives -170 and 725 gives 5 after two
    // full turns.
    const Case cases[] = {{0, 0}, {180, 180}, {-180, -180}, {190, -170}, {-190, 170}, {725, 5}, {-725, -5}};
    for (const Case& c : cases)
        EXPECT_NEAR(salt::gNormalizeDeg(c.in), c.deg, 1e-4f) << c.in;
    EXPECT_NEAR(salt::gNormalizeRad(3.5f), 3.5f - 2 * salt::gPI, 1e-6f);
    EXPECT_NEAR(salt::gNormalizeRad(-7.0f), -7.0f + 2 * salt::gPI, 1e-6f);
    // Infinite input gives a non-finite result.
    EXPECT_FALSE(std::isfinite(salt::gNormalizeDeg(std::numeric_limits<float>::infinity())));

    EXPECT_EQ(salt::gSign(-2.0f), -1.0f);
    // gSign of zero is 0, not 1.
    EXPECT_EQ(salt::gSign(0.0f), 0.0f);
    EXPECT_EQ(salt::gSign(0.1f), 1.0f);
    EXPECT_EQ(salt::gAbs(-2.5f), 2.5f);
    EXPECT_FLOAT_EQ(salt::gArcTan2(1.0f, 1.0f), salt::gPI / 4);
    EXPECT_FLOAT_EQ(salt::gArcCos(salt::gCos(0.5f)), 0.5f);
    EXPECT_FLOAT_EQ(salt::gArcSin(salt::gSin(0.5f)), 0.5f);
    EXPECT_FLOAT_EQ(salt::gSqrt(2.25f), 1.5f);
}
