#ifndef WALK_SVD_H
#define WALK_SVD_H

// Least-squares solving through a singular value decomposition, in single
// precision. Matrices are arrays of row pointers, indices from 0.

// X (N values) = least-squares solution of A X = B for an M x N matrix A, where
// singular values below 1e-6 of the largest count as zero (minimum-norm
// solution of the truncated system). False, with X untouched, when A or B holds
// a non-finite value, the decomposition does not converge, or the solution is
// not finite.
bool svd(float* X, const float* const* A, const float* B, int M, int N);

// Decomposes the m x n matrix a in place into U diag(w) V^T: a becomes U
// (m x n), w the n singular values (not sorted, never negative), v the n x n
// matrix V. False when a singular value does not converge in 30 passes.
bool svdcmp(float** a, int m, int n, float* w, float** v);

// x = V diag(1/w) U^T b, skipping zero singular values.
void svdksb(const float* const* u, const float* w, const float* const* v,
            int m, int n, const float* b, float* x);

// sqrt(a^2 + b^2) without needless overflow or underflow.
float pythag(float a, float b);

// |a| with the sign of b, where b = 0 counts as negative.
float SIGN(float a, float b);

#endif
