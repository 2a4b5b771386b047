/*
 * Runs the walk one control cycle per call. An entry point first loads the gait parameters and
 * curves once. It then moves the phase machine on when the current phase has run its cycles, and
 * runs that phase's body and the arm posture. Each body asks mTrajectory for the torso,
 * holding-foot and moving-foot poses at the phase time, solves both legs through gNao, and sends
 * the gap between solved and sensed angles to ACT as joint speeds. Phase time is the world model's
 * cycle count minus mPhaseStartCycle, so every phase change resets that start; mTotalStep decides
 * which foot holds.
 */
#include "naowalk.h"

#include <boost/shared_array.hpp>
#include <cmath>
#include <iostream>

#include "acthandle.h"
#include "nao.h"
#include "salt/gmath.h"
#include "trajectory.h"
#include "worldmodel.h"

// wm supplies the cycle count, the walk type and the sensed joint angles in degrees; ACT receives
// the joint speeds.
extern WorldModel wm;
extern ActHandle ACT;

NaoWalk naowalk;

namespace {

// Phase time is cycles times this, so 5 cycles are 0.1 s.
const double kCycleSeconds = 0.02;
const double kDegToRad = 3.141592653589793 / 180.0;

const float kPrepareGain = 0.22f;
const float kStoppingGain = 0.2f;
const float kEndStepGain = 0.1f;
const float kTurnDeg = 4.0f;
// Execute starts stopping once mTotalStep exceeds this, that is, after the hundredth step has
// begun.
const int kStepsBeforeStop = 99;
// IsPrepareDone accepts the start posture only when both checked leg joints are within this many
// degrees of their solved angles.
const double kPostureToleranceDeg = 1.5;

// Lan, Laf, Lab, Lth, Lsh, Hgs, Hge, TorsoRot_X, TorsoRelHip_Z, FootOffset_X.
const float kModelParams[10] = {0.035f, 0.08f, 0.08f, 0.1201f, 0.1f,
                                0.015f, 0.015f, -10.0f, 0.115f, 0.055f};
// Step x, step y, Tc, Td, Tm, Xed, Xsd, Hnor, Hao, turn angle.
const float kWalkParams[10] = {0.0f,   0.09f,  0.07f, 0.014f, 0.035f,
                               0.029f, 0.038f, 0.21f, 0.12f,  0.0f};

const int kLegJoints = 6;  // a leg's JointIDs go up in steps of 2 from its hip

// Walking posture of the arms: target and speed limit, degrees.
struct ArmHold {
    JointID id;
    float target;
    float limit;
};
const ArmHold kArmPosture[] = {
    {JID_LARM_1, -90.0f, 20.0f}, {JID_RARM_1, -90.0f, 20.0f},
    {JID_LARM_2, 5.0f, 5.0f},    {JID_RARM_2, -5.0f, 5.0f},
    {JID_LARM_3, -90.0f, 5.0f},  {JID_RARM_3, 90.0f, 5.0f},
    {JID_LARM_4, -60.0f, 5.0f},  {JID_RARM_4, 60.0f, 5.0f},
};
// Shoulder swing of a normal step: from -30 to +30 degrees over the step.
const float kShoulderPitch = -90.0f;
const float kSwingSpan = 60.0f;
const float kSwingLimit = 20.0f;
// With the 10-per-radian gain, an error clipped to 20 degrees gives about 3.49, well under this
// cap.
const float kArmSpeedCap = 100.0f;
const float kArmSpeedPerRad = 10.0f;

// The start posture's solution is printed joint by joint with these between.
const int kPrintOrder[2 * kLegJoints] = {JID_LLEG_1, JID_LLEG_2, JID_LLEG_3, JID_LLEG_4,
                                         JID_LLEG_5, JID_LLEG_6, JID_RLEG_1, JID_RLEG_2,
                                         JID_RLEG_3, JID_RLEG_4, JID_RLEG_5, JID_RLEG_6};
// Printed between the twelve solved angles in IsPrepareDone, so there is one fewer string than
// angles.
const char* const kPrintSeparators[2 * kLegJoints - 1] = {
    "??", "````", "```", "```", "```````", "```````", "```", "`````", "```", "`````", "`````"};

// One joint's speed for this cycle. A value that is not finite is no command:
// the joint then stops like any joint left uncommanded.
void Command(int id, double speed)
{
    if (!std::isfinite(speed))
        return;
    ACT.HJControl[id].fAngle = speed;
    ACT.HJControl[id].bCtrled = true;
}

// Sensed angle of joint id in radians, so it can be compared with the solved angles.
double SensedRad(int id)
{
    return wm.m_HJ[id].fAngle * kDegToRad;
}

}  // namespace

// Starts in PREPARE with nothing loaded, so the first entry point call runs SetParam; walking
// calls restore mSlowGain to mWalkingSlowGain.
NaoWalk::NaoWalk()
    : mTrajectory(new Trajectory()),
      mPhase(PREPARE),
      mPhaseTime(0.0),
      mPhaseStartTime(0.0),
      mPhaseCycle(0),
      mPhaseStartCycle(0),
      mLeftFirstMove(false),
      IsIKfailNow(false),
      mTotalStep(0),
      mSteadyParam(0.0f),
      mSlowGain(0.1f),
      mWalkingSlowGain(0.05f),
      mIsDone(false),
      mIsInit(false)
{
}

NaoWalk::~NaoWalk()
{
    // The trajectory is owned, and copying is deleted, so this delete runs once.
    delete mTrajectory;
}

bool NaoWalk::ExecuteWalk(int iType)
{
    LoadIfNeeded();
    mSlowGain = mWalkingSlowGain;
    // Transitions are checked before the body runs. A call that changes phase returns at once, and
    // the new phase's first poses go out on the next call.
    if (StartFirstStep() || StartNextStep()) {
        // A step keeps the turn it began with: a turn changed mid-step would
        // twist the swinging foot by the whole angle at once.
        ChangeTurnAngle(iType == 1 ? kTurnDeg : (iType == -1 ? -kTurnDeg : 0.0f));
        return true;
    }
    mTrajectory->isFoward = 1;
    RunPhase();
    SwingArms();
    return false;
}

bool NaoWalk::ExecuteStop()
{
    LoadIfNeeded();
    // Stop sets mIsDone once STOP is reached. This call reports it, clears it and sets PREPARE for
    // the next walk, sending no commands.
    if (mIsDone) {
        mIsDone = false;
        mPhase = PREPARE;
        return true;
    }
    Stop();
    RunPhase();
    SwingArms();
    return false;
}

bool NaoWalk::ExecutePrepare()
{
    // Already loaded: forcing PREPARE makes a walk that was left mid-phase begin again from the
    // start posture; otherwise SetParam sets PREPARE itself.
    if (mIsInit)
        mPhase = PREPARE;
    else
        LoadIfNeeded();
    Walking();
    // Walking found the start posture reached and began the first step, so preparation is
    // complete.
    if (mPhase != PREPARE) {
        SwingArms();
        // The next entry point reloads and starts from the start posture again.
        mIsInit = false;
        return true;
    }
    Prepare();
    SwingArms();
    return false;
}

void NaoWalk::Execute()
{
    LoadIfNeeded();
    if (mTotalStep > kStepsBeforeStop)
        Stop();
    else
        Walking();
    RunPhase();
    SwingArms();
}

void NaoWalk::LoadIfNeeded()
{
    // Loads at most once until mIsInit is cleared, which in this file happens only when
    // ExecutePrepare leaves PREPARE.
    if (mIsInit)
        return;
    SetParam();
    mIsInit = true;
}

void NaoWalk::SetParam()
{
    mPhase = PREPARE;
    mPhaseCycle = 0;
    mPhaseStartCycle = static_cast<int>(wm.GetCycle());
    // The left foot moves first, so the right foot holds during the first step, and IsLeftFootHold
    // alternates from there.
    mLeftFirstMove = true;
    mTotalStep = 0;
    IsIKfailNow = false;
    SetWalkParams();
    GeneralTrajectory();
}

void NaoWalk::SetWalkParams()
{
    const int type = wm.iNaoWalkType;
    // Walk types other than 0, 1 and 3 leave the trajectory's parameters as they were.
    if (type != 0 && type != 1 && type != 3)
        return;
    std::cout << "小步带球" << std::endl;
    // Model parameters load only once; the step parameters are reloaded on every load.
    if (!mTrajectory->ModelInited())
        mTrajectory->InitModelParams(kModelParams);
    mTrajectory->SetParams(kWalkParams);
}

bool NaoWalk::GeneralTrajectory()
{
    return mTrajectory->General();
}

// Proportional speed law per joint, (solved - sensed) / mSlowGain. For example, a 0.01 rad gap
// commands 0.2 at the walking gain 0.05, but only about 0.045 at kPrepareGain 0.22.
void NaoWalk::ApplyJVel(bool left)
{
    // Reads the shared array filled by the IK_leg call just made, so it must follow that call.
    const boost::shared_array<float> solved = gNao.GetIKJointAngle();
    const int first = left ? JID_LLEG_1 : JID_RLEG_1;
    for (int i = 0; i < kLegJoints; ++i) {
        const int id = first + 2 * i;
        Command(id, (static_cast<double>(solved[id]) - SensedRad(id)) / mSlowGain);
    }
}

void NaoWalk::ApplyTrajectory(bool lefthold)
{
    // The holding leg is solved and commanded first. If it fails, neither leg is commanded this
    // cycle; a failure of the moving leg leaves only the holding leg commanded.
    if (!gNao.IK_leg(mTorsoMatrix, mHoldFootMatrix, lefthold)) {
        IsIKfailNow = true;
        return;
    }
    ApplyJVel(lefthold);
    if (!gNao.IK_leg(mTorsoMatrix, mMoveFootMatrix, !lefthold)) {
        IsIKfailNow = true;
        return;
    }
    ApplyJVel(!lefthold);
    IsIKfailNow = false;
}

void NaoWalk::ApplyIfPosed(bool posed, bool lefthold)
{
    if (posed)
        ApplyTrajectory(lefthold);
}

bool NaoWalk::StartFirstStep()
{
    // Only from PREPARE, and only once IsPrepareDone confirms the start posture.
    if (mPhase != PREPARE || !IsPrepareDone())
        return false;
    mPhase = FIRST_STEP;
    mPhaseStartCycle = static_cast<int>(wm.GetCycle());
    mPhaseCycle = 0;
    return true;
}

bool NaoWalk::IsStepDone()
{
    return (mPhase == FIRST_STEP && IsFirstStepDone()) || (mPhase == NORMAL_STEP && IsNormalStepDone());
}

bool NaoWalk::StartNextStep()
{
    if (!IsStepDone())
        return false;
    mPhase = NORMAL_STEP;
    mPhaseStartCycle = static_cast<int>(wm.GetCycle());
    // A normal step's count starts at Cycles(Tc), so its trajectory time runs from Tc to 2Tc; with
    // Tc 0.1 s it starts at 5.
    mPhaseCycle = Cycles(mTrajectory->GetTc());
    // Each begun step flips IsLeftFootHold.
    ++mTotalStep;
    return true;
}

void NaoWalk::Walking()
{
    mSlowGain = mWalkingSlowGain;
    // Both transitions are tried in one call; the second fires only if the phase it sees has
    // already run its cycles.
    StartFirstStep();
    StartNextStep();
}

void NaoWalk::Stop()
{
    // Going from a reached start posture straight to STOP returns early, so mIsDone is set by the
    // check at the end of the next call.
    if (mPhase == PREPARE && IsPrepareDone()) {
        mPhase = STOP;
        return;
    }
    // The step under way runs on at the walking gain: slowed there, the
    // swinging foot lands short and the robot topples forward over it.
    const bool bStepDone = IsStepDone();
    const bool bStepUnderWay = (mPhase == FIRST_STEP || mPhase == NORMAL_STEP) && !bStepDone;
    mSlowGain = bStepUnderWay ? mWalkingSlowGain : kStoppingGain;
    // A finished first or normal step becomes the last step, which also counts as a step for foot
    // alternation.
    if (bStepDone) {
        mPhase = LAST_STEP;
        mPhaseStartCycle = static_cast<int>(wm.GetCycle());
        mPhaseCycle = 0;
        ++mTotalStep;
    }
    if (mPhase == LAST_STEP && IsLastStepDone()) {
        mPhase = STOP;
        mPhaseStartCycle = static_cast<int>(wm.GetCycle());
        mPhaseCycle = 0;
    }
    if (mPhase == STOP)
        mIsDone = true;
}

bool NaoWalk::IsPrepareDone()
{
    // Solves the time-0 start poses and compares only the fourth joint of each leg. solved is
    // taken before the solves because the shared array shows their results.
    if (!mTrajectory->GetStartTrajectoryMatrix(0.0f, mTorsoMatrix, mHoldFootMatrix, mMoveFootMatrix, true))
        return false;
    const boost::shared_array<float> solved = gNao.GetIKJointAngle();
    if (!gNao.IK_leg(mTorsoMatrix, mHoldFootMatrix, true))
        return false;
    // Taken before the right leg's solve, which writes only the right leg's JointIDs.
    const double errL = std::fabs(solved[JID_LLEG_4] - SensedRad(JID_LLEG_4)) / kDegToRad;
    if (!gNao.IK_leg(mTorsoMatrix, mMoveFootMatrix, false))
        return false;
    const double errR = std::fabs(solved[JID_RLEG_4] - SensedRad(JID_RLEG_4)) / kDegToRad;
    if (!(errL < kPostureToleranceDeg && errR < kPostureToleranceDeg))
        return false;
    for (int i = 0; i < 2 * kLegJoints; ++i) {
        if (i > 0)
            std::cout << kPrintSeparators[i - 1];
        std::cout << solved[kPrintOrder[i]];
    }
    std::cout.flush();
    return true;
}

void NaoWalk::RunPhase()
{
    switch (mPhase) {
    case PREPARE:
        Prepare();
        break;
    case FIRST_STEP:
        FirstStep();
        break;
    case NORMAL_STEP:
        NormalStep();
        break;
    case LAST_STEP:
        LastStep();
        break;
    // These phases send no leg commands this cycle.
    case MARK_TIME_STEP:
    case STOP:
        break;
    }
}

void NaoWalk::Prepare()
{
    // Start posture at the gentler kPrepareGain, with the left foot as the holding foot.
    mSlowGain = kPrepareGain;
    ApplyIfPosed(mTrajectory->GetStartTrajectoryMatrix(0.0f, mTorsoMatrix, mHoldFootMatrix,
                                                       mMoveFootMatrix, true),
                 true);
}

void NaoWalk::FirstStep()
{
    // A phase time before 0 or after Ts sends nothing.
    mPhaseCycle = static_cast<int>(wm.GetCycle() - mPhaseStartCycle);
    mPhaseTime = mPhaseCycle * kCycleSeconds;
    if (mPhaseTime < 0.0 || mPhaseTime > mTrajectory->GetTs())
        return;
    const bool lefthold = !mLeftFirstMove;
    ApplyIfPosed(mTrajectory->GetStartTrajectoryMatrix(static_cast<float>(mPhaseTime), mTorsoMatrix,
                                                       mHoldFootMatrix, mMoveFootMatrix, lefthold),
                 lefthold);
}

void NaoWalk::NormalStep()
{
    const float Tc = mTrajectory->GetTc();
    // Elapsed cycles plus Cycles(Tc): with Tc 0.1 s, 3 elapsed cycles give 8 and a time of 0.16 s.
    mPhaseCycle = static_cast<int>(wm.GetCycle() - mPhaseStartCycle) + Cycles(Tc);
    mPhaseTime = mPhaseCycle * kCycleSeconds;
    if (mPhaseTime < Tc || mPhaseTime > 2.0f * Tc)
        return;
    const bool lefthold = IsLeftFootHold();
    ApplyIfPosed(mTrajectory->GetTrajectoryMatrix(static_cast<float>(mPhaseTime), mTorsoMatrix,
                                                  mHoldFootMatrix, mMoveFootMatrix, lefthold),
                 lefthold);
}

void NaoWalk::LastStep()
{
    const float Td = mTrajectory->GetTd();
    mPhaseCycle = static_cast<int>(wm.GetCycle() - mPhaseStartCycle);
    double t = mPhaseCycle * kCycleSeconds;
    const bool lefthold = IsLeftFootHold();
    bool posed;
    // For the first Td seconds the normal-step curve continues from Tc. After that the end curve
    // runs for Te from its own zero; with Td 0.02 s, cycle 3 gives t 0.06 and an end time of 0.04.
    if (t <= Td) {
        // Double support of a normal step first.
        posed = mTrajectory->GetTrajectoryMatrix(static_cast<float>(mTrajectory->GetTc() + t), mTorsoMatrix,
                                                 mHoldFootMatrix, mMoveFootMatrix, lefthold);
    } else {
        mSlowGain = kEndStepGain;
        t -= Td;
        // Past the end curve's Te nothing is sent.
        if (t < 0.0 || t > mTrajectory->GetTe())
            return;
        posed = mTrajectory->GetEndTrajectoryMatrix(static_cast<float>(t), mTorsoMatrix, mHoldFootMatrix,
                                                    mMoveFootMatrix, lefthold);
    }
    ApplyIfPosed(posed, lefthold);
}

int NaoWalk::Cycles(double seconds)
{
    // With 0.02 s cycles, 0.1 s gives 5 cycles.
    return static_cast<int>(std::lround(seconds / kCycleSeconds));
}

bool NaoWalk::IsFirstStepDone()
{
    return mPhaseCycle >= Cycles(mTrajectory->GetTs());
}

bool NaoWalk::IsNormalStepDone()
{
    // With Cycles(Tc) 5 the step ends at phase cycle 9, four cycles after its start at 5.
    return mPhaseCycle >= 2 * Cycles(mTrajectory->GetTc()) - 1;
}

bool NaoWalk::IsLastStepDone()
{
    // The last step counts from 0 across both of its parts.
    return mPhaseCycle >= Cycles(mTrajectory->GetTd() + mTrajectory->GetTe());
}

void NaoWalk::SwingArms()
{
    // The posture is held every call; during normal steps the shoulder commands below are issued
    // after it for the same two joints.
    for (const ArmHold& arm : kArmPosture)
        CalculateVel(arm.id, arm.target, arm.limit);
    if (mPhase != NORMAL_STEP)
        return;
    const float Tc = mTrajectory->GetTc();
    // Runs from -30 at Tc to +30 at 2Tc; a phase time of 1.5 Tc gives 0.
    float swing = (static_cast<float>(mPhaseCycle * kCycleSeconds) - Tc) / Tc * kSwingSpan - kSwingSpan / 2;
    // Mirrored when the right foot holds; the two shoulders always swing opposite each other.
    if (!IsLeftFootHold())
        swing = -swing;
    CalculateVel(JID_LARM_1, kShoulderPitch + swing, kSwingLimit);
    CalculateVel(JID_RARM_1, kShoulderPitch - swing, kSwingLimit);
}

void NaoWalk::CalculateVel(JointID id, float angle, float maxVel)
{
    // A negative limit commands zero speed.
    if (maxVel < 0.0f) {
        Command(id, 0.0);
        return;
    }
    // Degree error, normalised and clipped to maxVel before conversion. For example, target -90
    // and sensed -60 give -30, clipped to -20, so the speed is about -3.49.
    float e = salt::gNormalizeDeg(angle - static_cast<float>(wm.m_HJ[id].fAngle));
    if (salt::gAbs(e) > maxVel)
        e = salt::gSign(e) * maxVel;
    const float speed = salt::gDegToRad(e) * kArmSpeedPerRad;
    // Only speeds toward larger angles are capped.
    Command(id, speed > kArmSpeedCap ? kArmSpeedCap : speed);
}

bool NaoWalk::IsLeftFootHold() const
{
    // With mLeftFirstMove true, step 1 (odd) holds the left foot and step 2 holds the right.
    const bool odd = mTotalStep % 2 != 0;
    return mLeftFirstMove ? odd : !odd;
}

void NaoWalk::ChangeTurnAngle(float turnAngle)
{
    mTrajectory->SetTurnAngle(turnAngle);
}
