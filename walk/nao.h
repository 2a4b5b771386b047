#ifndef WALK_NAO_H
#define WALK_NAO_H

#include <vector>

#include <boost/shared_array.hpp>

#include "link.h"
#include "salt/matrix.h"
#include "salt/vector3f.h"

// A route through the link tree: link indices from the torso outwards.
typedef std::vector<int> TIndex;

// Kinematic model of the legs (x to the robot's right, y forward, z up;
// metres, radians): forward kinematics over the link tree and the inverse
// kinematics of one leg, analytic seed refined on the leg's Jacobian.
class Nao {
public:
    Nao();
    ~Nao();

    void SetupLinks();
    // Loads the world model's sensed joint angles and recomputes the poses.
    void UpdateLink();
    void ForwardKinematics(int j);
    TIndex FindRoute(int to);

    // Closed-form six angles of one leg from the hip-pitch joint pose and the
    // ankle pose; A and B are the thigh and shank lengths.
    bool IK_leg(const salt::Matrix& hip, float A, float B, const salt::Matrix& ankle, bool left);
    // Leg angles that put the foot body centre at foot under the torso pose.
    bool IK_leg(const salt::Matrix& torso, const salt::Matrix& foot, bool left);
    // Damped refinement of the chain ending at link to; true only when it converged.
    bool InverseKinematics(int to, const salt::Matrix& target);
    void CalcJacobian(float** J, const TIndex& idx);
    void CalcVWerr(float* err, const salt::Matrix& ref, const salt::Matrix& now);
    bool Solve(float* X, const float* const* A, const float* B, int row, int column);

    // Shares the result array: later solutions show through the handle.
    boost::shared_array<float> GetIKJointAngle() { return mIKJointAngle; }
    // Corrections applied by the last refinement (0 when its seed was already good).
    int GetIKIterations() const { return mIKIterations; }

    boost::shared_array<float> mIKJointAngle;  // solved angles by JointID, radians
    boost::shared_array<Link> uLINK;           // link tree by JointID

    // Body of the simulated robot; sizes and masses are kept for reference only.
    static constexpr float FootLength = 0.08f, FootWidth = 0.16f, FootHeight = 0.03f, FootMass = 0.2f;
    static constexpr float FootRelAnkle_X = 0.0f, FootRelAnkle_Y = 0.03f, FootRelAnkle_Z = -0.035f;
    static constexpr float AnkleRelShank_X = 0.0f, AnkleRelShank_Y = -0.01f, AnkleRelShank_Z = -0.055f;
    static constexpr float ShankLength = 0.08f, ShankWidth = 0.07f, ShankHeight = 0.11f, ShankMass = 0.225f;
    static constexpr float ShankRelThigh_X = 0.0f, ShankRelThigh_Y = 0.005f, ShankRelThigh_Z = -0.125f;
    static constexpr float ThighLength = 0.07f, ThighWidth = 0.07f, ThighHeight = 0.14f, ThighMass = 0.275f;
    static constexpr float ThighRelHip2_X = 0.0f, ThighRelHip2_Y = 0.01f, ThighRelHip2_Z = -0.04f;
    // Axis of the right hip yaw-pitch joint; the left one is mirrored in z.
    static constexpr float Hip1Axis_X = -0.7071f, Hip1Axis_Y = 0.0f, Hip1Axis_Z = 0.7071f;
    static constexpr float Hip1RelTorso_X = 0.055f, Hip1RelTorso_Y = -0.01f, Hip1RelTorso_Z = -0.115f;
    static constexpr float Hip2RelHip1_X = 0.0f, Hip2RelHip1_Y = 0.0f, Hip2RelHip1_Z = 0.0f;
    static constexpr float TorsoLength = 0.1f, TorsoWidth = 0.1f, TorsoHeight = 0.18f, TorsoMass = 1.2171f;
    static constexpr float TorsoInitX = 0.0f, TorsoInitY = 0.0f, TorsoInitZ = 0.385f;

    // Derived by SetupLinks.
    float NAO_A = 0.0f;     // thigh: hip-pitch joint to knee
    float NAO_B = 0.0f;     // shank: knee to ankle-pitch joint
    salt::Vector3f NAO_Dl;  // left hip-pitch joint relative to the torso origin
    salt::Vector3f NAO_Dr;  // right hip-pitch joint relative to the torso origin
    salt::Vector3f NAO_E;   // ankle relative to the foot body centre, foot frame

private:
    int mIKIterations = 0;
};

extern Nao gNao;

#endif
