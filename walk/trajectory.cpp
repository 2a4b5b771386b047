/*
 * Builds and samples spline curves for a biped's start, normal and end steps, then turns them into
 * hip, torso and foot poses. SetParams and InitModelParams fill the step and body numbers. General
 * fits one spline per curve, and until it succeeds every getter returns 0 and every pose call
 * fails. Each Get*TrajectoryMatrix call checks its time window, lets a Cal* method place the hip
 * and both ankles along the step vector, and has HandOut derive the torso and soles. Results pass
 * through shared member matrices, so each call overwrites the poses of the previous one.
 */
#include "trajectory.h"

#include <cmath>
#include <iostream>

#include "salt/gmath.h"

using salt::Matrix;
using salt::Vector3f;

namespace {

// Widens each time window by 1e-5 s on both sides, so a t computed as k * Tc elsewhere still
// counts as inside despite float rounding.
const float kTimeTolerance = 1e-5f;
const float kTorsoAheadOfHipY = 0.01f;
const float kEndStepLeanRad = 0.10472f;  // extra torso pitch while stopping (6 degrees)

bool Outside(float t, float from, float to)
{
    return t < from - kTimeTolerance || t > to + kTimeTolerance;
}

// Parameter blocks, by index: step x and y go into the step vector, the rest here.
float Trajectory::* const kWalkParams[] = {
    &Trajectory::Tc, &Trajectory::Td, &Trajectory::Tm, &Trajectory::Xed,
    &Trajectory::Xsd, &Trajectory::Hnor, &Trajectory::Hao, &Trajectory::mTurnAngle,
};
float Trajectory::* const kModelParams[] = {
    &Trajectory::Lan, &Trajectory::Laf, &Trajectory::Lab, &Trajectory::Lth,
    &Trajectory::Lsh, &Trajectory::Hgs, &Trajectory::Hge, &Trajectory::TorsoRot_X,
    &Trajectory::TorsoRelHip_Z, &Trajectory::FootOffset_X,
};

}  // namespace

// Derived defaults read members declared earlier in the class. With Tc = 0.2 this gives Td = 0.04,
// Tm = 0.1, Ts = 0.22 and Te = 0.24, and Ds = 0.1 gives Xed = Xsd = Lao = 0.05.
Trajectory::Trajectory()
    : isFoward(1), mModelInit(false), mDs3D(0.0f, 0.1f, 0.0f), k(1), Ds(0.1f),
      Tc(0.2f), Td(0.2f * Tc), Tm(0.5f * Tc),
      Qgs(0.0f), Qb(0.2f), Qf(0.2f), Qge(0.0f),
      Xed(0.5f * Ds), Xsd(0.5f * Ds), Hnor(0.23f),
      Lan(0.035f), Laf(0.08f), Lab(0.08f), Lao(0.5f * Ds), Lth(0.1201f), Lsh(0.1f),
      Hgs(0.015f), Hge(0.015f), Hao(0.1f), Ts(1.1f * Tc), Te(1.2f * Tc),
      mTurnAngle(0.0f), TorsoRot_X(-10.0f), TorsoRelHip_Z(0.115f), FootOffset_X(0.055f),
      mCurvesBuilt(false)
{
}

Trajectory::~Trajectory() = default;

// Reads ten floats; a step vector of (0.03, 0.04) gives Ds = 0.05. Lao, Ts and Te are derived
// again from the new Ds and Tc, while Td and Tm are taken as given. Curves built earlier stay in
// use until General runs again.
void Trajectory::SetParams(const float* params)
{
    mDs3D.x() = params[0];
    mDs3D.y() = params[1];
    Ds = std::sqrt(params[0] * params[0] + params[1] * params[1]);
    for (int i = 0; i < 8; ++i)
        this->*kWalkParams[i] = params[i + 2];
    Lao = 0.5f * Ds;
    Ts = 1.1f * Tc;
    Te = 1.2f * Tc;
}

void Trajectory::InitModelParams(const float* params)
{
    if (mModelInit)
        return;
    for (int i = 0; i < 10; ++i)
        this->*kModelParams[i] = params[i];
    mModelInit = true;
}

// With the defaults Qb = 0.2, Lan = 0.035 and Laf = 0.08: toeX = 0.035 * 0.199 + 0.08 * 0.020 =
// 0.0086 and toeZ = 0.08 * 0.199 + 0.035 * 0.980 = 0.050.
bool Trajectory::General()
{
    // Ankle shift and height of a foot pitched about its toe (Qb) and its heel (Qf).
    const float toeX = Lan * std::sin(Qb) + Laf * (1.0f - std::cos(Qb));
    const float toeZ = Laf * std::sin(Qb) + Lan * std::cos(Qb);
    const float heelX = Lan * std::sin(Qf) + Lab * (1.0f - std::cos(Qf));
    const float heelZ = Lab * std::sin(Qf) + Lan * std::cos(Qf);
    const float t0 = k * Tc;
    const float t1 = (k + 1) * Tc;
    const float d0 = k * Ds;
    const float d2 = (k + 2) * Ds;

    struct Curve {
        Spline* spline;
        int n;
        float times[5];
        float values[5];
    };
    const Curve curves[] = {
        {&foot_theta, 4, {t0, t0 + Td, t1, t1 + Td}, {Qgs, -Qb, Qf, -Qge}},
        {&foot_x, 5, {t0, t0 + Td, t0 + Tm, t1, t1 + Td}, {d0, d0 + toeX, d0 + Lao, d2 - heelX, d2}},
        {&foot_z, 5, {t0, t0 + Td, t0 + Tm, t1, t1 + Td},
         {Lan + Hgs, Hgs + toeZ, Hao, Hge + heelZ, Lan + Hge}},
        {&hip_z, 3, {t0 + Td / 2, t0 + (Tc - Td) / 2, t1 + Td / 2}, {Hnor, Hnor, Hnor}},
        {&foot_start_theta, 2, {0.0f, Ts}, {0.0f, Qf}},
        {&foot_start_x, 2, {0.0f, Ts}, {0.0f, Ds - heelX}},
        {&foot_start_z, 3, {0.0f, Td, Ts}, {Lan + Hgs, Hgs + toeZ, Hge + heelZ}},
        {&hip_start_x, 2, {0.0f, Ts}, {0.0f, Xed}},
        {&hip_start_z, 3, {0.0f, Td / 2, Ts}, {Hnor, Hnor, Hnor}},
        {&foot_end_x, 2, {0.0f, Te}, {toeX, Ds}},
        {&foot_end_z, 2, {0.0f, Te}, {Hgs + toeZ, Lan + Hge}},
        {&hip_end_x, 2, {0.0f, Te}, {Ds - Xsd, Ds}},
        {&hip_end_z, 3, {0.0f, Td / 2, Te}, {Hnor, Hnor, Hnor}},
    };

    // Curves half rebuilt are no trajectory: nothing is handed out until all succeed.
    mCurvesBuilt = false;
    // A failing spline returns at once with the flag still false. Splines fitted earlier in this
    // pass are already replaced.
    for (const Curve& curve : curves) {
        curve.spline->SetBreakPoints(curve.times, curve.values, curve.n, 0.0f, 0.0f);
        if (!curve.spline->General())
            return false;
    }
    mCurvesBuilt = true;
    return true;
}

float Trajectory::Sample(const Spline& spline, float t, int der) const
{
    return mCurvesBuilt ? spline.GetYGivenX(t, der) : 0.0f;
}

// der is ignored. The knots are tau = 0 giving k * Ds + Xed, tau = Td giving k * Ds + Ds - Xsd,
// and tau = Tc giving k * Ds + Ds + Xed, so the hip advances one Ds per period. With the defaults
// F = 0.1 - 0.05 - 0.05 = 0, so both pieces are straight lines.
float Trajectory::GetHipX(float t, int /*der*/) const
{
    if (!mCurvesBuilt || Outside(t, k * Tc, (k + 1) * Tc))
        return 0.0f;
    // Two cubics through the hip's knots with matching second derivatives.
    const float tau = t - k * Tc;
    const float F = Ds - Xed - Xsd;
    const float D = Tc - Td;
    if (tau < Td) {
        const float g = Td - tau;
        return k * Ds + tau * (Ds - Xsd) / Td + g * Xed / Td +
               (tau * Td * Td - tau * tau * tau + g * g * g - Td * Td * g) * F / (Td * Td * D);
    }
    const float u = tau - Td;
    const float w = Tc - tau;
    return k * Ds + u * (Ds + Xed) / D + w * (Ds - Xsd) / D +
           (w * D * D + u * u * u - w * w * w - u * D * D) * F / (D * D * Td);
}

// Shifted by Td / 2 to match the hip_z knots.
float Trajectory::GetHipZ(float t, int der) const
{
    if (Outside(t, k * Tc + Td / 2, (k + 1) * Tc + Td / 2))
        return 0.0f;
    return Sample(hip_z, t, der);
}

// After (k + 1) * Tc + Td the foot has landed and rests at (k + 2) * Ds, with zero derivatives.
float Trajectory::GetFootX(float t, int der) const
{
    if (Outside(t, k * Tc, (k + 2) * Tc))
        return 0.0f;
    if (t < (k + 1) * Tc + Td)
        return Sample(foot_x, t, der);
    return (der == 0 && mCurvesBuilt) ? (k + 2) * Ds : 0.0f;
}

float Trajectory::GetFootZ(float t, int der) const
{
    if (Outside(t, k * Tc, (k + 2) * Tc))
        return 0.0f;
    if (t < (k + 1) * Tc + Td)
        return Sample(foot_z, t, der);
    return (der == 0 && mCurvesBuilt) ? Lan + Hge : 0.0f;
}

float Trajectory::GetFootTheta(float t, int der) const
{
    if (Outside(t, k * Tc, (k + 2) * Tc))
        return 0.0f;
    if (t < (k + 1) * Tc + Td)
        return Sample(foot_theta, t, der);
    return (der == 0 && mCurvesBuilt) ? -Qge : 0.0f;
}

float Trajectory::GetHipTheta(float /*t*/, int der) const
{
    return der == 0 ? 1.5707964f : 0.0f;
}

// Scales the step vector by travel / Ds, so a step vector of (0.03, 0.04) with Ds 0.05 and travel
// 0.025 gives (0.015, 0.02). Height replaces z, and the orientation of m is kept.
void Trajectory::Place(Matrix& m, float travel, float height) const
{
    Vector3f pos = mDs3D * (travel / Ds);
    pos.z() = height;
    m.SetPos(pos);
}

void Trajectory::CalTrajectoryMatrix(float t)
{
    if (!mCurvesBuilt)
        return;
    // isFoward scales every travel, so -1 walks against mDs3D. From t1 on, the hip repeats its
    // curve one period back and one step ahead.
    const float t0 = k * Tc;
    const float t1 = (k + 1) * Tc;
    // The hip and the holding foot of the other half step come from the same
    // curves shifted by one period and one step.
    const float hx = (t < t1) ? isFoward * GetHipX(t, 0) : isFoward * (GetHipX(t - Tc, 0) + Ds);
    // Folds t into the hip_z window. With k = 1, Tc = 0.2 and Td = 0.04 the window is [0.22,
    // 0.42], so t = 0.21 reads at 0.41 and t = 0.5 at 0.3.
    const float th = (t < t0 + Td / 2) ? t + Tc : (t < t1 + Td / 2 ? t : t - Tc);
    const float hz = GetHipZ(th, 0);
    float mx = isFoward * (k + 2) * Ds;
    float mz = Lan + Hge;
    if (t < t1 + Td) {
        mx = isFoward * GetFootX(t, 0);
        mz = GetFootZ(t, 0);
    }
    float sx;
    float sz;
    // The holding foot replays the moving foot's curve one period later and one step back, or from
    // t1 on, one period earlier and one step ahead.
    if (t < t1) {
        sx = isFoward * (GetFootX(t + Tc, 0) - Ds);
        sz = GetFootZ(t + Tc, 0);
    } else {
        sx = isFoward * (GetFootX(t - Tc, 0) + Ds);
        sz = GetFootZ(t - Tc, 0);
    }
    Place(mHipMatrix, hx, hz);
    Place(mHoldAnkleMatrix, sx, sz);
    Place(mMoveAnkleMatrix, mx, mz);
}

// The holding foot stays at the origin on the ground.
void Trajectory::CalStartTrajectoryMatrix(float t)
{
    if (!mCurvesBuilt || Outside(t, 0.0f, Ts))
        return;
    Place(mHipMatrix, hip_start_x.GetYGivenX(t, 0), hip_start_z.GetYGivenX(t, 0));
    Place(mHoldAnkleMatrix, 0.0f, Lan + Hge);
    Place(mMoveAnkleMatrix, foot_start_x.GetYGivenX(t, 0), foot_start_z.GetYGivenX(t, 0));
}

void Trajectory::CalEndTrajectoryMatrix(float t)
{
    if (!mCurvesBuilt || Outside(t, 0.0f, Te))
        return;
    Place(mHipMatrix, hip_end_x.GetYGivenX(t, 0), hip_end_z.GetYGivenX(t, 0));
    Place(mHoldAnkleMatrix, Ds, Lan + Hge);
    Place(mMoveAnkleMatrix, foot_end_x.GetYGivenX(t, 0), foot_end_z.GetYGivenX(t, 0));
}

// The torso starts from a fresh copy of the hip matrix each call, so the TorsoRot_X pitch never
// builds up.
void Trajectory::CalWalkTrajectoryMatrix(bool lefthold)
{
    Vector3f p = mHipMatrix.Pos() + Vector3f(0.0f, kTorsoAheadOfHipY, TorsoRelHip_Z);
    mTorsoMatrix = mHipMatrix;
    mTorsoMatrix.SetPos(p);
    mTorsoMatrix.RotateX(salt::gDegToRad(TorsoRot_X));

    // The left foot walks at -x, the right one at +x of the walking line.
    const float offset = lefthold ? FootOffset_X : -FootOffset_X;
    // Soles lie Lan below the ankles. With lefthold and the default offset, the holding foot goes
    // to x = -0.055 and the moving foot to +0.055.
    mHoldFootMatrix = mHoldAnkleMatrix;
    mHoldFootMatrix.SetPos(mHoldAnkleMatrix.Pos() + Vector3f(-offset, 0.0f, -Lan));
    mMoveFootMatrix = mMoveAnkleMatrix;
    mMoveFootMatrix.SetPos(mMoveAnkleMatrix.Pos() + Vector3f(offset, 0.0f, -Lan));
}

// Copies out, so the turn and lean the callers add afterwards change only the caller's matrices.
void Trajectory::HandOut(bool lefthold, Matrix& torso, Matrix& holdfoot, Matrix& movefoot)
{
    CalWalkTrajectoryMatrix(lefthold);
    torso = mTorsoMatrix;
    holdfoot = mHoldFootMatrix;
    movefoot = mMoveFootMatrix;
}

// The window spans two periods, and the turn goes on the moving foot's copy only.
bool Trajectory::GetTrajectoryMatrix(float t, Matrix& torso, Matrix& holdfoot, Matrix& movefoot,
                                     bool lefthold)
{
    if (!mCurvesBuilt || Outside(t, k * Tc, (k + 2) * Tc))
        return false;
    CalTrajectoryMatrix(t);
    HandOut(lefthold, torso, holdfoot, movefoot);
    movefoot.RotateZ(-salt::gDegToRad(mTurnAngle));
    return true;
}

bool Trajectory::GetStartTrajectoryMatrix(float t, Matrix& torso, Matrix& holdfoot,
                                          Matrix& movefoot, bool lefthold)
{
    if (!mCurvesBuilt || Outside(t, 0.0f, Ts))
        return false;
    CalStartTrajectoryMatrix(t);
    HandOut(lefthold, torso, holdfoot, movefoot);
    return true;
}

// The lean goes on the torso copy only. Each successful call also writes a line to standard
// output.
bool Trajectory::GetEndTrajectoryMatrix(float t, Matrix& torso, Matrix& holdfoot,
                                        Matrix& movefoot, bool lefthold)
{
    if (!mCurvesBuilt || Outside(t, 0.0f, Te))
        return false;
    CalEndTrajectoryMatrix(t);
    HandOut(lefthold, torso, holdfoot, movefoot);
    torso.RotateX(kEndStepLeanRad);
    std::cout << "rotate" << std::endl;
    return true;
}
