// The goalkeeper's dive and the fixed postures.
#include "acthandle.h"
#include "effectorid.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern Timer timer;

using namespace eff;

namespace {

const KeyCmd kCrouch[] = {
    {lae1, -125, 0.1, 1}, {rae1, -125, 0.1, 1}, {lae2, 0, 0.1, 1}, {rae2, 0, 0.1, 1},
    {lae3, -90, 0.1, 1}, {rae3, 90, 0.1, 1}, {lae4, -45, 0.1, 1}, {rae4, 45, 0.1, 1},
    {lle1, 0, 0.15, 1}, {rle1, 0, 0.15, 1}, {lle2, 0, 0.15, 1}, {rle2, 0, 0.15, 1},
    {lle3, 30, 0.15, 1}, {rle3, 30, 0.15, 1}, {lle4, -70, 0.15, 1}, {rle4, -70, 0.15, 1},
    {lle5, 40, 0.15, 1}, {rle5, 40, 0.15, 1}, {lle6, 0, 0.15, 1}, {rle6, 0, 0.15, 1}};
const KeyWindow kCrouchWindow = MakeWindow(1, 9, kCrouch);

// Commands the arms and only the first two joints of each leg; the side poses supply the remaining
// leg joints, so a dive with an iType other than 1 or 2 leaves those joints uncommanded.
const KeyCmd kDive[] = {
    {lae1, 90, 0.1, 1}, {rae1, 90, 0.1, 1}, {lae2, 0, 0.1, 1}, {rae2, 0, 0.1, 1},
    {lae3, 0, 0.1, 1}, {rae3, 0, 0.1, 1}, {lae4, 0, 0.1, 1}, {rae4, 0, 0.1, 1},
    {lle1, 0, 0.15, 1}, {rle1, 0, 0.15, 1}, {lle2, 0, 0.15, 1}, {rle2, 0, 0.15, 1}};
const KeyWindow kDiveWindow = MakeWindow(11, 39, kDive);

// Dive poses by side; the foot-roll gains belong to the joint, not to the side.
const KeyCmd kDiveLeft[] = {
    {lle3, 50, 0.35, 1}, {rle3, 15, 0.35, 1}, {lle4, -100, 0.35, 1}, {rle4, -75, 0.35, 1},
    {lle5, 55, 0.35, 1}, {rle5, 60, 0.35, 1}, {lle6, 0, 0.15, 1}, {rle6, 30, 0.35, 1}};
// Mirror of kDiveLeft: the leg values are exchanged between the legs and the foot roll is turned
// to the other side.
const KeyCmd kDiveRight[] = {
    {lle3, 15, 0.35, 1}, {rle3, 50, 0.35, 1}, {lle4, -75, 0.35, 1}, {rle4, -100, 0.35, 1},
    {lle5, 60, 0.35, 1}, {rle5, 55, 0.35, 1}, {lle6, -30, 0.15, 1}, {rle6, 0, 0.35, 1}};

const KeyCmd kLie[] = {
    {lae1, 90, 0.1, 1}, {rae1, 90, 0.1, 1}, {lae2, 0, 0.1, 1}, {rae2, 0, 0.1, 1},
    {lae3, 0, 0.1, 1}, {rae3, 0, 0.1, 1}, {lae4, 0, 0.1, 1}, {rae4, 0, 0.1, 1},
    {lle1, 0, 0.15, 1}, {rle1, 0, 0.15, 1}, {lle2, 0, 0.15, 1}, {rle2, 0, 0.15, 1},
    {lle3, 0, 0.15, 1}, {rle3, 0, 0.15, 1}, {lle4, 0, 0.15, 1}, {rle4, 0, 0.15, 1},
    {lle5, 0, 0.15, 1}, {rle5, 0, 0.15, 1}, {lle6, 0, 0.15, 1}, {rle6, 0, 0.15, 1}};
const long kLieFirst = 41;
// The default of 5 ends the catch at count 100 × (5 + 1) = 600 and sends the lie pose for counts
// 41 to 84; from count 85 on nothing is sent.
const int kDefaultDelay = 5;  // lying time, in hundreds of counts, when none is given

const KeyCmd kZero[] = {
    {he1, 0, 0.01, 1}, {he2, 0, 0.01, 1},
    {lae1, 0, 0.5, 1}, {rae1, 0, 0.1, 1}, {lae2, 0, 0.5, 1}, {rae2, 0, 0.1, 1},
    {lae3, 0, 0.5, 1}, {rae3, 0, 0.1, 1}, {lae4, 0, 0.5, 1}, {rae4, 0, 0.1, 1},
    {lle1, 0, 0.1, 1}, {rle1, 0, 0.1, 1}, {lle2, 0, 0.1, 1}, {rle2, 0, 0.1, 1},
    {lle3, 0, 0.1, 1}, {rle3, 0, 0.1, 1}, {lle4, 0, 0.1, 1}, {rle4, 0, 0.1, 1},
    {lle5, 0, 0.1, 1}, {rle5, 0, 0.1, 1}, {lle6, 0, 0.1, 1}, {rle6, 0, 0.1, 1}};
const KeyWindow kZeroWindows[] = {MakeWindow(1, 29, kZero)};

const KeyCmd kSquat[] = {
    {lae1, -120, 0.1, 1}, {rae1, -120, 0.1, 1}, {lae2, 0, 0.1, 1}, {rae2, 0, 0.1, 1},
    {lae3, -90, 0.1, 1}, {rae3, 90, 0.1, 1}, {lae4, -45, 0.1, 1}, {rae4, 45, 0.1, 1},
    {lle1, 0, 0.1, 1}, {rle1, 0, 0.1, 1}, {lle2, 0, 0.1, 1}, {rle2, 0, 0.1, 1},
    {lle3, 35.77, 0.1, 1}, {rle3, 35.77, 0.1, 1}, {lle4, -82.81, 0.1, 1}, {rle4, -82.81, 0.1, 1},
    {lle5, 50.53, 0.1, 1}, {rle5, 50.53, 0.1, 1}, {lle6, 0, 0.1, 1}, {rle6, 0, 0.1, 1}};
const KeyWindow kSquatWindows[] = {MakeWindow(1, 29, kSquat)};
// Zero and Squat each command their pose for counts 1 to 29 and share this end count.
const long kPostureEnd = 30;

// The test swing's lean is the kicks' lean; its draw back and swing have no known frames.
const KeyCmd kTestLean[] = {
    {lle2, 13, 0.1, 1}, {rle2, 13, 0.1, 1}, {lle6, -13, 0.1, 1}, {rle6, -13, 0.1, 1}};
// The lean covers counts 0 to 14; from count 15 up to the end at 30 nothing is sent.
const KeyWindow kTestWindows[] = {MakeWindow(0, 14, kTestLean)};
const long kTestEnd = 30;

// ResetBody holds the straight body over counts 1 to 79 and finishes at 80; ResetBody2 does the
// same over counts 1 to 39 and finishes at 40. Count 0 sends nothing in either.
const long kResetBodyLast = 79;
const long kResetBodyEnd = 80;
const long kResetBody2Last = 39;
const long kResetBody2End = 40;

// The neck turns toward the newest torso heading for counts 0 to 4.
const long kTurnToSeeFlagLast = 4;
const long kTurnToSeeFlagEnd = 5;

}  // namespace

// The crouch (counts 1 to 9), the dive (11 to 39) and the lie (from 41) leave counts 10 and 40
// uncommanded. The fall check is turned off on every call until the end, where MustFallDown is
// set, the check is turned back on and the timer is cleared.
bool ActHandle::CatchBall(int iType, int iDelay)
{
    const long d = iDelay == 0 ? kDefaultDelay : iDelay;
    wm.m_bNeedCheckFall = false;
    StartClock();
    const long lCount = timer.GetTime();
    if (kCrouchWindow.Holds(lCount))
        Issue(kCrouchWindow);
    if (kDiveWindow.Holds(lCount)) {
        Issue(kDiveWindow);
        if (iType == 1)
            Issue(kDiveLeft);
        else if (iType == 2)
            Issue(kDiveRight);
    }
    if (lCount >= kLieFirst && lCount <= d + 79)
        Issue(kLie);
    if (lCount < 100 * (d + 1))
        return false;
    wm.MustFallDown = true;
    wm.m_bNeedCheckFall = true;
    timer.ClearTimer();
    return true;
}

bool ActHandle::Zero()
{
    return RunKeyFrames(kZeroWindows, kPostureEnd);
}

bool ActHandle::Squat()
{
    return RunKeyFrames(kSquatWindows, kPostureEnd);
}

// The fall check stays off for the whole run and comes back only on completion, together with a
// fall state of FALL_UP.
bool ActHandle::Test()
{
    wm.m_bNeedCheckFall = false;
    if (!RunKeyFrames(kTestWindows, kTestEnd))
        return false;
    wm.m_bNeedCheckFall = true;
    wm.m_FallState = FALL_UP;
    return true;
}

bool ActHandle::ResetBody()
{
    StartClock();
    const long lCount = timer.GetTime();
    if (lCount >= 1 && lCount <= kResetBodyLast)
        HoldStraightBody(0.2, 0.1);
    if (lCount < kResetBodyEnd)
        return false;
    timer.ClearTimer();
    return true;
}

bool ActHandle::ResetBody2()
{
    // The fall state is updated on every call, before the clock starts.
    wm.UpdateFallState(1);
    StartClock();
    const long lCount = timer.GetTime();
    if (lCount >= 1 && lCount <= kResetBody2Last)
        HoldStraightBody(0.4, 1);
    if (lCount < kResetBody2End)
        return false;
    timer.ClearTimer();
    return true;
}

// he1 is aimed at the last recorded torso heading, at gain 0.2.
bool ActHandle::TurnToSeeFlag()
{
    StartClock();
    const long lCount = timer.GetTime();
    if (lCount <= kTurnToSeeFlagLast) {
        double dBodyAng = 0;  // an empty history counts as 0
        wm.BodyAngleQ.getLast(dBodyAng);
        AdjustHJ(he1, dBodyAng, 0.2, 2);
    }
    if (lCount < kTurnToSeeFlagEnd)
        return false;
    timer.ClearTimer();
    return true;
}
