/*
 * Builds and evaluates a cubic interpolating spline. SetBreakPoints stores the knots 1-based and
 * clears the second derivatives. General solves the tridiagonal system for those derivatives in
 * one forward sweep and one back substitution. GetYGivenX then bisects for the bracketing interval
 * and evaluates the cubic there, so General must run after every SetBreakPoints.
 */
#include "spline.h"

#include <cmath>
#include <iostream>

namespace {

bool IsNatural(float slope) { return static_cast<double>(slope) > 0.99e30; }

}  // namespace

Spline::Spline() : m_yp1(0.0f), m_ypn(0.0f), m_n(0) {}

// Both end slopes are 0, so both ends are clamped flat rather than natural.
Spline::Spline(const float* x, const float* y, int n) : Spline()
{
    SetBreakPoints(x, y, n, 0.0f, 0.0f);
}

void Spline::SetBreakPoints(const float* x, const float* y, int n, float yp1, float ypn)
{
    m_n = n;
    m_yp1 = yp1;
    m_ypn = ypn;
    // Holds n+1 slots because the knots are 1-based; n of 0 or less leaves only the unused slot.
    const std::size_t size = static_cast<std::size_t>(n > 0 ? n : 0) + 1;
    m_x.assign(size, 0.0f);
    m_y.assign(size, 0.0f);
    m_y2.assign(size, 0.0f);
    for (int i = 0; i < n; ++i) {
        m_x[i + 1] = x[i];
        m_y[i + 1] = y[i];
    }
}

bool Spline::General()
{
    const int n = m_n;
    if (n < 2)
        return false;
    const std::vector<float>& x = m_x;
    const std::vector<float>& y = m_y;
    std::vector<float>& y2 = m_y2;
    std::vector<float> u(static_cast<std::size_t>(n), 0.0f);

    if (IsNatural(m_yp1)) {
        y2[1] = 0.0f;
        u[1] = 0.0f;
    } else {
        // A clamped start puts the prescribed slope into the first row of the system.
        y2[1] = -0.5f;
        u[1] = (3.0f / (x[2] - x[1])) * ((y[2] - y[1]) / (x[2] - x[1]) - m_yp1);
    }
    // Forward sweep of the tridiagonal system.
    for (int i = 2; i <= n - 1; ++i) {
        const float sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const float p = sig * y2[i - 1] + 2.0f;
        y2[i] = (sig - 1.0f) / p;
        u[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[i] = (6.0f * u[i] / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
    }
    float qn = 0.0f;
    float un = 0.0f;
    if (!IsNatural(m_ypn)) {
        qn = 0.5f;
        un = (3.0f / (x[n] - x[n - 1])) * (m_ypn - (y[n] - y[n - 1]) / (x[n] - x[n - 1]));
    }
    // At a natural end qn and un are 0, so y2[n] comes out as 0.
    y2[n] = (un - qn * u[n - 1]) / (qn * y2[n - 1] + 1.0f);
    for (int k = n - 1; k >= 1; --k)
        y2[k] = y2[k] * y2[k + 1] + u[k];

    // Repeated x values divide by a zero spacing, which shows up here as a value that is not
    // finite.
    for (int k = 1; k <= n; ++k)
        if (!std::isfinite(y2[k]))
            return false;
    return true;
}

float Spline::GetYGivenX(float x, int der) const
{
    if (der < 0) {
        std::cout << "(Spline) GetYGivenX der error" << std::flush;
        return 0.0f;
    }
    if (m_n < 2)
        return 0.0f;
    int klo = 1;
    int khi = m_n;
    // Bisection keeps m_x[klo] <= x < m_x[khi]. An x below the first knot ends at klo 1 and khi 2;
    // one above the last ends at klo n-1 and khi n.
    while (khi - klo > 1) {
        const int k = (khi + klo) / 2;
        if (m_x[k] > x)
            khi = k;
        else
            klo = k;
    }
    const float h = m_x[khi] - m_x[klo];
    // A zero spacing is only reported; the divisions below then give results that are not finite.
    if (h == 0.0f)
        std::cout << "Bad x input to routine splint" << std::flush;
    const float A = (m_x[khi] - x) / h;
    const float B = (x - m_x[klo]) / h;
    const float ylo = m_y[klo];
    const float yhi = m_y[khi];
    const float y2lo = m_y2[klo];
    const float y2hi = m_y2[khi];
    switch (der) {
    case 0:
        return A * ylo + B * yhi + ((A * A * A - A) * y2lo + (B * B * B - B) * y2hi) * (h * h) / 6.0f;
    case 1:
        return (yhi - ylo) / h - (3.0f * A * A - 1.0f) / 6.0f * h * y2lo +
               (3.0f * B * B - 1.0f) / 6.0f * h * y2hi;
    case 2:
        return A * y2lo + B * y2hi;
    default:
        return 0.0f;
    }
}
