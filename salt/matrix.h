#ifndef SALT_MATRIX_H
#define SALT_MATRIX_H

#include "salt/vector3f.h"

namespace salt {

// 4 x 4 float transform: rotation in the upper-left 3 x 3 block, translation
// in the last column. Element (row, column) is m[column * 4 + row].
class Matrix {
public:
    Matrix();  // the identity
    // The sixteen elements row by row.
    Matrix(float m00, float m01, float m02, float m03,
           float m10, float m11, float m12, float m13,
           float m20, float m21, float m22, float m23,
           float m30, float m31, float m32, float m33);

    void Set(float m00, float m01, float m02, float m03,
             float m10, float m11, float m12, float m13,
             float m20, float m21, float m22, float m23,
             float m30, float m31, float m32, float m33);
    void Identity();

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }

    Vector3f Pos() const { return Vector3f(m[12], m[13], m[14]); }
    void SetPos(const Vector3f& p);

    // Rotation part only.
    Vector3f Rotate(const Vector3f& v) const;
    // Rotation and translation.
    Vector3f operator*(const Vector3f& v) const;
    Matrix operator*(const Matrix& o) const;

    // Post-multiply a rotation (radians) about the matrix's own axis.
    Matrix& RotateX(float rad);
    Matrix& RotateY(float rad);
    Matrix& RotateZ(float rad);

    // Inverse of a rigid transform: transposed rotation, translation -R^T p.
    Matrix& InvertRotationMatrix();

    float m[16];
};

}  // namespace salt

#endif
