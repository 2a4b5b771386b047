#include "geo.h"

#include <cmath>

#include "salt/gmath.h"

using salt::Matrix;
using salt::Vector2f;
using salt::Vector3f;

namespace {

const float kIdentityTolerance = 0.001f;
// Near no turn theta / sin(theta) tends to 1; below this sine it is taken as 1.
const float kSmallSine = 1e-3f;
// Near a half turn c = cos(theta) lies only (pi - theta)^2 / 2 above -1, so
// the rounding of the trace spoils sin(acos(c)) and the division by it; below
// this sine the axis comes from the symmetric part instead.
const float kHalfTurnSine = 0.05f;
// Rounding can put the trace of a proper rotation by a half turn (or none)
// just beyond its range; only a larger excess means R is no rotation.
const float kTraceRounding = 1e-5f;

bool IsFinite(const Vector3f& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// Unit axis of a rotation by nearly a half turn, from its symmetric part
// R + R^T = 2c I + 2(1 - c) a a^T; the antisymmetric part w picks the sign.
Vector3f HalfTurnAxis(const Matrix& R, float c, const Vector3f& w)
{
    int i = 0;
    for (int k = 1; k < 3; ++k)
        if (R(k, k) > R(i, i))
            i = k;
    const float oneMinusC = 1.0f - c;
    const float ai = std::sqrt(std::fmax((R(i, i) - c) / oneMinusC, 0.0f));
    Vector3f axis;
    for (int j = 0; j < 3; ++j)
        axis[j] = (j == i) ? ai : (R(i, j) + R(j, i)) / (2.0f * oneMinusC * ai);
    if (axis.Dot(w) < 0.0f)
        axis = -axis;
    return axis.Normalized();
}

}  // namespace

Matrix Rodrigues(const Vector3f& axis, float theta)
{
    const float a = std::sin(theta);
    const float b = 1.0f - std::cos(theta);
    const float x = axis.x();
    const float y = axis.y();
    const float z = axis.z();
    const float K[3][3] = {{0.0f, -z, y}, {z, 0.0f, -x}, {-y, x, 0.0f}};
    Matrix R;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            float kk = 0.0f;
            for (int k = 0; k < 3; ++k)
                kk += K[r][k] * K[k][c];
            R(r, c) = (r == c ? 1.0f : 0.0f) + a * K[r][c] + b * kk;
        }
    return R;
}

bool IsRi(const Matrix& R)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const float expected = (r == c) ? 1.0f : 0.0f;
            if (!(std::fabs(R(r, c) - expected) <= kIdentityTolerance))
                return false;
        }
    return true;
}

Vector3f RotToOmega(const Matrix& R)
{
    float c = (R(0, 0) + R(1, 1) + R(2, 2) - 1.0f) / 2.0f;
    if (IsRi(R) || !(std::fabs(c) <= 1.0f + kTraceRounding))
        return Vector3f();
    c = std::fmax(-1.0f, std::fmin(1.0f, c));
    const float theta = std::acos(c);
    const float s = std::sin(theta);
    const Vector3f w(R(2, 1) - R(1, 2), R(0, 2) - R(2, 0), R(1, 0) - R(0, 1));
    const bool overQuarterTurn = theta > 0.5f * salt::gPI;
    Vector3f omega;
    if (overQuarterTurn && s < kHalfTurnSine)
        omega = HalfTurnAxis(R, c, w) * theta;
    else if (s < kSmallSine)
        omega = w * 0.5f;
    else
        omega = w * (theta * 0.5f / s);
    return IsFinite(omega) ? omega : Vector3f();
}

Matrix RotationMatrixFrom2Vec(Vector3f from, Vector3f to)
{
    from.Normalize();
    to.Normalize();
    const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, from.Dot(to))));
    Vector3f axis = from.Cross(to);
    if (axis.Length() == 0.0f) {
        if (from.Dot(to) > 0.0f)
            return Matrix();
        // Opposite directions: any axis across from will do.
        axis = from.Cross(std::fabs(from.x()) < 0.9f ? Vector3f(1, 0, 0) : Vector3f(0, 1, 0));
    }
    axis.Normalize();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    const float x = axis.x();
    const float y = axis.y();
    const float z = axis.z();
    Matrix R;
    R(0, 0) = t * x * x + c;
    R(1, 1) = t * y * y + c;
    R(2, 2) = t * z * z + c;
    R(0, 1) = t * x * y - s * z;
    R(1, 0) = t * x * y + s * z;
    R(0, 2) = t * x * z + s * y;
    R(2, 0) = t * x * z - s * y;
    R(1, 2) = t * y * z - s * x;
    R(2, 1) = t * y * z + s * x;
    return R;
}

bool InverseMatrix(Matrix& m)
{
    // cof(r, c) is the cofactor of element (r, c) of the 3 x 3 block.
    auto cof = [&m](int r, int c) {
        const int r1 = (r + 1) % 3, r2 = (r + 2) % 3;
        const int c1 = (c + 1) % 3, c2 = (c + 2) % 3;
        return m(r1, c1) * m(r2, c2) - m(r1, c2) * m(r2, c1);
    };
    const float det = m(0, 0) * cof(0, 0) + m(0, 1) * cof(0, 1) + m(0, 2) * cof(0, 2);
    if (std::fabs(det) < 1e-4f)
        return false;
    Matrix inv;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            inv(r, c) = cof(c, r) / det;
    m = inv;
    return true;
}

float Cross(const Vector2f& O, const Vector2f& end1, const Vector2f& end2)
{
    return (end1 - O).Cross(end2 - O);
}

float Dot(const Vector2f& O, const Vector2f& end1, const Vector2f& end2)
{
    return (end1 - O).Dot(end2 - O);
}

float DistanceToLine(const Vector2f& p, const Vector2f& lineStart, const Vector2f& lineEnd,
                     Vector2f& proj)
{
    const Vector2f dir = lineEnd - lineStart;
    proj = lineStart + dir * (Dot(lineStart, lineEnd, p) / Dot(lineStart, lineEnd, lineEnd));
    return Cross(lineStart, lineEnd, p) / dir.Length();
}

float GetProjectionDistance(const Vector2f& p, const Vector2f& lineStart, const Vector2f& lineEnd)
{
    return Dot(lineStart, lineEnd, p) / (lineEnd - lineStart).Length();
}

bool IsObjectInTheWay(const Vector2f& objectPos, const Vector2f& lineStart,
                      const Vector2f& lineEnd, float radius)
{
    const float along = GetProjectionDistance(objectPos, lineStart, lineEnd);
    if (!(along > 0.0f && along < (lineEnd - lineStart).Length()))
        return false;
    Vector2f proj;
    return std::fabs(DistanceToLine(objectPos, lineStart, lineEnd, proj)) < radius;
}

float GetVector2fAngleDeg(const Vector2f& v)
{
    return salt::gRadToDeg(std::atan2(v.y(), v.x()));
}

float GetMatrixRotateXRad(const Matrix& m) { return std::atan2(m(2, 1), m(2, 2)); }
float GetMatrixRotateYRad(const Matrix& m) { return std::asin(-m(2, 0)); }
float GetMatrixRotateZRad(const Matrix& m) { return std::atan2(m(1, 0), m(0, 0)); }
