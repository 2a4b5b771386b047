#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "agent_state.h"
#include "geo.h"
#include "nao.h"
#include "salt/gmath.h"
#include "soccertypes.h"
#include "worldmodel.h"

using salt::Matrix;
using salt::Vector3f;

extern WorldModel wm;

namespace {

const int kLeg = 6;

int Joint(bool left, int i) { return (left ? JID_LLEG_1 : JID_RLEG_1) + 2 * i; }

// The walk's torso: 0.325 m high, 0.01 m ahead, pitched by -10 degrees.
Matrix WalkTorso()
{
    Matrix torso;
    torso.SetPos(Vector3f(0.0f, 0.01f, 0.325f));
    torso.RotateX(salt::gDegToRad(-10.0f));
    return torso;
}

Matrix FootAt(float x, float y, float z, float turnDeg = 0.0f)
{
    Matrix foot;
    foot.SetPos(Vector3f(x, y, z));
    foot.RotateZ(salt::gDegToRad(turnDeg));
    return foot;
}

// Pose of the foot body centre as the model's links place it now.
Matrix FootOf(const Nao& nao, bool left)
{
    const Link& ankle = nao.uLINK[Joint(left, 5)];
    Matrix foot = ankle.R;
    foot.SetPos(ankle.p + ankle.R.Rotate(ankle.c));
    return foot;
}

void SetLeg(Nao& nao, bool left, const float* angles)
{
    for (int i = 0; i < kLeg; ++i)
        nao.uLINK[Joint(left, i)].q = angles[i];
    nao.ForwardKinematics(JID_ROOT);
}

// Position and orientation distance between two poses.
float PosError(const Matrix& a, const Matrix& b) { return (a.Pos() - b.Pos()).Length(); }
float RotError(const Matrix& a, const Matrix& b)
{
    Matrix aInv = a;
    aInv.InvertRotationMatrix();
    return RotToOmega(aInv * b).Length();
}

float Deg(float rad) { return salt::gRadToDeg(rad); }

}  // namespace

TEST(NaoModel, SetupDerivesLimbsOffsetsNamesAndRoutes)
{
    Nao nao;
    EXPECT_NEAR(nao.NAO_A, std::sqrt(0.005f * 0.005f + 0.12f * 0.12f), 1e-6f);
    EXPECT_NEAR(nao.NAO_B, 0.1f, 1e-6f);
    const Vector3f expected[] = {Vector3f(-0.055f, -0.01f, -0.115f), Vector3f(0.055f, -0.01f, -0.115f),
                                 Vector3f(0.0f, -0.03f, 0.035f)};
    const Vector3f derived[] = {nao.NAO_Dl, nao.NAO_Dr, nao.NAO_E};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR((derived[i] - expected[i]).Length(), 0.0f, 1e-6f) << i;

    struct Name { int id; const char* name; const char* eff; };
    const Name names[] = {{JID_ROOT, "j0", "e0"}, {JID_LLEG_1, "llj1", "lle1"}, {JID_RLEG_6, "rlj6", "rle6"},
                          {JID_HEAD_2, "hj2", "he2"}, {JID_LARM_1, "laj1", "lae1"}, {JID_RARM_4, "raj4", "rae4"},
                          {JID_NULL, "<unnamed>", "<unnamed>"}};
    for (const Name& n : names) {
        EXPECT_EQ(nao.uLINK[n.id].name, n.name);
        EXPECT_EQ(nao.uLINK[n.id].eff_name, n.eff);
    }
    EXPECT_EQ(nao.FindRoute(JID_LLEG_6), (TIndex{10, 12, 14, 16, 18, 20}));
    EXPECT_EQ(nao.FindRoute(JID_RLEG_6), (TIndex{11, 13, 15, 17, 19, 21}));
    EXPECT_EQ(nao.FindRoute(JID_RLEG_1), (TIndex{11}));
    EXPECT_EQ(nao.uLINK[JID_LLEG_1].sister, JID_RLEG_1);
    EXPECT_EQ(nao.uLINK[JID_LLEG_6].child, JID_NULL);
}

TEST(NaoModel, ZeroAnglesPutTheAnklesUnderTheHips)
{
    Nao nao;
    EXPECT_NEAR((nao.uLINK[JID_LLEG_5].p - Vector3f(-0.055f, -0.005f, 0.05f)).Length(), 0.0f, 1e-6f);
    EXPECT_NEAR((nao.uLINK[JID_RLEG_5].p - Vector3f(0.055f, -0.005f, 0.05f)).Length(), 0.0f, 1e-6f);
    // A knee bent to a negative angle swings the shank backwards.
    const float bent[kLeg] = {0, 0, 0, -0.5f, 0, 0};
    SetLeg(nao, true, bent);
    EXPECT_NEAR(nao.uLINK[JID_LLEG_5].p.y(), -0.005f - 0.1f * std::sin(0.5f), 1e-6f);
}

using NaoInverseKinematics = AgentTest;

// The walk's start posture, on both legs: closed-form seed, then refinement.
TEST_F(NaoInverseKinematics, StartPostureNeedsThreeCorrections)
{
    for (bool left : {true, false}) {
        Nao nao;
        const Matrix torso = WalkTorso();
        const Matrix foot = FootAt(left ? -0.055f : 0.055f, 0.0f, 0.015f);
        Matrix hip = torso;
        hip.SetPos(torso * (left ? nao.NAO_Dl : nao.NAO_Dr));
        Matrix ankle = foot;
        ankle.SetPos(foot * nao.NAO_E);
        ASSERT_TRUE(nao.IK_leg(hip, nao.NAO_A, nao.NAO_B, ankle, left));
        const float seed[kLeg] = {0, 0, 43.84f, -84.25f, 50.41f, 0};
        for (int i = 0; i < kLeg; ++i)
            EXPECT_NEAR(Deg(nao.mIKJointAngle[Joint(left, i)]), seed[i], 0.01f) << left << " " << i;

        ASSERT_TRUE(nao.IK_leg(torso, foot, left));
        const float refined[kLeg] = {0, 0, 41.75f, -82.18f, 50.43f, 0};
        for (int i = 0; i < kLeg; ++i)
            EXPECT_NEAR(Deg(nao.mIKJointAngle[Joint(left, i)]), refined[i], 0.1f) << left << " " << i;
        EXPECT_EQ(nao.GetIKIterations(), 3);
        EXPECT_LT(PosError(FootOf(nao, left), foot), 1e-3f);
    }
}

// A leg without the model's small offsets, built joint by joint: the closed
// form must give back its angles exactly, also with the hip yaw-pitch joint
// turned (the right leg's axis is the left one mirrored).
TEST_F(NaoInverseKinematics, ClosedFormInvertsAnIdealLegOnBothSides)
{
    const float A = 0.12f;
    const float B = 0.1f;
    const float cases[][kLeg] = {
        {0.0f, 0.0f, 0.7f, -1.3f, 0.6f, 0.0f},
        {0.07f, 0.0f, 0.7f, -1.3f, 0.6f, 0.0f},
        {-0.1f, 0.05f, 0.5f, -0.9f, 0.45f, -0.05f},
        {0.2f, -0.08f, 0.3f, -0.6f, 0.2f, 0.08f},
        {-0.3f, 0.1f, -0.2f, -0.4f, 0.5f, -0.1f},
    };
    for (bool left : {true, false}) {
        const Vector3f yawAxis(-0.7071f, 0.0f, left ? -0.7071f : 0.7071f);
        for (const auto& q : cases) {
            const Matrix torso = WalkTorso();
            Matrix hip = torso * Rodrigues(yawAxis, q[0]);
            hip.RotateY(q[1]);
            hip.RotateX(q[2]);
            Matrix ankle = hip;
            ankle.SetPos(hip * Vector3f(0, 0, -A));
            ankle.RotateX(q[3]);
            ankle.SetPos(ankle * Vector3f(0, 0, -B));
            ankle.RotateX(q[4]);
            ankle.RotateY(q[5]);
            hip = torso;
            hip.SetPos(Vector3f(0.05f, 0.0f, 0.2f));
            ankle.SetPos(ankle.Pos() + Vector3f(0.05f, 0.0f, 0.2f) - torso.Pos());

            Nao nao;
            ASSERT_TRUE(nao.IK_leg(hip, A, B, ankle, left));
            for (int i = 0; i < kLeg; ++i)
                EXPECT_NEAR(nao.mIKJointAngle[Joint(left, i)], q[i], 2e-4f)
                    << (left ? "left" : "right") << " yaw " << q[0] << " joint " << i;
        }
    }
}

// Foot poses around the range the walk uses (relative to the torso the feet
// go 0.062 m back to 0.044 m forward and 0.073 m up), shifted sideways and
// turned by the walk's 4 degrees: every one is solved with the knee bent the
// natural way, the solution puts the foot there, and the closed-form seed
// leaves few corrections. (A foot so high and far forward that the hip must
// pitch beyond 90 degrees is outside the closed form's folded range.)
TEST_F(NaoInverseKinematics, RoundTripOverTheWalkRange)
{
    const float sideShift[] = {-0.02f, 0.0f, 0.02f};
    const float forward[] = {-0.07f, -0.035f, 0.0f, 0.03f};
    const float height[] = {0.015f, 0.05f, 0.085f};
    const float turn[] = {-4.0f, 0.0f, 4.0f};
    for (bool left : {true, false}) {
        Nao nao;
        int worst = 0;
        for (float dx : sideShift)
            for (float y : forward)
                for (float z : height)
                    for (float deg : turn) {
                        const Matrix torso = WalkTorso();
                        const Matrix foot = FootAt((left ? -0.055f : 0.055f) + dx, y, z, deg);
                        ASSERT_TRUE(nao.IK_leg(torso, foot, left))
                            << left << " " << dx << " " << y << " " << z << " " << deg;
                        float solved[kLeg];
                        for (int i = 0; i < kLeg; ++i)
                            solved[i] = nao.mIKJointAngle[Joint(left, i)];
                        EXPECT_LT(solved[3], 0.0f);
                        SetLeg(nao, left, solved);
                        EXPECT_LT(PosError(FootOf(nao, left), foot), 1.1e-3f);
                        EXPECT_LT(RotError(FootOf(nao, left), foot), 1e-3f);
                        worst = std::max(worst, nao.GetIKIterations());
                    }
        EXPECT_LE(worst, 4) << (left ? "left" : "right");
    }
}

// Angles -> foot pose -> angles, with the hip yaw-pitch joint turned as for
// the walk's turns: the solution comes back to the angles it started from.
TEST_F(NaoInverseKinematics, AnglesSurviveTheRoundTripWithHipYaw)
{
    const float cases[][kLeg] = {
        {0.0f, 0.0f, 0.73f, -1.43f, 0.88f, 0.0f},
        {0.1f, 0.0f, 0.73f, -1.43f, 0.88f, 0.0f},
        {-0.1f, 0.03f, 0.6f, -1.2f, 0.7f, -0.03f},
        {0.07f, -0.05f, 0.9f, -1.0f, 0.3f, 0.05f},
    };
    for (bool left : {true, false})
        for (const auto& q : cases) {
            Nao nao;
            const Matrix torso = WalkTorso();
            nao.uLINK[JID_ROOT].R = torso;
            nao.uLINK[JID_ROOT].R.SetPos(Vector3f());
            nao.uLINK[JID_ROOT].p = torso.Pos();
            SetLeg(nao, left, q);
            const Matrix foot = FootOf(nao, left);

            // The refinement stops 0.001 short of the pose: angles agree to about 0.5 degrees.
            ASSERT_TRUE(nao.IK_leg(torso, foot, left));
            for (int i = 0; i < kLeg; ++i)
                EXPECT_NEAR(nao.mIKJointAngle[Joint(left, i)], q[i], 1e-2f)
                    << (left ? "left" : "right") << " yaw " << q[0] << " joint " << i;
            EXPECT_LE(nao.GetIKIterations(), 6);
        }
}

TEST_F(NaoInverseKinematics, UnsolvablePosesAreRefusedAndWriteNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Nao nao;
    for (int j = JID_LLEG_1; j <= JID_RLEG_6; ++j)
        nao.mIKJointAngle[j] = 9.0f;
    const float A = nao.NAO_A;
    const float B = nao.NAO_B;
    Matrix ankle;
    ankle.SetPos(Vector3f(0, 0, 0.05f));
    Matrix straight = ankle;
    straight.SetPos(Vector3f(0, 0, 0.05f + A + B));  // cos(knee) = 1
    Matrix tooClose = ankle;
    tooClose.SetPos(Vector3f(0, 0, 0.05f + (A - B) * 0.5f));
    Matrix noRotation = ankle;  // a zeroed block divides by zero in the hip angles
    for (int r = 0; r < 3; ++r)
        noRotation(r, r) = 0.0f;
    noRotation.SetPos(Vector3f(0, 0.02f, 0.25f));
    for (const Matrix& hip : {straight, tooClose, noRotation})
        for (bool left : {true, false})
            EXPECT_FALSE(nao.IK_leg(hip, A, B, ankle, left));

    Matrix badTorso = WalkTorso();
    badTorso(1, 3) = nan;
    EXPECT_FALSE(nao.IK_leg(badTorso, FootAt(-0.055f, 0, 0.015f), true));
    EXPECT_FALSE(nao.IK_leg(WalkTorso(), FootAt(-0.055f, 0, -0.3f), true));  // out of reach
    for (int j = JID_LLEG_1; j <= JID_RLEG_6; ++j)
        EXPECT_EQ(nao.mIKJointAngle[j], 9.0f) << j;
    EXPECT_TRUE(std::isfinite(nao.uLINK[JID_ROOT].p.y()));
}

TEST_F(NaoInverseKinematics, RefinementSucceedsOnlyWhenItConverges)
{
    Nao nao;
    Matrix here = nao.uLINK[JID_LLEG_6].R;
    here.SetPos(nao.uLINK[JID_LLEG_6].p);
    // Straight legs: the ankle lies the thigh (0.005 forward, 0.12 down) and
    // the shank (0.1 down) below the hip joints at (-0.055, -0.01, 0.27).
    const Vector3f hipJoints(-0.055f, -0.01f, 0.27f);
    EXPECT_LT((here.Pos() - (hipJoints + Vector3f(0, 0.005f, -0.22f))).Length(), 1e-6f);
    EXPECT_TRUE(nao.InverseKinematics(JID_LLEG_6, here));
    EXPECT_EQ(nao.GetIKIterations(), 0);
    for (int i = 0; i < kLeg; ++i)
        EXPECT_EQ(nao.uLINK[Joint(true, i)].q, 0.0f);

    // Half a metre below the ankle: no angles reach it in 30 corrections.
    Matrix far = here;
    far.SetPos(here.Pos() + Vector3f(0, 0, -0.5f));
    EXPECT_FALSE(nao.InverseKinematics(JID_LLEG_6, far));
    EXPECT_EQ(nao.GetIKIterations(), 30);
    for (int i = 0; i < kLeg; ++i)
        EXPECT_TRUE(std::isfinite(nao.uLINK[Joint(true, i)].q));

    Matrix lifted = here;
    lifted.SetPos(here.Pos() + Vector3f(0.01f, 0.03f, 0.04f));
    EXPECT_TRUE(nao.InverseKinematics(JID_LLEG_6, lifted));
    // Converged means within 0.001 in position and orientation together.
    Matrix reached = nao.uLINK[JID_LLEG_6].R;
    reached.SetPos(nao.uLINK[JID_LLEG_6].p);
    EXPECT_LT(PosError(reached, FootAt(-0.045f, 0.025f, 0.09f)), 1e-3f);
    EXPECT_LT(RotError(reached, here), 1e-3f);  // the foot stays level and straight
    // The knee alone sets the hip-to-ankle distance: thigh plus the shank
    // turned by the knee angle must span the distance to the lifted ankle.
    const float knee = nao.uLINK[JID_LLEG_4].q;
    const Vector3f thighAndShank(0, 0.005f + 0.1f * std::sin(knee), -0.12f - 0.1f * std::cos(knee));
    EXPECT_NEAR(thighAndShank.Length(), (lifted.Pos() - hipJoints).Length(), 1e-3f);
}

TEST_F(NaoInverseKinematics, ResultHandleSeesLaterSolutions)
{
    Nao nao;
    boost::shared_array<float> angles = nao.GetIKJointAngle();
    ASSERT_TRUE(nao.IK_leg(WalkTorso(), FootAt(0.055f, 0.0f, 0.015f), false));
    const float first = angles[JID_RLEG_4];
    EXPECT_EQ(first, nao.mIKJointAngle[JID_RLEG_4]);
    ASSERT_TRUE(nao.IK_leg(WalkTorso(), FootAt(0.055f, 0.0f, 0.06f), false));
    EXPECT_NE(angles[JID_RLEG_4], first);
    EXPECT_EQ(angles[JID_RLEG_4], nao.mIKJointAngle[JID_RLEG_4]);
}

// The root keeps the torso pose of the last solution; refreshing the model
// with those angles as sensed (degrees) puts the foot where it was asked for.
TEST_F(NaoInverseKinematics, UpdateLinkPlacesTheSensedLegsUnderTheLastTorso)
{
    const Matrix torso = WalkTorso();
    const Matrix foot = FootAt(-0.055f, 0.03f, 0.04f, 4.0f);
    ASSERT_TRUE(gNao.IK_leg(torso, foot, true));
    EXPECT_EQ((gNao.uLINK[JID_ROOT].p - torso.Pos()).Length(), 0.0f);

    for (int i = 0; i < HJ_NUM; ++i)
        wm.m_HJ[i].fAngle = salt::gRadToDeg(gNao.mIKJointAngle[i]);
    for (int i = 0; i < JID_LLEG_1; ++i)
        wm.m_HJ[i].fAngle = 30.0;
    gNao.UpdateLink();
    EXPECT_NEAR(gNao.uLINK[JID_HEAD_1].q, salt::gDegToRad(30.0f), 1e-6f);
    EXPECT_LT(PosError(FootOf(gNao, true), foot), 1.1e-3f);
    EXPECT_LT(RotError(FootOf(gNao, true), foot), 1e-3f);
}
