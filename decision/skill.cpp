// Locomotion skills: turning, stepping in place, walking to a point and stopping; ClearAll.
#include "skill.h"

#include <cmath>
#include <iostream>

#include "acthandle.h"
#include "naowalk.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;
extern Timer timer;

// The one instance in use; every skill keeps its progress in function-local statics, which any
// other instance would share.
Skill skill;

namespace {

// Into [-180, 180], safe on huge or infinite angles.
double Normalized(double dAng)
{
    return Geometry::NormalizeAng(dAng);
}

// The ground vector from the agent to a target: its length, its bearing and
// the bearing's error against the body heading.
struct Course {
    double d;
    double dBearing;
    double dError;
};

Course CourseTo(Vector vTarget)
{
    // Height is dropped, so only ground distance and bearing count; dError is wrapped, e.g. a
    // bearing of 170 against a heading of -170 gives -20, not 340.
    Vector v = vTarget - wm.m_vSelfPos;
    v.Vz = 0;
    Course c;
    c.d = v.GetMod();
    c.dBearing = v.GetXYAngle();
    c.dError = Normalized(c.dBearing - wm.m_dBodyAng);
    return c;
}

// The same for walking backwards: the bearing of the vector from the target
// to the agent, which the body heading has to match.
Course BackCourseTo(Vector vTarget)
{
    Vector v = wm.m_vSelfPos - vTarget;
    v.Vz = 0;
    Course c;
    c.d = v.GetMod();
    c.dBearing = v.GetXYAngle();
    c.dError = Normalized(c.dBearing - wm.m_dBodyAng);
    return c;
}

// WalkToForward's stop distance by walk variant.
double ForwardStopDistance(int iVariant)
{
    // An unknown variant stops at 0.15; variant 1, which is chosen near the target, stops at 0.1.
    const double kByVariant[] = {0.2, 0.1, 0.15, 0.15};
    if (iVariant < 0 || iVariant > 3)
        return 0.15;
    return kByVariant[iVariant];
}

// Runs one cycle of the walk engine's stop, which commands the joints; none
// when it is not walking. True once the engine is at rest.
bool StopWalkEngineStep()
{
    return naowalk.mPhase == PREPARE || naowalk.ExecuteStop();
}

// A stopping gait, then one step in place; bStopped remembers the gait's end.
bool StopThenStand(bool (ActHandle::*stop)(bool), bool& bStopped, bool bClear)
{
    // Each stop(false) call is one cycle; bStopped keeps the finished gait from running again
    // while the in-place step takes more cycles. Completion and bClear both reset the flag and the
    // gait and give true.
    if (!bClear) {
        if (!bStopped && !(bStopped = (ACT.*stop)(false)))
            return false;
        if (!ACT.StaticWalk())
            return false;
    }
    bStopped = false;
    (ACT.*stop)(true);
    return true;
}

}  // namespace

Skill::Skill() : m_iWalkType(0) {}

double Skill::NormalizeAng(double& dAng)
{
    dAng = Normalized(dAng);
    return dAng;
}

// Runs on the shared timer: the first call starts it at 0, and the call that finds iCycles reached
// clears it, so the next Delay starts a new wait.
bool Skill::Delay(int iCycles)
{
    if (!timer.IsTimerRun())
        timer.SetTimer(0);
    if (timer.GetTime() < iCycles)
        return false;
    timer.ClearTimer();
    return true;
}

// Stands up, then takes one step in place; true comes on the call after that step. There is no
// clearing call, and ClearAll leaves this progress alone.
bool Skill::Climb()
{
    static bool step1 = false;
    static bool step2 = false;
    if (!step1) {
        step1 = ACT.StandUp();
        return false;
    }
    if (!step2) {
        step2 = ACT.StaticWalk();
        return false;
    }
    step1 = false;
    step2 = false;
    return true;
}

bool Skill::StaticWalk(int iNum, bool bClear)
{
    // Counts finished in-place steps; with iNum 2 the second finished step gives true, and any
    // iNum below 2 ends with the first.
    static int i = 0;
    if (bClear) {
        i = 0;
        return true;
    }
    if (ACT.StaticWalk() && ++i >= iNum) {
        i = 0;
        return true;
    }
    return false;
}

bool Skill::TurnTo(double dBodyAngle, bool bClear)
{
    static bool bFirstCheckOver = false;
    static bool bTurnOver = false;
    static bool bFootFallOver = false;
    if (bClear) {
        bFirstCheckOver = false;
        bTurnOver = false;
        bFootFallOver = false;
        return true;
    }
    // Only the first call checks; already within 5 degrees it returns true with nothing stored.
    if (!bFirstCheckOver) {
        // The plain difference: a turn across +-180 is not finished here.
        if (std::fabs(dBodyAngle - wm.m_dBodyAng) < 5)
            return true;
        bFirstCheckOver = true;
    }
    // Small turns until TurnToLite is done, then two steps in place to settle the feet; the last
    // call clears the phases and gives true.
    if (!bTurnOver) {
        bTurnOver = TurnToLite(dBodyAngle, false);
        return false;
    }
    if (!bFootFallOver) {
        bFootFallOver = StaticWalk(2, false);
        return false;
    }
    return TurnTo(0, true);
}

bool Skill::TurnToLite(double dHeading, bool bClear)
{
    // bTurnOnceOver true means no turn motion is midway, so a new direction and size may be
    // picked.
    static bool bFirstCheckOver = false;
    static bool bUseSmallTurn = true;
    static bool bTurnOnceOver = true;
    static bool bLastTurn = false;
    // Sign: direction (+ left); size: 2 the larger hip-yaw swing, 1 the smaller.
    static int iTurnType = 0;
    if (bClear) {
        bFirstCheckOver = false;
        bUseSmallTurn = true;
        bTurnOnceOver = true;
        bLastTurn = false;
        iTurnType = 0;
        return true;
    }
    NormalizeAng(dHeading);
    const double e = Normalized(dHeading - wm.m_dBodyAng);
    const double a = std::fabs(e);
    // Done at once within 3 degrees; beyond 40 the larger swing is allowed until the error drops
    // under 10.
    if (!bFirstCheckOver) {
        if (a < 3)
            return true;
        if (a > 40)
            bUseSmallTurn = false;
        bFirstCheckOver = true;
    }
    // A new turn type is picked only between turn motions, so a motion in progress keeps its
    // direction and size.
    if (bTurnOnceOver) {
        const int iSize = (bUseSmallTurn || a < 10) ? 1 : 2;
        iTurnType = e > 0 ? iSize : -iSize;
    }
    const int iSwing = std::abs(iTurnType) == 2 ? 1 : 0;
    bTurnOnceOver = iTurnType > 0 ? ACT.TurnLeft(iSwing) : ACT.TurnRight(iSwing);
    // a was measured before this motion: a finished motion seen at 8 degrees marks the next one as
    // last, while one seen at 4 ends the turn at once.
    if (bTurnOnceOver) {
        if (bLastTurn || a < 5)
            return TurnToLite(0, true);
        if (a < 10)
            bLastTurn = true;
    }
    return false;
}

bool Skill::TurnToForDynamicWalk(double /*dHeading*/, bool /*bClear*/)
{
    // Holds no progress of its own; kept for ClearAll's sequence.
    return true;
}

bool Skill::WalkForwardStop(bool bClear)
{
    static bool bLastWalkOver = false;
    return StopThenStand(&ActHandle::StopWalk, bLastWalkOver, bClear);
}

bool Skill::StopWalkBack(bool bClear)
{
    static bool bStep1 = false;
    return StopThenStand(&ActHandle::StopWalkBack, bStep1, bClear);
}

// Walks backwards with its back to the target, one cycle per call of the phase in force: end
// steps, a gait stop, the final stop, the turn, or a backward step. Only the clearing call made on
// arrival gives true.
bool Skill::WalkToBack(Vector vTarget, bool bClear)
{
    static bool bNeedCheckTurn = true;
    static bool bWalkOnceOver = true;
    static int iLastWalk = 3;
    static bool bNeedTurn = false;
    static bool bTurnOver = false;
    static bool bNeedWalkStop = false;
    static bool bWalkStopOver = false;
    static bool bNeedEnd = false;
    static bool bEndChecked = false;
    static bool bNeedLastStop = false;
    if (bClear) {
        bNeedCheckTurn = true;
        bWalkOnceOver = true;
        iLastWalk = 3;
        bNeedTurn = false;
        bTurnOver = false;
        bNeedWalkStop = false;
        bWalkStopOver = false;
        bNeedEnd = false;
        bEndChecked = false;
        bNeedLastStop = false;
        ACT.WalkBack(true);
        StopWalkBack(true);
        return true;
    }
    const Course course = CourseTo(vTarget);
    const double d = course.d;
    const double e = Normalized(course.dBearing - Normalized(wm.m_dBodyAng + 180));

    if (bNeedEnd) {
        bool bEndOver = false;
        // The closing steps are counted once from the distance: under 0.1 none, under 0.25 one,
        // under 0.4 two, otherwise three.
        if (!bEndChecked) {
            bEndChecked = true;
            if (d < 0.1)
                bEndOver = true;
            else
                iLastWalk = d < 0.25 ? 1 : (d < 0.4 ? 2 : 3);
        }
        if (iLastWalk > 0 && ACT.WalkBack(false) && --iLastWalk == 0)
            bEndOver = true;
        if (bEndOver) {
            bNeedEnd = false;
            bNeedLastStop = true;
        }
        return false;
    }
    if (bNeedWalkStop && !bWalkStopOver) {
        bWalkStopOver = ACT.StopWalkBack(false);
        if (!bWalkStopOver)
            return false;
    }
    if (bNeedLastStop) {
        if (StopWalkBack(false))
            return WalkToBack(vTarget, true);
        return false;
    }
    // Between steps only: within 0.05 it is done; more than 20 degrees off turns the body to face
    // away from the target first.
    if (bNeedCheckTurn && bWalkOnceOver) {
        if (d < 0.05)
            return WalkToBack(vTarget, true);
        if (std::fabs(e) > 20) {
            bNeedTurn = true;
            bTurnOver = false;
        }
        bNeedCheckTurn = false;
    }
    if (bNeedTurn && !bTurnOver) {
        if (TurnTo(course.dBearing + 180, false)) {
            bTurnOver = true;
            ACT.WalkBack(true);
            ACT.StopWalkBack(true);
        }
        return false;
    }
    // More than 40 degrees off after a finished step: the gait is stopped and the turn checked
    // again.
    if (std::fabs(e) > 40 && bWalkOnceOver) {
        bNeedCheckTurn = true;
        bNeedWalkStop = true;
        bWalkStopOver = false;
        return false;
    }
    bWalkOnceOver = ACT.WalkBack(false);
    // A finished step within 0.5 of the target starts the end phase.
    if (bWalkOnceOver && d < 0.5)
        bNeedEnd = true;
    return false;
}

// Walks forward on the walk engine or, for variant 2, on the key-frame ACT.Walk; true only through
// the clearing call on arrival.
bool Skill::WalkToForward(Vector vTarget, bool bClear)
{
    static bool bNeedCheckTurn = true;
    static bool bWalkOnceOver = true;
    static int i = 0;
    static bool bNeedStop = false;
    static bool bStopForTurn = false;
    static bool bNeedTurn = false;
    static bool bTurnOver = false;
    static bool bNeedStart = false;
    std::cout << "skill::WalkToForward" << std::endl;
    if (bClear) {
        bNeedCheckTurn = true;
        bWalkOnceOver = true;
        i = 0;
        bNeedStop = false;
        bStopForTurn = false;
        bNeedTurn = false;
        bTurnOver = false;
        bNeedStart = false;
        ACT.Walk(0, true);
        WalkForwardStop(true);
        return true;
    }
    const Course course = CourseTo(vTarget);
    const double d = course.d;
    const double e = course.dError;

    // The first 10 calls after a clear pick the variant from the distance, 1 within 0.1 else 3,
    // and make the engine reload its parameters each time.
    if (i < 10) {
        wm.iNaoWalkType = d <= 0.1 ? 1 : 3;
        naowalk.mIsInit = false;  // reload the walk's parameters
        ++i;
    }
    const bool bKeyFrameWalk = wm.iNaoWalkType == 2;
    if (bNeedStop) {
        if (!naowalk.ExecuteStop())
            return false;
        // A stop near the target ends the walk; a stop for a heading gone
        // astray goes on with the turn check below.
        if (!bStopForTurn)
            return WalkToForward(vTarget, true);
        bNeedStop = false;
        bStopForTurn = false;
    }
    // Between strides only: within 0.12 it is done; more than 25 degrees off turns in place first,
    // and the walk is then started again.
    if (bNeedCheckTurn && bWalkOnceOver) {
        if (d < 0.12)
            return WalkToForward(vTarget, true);
        if (std::fabs(e) > 25) {
            bNeedTurn = true;
            bTurnOver = false;
        }
        bNeedCheckTurn = false;
    }
    if (bNeedTurn && !bTurnOver) {
        if (!TurnTo(course.dBearing, false))
            return false;
        bTurnOver = true;
        bNeedStart = true;
    }
    if (bNeedStart) {
        bNeedStart = !(bKeyFrameWalk ? ACT.Walk(0, false) : naowalk.ExecutePrepare());
        return false;
    }
    if (std::fabs(e) > 40 && bWalkOnceOver) {
        bNeedCheckTurn = true;
        bNeedStop = true;
        bStopForTurn = true;
        return false;
    }
    // Steers while walking: more than 10 degrees off turns left (1) or right (-1), else straight;
    // e.g. an error of -15 gives -1.
    const int iTurn = e > 10 ? 1 : (e < -10 ? -1 : 0);
    bWalkOnceOver = bKeyFrameWalk ? ACT.Walk(iTurn, false) : naowalk.ExecuteWalk(iTurn);
    // A finished stride under the variant's stop distance sets up the stop, e.g. under 0.15 for
    // variant 3.
    if (bWalkOnceOver && d < ForwardStopDistance(wm.iNaoWalkType))
        bNeedStop = true;
    return false;
}

// Flags are set on unfinished calls and kept until the end or a -1: under 0.3 small steps, which
// take over even from a running walk; behind by over 150 degrees and under 0.4 the backward walk;
// else forward. E.g. 0.35 away at an error of 160 walks backwards.
bool Skill::WalkTo(Vector vTarget, bool bClear)
{
    static bool bUseSmallWalk = false;
    static bool bUseWalkBack = false;
    const Course course = CourseTo(vTarget);
    bool bFinish = bClear || course.d < 0.15;
    if (!bFinish) {
        if (course.d < 0.3)
            bUseSmallWalk = true;
        else if (std::fabs(course.dError) > 150 && course.d < 0.4)
            bUseWalkBack = true;
        int r = 0;
        if (bUseSmallWalk) {
            // The key-frame steps start from rest: a stride of the walk engine
            // that is cut short throws the robot.
            if (m_iWalkType != 2 || StopWalkEngineStep())
                r = WalkToSlow(vTarget, false);
            if (r == -1) {
                // The target moved away: choose again on the next call.
                bUseSmallWalk = false;
                bUseWalkBack = false;
            }
        } else {
            r = bUseWalkBack ? WalkToBack(vTarget, false) : WalkToForward(vTarget, false);
            m_iWalkType = bUseWalkBack ? -2 : 2;
        }
        // r is 1 only when the chosen walk ended (a true bool converts to 1); -1 from WalkToSlow
        // does not finish.
        bFinish = r == 1;
    }
    if (!bFinish)
        return false;
    // All three walks are cleared whichever ran; WalkToSlow's clear also puts m_iWalkType back to
    // 0.
    WalkToSlow(vTarget, true);
    WalkToBack(vTarget, true);
    WalkToForward(vTarget, true);
    bUseSmallWalk = false;
    bUseWalkBack = false;
    return true;
}

// Small steps forward or backward: 0 while running, 1 on arrival, -1 when a finished step finds
// the target more than 1 away.
int Skill::WalkToSlow(Vector vTarget, bool bClear)
{
    static bool bWalkOnceOver = true;
    static int bLastWalkNum = 1;
    static bool bFirstCheckOver = false;
    static bool bWalkBack = false;
    static bool bNeedTurn = false;
    static bool bTurnOver = false;
    static bool bEndPhase = false;
    static bool bLastStaticWalk = false;
    const Course fore = CourseTo(vTarget);
    const Course back = BackCourseTo(vTarget);
    const double d = fore.d;

    bool bFinish = bClear;
    if (!bFinish && bLastStaticWalk) {
        if (!ACT.StaticWalk())
            return 0;
        bFinish = true;
    }
    // Once per walk: within 0.1 there is nothing to do; a target behind by more than 150 degrees
    // is approached backwards for the whole walk.
    if (!bFinish && !bFirstCheckOver) {
        bFinish = d < 0.1;
        bWalkBack = std::fabs(fore.dError) > 150;
        bFirstCheckOver = true;
    }
    if (!bFinish) {
        const Course& work = bWalkBack ? back : fore;
        // Between steps and beyond 0.1, more than 20 degrees off the working direction turns first
        // and then restarts both small gaits.
        if (bWalkOnceOver && d > 0.1 && std::fabs(work.dError) > 20) {
            bNeedTurn = true;
            bTurnOver = false;
        }
        if (bNeedTurn && !bTurnOver) {
            if (!TurnTo(work.dBearing, false))
                return 0;
            bTurnOver = true;
            ACT.WalkSmall(true);
            ACT.WalkBackSmall(true);
        }
        // The count is d over the step length plus 0.3, truncated: 0.08 forward gives 1.9, so 1;
        // 0.03 gives 0, which still ends after one step because the decrement goes negative.
        if (bWalkOnceOver && d < 0.1 && !bEndPhase) {
            const double dStep = bWalkBack ? 0.07 : 0.05;
            bLastWalkNum = static_cast<int>(d / dStep + 0.3);
            bEndPhase = true;
        }
        bWalkOnceOver = bWalkBack ? ACT.WalkBackSmall(false) : ACT.WalkSmall(false);
        m_iWalkType = bWalkBack ? -1 : 1;
        if (!bWalkOnceOver)
            return 0;
        // Checked only after a finished step; an end-phase count reaching 0 is followed by one
        // step in place, and bLastStaticWalk lets later calls finish that step first.
        if (d > 1) {
            bFinish = true;
        } else if (bEndPhase) {
            if (--bLastWalkNum > 0)
                return 0;
            bLastStaticWalk = true;
            if (!ACT.StaticWalk())
                return 0;
            bFinish = true;
        } else {
            return 0;
        }
    }
    bWalkOnceOver = true;
    bLastWalkNum = 1;
    bFirstCheckOver = false;
    bWalkBack = false;
    bNeedTurn = false;
    bTurnOver = false;
    bEndPhase = false;
    bLastStaticWalk = false;
    ACT.WalkBackSmall(true);
    ACT.WalkSmall(true);
    m_iWalkType = 0;
    return d > 1 ? -1 : 1;
}

bool Skill::WalkStop(bool bClear)
{
    if (bClear)
        return true;
    // Finishes the gait in m_iWalkType: small steps run to the end of their step, the forward walk
    // stops the engine and then its gait, the backward walk runs its stop; nothing recorded gives
    // true.
    switch (m_iWalkType) {
    case 1:
        return ACT.WalkSmall(false);
    case -1:
        return ACT.WalkBackSmall(false);
    case 2:
        // A forward walk ran on the walk engine: its stride ends before the
        // slowing steps begin.
        return StopWalkEngineStep() && WalkForwardStop(false);
    case -2:
        return StopWalkBack(false);
    default:
        return true;
    }
}

void Skill::ClearAll()
{
    const Vector vZero(0, 0, 0);
    TurnTo(0, true);
    TurnToLite(0, true);
    TurnToForDynamicWalk(0, true);
    StaticWalk(0, true);
    WalkToSlow(vZero, true);
    WalkToForward(vZero, true);
    WalkForwardStop(true);
    WalkToBack(vZero, true);
    StopWalkBack(true);
    WalkStop(true);
    WalkTo(vZero, true);
    // KickBall to DaiQiu3, in this order.
    ClearBallSkills();
    // Marks the walk engine at rest without running its stop, so StopWalkEngineStep then reports
    // it at rest.
    naowalk.mPhase = PREPARE;
}
