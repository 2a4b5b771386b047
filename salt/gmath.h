/*
 * Float wrappers over the std math functions, plus degree and radian conversion and wrapping of an
 * angle into one period centred on zero.
 */
#ifndef SALT_GMATH_H
#define SALT_GMATH_H

#include <cmath>

// Single-precision helpers of the kinematics.
namespace salt {

constexpr float gPI = 3.14159265358979323846f;

inline float gDegToRad(float deg) { return deg * (gPI / 180.0f); }
inline float gRadToDeg(float rad) { return rad * (180.0f / gPI); }

inline float gAbs(float v) { return std::fabs(v); }
// -1, 0 or 1.
inline float gSign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
inline float gSqrt(float v) { return std::sqrt(v); }
inline float gSin(float v) { return std::sin(v); }
inline float gCos(float v) { return std::cos(v); }
inline float gArcSin(float v) { return std::asin(v); }
inline float gArcCos(float v) { return std::acos(v); }
inline float gArcTan2(float y, float x) { return std::atan2(y, x); }

// Into [-half, half]; values already inside are returned unchanged.
inline float gNormalizePeriod(float v, float half)
{
    // Both ends count as inside, so 180 and -180 are returned as they are.
    if (v <= half && v >= -half)
        return v;
    // The shift by half lets fmod wrap into [0, 2 half), and a negative remainder is lifted by one
    // period; 190 gives fmod(370, 360) = 10, then -170, while -190 gives -10, then 350, then 170.
    v = std::fmod(v + half, 2.0f * half);
    if (v < 0.0f)
        v += 2.0f * half;
    return v - half;
}

inline float gNormalizeDeg(float deg) { return gNormalizePeriod(deg, 180.0f); }
inline float gNormalizeRad(float rad) { return gNormalizePeriod(rad, gPI); }

}  // namespace salt

#endif
