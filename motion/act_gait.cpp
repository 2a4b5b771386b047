// Key-frame gaits: one walking step of twelve counts per run; each gait's
// level scales its leg gains and changes after every completed step.
#include "acthandle.h"
#include "effectorid.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern Timer timer;

using namespace eff;

namespace {

// Row k of a table's adPitch drives kPitchJoints[k]; in kWalk each right row is its left row two
// frames on, e.g. 30, 50, 35, 26 against 35, 26, 30, 50.
const int kPitchJoints[GaitTable::kPitch] = {lle3, rle3, lle4, rle4, lle5, rle5};

// Forward step; the dribbling step uses the same frames.
const GaitTable kWalk = {
    {{lae1, -125, 0.37, 1}, {rae1, -125, 0.37, 1}, {lae2, 0, 0.37, 1}, {rae2, 0, 0.37, 1},
     {lae3, -90, 0.37, 1}, {rae3, 90, 0.37, 1}, {lae4, -75, 0.37, 1}, {rae4, 75, 0.37, 1},
     {lle2, 0, 0.005, 1}, {rle2, 0, 0.005, 1}, {lle6, 0, 0.005, 1}, {rle6, 0, 0.005, 1},
     {lle1, 0, 0.005, 1}, {rle1, 0, 0.005, 1}},
    0.01,
    {{30, 50, 35, 26},
     {35, 26, 30, 50},
     {-90, -70, -65, -70},
     {-65, -70, -90, -70},
     {55, 35, 38, 47},
     {38, 47, 55, 35}}};

const GaitTable kStopWalk = {
    {{lae1, -60, 0.37, 1}, {rae1, -60, 0.37, 1}, {lae2, 0, 0.37, 1}, {rae2, 0, 0.37, 1},
     {lae3, -90, 0.37, 1}, {rae3, 90, 0.37, 1}, {lae4, -75, 0.37, 1}, {rae4, 75, 0.37, 1},
     {lle2, 0, 0.005, 1}, {rle2, 0, 0.005, 1}, {lle6, 0, 0.005, 1}, {rle6, 0, 0.005, 1},
     {lle1, 0, 0.005, 1}, {rle1, 0, 0.005, 1}},
    0.01,
    {{30, 55, 35, 33},
     {35, 33, 30, 55},
     {-90, -88, -70, -75},
     {-70, -75, -90, -88},
     {55, 42, 38, 47},
     {38, 47, 55, 42}}};

// Its pitch factor of 0.95, against the forward step's 0.01, pairs with fractional levels: level
// 0.1 gives pitch gain 0.095 and the cap 0.3 gives 0.285. Only the left foot roll is held off
// zero.
const GaitTable kWalkBack = {
    {{lae1, -105, 0.37, 1}, {rae1, -105, 0.37, 1}, {lae2, 0, 0.37, 1}, {rae2, 0, 0.37, 1},
     {lae3, -90, 0.37, 1}, {rae3, 90, 0.37, 1}, {lae4, -45, 0.37, 1}, {rae4, 45, 0.37, 1},
     {lle1, 0, 0.5, 1}, {rle1, 0, 0.5, 1}, {lle6, 2.1, 0.5, 1}, {rle6, 0, 0.5, 1},
     {lle2, 0, 0.5, 1}, {rle2, 0, 0.5, 1}},
    0.95,
    {{35.5, 3, 4.5, 22.5},
     {4.5, 22.5, 35.5, 3},
     {-85, -75, -55, -60},
     {-55, -60, -85, -75},
     {53, 64, 43, 35},
     {43, 35, 53, 64}}};

const GaitTable kStopWalkBack = {
    {{lae1, -60, 0.37, 1}, {rae1, -60, 0.37, 1}, {lae2, 0, 0.37, 1}, {rae2, 0, 0.37, 1},
     {lae3, 0, 0.37, 1}, {rae3, 0, 0.37, 1}, {lae4, -75, 0.37, 1}, {rae4, 75, 0.37, 1},
     {lle1, 0, 0.5, 1}, {rle1, 0, 0.5, 1}, {lle2, 0, 0.5, 1}, {rle2, 0, 0.5, 1},
     {lle6, 0, 0.5, 1}, {rle6, 0, 0.5, 1}},
    0.95,
    {{35, 10, 15, 23},
     {15, 23, 35, 10},
     {-85, -75, -55, -60},
     {-55, -60, -85, -75},
     {53, 55, 45, 35},
     {45, 35, 53, 55}}};

// The frames of the backward step in reverse order.
const GaitTable kWalkSmall = {
    {{lae1, -105, 0.37, 1}, {rae1, -105, 0.37, 1}, {lae2, 0, 0.37, 1}, {rae2, 0, 0.37, 1},
     {lae3, -90, 0.37, 1}, {rae3, 90, 0.37, 1}, {lae4, -45, 0.37, 1}, {rae4, 45, 0.37, 1},
     {lle1, 0, 0.5, 1}, {rle1, 0, 0.5, 1}, {lle6, 2.1, 0.5, 1}, {rle6, 0, 0.5, 1},
     {lle2, 0, 0.5, 1}, {rle2, 0, 0.5, 1}},
    0.95,
    {{22.5, 4.5, 3, 35.5},
     {3, 35.5, 22.5, 4.5},
     {-60, -55, -75, -85},
     {-75, -85, -60, -55},
     {35, 43, 64, 53},
     {64, 53, 35, 43}}};

const GaitTable kWalkBackSmall = {
    {{lae1, -125, 0.37, 1}, {rae1, -125, 0.37, 1}, {lae2, 0, 0.37, 1}, {rae2, 0, 0.37, 1},
     {lae3, -90, 0.37, 1}, {rae3, 90, 0.37, 1}, {lae4, -75, 0.37, 1}, {rae4, 75, 0.37, 1},
     {lle1, 0, 0.5, 1}, {rle1, 0, 0.5, 1}, {lle2, 0, 0.5, 1}, {rle2, 0, 0.5, 1},
     {lle6, 0, 0.5, 1}, {rle6, 0, 0.5, 1}},
    0.95,
    {{30, 20, 33, 36},
     {33, 36, 30, 20},
     {-90, -70, -70, -70},
     {-70, -70, -90, -70},
     {56, 45, 40, 35},
     {40, 35, 56, 45}}};

// Foot rolls of the forward step by walk type, and of the dribbling step's steering.
const double kWalkFootRoll = 2.3;
const double kWalkFootRollGain = 0.04;
const double kDribbleRollLeft = 2.8;
const double kDribbleRollRight = -2.3;
const double kDribbleFootRollFactor = 0.005;
// Inside this band on either side of the bearing no roll is sent; with a bearing of 30, a heading
// of 15 is below 20 and rolls by 2.8.
const double kDribbleHeadingSlack = 10;  // degrees between body heading and ball bearing
// Added only while a level is below its cap, so a level can pass the cap by up to one rise; when
// the cap is held, the level is set back to it after the next step.
const double kLevelRise = 0.05;           // level added after each step of a rising gait

}  // namespace

void ActHandle::GaitEveryCall(const GaitTable& gait, double dLevelL, double dLevelR)
{
    Issue(gait.aEvery, GaitTable::kEvery, dLevelL, dLevelR);
}

// Returns true once the count reaches kStepEnd but leaves the timer running; each caller clears it
// after a true result, or its next call finds the step already over.
bool ActHandle::GaitStep(const GaitTable& gait, double dLevelL, double dLevelR)
{
    StartClock();
    GaitEveryCall(gait, dLevelL, dLevelR);
    return GaitFrame(gait, dLevelL, dLevelR);
}

// The gain is dPitchFactor times the leg's level: kWalk at level 10 commands lle3 to 30 and rle3
// to 35 in frame 0, both at gain 0.1.
bool ActHandle::GaitFrame(const GaitTable& gait, double dLevelL, double dLevelR)
{
    const long lCount = timer.GetTime();
    // Outside this range no pitch is sent, and the column index lCount / kFrameLength is computed
    // only for counts inside it.
    if (lCount >= 0 && lCount < GaitTable::kStepEnd) {
        const long lFrame = lCount / GaitTable::kFrameLength;
        for (int k = 0; k < GaitTable::kPitch; ++k) {
            const int iID = kPitchJoints[k];
            // Joints at an even offset from JID_LLEG_1 take the left level, matching the
            // left-right alternation of kPitchJoints.
            const double dLevel = (iID - JID_LLEG_1) % 2 == 0 ? dLevelL : dLevelR;
            AdjustHJ(iID, gait.adPitch[k][lFrame], gait.dPitchFactor * dLevel, 1);
        }
    }
    return lCount >= GaitTable::kStepEnd;
}

// The level changes only after a completed step, and the timer is cleared so that the next call
// starts a new step; true comes once per step, not at the end of a walk.
bool ActHandle::RisingGaitStep(const GaitTable& gait, double& dLevel, double dCap, bool bHoldCap)
{
    if (!GaitStep(gait, dLevel, dLevel))
        return false;
    if (dLevel < dCap)
        dLevel += kLevelRise;
    else if (bHoldCap)
        dLevel = dCap;
    timer.ClearTimer();
    return true;
}

// The levels stay at 10 (pitch gain 0.1); bClear only resets them and returns true without moving.
// The sign of iWalkType picks a roll of 2.3 or -2.3 for both feet, sent after the table's fixed
// roll of 0 for those joints; zero rolls neither foot.
bool ActHandle::Walk(int iWalkType, bool bClear)
{
    static double speedL = 10;
    static double speedR = 10;
    if (bClear) {
        speedL = 10;
        speedR = 10;
        return true;
    }
    StartClock();
    GaitEveryCall(kWalk, speedL, speedR);
    if (iWalkType != 0) {
        const double dRoll = iWalkType > 0 ? kWalkFootRoll : -kWalkFootRoll;
        AdjustHJ(lle6, dRoll, kWalkFootRollGain, 1);
        AdjustHJ(rle6, dRoll, kWalkFootRollGain, 1);
    }
    if (!GaitFrame(kWalk, speedL, speedR))
        return false;
    timer.ClearTimer();
    return true;
}

// The levels go 30, 15, 0 over two steps, and true comes after the step that reaches 0. They are
// not restored then: without bClear, the next stop runs at level 0 and ends after one step.
bool ActHandle::StopWalk(bool bClear)
{
    static double speedL = 30;
    static double speedR = 30;
    if (bClear) {
        speedL = 30;
        speedR = 30;
        return true;
    }
    if (!GaitStep(kStopWalk, speedL, speedR))
        return false;
    if (speedL >= 10)
        speedL -= 15;
    if (speedR >= 10)
        speedR -= 15;
    timer.ClearTimer();
    return speedL <= 0 && speedR <= 0;
}

bool ActHandle::WalkBack(bool bClear)
{
    static double speed = 0.1;
    if (bClear) {
        speed = 0.1;
        return true;
    }
    return RisingGaitStep(kWalkBack, speed, 0.3, true);
}

// The level falls 0.3, 0.22, 0.14, 0.06 over three steps; below 0.08 it is reset to 0.3 and true
// is returned, so no bClear is needed before the next stop.
bool ActHandle::StopWalkBack(bool bClear)
{
    static double speed = 0.3;
    if (bClear) {
        speed = 0.3;
        return true;
    }
    if (!GaitStep(kStopWalkBack, speed, speed))
        return false;
    if (speed >= 0.1)
        speed -= 0.08;
    timer.ClearTimer();
    if (speed >= 0.08)
        return false;
    speed = 0.3;
    return true;
}

bool ActHandle::WalkSmall(bool bClear)
{
    static double speed = 0.05;
    if (bClear) {
        speed = 0.05;
        return true;
    }
    return RisingGaitStep(kWalkSmall, speed, 0.15, true);
}

// This reset returns false, unlike the others; with the cap not held, the level stays wherever it
// passed 0.15.
bool ActHandle::WalkBackSmall(bool bClear)
{
    static double speed = 0.1;
    if (bClear) {
        speed = 0.1;
        return false;
    }
    return RisingGaitStep(kWalkBackSmall, speed, 0.15, false);
}

// The levels rise by 5 after each step, from 10 to 35, and only bClear resets them; both feet roll
// toward the ball while the heading is more than kDribbleHeadingSlack off the ball's bearing.
bool ActHandle::WalkForDaiQiu(bool bClear)
{
    static double speedL = 10;
    static double speedR = 10;
    if (bClear) {
        speedL = 10;
        speedR = 10;
        return true;
    }
    StartClock();
    GaitEveryCall(kWalk, speedL, speedR);
    const double dBearing = (wm.m_vBallPos - wm.m_vSelfPos).GetXYAngle();
    if (wm.m_dBodyAng < dBearing - kDribbleHeadingSlack) {
        AdjustHJ(lle6, kDribbleRollLeft, kDribbleFootRollFactor * speedL, 1);
        AdjustHJ(rle6, kDribbleRollLeft, kDribbleFootRollFactor * speedR, 1);
    } else if (wm.m_dBodyAng > dBearing + kDribbleHeadingSlack) {
        AdjustHJ(lle6, kDribbleRollRight, kDribbleFootRollFactor * speedL, 1);
        AdjustHJ(rle6, kDribbleRollRight, kDribbleFootRollFactor * speedR, 1);
    }
    if (!GaitFrame(kWalk, speedL, speedR))
        return false;
    if (speedL < 35)
        speedL += 5;
    if (speedR < 35)
        speedR += 5;
    timer.ClearTimer();
    return true;
}

// Keeps its own level, apart from the one in WalkBack(bool). Because speed is a double lvalue,
// WalkBack(speed) and StopWalkBack(speed) resolve to the double& overloads, so type 0 raises the
// level by 0.05 per step with no cap; types 1 and -1 take a copy.
bool ActHandle::WalkBackEx(int iWalkType, bool bClear)
{
    static double speed = 0.1;
    if (bClear) {
        speed = 0.1;
        return true;
    }
    switch (iWalkType) {
    case 0:
        return WalkBack(speed);
    case 1:
        return WalkBackRight(speed);
    case -1:
        return WalkBackLeft(speed);
    case 2:
        return StopWalkBack(speed);
    default:
        // No step belongs to this type: done at once rather than never.
        return true;
    }
}

// The four steps behind WalkBackEx have no key frames of their own; they keep
// the step's twelve counts and command only what is known of them.
bool ActHandle::WalkBackExStep(double speed, double dFootRoll)
{
    StartClock();
    // A zero roll sends nothing, so those steps only keep time; otherwise the gain is 0.5 × speed,
    // which is 0.05 at level 0.1.
    if (dFootRoll != 0) {
        AdjustHJ(lle6, dFootRoll, 0.5 * speed, 1);
        AdjustHJ(rle6, dFootRoll, 0.5 * speed, 1);
    }
    if (timer.GetTime() < GaitTable::kStepEnd)
        return false;
    timer.ClearTimer();
    return true;
}

bool ActHandle::WalkBack(double& speed)
{
    if (!WalkBackExStep(speed, 0))
        return false;
    speed += 0.05;
    return true;
}

bool ActHandle::WalkBackRight(double speed)
{
    return WalkBackExStep(speed, 2.6);
}

bool ActHandle::WalkBackLeft(double speed)
{
    return WalkBackExStep(speed, -2.2);
}

bool ActHandle::StopWalkBack(double& speed)
{
    return WalkBackExStep(speed, 0);
}
