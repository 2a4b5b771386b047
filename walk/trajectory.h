#ifndef WALK_TRAJECTORY_H
#define WALK_TRAJECTORY_H

#include "salt/matrix.h"
#include "salt/vector3f.h"
#include "spline.h"

// Torso and foot poses for any moment of a start, normal or end step, in the
// leg model's frame (x right, y forward, z up; metres, seconds). The turn
// angle and the torso pitch are in degrees, the foot pitches in radians.
class Trajectory {
public:
    Trajectory();
    ~Trajectory();

    // Step x, step y, Tc, Td, Tm, Xed, Xsd, Hnor, Hao, turn angle.
    void SetParams(const float* params);
    // Lan, Laf, Lab, Lth, Lsh, Hgs, Hge, TorsoRot_X, TorsoRelHip_Z,
    // FootOffset_X; only the first call has an effect.
    void InitModelParams(const float* params);
    bool ModelInited() const { return mModelInit; }
    void SetTurnAngle(float Angle) { mTurnAngle = Angle; }
    float GetTc() const { return Tc; }
    float GetTd() const { return Td; }
    float GetTs() const { return Ts; }
    float GetTe() const { return Te; }

    // Builds the curves of all three kinds of step; until it succeeds no pose
    // is handed out.
    bool General();

    // Normal-step curves; 0 outside the step or while the curves are not built.
    float GetHipX(float t, int der) const;
    float GetHipZ(float t, int der) const;
    float GetFootX(float t, int der) const;
    float GetFootZ(float t, int der) const;
    float GetFootTheta(float t, int der) const;
    float GetHipTheta(float t, int der) const;

    void CalTrajectoryMatrix(float t);
    void CalStartTrajectoryMatrix(float t);
    void CalEndTrajectoryMatrix(float t);
    void CalWalkTrajectoryMatrix(bool lefthold);

    // Poses of moment t of the step; false, outputs untouched, when t lies
    // outside the step or the curves are not built.
    bool GetTrajectoryMatrix(float t, salt::Matrix& torso, salt::Matrix& holdfoot,
                             salt::Matrix& movefoot, bool lefthold);
    bool GetStartTrajectoryMatrix(float t, salt::Matrix& torso, salt::Matrix& holdfoot,
                                  salt::Matrix& movefoot, bool lefthold);
    bool GetEndTrajectoryMatrix(float t, salt::Matrix& torso, salt::Matrix& holdfoot,
                                salt::Matrix& movefoot, bool lefthold);

    int isFoward;             // sign of the forward travel in normal steps
    bool mModelInit;
    salt::Vector3f mDs3D;     // one step: direction and length
    int k;                    // index of the normal step whose curves are built
    float Ds;                 // step length
    float Tc;                 // step period
    float Td;                 // double-support time
    float Tm;                 // step start to the moving ankle's middle knot
    float Qgs, Qb, Qf, Qge;   // foot pitches: first knot, toe-off, heel strike, last knot
    float Xed;                // hip lead over the rear ankle at double-support start
    float Xsd;                // hip lag behind the front ankle at double-support end
    float Hnor;               // hip height
    float Lan, Laf, Lab;      // ankle height, ankle to toe, ankle to heel
    float Lao;                // moving ankle's travel at its middle knot
    float Lth, Lsh;           // thigh and shank lengths (kept, not used)
    float Hgs, Hge;           // ground height under the foot at start and end
    float Hao;                // highest ankle height of the moving foot
    float Ts, Te;             // durations of the start and end steps
    float mTurnAngle;         // turn of the moving foot per normal step, degrees
    float TorsoRot_X;         // torso pitch, degrees
    float TorsoRelHip_Z;
    float FootOffset_X;       // each foot's sideways distance from the walking line

    Spline foot_x, foot_z, foot_theta;
    Spline hip_x, hip_z;  // hip_x stays empty: GetHipX has a closed form
    Spline foot_start_x, foot_start_z, foot_start_theta;
    Spline hip_start_x, hip_start_z;
    Spline foot_end_x, foot_end_z, foot_end_theta;  // foot_end_theta stays empty
    Spline hip_end_x, hip_end_z;

    salt::Matrix mHoldAnkleMatrix, mMoveAnkleMatrix, mHipMatrix;
    salt::Matrix mHoldFootMatrix, mMoveFootMatrix, mTorsoMatrix;

private:
    // Puts a travel along the step vector, at the given height, into m's position.
    void Place(salt::Matrix& m, float travel, float height) const;
    float Sample(const Spline& spline, float t, int der) const;
    // Torso and feet from the hip and ankle poses, copied out.
    void HandOut(bool lefthold, salt::Matrix& torso, salt::Matrix& holdfoot, salt::Matrix& movefoot);

    bool mCurvesBuilt;
};

#endif
