#ifndef SALT_VECTOR2F_H
#define SALT_VECTOR2F_H

#include <cmath>

namespace salt {

// Two floats: a point or a direction in a plane.
class Vector2f {
public:
    constexpr Vector2f() : mData{0.0f, 0.0f} {}
    constexpr Vector2f(float x, float y) : mData{x, y} {}

    float& x() { return mData[0]; }
    float& y() { return mData[1]; }
    constexpr float x() const { return mData[0]; }
    constexpr float y() const { return mData[1]; }
    float& operator[](int i) { return mData[i]; }
    constexpr float operator[](int i) const { return mData[i]; }

    Vector2f operator+(const Vector2f& o) const { return Vector2f(x() + o.x(), y() + o.y()); }
    Vector2f operator-(const Vector2f& o) const { return Vector2f(x() - o.x(), y() - o.y()); }
    Vector2f operator-() const { return Vector2f(-x(), -y()); }
    Vector2f operator*(float s) const { return Vector2f(x() * s, y() * s); }
    Vector2f operator/(float s) const { return Vector2f(x() / s, y() / s); }
    Vector2f& operator+=(const Vector2f& o) { return *this = *this + o; }
    Vector2f& operator-=(const Vector2f& o) { return *this = *this - o; }
    Vector2f& operator*=(float s) { return *this = *this * s; }

    float Dot(const Vector2f& o) const { return x() * o.x() + y() * o.y(); }
    // The z component of the cross product of the two vectors lifted into 3D.
    float Cross(const Vector2f& o) const { return x() * o.y() - y() * o.x(); }
    float Length() const { return std::sqrt(Dot(*this)); }

    // A zero vector has no direction and stays zero.
    Vector2f& Normalize()
    {
        const float len = Length();
        if (len > 0.0f)
            *this = *this / len;
        return *this;
    }
    Vector2f Normalized() const { return Vector2f(*this).Normalize(); }

private:
    float mData[2];
};

inline Vector2f operator*(float s, const Vector2f& v) { return v * s; }

}  // namespace salt

#endif
