/*
 * Keeps one command entry per joint and turns target angles into proportional speed commands
 * measured against the world model's joint angles. AdjustHJ is the only code here that writes
 * HJControl's speeds and flags. DoAction, HoldStraightBody and Issue feed it targets. RunKeyFrames
 * drives Issue from the windows that hold the current count of the shared timer. StartClock starts
 * that timer only when it is stopped, so a motion's count carries over from call to call until
 * RunKeyFrames clears it on the finishing call.
 */
#include "acthandle.h"

#include <cmath>
#include <sstream>

#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;

// The one motion clock shared by every scripted motion.
Timer timer;

namespace {

const char* const kEffectorNames[HJ_NUM] = {
    "he1",  "he2",  "lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4", "rae4", "lle1",
    "rle1", "lle2", "rle2", "lle3", "rle3", "lle4", "rle4", "lle5", "rle5", "lle6", "rle6"};

// Every gain is scaled by 0.85 before it meets the error.
const double kGainScale = 0.85;

// Straight body by joint index (the head is not part of it).
const double kStraightBody[HJ_NUM] = {0, 0, -90, -90, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0,   0,   0, 0, 0, 0, 0, 0, 0};

}  // namespace

ActHandle::ActHandle()
{
    // Names follow the index order of kEffectorNames, so HJControl[i] carries the effector name of
    // joint i.
    for (int i = 0; i < HJ_NUM; ++i)
        HJControl[i].sName = kEffectorNames[i];
}

void ActHandle::ClearControl()
{
    // Zeroes every speed and drops every commanded flag; bChanged is left as it is.
    for (HJCtrl& ctrl : HJControl) {
        ctrl.fAngle = 0;
        ctrl.bCtrled = false;
    }
}

bool ActHandle::AdjustHJ(int iID, double dNewAng, double dSpeed, double dAccurate)
{
    const double cur = wm.m_HJ[iID].fAngle;
    // Written so that a difference that is not a number commands nothing.
    if (std::fabs(cur - dNewAng) > dAccurate) {
        HJControl[iID].bCtrled = true;
        // The speed is the error times gain x 0.85: target 45, measured 30 and gain 0.25 give 15 x
        // 0.2125 = 3.1875.
        HJControl[iID].fAngle = (dNewAng - cur) * (dSpeed * kGainScale);
        return false;
    }
    return true;
}

std::string ActHandle::DealWithDouble(double v)
{
    std::ostringstream out;
    // The value is rounded by wm.Round to two places, then written in the stream's default format.
    out << wm.Round(v, 2);
    return out.str();
}

void ActHandle::DoAction(const double (&adTarget)[20], double dSpeed)
{
    // Index order pairs left and right: lae1 takes the first left-arm target, rae1 the first right-arm one.
    for (int iID = JID_LARM_1; iID <= JID_RARM_4; ++iID) {
        // Example: rae2 sits three places after lae1, so k = 1, it is a right joint, and it takes
        // adTarget[4 + 1], the second right-arm target.
        const int k = (iID - JID_LARM_1) / 2;
        const bool bLeft = (iID - JID_LARM_1) % 2 == 0;
        AdjustHJ(iID, adTarget[bLeft ? k : 4 + k], dSpeed, 1);
    }
    for (int iID = JID_LLEG_1; iID <= JID_RLEG_6; ++iID) {
        const int k = (iID - JID_LLEG_1) / 2;
        const bool bLeft = (iID - JID_LLEG_1) % 2 == 0;
        // Left-leg targets start at 8 and right-leg targets at 14; rle3 is five places after lle1,
        // so k = 2 and it takes adTarget[16].
        AdjustHJ(iID, adTarget[bLeft ? 8 + k : 14 + k], dSpeed, 1);
    }
}

void ActHandle::HoldStraightBody(double dSpeed, double dAccurate)
{
    // kStraightBody is indexed by joint id, and its two -90 entries fall on lae1 and rae1.
    for (int iID = JID_LARM_1; iID <= JID_RLEG_6; ++iID)
        AdjustHJ(iID, kStraightBody[iID], dSpeed, dAccurate);
}

void ActHandle::StartClock()
{
    if (!timer.IsTimerRun())
        timer.SetTimer(0);
}

void ActHandle::Issue(const KeyCmd* pCmds, int iNum, double dLevelL, double dLevelR)
{
    for (int k = 0; k < iNum; ++k) {
        const KeyCmd& cmd = pCmds[k];
        double dSpeed = cmd.dSpeed;
        // Legs only: an even offset from lle1 is a left joint and takes dLevelL, an odd one takes
        // dLevelR; lower ids keep their gain.
        if (cmd.iID >= JID_LLEG_1)
            dSpeed *= (cmd.iID - JID_LLEG_1) % 2 == 0 ? dLevelL : dLevelR;
        AdjustHJ(cmd.iID, cmd.dAngle, dSpeed, cmd.dAccurate);
    }
}

void ActHandle::IssueWindows(const KeyWindow* pWindows, int iNum, long lCount)
{
    for (int k = 0; k < iNum; ++k)
        if (pWindows[k].Holds(lCount))
            Issue(pWindows[k]);
}

bool ActHandle::RunKeyFrames(const KeyWindow* pWindows, int iNum, long lEnd)
{
    StartClock();
    const long lCount = timer.GetTime();
    // The windows are issued before the end test, so the finishing count still sends its commands.
    IssueWindows(pWindows, iNum, lCount);
    if (lCount < lEnd)
        return false;
    // All motions share this clock, so it is cleared only on the finishing call.
    timer.ClearTimer();
    return true;
}

void ActHandle::ClearAll()
{
    const Vector vZero;
    Beam(vZero, 0, true);
    BeamAfterDelay(vZero, 0, 0, true);
    Walk(0, true);
    WalkBackEx(0, true);
    WalkSmall(true);
    WalkBackSmall(true);
    timer.ClearTimer();
    WalkBack(true);
    StopWalkBack(true);
    StopWalk(true);
}
