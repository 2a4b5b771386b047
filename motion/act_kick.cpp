// Kicks: stance, lean, draw back, swing and recover, with the kicking leg's
// rolls steered by where the own foot and the ball are seen.
#include <algorithm>

#include "acthandle.h"
#include "effectorid.h"
#include "msgparse.h"
#include "testreset.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;
extern Timer timer;

using namespace eff;

namespace {

// Counts 0 to 69 are the same for both kicks: both lean the same way.
const KeyCmd kStance[] = {
    {lle2, 0, 0.05, 1}, {rle2, 0, 0.05, 1}, {lle3, 10, 0.05, 1}, {rle3, 10, 0.05, 1},
    {lle4, -20, 0.08, 1}, {rle4, -20, 0.08, 1}, {lle5, 10, 0.06, 1}, {rle5, 10, 0.06, 1},
    {lle6, 0, 0.05, 1}, {rle6, 0, 0.05, 1}};
const KeyCmd kLean[] = {
    {lle2, 13, 0.1, 1}, {rle2, 13, 0.1, 1}, {lle3, 10, 0.05, 1}, {rle3, 10, 0.05, 1},
    {lle4, -20, 0.08, 1}, {rle4, -20, 0.08, 1}, {lle5, 10, 0.06, 1}, {rle5, 10, 0.06, 1},
    {lle6, -13, 0.1, 1}, {rle6, -13, 0.1, 1}};
const KeyWindow kBothKicks[] = {MakeWindow(0, 39, kStance), MakeWindow(40, 69, kLean)};

// From count 70 on, written for the left leg; the right kick exchanges the legs.
const KeyCmd kDrawBack[] = {
    {lle3, 23, 0.3, 1}, {rle3, 10, 0.1, 1}, {lle4, -68, 0.4, 1},
    {rle4, -20, 0.1, 1}, {lle5, 30, 0.3, 1}, {rle5, 10, 0.1, 1}};
const KeyCmd kSwing[] = {
    {lle3, 70, 0.8, 5}, {rle3, 20, 0.6, 1}, {lle4, 0, 0.9, 5},
    {rle4, -60, 0.7, 1}, {lle5, -45, 0.9, 5}, {rle5, 35, 0.7, 1}};
const KeyCmd kRecover[] = {
    {lle3, 20, 0.4, 1}, {rle3, 20, 0.4, 1}, {lle4, -30, 0.35, 1},
    {rle4, -30, 0.35, 1}, {lle5, 15, 0.4, 1}, {rle5, 15, 0.3, 1}};
const KeyCmd kRecoverRolls[] = {
    {lle2, 0, 0.25, 1}, {rle2, 0, 0.25, 1}, {lle3, 20, 0.4, 1}, {rle3, 20, 0.4, 1},
    {lle4, -30, 0.35, 1}, {rle4, -30, 0.35, 1}, {lle5, 15, 0.4, 1}, {rle5, 15, 0.3, 1},
    {lle6, 0, 0.25, 1}, {rle6, 0, 0.25, 1}};
const KeyWindow kSwingWindow = MakeWindow(85, 91, kSwing);
const KeyWindow kKickingLeg[] = {MakeWindow(70, 84, kDrawBack), kSwingWindow,
                                 MakeWindow(92, 93, kRecover), MakeWindow(94, 99, kRecoverRolls)};

// Top speed of a standard ankle's pitch, rad/s; the server holds most robots
// to it. A robot with faster ankles snapped its standing foot through the
// swing and fell forward, so the swing asks no ankle for more.
const double kAnklePitchTopSpeed = 6.1395;

// Counts over which the kicking leg's hip roll and foot roll follow the ball.
const long kCorrectFirst = 70;
const long kCorrectLast = 91;
const double kCorrectGain = 0.05;
const long kKickEnd = 100;

const long kKickSmallEnd = 110;
const long kLeftpassEnd = 55;

int OtherLeg(int iID)
{
    return (iID - JID_LLEG_1) % 2 == 0 ? iID + 1 : iID - 1;
}

// A kick's roll correction, kept between calls for the whole process, one per kicking leg.
struct KickCorrection {
    double A2 = 0, A6 = 0, ay = 0, a2 = 0, a6 = 0;
};
KickCorrection gLeftKick;
KickCorrection gRightKick;

}  // namespace

bool ActHandle::KickLeft()
{
    KickCorrection& k = gLeftKick;
    return Kick(false, k.A2, k.A6, k.ay, k.a2, k.a6);
}

bool ActHandle::KickRight()
{
    KickCorrection& k = gRightKick;
    return Kick(true, k.A2, k.A6, k.ay, k.a2, k.a6);
}

bool ActHandle::Kick(bool bRight, double& A2, double& A6, double& ay, double& a2, double& a6)
{
    const int iHipRoll = bRight ? rle2 : lle2;
    const int iFootRoll = bRight ? rle6 : lle6;
    A2 = wm.m_HJ[iHipRoll].fAngle;
    A6 = wm.m_HJ[iFootRoll].fAngle;

    // The own body's record is found by uniform number; without a valid one the
    // correction keeps its last values, as when the ball is not seen.
    const int iUnum = wm.GetUnum();
    if (SenseParse.m_PolBallPos.bCanSee && iUnum >= 1 && iUnum <= 11) {
        const PlayerPolPosInfo& self = SenseParse.m_TeamMate[iUnum - 1];
        const Polar& foot = bRight ? self.rfootPos : self.lfootPos;
        ay = foot.Py - SenseParse.m_PolBallPos.PolPos.Py;
        a2 = A2 - ay;
        a6 = A6 + ay;
    }

    StartClock();
    const long lCount = timer.GetTime();
    if (lCount >= kKickEnd) {
        timer.ClearTimer();
        return true;
    }
    IssueWindows(kBothKicks, lCount);
    if (lCount >= kCorrectFirst && lCount <= kCorrectLast) {
        AdjustHJ(iHipRoll, a2, kCorrectGain, 1);
        AdjustHJ(iFootRoll, a6, kCorrectGain, 1);
    }
    for (const KeyWindow& window : kKickingLeg) {
        if (!window.Holds(lCount))
            continue;
        for (int k = 0; k < window.iNum; ++k) {
            const KeyCmd& cmd = window.pCmds[k];
            AdjustHJ(bRight ? OtherLeg(cmd.iID) : cmd.iID, cmd.dAngle, cmd.dSpeed, cmd.dAccurate);
        }
    }
    if (kSwingWindow.Holds(lCount))
        for (int iID : {lle5, rle5})
            HJControl[iID].fAngle = std::max(-kAnklePitchTopSpeed, std::min(kAnklePitchTopSpeed,
                                                                            HJControl[iID].fAngle));
    return false;
}

// The small kicks and the side pass have no known key frames: they keep
// their length and their switching of the fall check.
bool ActHandle::KickSmallRight()
{
    return TimedWithoutFrames(kKickSmallEnd, true);
}

bool ActHandle::KickSmallLeft()
{
    return TimedWithoutFrames(kKickSmallEnd, true);
}

bool ActHandle::Leftpass()
{
    StartClock();
    if (timer.GetTime() < kLeftpassEnd)
        return false;
    timer.SetTimer(0);
    return true;
}

bool ActHandle::TimedWithoutFrames(long lEnd, bool bSwitchFallCheck)
{
    if (bSwitchFallCheck)
        wm.m_bNeedCheckFall = false;
    StartClock();
    if (timer.GetTime() < lEnd)
        return false;
    if (bSwitchFallCheck)
        wm.m_bNeedCheckFall = true;
    timer.ClearTimer();
    return true;
}

void ResetKickCorrectionForTests()
{
    gLeftKick = KickCorrection();
    gRightKick = KickCorrection();
}
