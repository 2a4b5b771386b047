#ifndef WALK_NAOWALK_H
#define WALK_NAOWALK_H

#include "salt/matrix.h"
#include "soccertypes.h"

class Trajectory;

// Kinds of step of the walk.
enum TPhase {
    PREPARE = 0,         // getting into the start posture
    FIRST_STEP = 1,
    NORMAL_STEP = 2,
    MARK_TIME_STEP = 3,  // never entered
    LAST_STEP = 4,
    STOP = 5,
};

// The walk: a phase machine over the kinds of step, one 0.02 s cycle per
// call, counted in the world model's cycles. Each cycle's torso and foot
// poses come from the trajectory generator, both legs are solved by the leg
// model, and the difference between solved and sensed angles goes out as
// joint speeds straight into ACT's joint control array; the arms are held
// in a walking posture and the shoulders swing during normal steps.
class NaoWalk {
public:
    NaoWalk();
    ~NaoWalk();
    NaoWalk(const NaoWalk&) = delete;
    NaoWalk& operator=(const NaoWalk&) = delete;

    // Each returns true on the call that completes what was asked.
    // iType 1 turns each step by 4 degrees, -1 by -4, anything else walks
    // straight; only the call that begins a step takes it. True on a call
    // that moved the phase machine on (no joint commands that call).
    bool ExecuteWalk(int iType);
    bool ExecuteStop();
    bool ExecutePrepare();
    // Walks until 100 steps have begun, then stops.
    void Execute();

    Trajectory* mTrajectory;  // owned
    TPhase mPhase;
    double mPhaseTime;        // seconds into the phase
    double mPhaseStartTime;
    int mPhaseCycle;          // cycles into the phase; a normal step counts on from Tc
    int mPhaseStartCycle;     // world-model cycle at which the phase began
    bool mLeftFirstMove;      // the left foot moves in the start step
    bool IsIKfailNow;         // the last leg solution failed
    int mTotalStep;           // steps begun since the last parameter load
    float mSteadyParam;
    salt::Matrix mTorsoMatrix, mHoldFootMatrix, mMoveFootMatrix;
    float mSlowGain;          // divisor of the leg speed law
    float mWalkingSlowGain;
    bool mIsDone;             // the stop sequence has reached STOP
    bool mIsInit;             // parameters and curves are loaded

private:
    void SetParam();
    void SetWalkParams();
    bool GeneralTrajectory();
    void ApplyJVel(bool left);
    void ApplyTrajectory(bool lefthold);
    void Walking();
    bool IsPrepareDone();
    void Stop();
    void Prepare();
    void FirstStep();
    void NormalStep();
    void LastStep();
    bool IsFirstStepDone();
    bool IsNormalStepDone();
    bool IsLastStepDone();
    void SwingArms();
    void CalculateVel(JointID id, float angle, float maxVel);
    bool IsLeftFootHold() const;
    void ChangeTurnAngle(float turnAngle);

    // The transitions shared by ExecuteWalk and Walking; true when the phase changed.
    bool StartFirstStep();
    bool StartNextStep();
    // The start step or a normal step has run its cycles.
    bool IsStepDone();
    // The current phase's body.
    void RunPhase();
    void LoadIfNeeded();
    // Leg commands only when a pose was handed out for the moment.
    void ApplyIfPosed(bool posed, bool lefthold);
    // Cycles of a duration in seconds, halves rounded away from zero.
    static int Cycles(double seconds);
};

extern NaoWalk naowalk;

#endif
