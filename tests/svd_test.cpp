/*
 * Checks the float SVD routines, the helpers SIGN and pythag, the decomposition svdcmp and the
 * solver svd, against systems built in double from known parts. MakeSystem draws random
 * orthonormal U and V, forms A = sum s_i u_i v_i^T, and computes the expected minimum-norm
 * least-squares X from the same parts. It drops any singular value below 1e-6 of the largest, the
 * cut-off the solver is expected to apply. Solve copies the system into float row-pointer form
 * through FloatMatrix before calling svd, and the tests then compare with tolerances scaled to
 * float precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "svd.h"

namespace {

const int kRows = 6;  // the leg's error vector: three position, three orientation rows

typedef std::vector<std::vector<double>> Dense;

// Row pointers to a float copy of a dense matrix.
class FloatMatrix {
public:
    // The row pointers are taken in a second pass over the finished store. svdcmp writes through
    // them, so the in-place results can be read back with Rows().
    explicit FloatMatrix(const Dense& d) : mRows(d.size())
    {
        for (std::size_t r = 0; r < d.size(); ++r) {
            mStore.emplace_back(d[r].begin(), d[r].end());
        }
        for (std::size_t r = 0; r < d.size(); ++r)
            mRows[r] = mStore[r].data();
    }
    float** Rows() { return mRows.data(); }

private:
    std::vector<std::vector<float>> mStore;
    std::vector<float*> mRows;
};

// n random orthonormal vectors of dimension dim (Gram-Schmidt in double).
Dense RandomOrthonormal(std::mt19937& rng, int n, int dim)
{
    // Gaussian draws give a direction without bias; each draw has its projections on the earlier
    // vectors subtracted and is then scaled to unit length.
    std::normal_distribution<double> normal;
    Dense basis;
    while (static_cast<int>(basis.size()) < n) {
        std::vector<double> v(dim);
        for (double& x : v)
            x = normal(rng);
        for (const auto& b : basis) {
            double dot = 0;
            for (int i = 0; i < dim; ++i)
                dot += v[i] * b[i];
            for (int i = 0; i < dim; ++i)
                v[i] -= dot * b[i];
        }
        double len = 0;
        for (double x : v)
            len += x * x;
        len = std::sqrt(len);
        for (double& x : v)
            x /= len;
        basis.push_back(v);
    }
    return basis;
}

// A system with known decomposition: A = sum s_i u_i v_i^T. The expected
// solution keeps only the singular values at or above 1e-6 of the largest.
struct KnownSystem {
    Dense A;
    std::vector<double> B;
    std::vector<double> X;
};

KnownSystem MakeSystem(std::mt19937& rng, int n, const std::vector<double>& s)
{
    const int k = static_cast<int>(s.size());
    const Dense U = RandomOrthonormal(rng, k, kRows);
    const Dense V = RandomOrthonormal(rng, k, n);
    // B is drawn at random and need not lie in A's range, so X is the pseudo-inverse solution, not
    // an exact one.
    KnownSystem sys{Dense(kRows, std::vector<double>(n, 0.0)), std::vector<double>(kRows), std::vector<double>(n, 0.0)};
    for (int i = 0; i < k; ++i)
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < n; ++c)
                sys.A[r][c] += s[i] * U[i][r] * V[i][c];
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (double& b : sys.B)
        b = uniform(rng);
    double smax = 0;
    for (double v : s)
        smax = std::max(smax, v);
    for (int i = 0; i < k; ++i) {
        // For example, with s = {1, 0.5, 0.2, 0.1, 1e-8, 1e-9} the cut-off is 1e-6, so the last
        // two terms add nothing to X.
        if (s[i] < 1e-6 * smax)
            continue;
        double ub = 0;
        for (int r = 0; r < kRows; ++r)
            ub += U[i][r] * sys.B[r];
        for (int c = 0; c < n; ++c)
            sys.X[c] += ub / s[i] * V[i][c];
    }
    return sys;
}

std::vector<float> Solve(const Dense& A, const std::vector<double>& B, bool* ok)
{
    FloatMatrix a(A);
    const std::vector<float> b(B.begin(), B.end());
    // x starts at zero, and svd's return value is passed out through ok.
    std::vector<float> x(A[0].size(), 0.0f);
    *ok = svd(x.data(), a.Rows(), b.data(), static_cast<int>(A.size()), static_cast<int>(A[0].size()));
    return x;
}

double Norm(const std::vector<double>& v)
{
    double sum = 0;
    for (double x : v)
        sum += x * x;
    return std::sqrt(sum);
}

}  // namespace

TEST(SvdHelpers, SignAndPythag)
{
    // Returns the magnitude of the first argument with the sign of the second, and a second
    // argument of 0 counts as negative.
    EXPECT_EQ(SIGN(3, 0), -3);
    EXPECT_EQ(SIGN(-3, 2), 3);
    EXPECT_EQ(SIGN(3, -1), -3);
    EXPECT_FLOAT_EQ(pythag(3, 4), 5);
    EXPECT_FLOAT_EQ(pythag(-4, 3), 5);
    EXPECT_EQ(pythag(0, 0), 0);
    // Squaring 3e30 would exceed the float range of about 3.4e38, so the result shows the squares
    // are never formed directly.
    EXPECT_FLOAT_EQ(pythag(3e30f, 4e30f), 5e30f);  // no overflow on the squares
}

TEST(Svd, SmallExactCases)
{
    bool ok = false;
    std::vector<float> x = Solve({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, 2, 3}, &ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(x[0], 1, 1e-6);
    EXPECT_NEAR(x[1], 2, 1e-6);
    EXPECT_NEAR(x[2], 3, 1e-6);

    // An all-zero matrix has every singular value below the cut-off, so nothing is added and x
    // stays zero.
    x = Solve(Dense(kRows, std::vector<double>(4, 0.0)), {1, 2, 3, 4, 5, 6}, &ok);
    ASSERT_TRUE(ok);
    for (float v : x)
        EXPECT_EQ(v, 0.0f);
}

TEST(Svd, ZeroColumnContributesNothing)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    Dense A(kRows, std::vector<double>(kRows));
    for (auto& row : A)
        for (double& v : row)
            v = uniform(rng);
    // With column 2 zero, every right singular vector for a nonzero value has no component there,
    // so x[2] must come out zero.
    for (auto& row : A)
        row[2] = 0.0;
    bool ok = false;
    const std::vector<float> x = Solve(A, {1, -1, 0.5, 0.25, 2, -0.75}, &ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(x[2], 0.0f, 1e-6);
}

TEST(Svd, NonFiniteInputIsRefusedAndLeavesXUntouched)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    float rows[2][2] = {{1, 0}, {0, 1}};
    float* A[2] = {rows[0], rows[1]};
    float X[2] = {7, 7};
    const float badB[2] = {1, nan};
    // A NaN in B and, next, an infinity in A must both be refused before anything is written to X,
    // which keeps its 7s.
    EXPECT_FALSE(svd(X, A, badB, 2, 2));
    rows[1][0] = inf;
    const float goodB[2] = {1, 2};
    EXPECT_FALSE(svd(X, A, goodB, 2, 2));
    EXPECT_EQ(X[0], 7);
    EXPECT_EQ(X[1], 7);
}

TEST(Svd, DecompositionReconstructsRandomMatrices)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    // n runs past the six rows up to 8, covering matrices with more columns than rows.
    for (int n = 1; n <= 8; ++n) {
        Dense A(kRows, std::vector<double>(n));
        for (auto& row : A)
            for (double& v : row)
                v = uniform(rng);
        FloatMatrix u(A);
        FloatMatrix v(Dense(n, std::vector<double>(n, 0.0)));
        std::vector<float> w(n);
        ASSERT_TRUE(svdcmp(u.Rows(), kRows, n, w.data(), v.Rows()));
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < n; ++c) {
                double sum = 0;
                for (int k = 0; k < n; ++k)
                    sum += u.Rows()[r][k] * w[k] * v.Rows()[c][k];
                EXPECT_NEAR(sum, A[r][c], 2e-6) << "n=" << n << " (" << r << "," << c << ")";
            }
        for (int i = 0; i < n; ++i) {
            EXPECT_GE(w[i], 0.0f);
            for (int j = 0; j < n; ++j) {
                double vv = 0;
                for (int k = 0; k < n; ++k)
                    vv += v.Rows()[k][i] * v.Rows()[k][j];
                EXPECT_NEAR(vv, i == j ? 1.0 : 0.0, 2e-6) << "V^T V, n=" << n;
            }
        }
    }
}

// Random 6 x N systems with singular values chosen by hand: a well-conditioned
// set, one with a condition of 1e4, and rank-deficient ones whose smallest
// values lie below the cut-off and must drop out (N > 6 is underdetermined).
TEST(Svd, LeastSquaresSolutionOfRandomSystems)
{
    struct Case { const char* name; std::vector<double> s; double tol; };
    const Case cases[] = {
        {"well", {2.0, 1.5, 1.2, 1.0, 0.8, 0.5}, 1e-5},
        {"ill 1e4", {3.0, 1.0, 0.3, 0.01, 0.001, 3e-4}, 2e-3},
        {"cut below 1e-6", {1.0, 0.5, 0.2, 0.1, 1e-8, 1e-9}, 1e-5},
        {"rank 3", {1.0, 0.7, 0.4}, 1e-5},
    };
    std::mt19937 rng(2024);
    for (const Case& c : cases)
        for (int n = 1; n <= 8; ++n)
            for (int trial = 0; trial < 5; ++trial) {
                // Only min(n, 6) values are kept, since the rank cannot exceed either dimension; n
                // = 3 keeps the first three.
                std::vector<double> s(c.s.begin(), c.s.begin() + std::min<std::size_t>(c.s.size(), std::min(n, kRows)));
                const KnownSystem sys = MakeSystem(rng, n, s);
                bool ok = false;
                const std::vector<float> x = Solve(sys.A, sys.B, &ok);
                ASSERT_TRUE(ok) << c.name << " n=" << n;
                // The tolerance is absolute for small solutions and relative to the norm of X once
                // that norm exceeds 1.
                const double scale = std::max(1.0, Norm(sys.X));
                for (int j = 0; j < n; ++j)
                    EXPECT_NEAR(x[j], sys.X[j], c.tol * scale) << c.name << " n=" << n << " j=" << j;
            }
}
