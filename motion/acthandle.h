#ifndef MOTION_ACTHANDLE_H
#define MOTION_ACTHANDLE_H

#include <cstddef>
#include <string>

#include "geometry.h"
#include "gaittable.h"
#include "hjctrl.h"
#include "keywindow.h"
#include "soccertypes.h"

// Joint commands of the cycle, the effector message, the beam and the
// scripted motions. Every scripted motion does one cycle's work per call on
// the shared clock `timer` and returns true on the call that finishes it.
class ActHandle {
public:
    ActHandle();

    void ClearControl();
    std::string MakeCommand();
    void ClearAll();

    // Beams (sent at once, ahead of the cycle's effector message).
    void Beam(Vector vPos);
    bool Beam(Vector vPos, int BeamNum, bool Clear);
    bool BeamAfterDelay(Vector vPos, int DelayTime, int BeamNum, bool Clear);

    // Key-frame gaits: one call per cycle, one step per run.
    bool Walk(int iWalkType, bool bClear);
    bool StopWalk(bool bClear);
    bool WalkBack(bool bClear);
    bool StopWalkBack(bool bClear);
    bool WalkSmall(bool bClear);
    bool WalkBackSmall(bool bClear);
    bool WalkForDaiQiu(bool bClear);
    bool WalkBackEx(int iWalkType, bool bClear);

    // Kicks.
    bool KickLeft();
    bool KickRight();
    bool KickSmallRight();
    bool KickSmallLeft();
    bool Leftpass();

    // Getting up.
    bool StandUp();
    bool handact();
    bool StandUpforFacetoSky();
    bool StandUpforFacetoGround();
    bool PrepareToGetUp();
    bool Climb_FaceDown();
    bool Climb_FaceUp();
    bool StandUp_fast();
    bool FallDownForTest(int type, double speed);

    // Goalkeeper dive and postures.
    bool CatchBall(int iType, int iDelay);
    bool Zero();
    bool Squat();
    bool Test();
    bool ResetBody();
    bool ResetBody2();
    bool TurnToSeeFlag();

    // Steps, side steps and turns.
    bool StaticWalk();
    bool FootFall();
    bool Step(int i);
    bool Move(int iType);
    bool TurnLeft(int iType);
    bool TurnRight(int iType);

    HJCtrl HJControl[HJ_NUM];

protected:
    bool AdjustHJ(int iID, double dNewAng, double dSpeed, double dAccurate);
    std::string DealWithDouble(double v);
    // Targets: left arm 1-4, right arm 1-4, left leg 1-6, right leg 1-6.
    void DoAction(const double (&adTarget)[20], double dSpeed);

private:
    // The steps behind WalkBackEx; the level belongs to the caller.
    bool WalkBack(double& speed);
    bool WalkBackRight(double speed);
    bool WalkBackLeft(double speed);
    bool StopWalkBack(double& speed);
    bool WalkBackExStep(double speed, double dFootRoll);

    // One step of the neck's search sweep; iType -1 heads for -70 degrees, 1 for +70.
    void SearchSweep(int& iType);
    static void StartClock();
    // Leg gains are scaled by the level of their leg; levels of 1 leave them as written.
    void Issue(const KeyCmd* pCmds, int iNum, double dLevelL = 1, double dLevelR = 1);
    void Issue(const KeyWindow& window) { Issue(window.pCmds, window.iNum); }
    template <std::size_t N>
    void Issue(const KeyCmd (&cmds)[N])
    {
        Issue(cmds, static_cast<int>(N));
    }
    void IssueWindows(const KeyWindow* pWindows, int iNum, long lCount);
    template <std::size_t N>
    void IssueWindows(const KeyWindow (&windows)[N], long lCount)
    {
        IssueWindows(windows, static_cast<int>(N), lCount);
    }
    // Starts the clock if needed and issues the windows of its count; true, with the
    // clock cleared, once the count has reached lEnd.
    bool RunKeyFrames(const KeyWindow* pWindows, int iNum, long lEnd);
    template <std::size_t N>
    bool RunKeyFrames(const KeyWindow (&windows)[N], long lEnd)
    {
        return RunKeyFrames(windows, static_cast<int>(N), lEnd);
    }
    void GaitEveryCall(const GaitTable& gait, double dLevelL, double dLevelR);
    // Issues the frame of the count; true once the step has run its twelve counts.
    bool GaitFrame(const GaitTable& gait, double dLevelL, double dLevelR);
    // One call of a step without extra commands: every-call commands, then the frame.
    bool GaitStep(const GaitTable& gait, double dLevelL, double dLevelR);
    // One step of a gait whose level rises after every completed step, up to
    // dCap (held at dCap when bHoldCap).
    bool RisingGaitStep(const GaitTable& gait, double& dLevel, double dCap, bool bHoldCap);
    bool Kick(bool bRight, double& A2, double& A6, double& ay, double& a2, double& a6);
    // Shoulder pitch -90, every other arm and leg joint 0.
    void HoldStraightBody(double dSpeed, double dAccurate);
    bool TimedWithoutFrames(long lEnd, bool bSwitchFallCheck);
};

#endif
