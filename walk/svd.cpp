/*
 * Solves A x = B by singular value decomposition. svd rejects inputs that are not finite and
 * copies A into u. Decomposition then reduces u to bidiagonal form, builds V and U, and
 * diagonalises with shifted QR sweeps, leaving U in u, the singular values in w and V in v.
 * Singular values below a relative cutoff are zeroed, and svdksb applies V diag(1/w) U^T to B,
 * skipping the zeroed ones. X is written only when every step succeeds.
 */
#include "svd.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "floatrows.h"

namespace {

// Diagonalise gives up after 29 sweeps on one singular value that still has not split off.
const int kMaxPasses = 30;          // split tests per singular value
// Singular values below the largest times this are zeroed; with a largest value of 2, anything
// under 2e-6 goes.
const double kRelativeCutoff = 1e-6;

// Applies the plane rotation (c, s) to columns j and i of a rows-high matrix.
void RotateColumns(float** mat, int rows, int j, int i, float c, float s)
{
    // Both entries are read before either is written, since each new value needs both old ones.
    for (int r = 0; r < rows; ++r) {
        const float x = mat[r][j];
        const float z = mat[r][i];
        mat[r][j] = x * c + z * s;
        mat[r][i] = z * c - x * s;
    }
}

// Golub-Kahan-Reinsch: Householder reduction to an upper bidiagonal form
// (diagonal w, superdiagonal e[1..n-1]), then implicit-shift QR sweeps.
class Decomposition {
public:
    Decomposition(float** a, int m, int n, float* w, float** v)
        : a(a), m(m), n(n), w(w), v(v), e(static_cast<std::size_t>(n), 0.0f), anorm(0.0f) {}

    bool Run()
    {
        Bidiagonalise();
        AccumulateRight();
        AccumulateLeft();
        return Diagonalise();
    }

private:
    // x counts as zero when adding it to the running matrix norm leaves that float unchanged.
    bool Negligible(float x) const { return static_cast<float>(std::fabs(x) + anorm) == anorm; }

    // Householder vector of the elements at(from .. to - 1), scaled by their
    // absolute sum and built in place; h is the reflection's normaliser.
    struct Reflector {
        float scale;
        float g;
        float h;
    };
    template <typename At>
    static Reflector MakeReflector(At at, int from, int to)
    {
        Reflector r{0.0f, 0.0f, 0.0f};
        for (int k = from; k < to; ++k)
            r.scale += std::fabs(at(k));
        // An all-zero span gives scale 0, and callers then skip the reflection entirely.
        if (r.scale == 0.0f)
            return r;
        float s = 0.0f;
        for (int k = from; k < to; ++k) {
            // Dividing by the absolute sum keeps the squares from overflowing or underflowing.
            at(k) /= r.scale;
            s += at(k) * at(k);
        }
        const float f = at(from);
        // g takes the sign opposite to f, so f - g adds magnitudes instead of cancelling.
        r.g = -SIGN(std::sqrt(s), f);
        r.h = f * r.g - s;
        at(from) = f - r.g;
        return r;
    }

    // Reflection from the left that clears column i below the diagonal.
    float ReflectColumn(int i)
    {
        if (i >= m)
            return 0.0f;
        auto column = [this, i](int k) -> float& { return a[k][i]; };
        const Reflector r = MakeReflector(column, i, m);
        if (r.scale == 0.0f)
            return 0.0f;
        for (int j = i + 1; j < n; ++j) {
            float dot = 0.0f;
            for (int k = i; k < m; ++k)
                dot += a[k][i] * a[k][j];
            // h is negative, so adding factor times the vector subtracts the projection onto it.
            const float factor = dot / r.h;
            for (int k = i; k < m; ++k)
                a[k][j] += factor * a[k][i];
        }
        // Rescales the Householder vector left in column i, which AccumulateLeft reuses.
        for (int k = i; k < m; ++k)
            a[k][i] *= r.scale;
        // The new diagonal entry in the matrix's own scale.
        return r.scale * r.g;
    }

    // Reflection from the right that clears row i beyond the superdiagonal;
    // e[i + 1 ..] serves as scratch until the caller stores the result.
    float ReflectRow(int i)
    {
        const int l = i + 1;
        if (i >= m || l >= n)
            return 0.0f;
        float* row = a[i];
        const Reflector r = MakeReflector([row](int k) -> float& { return row[k]; }, l, n);
        if (r.scale == 0.0f)
            return 0.0f;
        // e[l..] holds the scaled vector only during this reflection; the caller writes e[i + 1]
        // after it returns.
        for (int k = l; k < n; ++k)
            e[k] = row[k] / r.h;
        for (int j = l; j < m; ++j) {
            float dot = 0.0f;
            for (int k = l; k < n; ++k)
                dot += a[j][k] * row[k];
            for (int k = l; k < n; ++k)
                a[j][k] += dot * e[k];
        }
        for (int k = l; k < n; ++k)
            row[k] *= r.scale;
        return r.scale * r.g;
    }

    void Bidiagonalise()
    {
        for (int i = 0; i < n; ++i) {
            w[i] = ReflectColumn(i);
            const float super = ReflectRow(i);
            // e[0] stays 0 because the superdiagonal begins at e[1].
            if (i + 1 < n)
                e[i + 1] = super;
            // anorm is the largest |w| + |e| seen, the scale that Negligible compares against.
            anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(e[i]));
        }
    }

    // V = product of the right reflections, built from the last one back.
    void AccumulateRight()
    {
        for (int i = n - 1; i >= 0; --i) {
            const int l = i + 1;
            if (l < n) {
                const float g = e[l];
                if (g != 0.0f) {
                    // Two divisions keep a tiny a[i][l] * g from underflowing.
                    for (int j = l; j < n; ++j)
                        v[j][i] = (a[i][j] / a[i][l]) / g;
                    for (int j = l; j < n; ++j) {
                        float dot = 0.0f;
                        for (int k = l; k < n; ++k)
                            dot += a[i][k] * v[k][j];
                        for (int k = l; k < n; ++k)
                            v[k][j] += dot * v[k][i];
                    }
                }
                for (int j = l; j < n; ++j) {
                    v[i][j] = 0.0f;
                    v[j][i] = 0.0f;
                }
            }
            // Rows and columns beyond i were cleared above, so V ends with a unit diagonal
            // wherever a reflection was skipped.
            v[i][i] = 1.0f;
        }
    }

    // U = product of the left reflections, written over a.
    void AccumulateLeft()
    {
        // Only the first min(m, n) columns carry reflections; the loop runs backwards so each
        // product builds on the later ones.
        for (int i = std::min(m, n) - 1; i >= 0; --i) {
            const int l = i + 1;
            for (int j = l; j < n; ++j)
                a[i][j] = 0.0f;
            // A zero diagonal entry gives a zero column, which becomes a unit vector after the +1
            // below.
            if (w[i] != 0.0f) {
                const float inv = 1.0f / w[i];
                for (int j = l; j < n; ++j) {
                    float dot = 0.0f;
                    for (int k = l; k < m; ++k)
                        dot += a[k][i] * a[k][j];
                    const float factor = (dot / a[i][i]) * inv;
                    for (int k = i; k < m; ++k)
                        a[k][j] += factor * a[k][i];
                }
                for (int r = i; r < m; ++r)
                    a[r][i] *= inv;
            } else {
                for (int r = i; r < m; ++r)
                    a[r][i] = 0.0f;
            }
            a[i][i] += 1.0f;
        }
    }

    // Lowest l <= k such that the block l..k no longer couples to l - 1;
    // cancel tells that w[l - 1] is negligible and e[l] must be chased out.
    int FindSplit(int k, bool& cancel) const
    {
        cancel = false;
        for (int l = k; l > 0; --l) {
            if (Negligible(e[l]))
                return l;
            if (Negligible(w[l - 1])) {
                cancel = true;
                return l;
            }
        }
        return 0;  // e[0] does not exist: the block always ends at the top
    }

    // Rotations from the left move e[l] into w and out of the matrix.
    void CancelSuperdiagonal(int l, int k)
    {
        const int above = l - 1;
        float c = 0.0f;
        float s = 1.0f;
        for (int i = l; i <= k; ++i) {
            const float f = s * e[i];
            e[i] = c * e[i];
            // Once the leftover coupling is negligible, the remaining rotations would change
            // nothing.
            if (Negligible(f))
                break;
            const float g = w[i];
            const float h = pythag(f, g);
            w[i] = h;
            c = g / h;
            s = -f / h;
            RotateColumns(a, m, above, i, c, s);
        }
    }

    // One implicit QR step on the block l..k, shifted by the eigenvalue of the
    // bottom 2 x 2 minor closer to its last element.
    void QrSweep(int l, int k)
    {
        float x = w[l];
        float y = w[k - 1];
        float z = w[k];
        float g = e[k - 1];
        float h = e[k];
        // Shift from the bottom 2 x 2 block; the arithmetic is done in double so that 2 h y does
        // not lose precision.
        float f = static_cast<float>(((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y));
        g = pythag(f, 1.0f);
        f = ((x - z) * (x + z) + h * ((y / (f + SIGN(g, f))) - h)) / x;
        float c = 1.0f;
        float s = 1.0f;
        for (int j = l; j < k; ++j) {
            const int i = j + 1;
            g = e[i];
            y = w[i];
            h = s * g;
            g = c * g;
            z = pythag(f, h);
            e[j] = z;
            c = f / z;
            s = h / z;
            f = x * c + g * s;
            g = g * c - x * s;
            h = y * s;
            y *= c;
            // Each pair of rotations chases the bulge one step down: right rotations update V, and
            // left rotations update U.
            RotateColumns(v, n, j, i, c, s);
            z = pythag(f, h);
            w[j] = z;
            // A zero length leaves the previous rotation in place, since any rotation then serves.
            if (z != 0.0f) {
                c = f / z;
                s = h / z;
            }
            f = c * g + s * y;
            x = c * y - s * g;
            RotateColumns(a, m, j, i, c, s);
        }
        e[l] = 0.0f;
        e[k] = f;
        w[k] = x;
    }

    bool Diagonalise()
    {
        // Each value is isolated from the bottom up; a split found above k leaves the sweep to the
        // smaller block l..k.
        for (int k = n - 1; k >= 0; --k) {
            for (int pass = 1;; ++pass) {
                bool cancel = false;
                const int l = FindSplit(k, cancel);
                if (cancel)
                    CancelSuperdiagonal(l, k);
                if (l == k) {
                    // Flipping the sign of w[k] together with V's column k keeps the product
                    // unchanged and makes the value nonnegative.
                    if (w[k] < 0.0f) {
                        w[k] = -w[k];
                        for (int r = 0; r < n; ++r)
                            v[r][k] = -v[r][k];
                    }
                    break;
                }
                if (pass == kMaxPasses)
                    return false;
                QrSweep(l, k);
            }
        }
        return true;
    }

    float** a;
    int m;
    int n;
    float* w;
    float** v;
    std::vector<float> e;  // superdiagonal; e[0] stays 0
    float anorm;
};

bool AllFinite(const float* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

}  // namespace

// A zero b counts as not positive, so SIGN(a, 0) is -|a|.
float SIGN(float a, float b) { return b > 0.0f ? std::fabs(a) : -std::fabs(a); }

// Computes sqrt(a^2 + b^2) by scaling with the larger magnitude, so nothing overflows. For
// example, pythag(3, 4) gives 4 * sqrt(1 + 0.5625) = 5; both zero gives 0.
float pythag(float a, float b)
{
    const float absa = std::fabs(a);
    const float absb = std::fabs(b);
    if (absa > absb) {
        const float ratio = absb / absa;
        return static_cast<float>(absa * std::sqrt(1.0 + ratio * ratio));
    }
    if (absb == 0.0f)
        return 0.0f;
    const float ratio = absa / absb;
    return static_cast<float>(absb * std::sqrt(1.0 + ratio * ratio));
}

bool svdcmp(float** a, int m, int n, float* w, float** v)
{
    return Decomposition(a, m, n, w, v).Run();
}

// Zero singular values contribute nothing, which turns the solve into a pseudo-inverse.
void svdksb(const float* const* u, const float* w, const float* const* v,
            int m, int n, const float* b, float* x)
{
    std::vector<float> tmp(static_cast<std::size_t>(n), 0.0f);
    for (int j = 0; j < n; ++j) {
        if (w[j] == 0.0f)
            continue;
        float dot = 0.0f;
        for (int i = 0; i < m; ++i)
            dot += u[i][j] * b[i];
        tmp[j] = dot / w[j];
    }
    for (int j = 0; j < n; ++j) {
        float sum = 0.0f;
        for (int k = 0; k < n; ++k)
            sum += v[j][k] * tmp[k];
        x[j] = sum;
    }
}

bool svd(float* X, const float* const* A, const float* B, int M, int N)
{
    if (!AllFinite(B, M))
        return false;
    for (int i = 0; i < M; ++i)
        if (!AllFinite(A[i], N))
            return false;

    // The decomposition works on this copy, so the caller's A is left untouched.
    FloatRows u(M, N);
    FloatRows v(N, N);
    std::vector<float> w(static_cast<std::size_t>(N), 0.0f);
    std::vector<float> x(static_cast<std::size_t>(N), 0.0f);
    for (int i = 0; i < M; ++i)
        std::copy(A[i], A[i] + N, u[i]);
    if (!svdcmp(u.Rows(), M, N, w.data(), v.Rows()))
        return false;

    float wmax = 0.0f;
    for (float value : w)
        wmax = std::max(wmax, value);
    const float wmin = static_cast<float>(wmax * kRelativeCutoff);
    for (float& value : w)
        if (value < wmin)
            value = 0.0f;

    // Any failure returns before this, leaving X as the caller passed it.
    svdksb(u.Rows(), w.data(), v.Rows(), M, N, B, x.data());
    if (!AllFinite(x.data(), N))
        return false;
    std::copy(x.begin(), x.end(), X);
    return true;
}
