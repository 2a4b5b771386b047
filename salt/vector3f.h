/*
 * A value type of three floats with component access, arithmetic with vectors and scalars, dot and
 * cross products, length and normalization. The kinematics matrix and helpers build on it.
 */
#ifndef SALT_VECTOR3F_H
#define SALT_VECTOR3F_H

#include <cmath>

namespace salt {

// Three floats: a point or a direction of the kinematics.
class Vector3f {
public:
    constexpr Vector3f() : mData{0.0f, 0.0f, 0.0f} {}
    constexpr Vector3f(float x, float y, float z) : mData{x, y, z} {}

    float& x() { return mData[0]; }
    float& y() { return mData[1]; }
    float& z() { return mData[2]; }
    constexpr float x() const { return mData[0]; }
    constexpr float y() const { return mData[1]; }
    constexpr float z() const { return mData[2]; }
    // Index 0 is x, 1 is y and 2 is z; the index is not range-checked.
    float& operator[](int i) { return mData[i]; }
    constexpr float operator[](int i) const { return mData[i]; }

    Vector3f operator+(const Vector3f& o) const { return Vector3f(x() + o.x(), y() + o.y(), z() + o.z()); }
    Vector3f operator-(const Vector3f& o) const { return Vector3f(x() - o.x(), y() - o.y(), z() - o.z()); }
    Vector3f operator-() const { return Vector3f(-x(), -y(), -z()); }
    Vector3f operator*(float s) const { return Vector3f(x() * s, y() * s, z() * s); }
    Vector3f operator/(float s) const { return Vector3f(x() / s, y() / s, z() / s); }
    Vector3f& operator+=(const Vector3f& o) { return *this = *this + o; }
    Vector3f& operator-=(const Vector3f& o) { return *this = *this - o; }
    Vector3f& operator*=(float s) { return *this = *this * s; }

    float Dot(const Vector3f& o) const { return x() * o.x() + y() * o.y() + z() * o.z(); }
    // Right-handed: (1, 0, 0) cross (0, 1, 0) gives (0, 0, 1), and swapping the operands negates
    // the result.
    Vector3f Cross(const Vector3f& o) const
    {
        return Vector3f(y() * o.z() - z() * o.y(), z() * o.x() - x() * o.z(), x() * o.y() - y() * o.x());
    }
    // The square root of the vector's dot product with itself.
    float Length() const { return std::sqrt(Dot(*this)); }

    // A zero vector has no direction and stays zero.
    Vector3f& Normalize()
    {
        const float len = Length();
        if (len > 0.0f)
            *this = *this / len;
        return *this;
    }
    Vector3f Normalized() const { return Vector3f(*this).Normalize(); }

private:
    float mData[3];
};

// Lets the scalar stand on the left, as in 2 * v, with the same result as v * 2.
inline Vector3f operator*(float s, const Vector3f& v) { return v * s; }

}  // namespace salt

#endif
