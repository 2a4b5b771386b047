#ifndef WALK_SPLINE_H
#define WALK_SPLINE_H

#include <vector>

// Interpolating cubic spline through n knots with prescribed end slopes; a
// slope above 0.99e30 leaves that end natural (zero second derivative).
class Spline {
public:
    Spline();
    Spline(const float* x, const float* y, int n);

    // x must increase strictly; the second derivatives wait for General.
    void SetBreakPoints(const float* x, const float* y, int n, float yp1, float ypn);
    // False when there are fewer than two knots or a second derivative is not finite.
    bool General();
    // Value (der 0), slope (1) or second derivative (2) at x; 0 when fewer than
    // two knots are set. Beyond the knots the end cubic is extrapolated.
    float GetYGivenX(float x, int der) const;

private:
    // Knots and second derivatives at 1..n; entry 0 is not used.
    std::vector<float> m_x;
    std::vector<float> m_y;
    std::vector<float> m_y2;
    float m_yp1;
    float m_ypn;
    int m_n;
};

#endif
