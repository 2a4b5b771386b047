/*
 * Implements the 4 x 4 transform: row-by-row construction, products, application to points and
 * directions, rotations about the matrix's own axes, and inversion of a rigid transform. Every
 * element access goes through operator(), so Set and the products work in rows and columns while
 * the storage stays column-major.
 */
#include "salt/matrix.h"

#include <cmath>

namespace salt {

namespace {

// The rotation by rad about axis a (0, 1 or 2) as a matrix.
Matrix AxisRotation(int a, float rad)
{
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    // For a = 2 this gives i = 0 and j = 1, the usual z rotation with -sin in row 0, column 1; for
    // a = 1, i = 2 and j = 0 put +sin in row 0, column 2, the usual y rotation.
    const int i = (a + 1) % 3;  // the two axes that turn, in right-handed order
    const int j = (a + 2) % 3;
    Matrix r;
    r(i, i) = c;
    r(i, j) = -s;
    r(j, i) = s;
    r(j, j) = c;
    return r;
}

}  // namespace

Matrix::Matrix() { Identity(); }

Matrix::Matrix(float m00, float m01, float m02, float m03,
               float m10, float m11, float m12, float m13,
               float m20, float m21, float m22, float m23,
               float m30, float m31, float m32, float m33)
{
    Set(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
}

void Matrix::Set(float m00, float m01, float m02, float m03,
                 float m10, float m11, float m12, float m13,
                 float m20, float m21, float m22, float m23,
                 float m30, float m31, float m32, float m33)
{
    const float rows[16] = {m00, m01, m02, m03, m10, m11, m12, m13,
                            m20, m21, m22, m23, m30, m31, m32, m33};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            (*this)(r, c) = rows[r * 4 + c];
}

void Matrix::Identity()
{
    // The diagonal elements 0, 5, 10 and 15 are the indices divisible by 5.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void Matrix::SetPos(const Vector3f& p)
{
    m[12] = p.x();
    m[13] = p.y();
    m[14] = p.z();
}

Vector3f Matrix::Rotate(const Vector3f& v) const
{
    Vector3f out;
    for (int r = 0; r < 3; ++r)
        out[r] = (*this)(r, 0) * v.x() + (*this)(r, 1) * v.y() + (*this)(r, 2) * v.z();
    return out;
}

// The bottom row is not used, so the result is R v + p with no projective divide.
Vector3f Matrix::operator*(const Vector3f& v) const { return Rotate(v) + Pos(); }

Matrix Matrix::operator*(const Matrix& o) const
{
    Matrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += (*this)(r, k) * o(k, c);
            out(r, c) = sum;
        }
    return out;
}

Matrix& Matrix::RotateX(float rad) { return *this = *this * AxisRotation(0, rad); }
Matrix& Matrix::RotateY(float rad) { return *this = *this * AxisRotation(1, rad); }
Matrix& Matrix::RotateZ(float rad) { return *this = *this * AxisRotation(2, rad); }

Matrix& Matrix::InvertRotationMatrix()
{
    // p must be read before the transpose; Rotate then uses the transposed block, giving -R^T p.
    // With identity rotation and position (1, 0, 0), the new position is (-1, 0, 0). The bottom
    // row is left as it was.
    const Vector3f p = Pos();
    for (int r = 0; r < 3; ++r)
        for (int c = r + 1; c < 3; ++c) {
            const float t = (*this)(r, c);
            (*this)(r, c) = (*this)(c, r);
            (*this)(c, r) = t;
        }
    SetPos(-Rotate(p));
    return *this;
}

}  // namespace salt
