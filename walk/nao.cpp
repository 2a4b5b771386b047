/*
 * Models the robot's legs as a tree of links indexed by JointID and solves inverse kinematics for
 * one leg at a time. SetupLinks builds the tree once, then runs forward kinematics at zero angles
 * to measure the segment lengths and offsets the closed-form solver needs. UpdateLink loads the
 * sensed angles and reruns forward kinematics. IK_leg(torso, foot, left) computes a closed-form
 * seed for the six leg angles, writes it into the links' q, and refines it with InverseKinematics,
 * a damped Jacobian iteration built on CalcJacobian, CalcVWerr and Solve. mIKJointAngle holds the
 * refined angles only after a true return.
 */
#include "nao.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "floatrows.h"
#include "geo.h"
#include "salt/gmath.h"
#include "soccertypes.h"
#include "worldmodel.h"

using salt::Matrix;
using salt::Vector3f;

// Supplies the sensed joint angles, in degrees, that UpdateLink reads.
extern WorldModel wm;

Nao gNao;

namespace {

const int kLinkCount = 24;
const int kLegJoints = 6;
const int kErrorRows = 6;  // three position and three orientation components
const int kMaxIterations = 30;
const float kConvergedError = 0.001f;
const float kDamping = 0.5f;
const double kPi = 3.141592653589793;
const float kHalfSqrt2 = 0.7071f;

// One leg: its first JointID (the chain goes on in steps of 2), names and the
// hip yaw-pitch joint, which is mirrored between the sides.
struct LegSide {
    // Joints of one leg sit at firstJoint, firstJoint + 2, and so on up to firstJoint + 10.
    int firstJoint;
    const char* jointPrefix;
    const char* effectorPrefix;
    Vector3f hipAxis;
    Vector3f hipOffset;  // hip body relative to the torso body
};

// The left side negates the Z component of the hip axis and the X component of the hip offset,
// which mirrors the right leg's hip.
const LegSide kLegSides[] = {
    {JID_LLEG_1, "llj", "lle",
     Vector3f(Nao::Hip1Axis_X, Nao::Hip1Axis_Y, -Nao::Hip1Axis_Z),
     Vector3f(-Nao::Hip1RelTorso_X, Nao::Hip1RelTorso_Y, Nao::Hip1RelTorso_Z)},
    {JID_RLEG_1, "rlj", "rle",
     Vector3f(Nao::Hip1Axis_X, Nao::Hip1Axis_Y, Nao::Hip1Axis_Z),
     Vector3f(Nao::Hip1RelTorso_X, Nao::Hip1RelTorso_Y, Nao::Hip1RelTorso_Z)},
};

// Leg joints 2 to 6, the same on both sides.
struct LegJoint {
    Vector3f axis;
    Vector3f bodyOffset;  // body relative to the mother's body
    Vector3f centre;      // body centre relative to the joint
};

// Entry i - 1 describes leg joint i + 1; joint 1 comes from LegSide.
const LegJoint kLegJoints2To6[] = {
    {Vector3f(0, 1, 0), Vector3f(Nao::Hip2RelHip1_X, Nao::Hip2RelHip1_Y, Nao::Hip2RelHip1_Z), Vector3f()},
    {Vector3f(1, 0, 0), Vector3f(Nao::ThighRelHip2_X, Nao::ThighRelHip2_Y, Nao::ThighRelHip2_Z),
     Vector3f(Nao::ThighRelHip2_X, Nao::ThighRelHip2_Y, Nao::ThighRelHip2_Z)},
    {Vector3f(1, 0, 0), Vector3f(Nao::ShankRelThigh_X, Nao::ShankRelThigh_Y, Nao::ShankRelThigh_Z),
     Vector3f(0.0f, 0.01f, -0.045f)},
    {Vector3f(1, 0, 0), Vector3f(Nao::AnkleRelShank_X, Nao::AnkleRelShank_Y, Nao::AnkleRelShank_Z), Vector3f()},
    {Vector3f(0, 1, 0), Vector3f(Nao::FootRelAnkle_X, Nao::FootRelAnkle_Y, Nao::FootRelAnkle_Z),
     Vector3f(Nao::FootRelAnkle_X, Nao::FootRelAnkle_Y, Nao::FootRelAnkle_Z)},
};

// Brings an angle into [-pi/2, pi/2] by a half turn.
float Fold(float angle)
{
    // Works in double so that subtracting kPi does not lose float precision. Example: 2.0 becomes
    // 2.0 - 3.1416 = -1.1416.
    double a = angle;
    if (a > kPi / 2)
        a -= kPi;
    else if (a < -kPi / 2)
        a += kPi;
    return static_cast<float>(a);
}

bool IsFinite(const Matrix& m)
{
    for (float value : m.m)
        if (!std::isfinite(value))
            return false;
    return true;
}

float Norm(const float* err, int count)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        sum += err[i] * err[i];
    return std::sqrt(sum);
}

}  // namespace

// The trailing () zero-fills mIKJointAngle. SetupLinks needs uLINK already allocated.
Nao::Nao()
    : mIKJointAngle(new float[kLinkCount]()),
      uLINK(new Link[kLinkCount])
{
    SetupLinks();
}

Nao::~Nao() = default;

void Nao::SetupLinks()
{
    Link& root = uLINK[JID_ROOT];
    root.name = "j0";
    root.eff_name = "e0";
    root.mother = JID_NULL;
    root.sister = JID_NULL;
    root.child = JID_LLEG_1;
    root.a = root.b = root.c = Vector3f();
    root.q = 0.0f;
    root.p = Vector3f(TorsoInitX, TorsoInitY, TorsoInitZ);
    root.R.Identity();

    for (const LegSide& side : kLegSides) {
        int mother = JID_ROOT;
        Vector3f motherCentre = root.c;
        // Walks down one leg. At each step, the current joint becomes the next joint's mother, and
        // its body centre carries over.
        for (int i = 0; i < kLegJoints; ++i) {
            const int j = side.firstJoint + 2 * i;
            const LegJoint joint = (i == 0) ? LegJoint{side.hipAxis, side.hipOffset, Vector3f()}
                                            : kLegJoints2To6[i - 1];
            Link& link = uLINK[j];
            link.name = side.jointPrefix + std::to_string(i + 1);
            link.eff_name = side.effectorPrefix + std::to_string(i + 1);
            link.mother = mother;
            link.child = (i + 1 < kLegJoints) ? j + 2 : JID_NULL;
            link.sister = JID_NULL;
            link.a = joint.axis;
            link.c = joint.centre;
            // Turns a body-to-body offset into a joint-to-joint offset. A joint lies at its body
            // minus its centre, so b = offset - c_own + c_mother. This holds only in the
            // zero-angle pose, where the frames agree.
            link.b = joint.bodyOffset - joint.centre + motherCentre;
            link.q = 0.0f;
            mother = j;
            motherCentre = joint.centre;
        }
    }
    // Forward kinematics reaches the right leg through this sister link, because the root's only
    // child is the left hip.
    uLINK[JID_LLEG_1].sister = JID_RLEG_1;

    // Head and arm joints carry their names only.
    for (int i = JID_HEAD_1; i < JID_LLEG_1; ++i) {
        if (i <= JID_HEAD_2) {
            uLINK[i].name = "hj" + std::to_string(i + 1);
            uLINK[i].eff_name = "he" + std::to_string(i + 1);
        } else {
            // Even indices are named as left arm joints and odd indices as right arm joints.
            const std::string side = (i % 2 == 0) ? "l" : "r";
            const std::string number = std::to_string((i - JID_LARM_1) / 2 + 1);
            uLINK[i].name = side + "aj" + number;
            uLINK[i].eff_name = side + "ae" + number;
        }
    }

    // The root was given the identity rotation and the torso start position, so the lengths and
    // offsets below are those of the zero-angle pose.
    ForwardKinematics(JID_ROOT);
    // A runs from the joint 3 to the joint 4 position and B from joint 4 to joint 5; these are the
    // two sides of the knee triangle. NAO_E later takes a foot body pose to its ankle joint.
    NAO_A = (uLINK[JID_LLEG_4].p - uLINK[JID_LLEG_3].p).Length();
    NAO_B = (uLINK[JID_LLEG_5].p - uLINK[JID_LLEG_4].p).Length();
    NAO_Dl = uLINK[JID_LLEG_3].p - uLINK[JID_ROOT].p;
    NAO_Dr = uLINK[JID_RLEG_3].p - uLINK[JID_ROOT].p;
    NAO_E = -uLINK[JID_LLEG_6].c;
}

void Nao::UpdateLink()
{
    // Link index i is taken to match world-model joint index i for every index below HJ_NUM.
    for (int i = 0; i < HJ_NUM; ++i)
        uLINK[i].q = salt::gDegToRad(static_cast<float>(wm.m_HJ[i].fAngle));
    ForwardKinematics(JID_ROOT);
}

void Nao::ForwardKinematics(int j)
{
    // The root's own p and R are never changed here; callers set them first.
    if (j == JID_NULL)
        return;
    Link& link = uLINK[j];
    if (j != JID_ROOT) {
        const Link& mother = uLINK[link.mother];
        link.p = mother.R.Rotate(link.b) + mother.p;
        link.R = mother.R * Rodrigues(link.a, link.q);
    }
    // Children are visited before sisters, so every mother is placed before the links that hang
    // from it.
    ForwardKinematics(link.child);
    ForwardKinematics(link.sister);
}

TIndex Nao::FindRoute(int to)
{
    // Routes exist for the leg links only; anything else is a programming error.
    if (to < JID_LLEG_1 || to > JID_RLEG_6)
        std::abort();
    TIndex route;
    // Builds the route root-first with the root excluded. A sixth leg joint gives all six leg
    // links from the hip down.
    for (int j = to; j != JID_ROOT; j = uLINK[j].mother)
        route.insert(route.begin(), j);
    return route;
}

bool Nao::IK_leg(const Matrix& hip, float A, float B, const Matrix& ankle, bool left)
{
    Matrix ankleInv = ankle;
    ankleInv.InvertRotationMatrix();
    const Vector3f r = ankleInv.Rotate(hip.Pos() - ankle.Pos());  // hip seen from the ankle
    const float L = r.Length();
    // Law of cosines on the hip-knee-ankle triangle. Example: A = B = 0.1 and L = 0.1414 give
    // cosKnee = 0, so kneePitch = -pi/2.
    const float cosKnee = (L * L - A * A - B * B) / (2.0f * A * B);
    // The strict bounds reject a fully stretched or fully folded leg as well as one that is out of
    // reach.
    if (!(cosKnee < 1.0f && cosKnee > -1.0f))
        return false;
    const float kneePitch = -std::acos(cosKnee);
    // Angle at the ankle between the ankle-hip line and the shank. With the example above, sin(pi
    // + pi/2) = -1 and A/L = 0.7071, so q6a = -pi/4.
    const float q6a = static_cast<float>(
        std::asin(static_cast<double>(A) / L * std::sin(kPi - kneePitch)));
    const float ankleRoll = -std::atan2(r.x(), r.z());
    const float anklePitch =
        std::atan2(r.y(), salt::gSign(r.z()) * std::sqrt(r.x() * r.x() + r.z() * r.z())) - q6a;

    Matrix hipInv = hip;
    hipInv.InvertRotationMatrix();
    // Hip-to-ankle rotation. Undoing the ankle and knee rotations in reverse order leaves the
    // three hip rotations.
    Matrix M = hipInv * ankle;
    M.RotateY(-ankleRoll);
    M.RotateX(-anklePitch);
    M.RotateX(-kneePitch);

    // M = Rodrigues(hip axis, yaw) * RotY(roll) * RotX(pitch). The hip axis,
    // along (1, 0, 1) on the left and (1, 0, -1) on the right, is unchanged by
    // its own rotation, so that combination of rows holds roll and pitch only.
    const float side = left ? 1.0f : -1.0f;
    const float hipPitch = Fold(std::atan2(M(0, 1) + side * M(2, 1), M(0, 2) + side * M(2, 2)));
    const float cp = std::cos(hipPitch);
    float hipYaw;
    float addCSHipRoll;
    float subCSHipRoll;
    if (left) {
        addCSHipRoll = (M(2, 2) + M(0, 2)) / cp;
        const float cosHipYaw = (M(2, 0) - M(0, 0)) / addCSHipRoll;
        const float sinHipYaw = M(1, 0) / (addCSHipRoll * -kHalfSqrt2);
        hipYaw = Fold(-std::atan2(sinHipYaw, cosHipYaw));
        subCSHipRoll = 2.0f * M(0, 0) - std::cos(hipYaw) * addCSHipRoll;
    } else {
        subCSHipRoll = (M(2, 2) - M(0, 2)) / cp;
        const float cosHipYaw = (M(2, 0) + M(0, 0)) / subCSHipRoll;
        const float sinHipYaw = M(1, 0) / (subCSHipRoll * kHalfSqrt2);
        hipYaw = Fold(std::atan2(sinHipYaw, cosHipYaw));
        addCSHipRoll = 2.0f * M(0, 0) - std::cos(hipYaw) * subCSHipRoll;
    }
    // Taking atan2 of the difference and the sum of the two combinations separates roll from yaw.
    const float hipRoll = Fold(std::atan2(addCSHipRoll - subCSHipRoll, addCSHipRoll + subCSHipRoll));

    // Degenerate poses divide by zero above; such a seed is no solution.
    const float angles[kLegJoints] = {hipYaw, hipRoll, hipPitch, kneePitch, anklePitch, ankleRoll};
    for (float angle : angles)
        if (!std::isfinite(angle))
            return false;
    const int first = left ? JID_LLEG_1 : JID_RLEG_1;
    // Writes only the left or the right leg's slots; the other leg keeps its last values.
    for (int i = 0; i < kLegJoints; ++i)
        mIKJointAngle[first + 2 * i] = angles[i];
    return true;
}

bool Nao::IK_leg(const Matrix& torso, const Matrix& foot, bool left)
{
    if (!IsFinite(torso) || !IsFinite(foot))
        return false;
    // Only the root's rotation goes into R, while its translation goes into p, to match how
    // ForwardKinematics composes links.
    Link& root = uLINK[JID_ROOT];
    root.R = torso;
    root.R.SetPos(Vector3f());
    root.p = torso.Pos();

    const Vector3f& D = left ? NAO_Dl : NAO_Dr;
    const int first = left ? JID_LLEG_1 : JID_RLEG_1;
    const int end = left ? JID_LLEG_6 : JID_RLEG_6;
    Matrix hip = torso;
    // D was measured in the model frame at setup, so applying the torso pose places the hip joint
    // in world coordinates.
    hip.SetPos(torso * D);
    Matrix ankle = foot;
    ankle.SetPos(foot * NAO_E);

    if (!IK_leg(hip, NAO_A, NAO_B, ankle, left))
        return false;
    for (int i = 0; i < kLegJoints; ++i)
        uLINK[first + 2 * i].q = mIKJointAngle[first + 2 * i];
    ForwardKinematics(JID_ROOT);
    if (!InverseKinematics(end, ankle))
        return false;
    for (int i = 0; i < kLegJoints; ++i)
        mIKJointAngle[first + 2 * i] = uLINK[first + 2 * i].q;
    return true;
}

bool Nao::InverseKinematics(int to, const Matrix& target)
{
    const TIndex route = FindRoute(to);
    // For a leg, the route holds 6 joints, so J is a square 6 x 6 matrix.
    const int n = static_cast<int>(route.size());
    std::vector<float> dq(static_cast<std::size_t>(n), 0.0f);
    FloatRows J(kErrorRows, n);
    float err[kErrorRows];
    mIKIterations = 0;
    for (;;) {
        Matrix now = uLINK[to].R;
        now.SetPos(uLINK[to].p);
        CalcVWerr(err, target, now);
        // Converged when the combined position and rotation error has a Euclidean length below
        // 0.001.
        if (Norm(err, kErrorRows) < kConvergedError)
            return true;
        // Running out of iterations is no solution either.
        if (mIKIterations == kMaxIterations)
            return false;
        CalcJacobian(J.Rows(), route);
        if (!Solve(dq.data(), J.Rows(), err, kErrorRows, n))
            return false;
        for (int k = 0; k < n; ++k) {
            float& q = uLINK[route[k]].q;
            // Takes only half of the solved step to damp overshoot, then wraps the angle.
            q = salt::gNormalizeRad(q + kDamping * dq[k]);
        }
        // Recomputes the whole tree, including the other leg, before the next error is measured.
        ForwardKinematics(JID_ROOT);
        ++mIKIterations;
    }
}

void Nao::CalcJacobian(float** J, const TIndex& idx)
{
    // Columns are taken about the end link's joint position, which is also the position that
    // CalcVWerr compares.
    const Vector3f target = uLINK[idx.back()].p;
    for (std::size_t k = 0; k < idx.size(); ++k) {
        const Link& link = uLINK[idx[k]];
        const Vector3f axis = link.R.Rotate(link.a);
        // Linear velocity of the end point per unit joint speed. Rows 0 to 2 hold it and rows 3 to
        // 5 the world axis, matching the layout of err.
        const Vector3f lever = axis.Cross(target - link.p);
        for (int row = 0; row < 3; ++row) {
            J[row][k] = lever[row];
            J[row + 3][k] = axis[row];
        }
    }
}

void Nao::CalcVWerr(float* err, const Matrix& ref, const Matrix& now)
{
    const Vector3f perr = ref.Pos() - now.Pos();
    Matrix nowInv = now;
    nowInv.InvertRotationMatrix();
    // The rotation still needed, expressed in now's own frame and then rotated into the model
    // frame so that it matches the world axes of the Jacobian.
    const Vector3f werr = now.Rotate(RotToOmega(nowInv * ref));
    for (int i = 0; i < 3; ++i) {
        err[i] = perr[i];
        err[i + 3] = werr[i];
    }
}

bool Nao::Solve(float* X, const float* const* A, const float* B, int row, int column)
{
    return svd(X, A, B, row, column);
}
