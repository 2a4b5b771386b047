// Getting up: the arm motion after a side fall, the routines from the back
// and from the face, and the entry that picks them by the fall flags.
#include <array>
#include <cstddef>
#include <iostream>

#include "acthandle.h"
#include "effectorid.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern Timer timer;

using namespace eff;

namespace {

const KeyCmd kHandDown[] = {
    {lae1, 0, 0.2, 2}, {rae1, 0, 0.2, 2}, {lae2, 0, 0.2, 2}, {rae2, 0, 0.2, 2},
    {lae3, 0, 0.2, 2}, {rae3, 0, 0.2, 2}, {lae4, 0, 0.2, 2}, {rae4, 0, 0.2, 2},
    {lle1, 0, 0.2, 2}, {rle1, 0, 0.2, 2}, {lle2, 0, 0.2, 2}, {rle2, 0, 0.2, 2},
    {lle3, 0, 0.2, 2}, {rle3, 0, 0.2, 2}, {lle4, 0, 0.2, 2}, {rle4, 0, 0.2, 2},
    {lle5, 0, 0.2, 2}, {rle5, 0, 0.2, 2}, {lle6, 0, 0.2, 2}, {rle6, 0, 0.2, 2}};
const KeyCmd kHandOut[] = {
    {lae1, 0, 0.2, 2}, {rae1, 0, 0.2, 2}, {lae2, 90, 0.2, 2}, {rae2, -90, 0.2, 2},
    {lae3, 0, 0.2, 2}, {rae3, 0, 0.2, 2}, {lae4, 0, 0.2, 2}, {rae4, 0, 0.2, 2},
    {lle1, 0, 0.2, 2}, {rle1, 0, 0.2, 2}, {lle2, 0, 0.2, 2}, {rle2, 0, 0.2, 2},
    {lle3, 0, 0.2, 2}, {rle3, 0, 0.2, 2}, {lle4, 0, 0.2, 2}, {rle4, 0, 0.2, 2},
    {lle5, 0, 0.2, 2}, {rle5, 0, 0.2, 2}, {lle6, 0, 0.2, 2}, {rle6, 0, 0.2, 2}};
const KeyWindow kHandact[] = {MakeWindow(0, 9, kHandDown), MakeWindow(10, 19, kHandOut)};
const long kHandactEnd = 15;

// The ready posture both routines end in.
const KeyCmd kReady[] = {
    {lae1, -90, 0.1, 1}, {rae1, -90, 0.1, 1}, {lae2, 0, 0.1, 1}, {rae2, 0, 0.1, 1},
    {lae3, -90, 0.1, 1}, {rae3, 90, 0.1, 1}, {lae4, -90, 0.1, 1}, {rae4, 90, 0.1, 1},
    {lle1, 0, 0.1, 1}, {rle1, 0, 0.1, 1}, {lle2, 0, 0.1, 1}, {rle2, 0, 0.1, 1},
    {lle3, 37.77, 0.1, 1}, {rle3, 37.77, 0.1, 1}, {lle4, -82.81, 0.1, 1}, {rle4, -82.81, 0.1, 1},
    {lle5, 52.53, 0.1, 1}, {rle5, 52.53, 0.1, 1}, {lle6, 0, 0.1, 1}, {rle6, 0, 0.1, 1}};

// Lying on the back.
const KeyCmd kSky0[] = {
    {lae1, -90, 0.4, 2}, {rae1, -90, 0.4, 2}, {lae2, 0, 0.4, 2}, {rae2, 0, 0.4, 2},
    {lae3, 0, 0.4, 2}, {rae3, 0, 0.4, 2}, {lae4, 0, 0.4, 2}, {rae4, 0, 0.4, 2},
    {lle1, 0, 0.4, 2}, {rle1, 0, 0.4, 2}, {lle2, 0, 0.4, 2}, {rle2, 0, 0.4, 2},
    {lle3, 0, 0.4, 2}, {rle3, 0, 0.4, 2}, {lle4, 0, 0.4, 2}, {rle4, 0, 0.4, 2},
    {lle5, 0, 0.4, 2}, {rle5, 0, 0.4, 2}, {lle6, 0, 0.4, 2}, {rle6, 0, 0.4, 2}};
const KeyCmd kSky40[] = {
    {lae1, 0, 0.2, 2}, {rae1, 0, 0.2, 2}, {lae2, 0, 0.2, 2}, {rae2, 0, 0.2, 2},
    {lae3, 0, 0.2, 2}, {rae3, 0, 0.2, 2}, {lae4, 0, 0.2, 2}, {rae4, 0, 0.2, 2},
    {lle1, 0, 0.2, 2}, {rle1, 0, 0.2, 2}, {lle2, 0, 0.2, 2}, {rle2, 0, 0.2, 2},
    {lle3, 90, 0.2, 2}, {rle3, 90, 0.2, 2}, {lle4, 0, 0.2, 2}, {rle4, 0, 0.2, 2},
    {lle5, 0, 0.2, 2}, {rle5, 0, 0.2, 2}, {lle6, 0, 0.2, 2}, {rle6, 0, 0.2, 2}};
const KeyCmd kSky90[] = {
    {lae1, 0, 0.2, 2}, {rae1, 0, 0.2, 2}, {lae2, 0, 0.2, 2}, {rae2, 0, 0.2, 2},
    {lae3, 0, 0.2, 2}, {rae3, 0, 0.2, 2}, {lae4, 0, 0.2, 2}, {rae4, 0, 0.2, 2},
    {lle1, -90, 0.2, 2}, {rle1, -90, 0.2, 2}, {lle2, 0, 0.2, 2}, {rle2, 0, 0.2, 2},
    {lle3, 100, 0.2, 2}, {rle3, 100, 0.2, 2}, {lle4, -130, 0.3, 2}, {rle4, -130, 0.3, 2},
    {lle5, -30, 0.3, 2}, {rle5, -30, 0.3, 2}, {lle6, 0, 0.2, 2}, {rle6, 0, 0.2, 2}};
const KeyCmd kSky120[] = {
    {lae1, -45, 0.2, 2}, {rae1, -45, 0.2, 2}, {lae2, 0, 0.2, 2}, {rae2, 0, 0.2, 2},
    {lae3, 0, 0.2, 2}, {rae3, 0, 0.2, 2}, {lae4, 0, 0.2, 2}, {rae4, 0, 0.2, 2},
    {lle1, -90, 0.2, 2}, {rle1, -90, 0.2, 2}, {lle2, 0, 0.2, 2}, {rle2, 0, 0.2, 2},
    {lle3, 100, 0.4, 2}, {rle3, 100, 0.4, 2}, {lle4, -130, 0.4, 2}, {rle4, -130, 0.4, 2},
    {lle5, 0, 0.4, 2}, {rle5, 0, 0.4, 2}, {lle6, 0, 0.2, 2}, {rle6, 0, 0.2, 2}};
const KeyCmd kSky150[] = {
    {lae1, -90, 0.05, 2}, {rae1, -90, 0.05, 2}, {lae2, 0, 0.05, 2}, {rae2, 0, 0.05, 2},
    {lae3, 0, 0.05, 2}, {rae3, 0, 0.05, 2}, {lae4, 0, 0.05, 2}, {rae4, 0, 0.05, 2},
    {lle1, 0, 0.05, 2}, {rle1, 0, 0.05, 2}, {lle2, 0, 0.03, 2}, {rle2, 0, 0.03, 2},
    {lle3, 60, 0.04, 2}, {rle3, 60, 0.04, 2}, {lle4, 0, 0.05, 2}, {rle4, 0, 0.05, 2},
    {lle5, -10, 0.05, 2}, {rle5, -10, 0.05, 2}, {lle6, 0, 0.05, 2}, {rle6, 0, 0.05, 2}};

// The short-footed robot rises with its hips bent further: at the others' 60
// degrees its weight sat back over its heels as the legs bent into the ready
// posture, and it fell over backward in about half of its get-ups. Rising
// from the face with the hips at 75 it ended on its toes and fell forward.
const double kShortFootRiseFromBackHipPitch = 75;
const double kShortFootRiseFromFaceHipPitch = 68;

template <std::size_t N>
std::array<KeyCmd, N> WithHipPitch(const KeyCmd (&frame)[N], double dHipPitch)
{
    std::array<KeyCmd, N> out{};
    for (std::size_t k = 0; k < N; ++k) {
        out[k] = frame[k];
        if (frame[k].iID == lle3 || frame[k].iID == rle3)
            out[k].dAngle = dHipPitch;
    }
    return out;
}

// The ready posture is held to the routine's last call: the legs do not
// reach it within its first twenty calls, and a robot left uncommanded there
// tips over backward.
template <class Rise>
std::array<KeyWindow, 6> FacetoSkyWindows(const Rise& rise)
{
    return {MakeWindow(0, 39, kSky0),      MakeWindow(40, 89, kSky40), MakeWindow(90, 119, kSky90),
            MakeWindow(120, 149, kSky120), MakeWindow(150, 179, rise), MakeWindow(180, 209, kReady)};
}
const std::array<KeyCmd, 20> kSky150ShortFoot = WithHipPitch(kSky150, kShortFootRiseFromBackHipPitch);
const std::array<KeyWindow, 6> kFacetoSky = FacetoSkyWindows(kSky150);
const std::array<KeyWindow, 6> kFacetoSkyShortFoot = FacetoSkyWindows(kSky150ShortFoot);
const long kFacetoSkyEnd = 210;

// The rise from the back (the window from count 150) lifts a robot whose
// torso leans forward over its feet, as it does in every rise that works.
// Leaning back there, sat up straight or still flat after a neighbour's knock,
// the rise only throws it over backward: the routine starts over instead. A
// perception that comes late skips a count, so the first three are checked.
const long kSkyRiseFirst = 150;
const long kSkyRiseCheckLast = 152;

// Lying face down.
const KeyCmd kGround0[] = {
    {lae1, -90, 0.2, 2}, {rae1, -90, 0.2, 2}, {lae2, 90, 0.2, 2}, {rae2, -90, 0.2, 2},
    {lae3, 0, 0.2, 2}, {rae3, 0, 0.2, 2}, {lae4, 0, 0.2, 2}, {rae4, 0, 0.2, 2},
    {lle1, 0, 0.2, 2}, {rle1, 0, 0.2, 2}, {lle2, 0, 0.2, 2}, {rle2, 0, 0.2, 2},
    {lle3, 0, 0.2, 2}, {rle3, 0, 0.2, 2}, {lle4, 0, 0.2, 2}, {rle4, 0, 0.2, 2},
    {lle5, 20, 0.2, 2}, {rle5, 20, 0.2, 2}, {lle6, 0, 0.2, 2}, {rle6, 0, 0.2, 2}};
const KeyCmd kGround30[] = {
    {lae1, 0, 0.2, 2}, {rae1, 0, 0.2, 2}, {lae2, 0, 0.2, 2}, {rae2, 0, 0.2, 2},
    {lae3, 0, 0.2, 2}, {rae3, 0, 0.2, 2}, {lae4, 0, 0.2, 2}, {rae4, 0, 0.2, 2},
    {lle1, -75, 0.05, 2}, {rle1, -75, 0.05, 2}, {lle2, 0, 0.05, 2}, {rle2, 0, 0.05, 2},
    {lle3, 100, 0.05, 2}, {rle3, 100, 0.05, 2}, {lle4, -130, 0.05, 2}, {rle4, -130, 0.05, 2},
    {lle5, 30, 0.1, 2}, {rle5, 30, 0.1, 2}, {lle6, 0, 0.1, 2}, {rle6, 0, 0.1, 2}};
const KeyCmd kGround90[] = {
    {lae1, -45, 0.2, 2}, {rae1, -45, 0.2, 2}, {lae2, 0, 0.2, 2}, {rae2, 0, 0.2, 2},
    {lae3, 0, 0.2, 2}, {rae3, 0, 0.2, 2}, {lae4, 0, 0.2, 2}, {rae4, 0, 0.2, 2},
    {lle1, -90, 0.2, 2}, {rle1, -90, 0.2, 2}, {lle2, 0, 0.2, 2}, {rle2, 0, 0.2, 2},
    {lle3, 100, 0.2, 2}, {rle3, 100, 0.2, 2}, {lle4, -130, 0.2, 2}, {rle4, -130, 0.2, 2},
    {lle5, 0, 0.2, 2}, {rle5, 0, 0.2, 2}, {lle6, 0, 0.2, 2}, {rle6, 0, 0.2, 2}};
const KeyCmd kGround140[] = {
    {lae1, -90, 0.05, 2}, {rae1, -90, 0.05, 2}, {lae2, 0, 0.05, 2}, {rae2, 0, 0.05, 2},
    {lae3, 0, 0.05, 2}, {rae3, 0, 0.05, 2}, {lae4, 0, 0.05, 2}, {rae4, 0, 0.05, 2},
    {lle1, 0, 0.05, 2}, {rle1, 0, 0.05, 2}, {lle2, 0, 0.03, 2}, {rle2, 0, 0.03, 2},
    {lle3, 60, 0.05, 2}, {rle3, 60, 0.05, 2}, {lle4, 0, 0.05, 2}, {rle4, 0, 0.05, 2},
    {lle5, -10, 0.05, 2}, {rle5, -10, 0.05, 2}, {lle6, 0, 0.05, 2}, {rle6, 0, 0.05, 2}};
template <class Rise>
std::array<KeyWindow, 5> FacetoGroundWindows(const Rise& rise)
{
    return {MakeWindow(0, 29, kGround0), MakeWindow(30, 89, kGround30), MakeWindow(90, 139, kGround90),
            MakeWindow(140, 169, rise), MakeWindow(170, 199, kReady)};
}
const std::array<KeyCmd, 20> kGround140ShortFoot = WithHipPitch(kGround140, kShortFootRiseFromFaceHipPitch);
const std::array<KeyWindow, 5> kFacetoGround = FacetoGroundWindows(kGround140);
const std::array<KeyWindow, 5> kFacetoGroundShortFoot = FacetoGroundWindows(kGround140ShortFoot);
const long kFacetoGroundEnd = 200;

// Arms to 0, legs to 0, before a get-up.
const KeyCmd kPrepare[] = {
    {lae1, 0, 0.1, 1}, {rae1, 0, 0.1, 1}, {lae2, 0, 0.1, 1}, {rae2, 0, 0.1, 1},
    {lae3, 0, 0.1, 1}, {rae3, 0, 0.1, 1}, {lae4, 0, 0.1, 1}, {rae4, 0, 0.1, 1},
    {lle1, 0, 0.2, 1}, {rle1, 0, 0.2, 1}, {lle2, 0, 0.2, 1}, {rle2, 0, 0.2, 1},
    {lle3, 0, 0.2, 1}, {rle3, 0, 0.2, 1}, {lle4, 0, 0.2, 1}, {rle4, 0, 0.2, 1},
    {lle5, 0, 0.2, 1}, {rle5, 0, 0.2, 1}, {lle6, 0, 0.2, 1}, {rle6, 0, 0.2, 1}};
const KeyWindow kPrepareToGetUp[] = {MakeWindow(1, 59, kPrepare)};
const long kPrepareEnd = 60;

// The fall flags each routine reads or clears.
bool WorldModel::* const kSideFalls[] = {&WorldModel::m_FRPIsLeftfall, &WorldModel::m_FRPIsRightfall,
                                         &WorldModel::m_GYRIsLeftfall, &WorldModel::m_GYRIsRightfall};
bool WorldModel::* const kFacetoSkyClears[] = {
    &WorldModel::m_GYRIsCouch,     &WorldModel::m_FRPIsGrovel,    &WorldModel::m_FRPIsCouch,
    &WorldModel::m_GYRIsLeftfall,  &WorldModel::m_GYRIsRightfall, &WorldModel::m_cIsCouch,
    &WorldModel::m_cIsGrovel,      &WorldModel::bHaveFallUp,      &WorldModel::bHaveFallDown,
    &WorldModel::bHaveLeftfall,    &WorldModel::bHaveRightfall};
bool WorldModel::* const kFacetoGroundClears[] = {
    &WorldModel::m_GYRIsGrovel,   &WorldModel::m_FRPIsGrovel,    &WorldModel::m_FRPIsCouch,
    &WorldModel::m_GYRIsLeftfall, &WorldModel::m_GYRIsRightfall, &WorldModel::m_cIsCouch,
    &WorldModel::m_cIsGrovel};

template <std::size_t N>
void ClearFallFlags(bool WorldModel::* const (&flags)[N])
{
    for (bool WorldModel::*flag : flags)
        wm.*flag = false;
}

// How many calls the get-up waits with no routine to run before it counts as done
// (3 s; the monitor raises a lying flag about 1 s after the robot lies still).
const long kNoLyingFlagGiveUp = 150;

const long kClimbFaceDownEnd = 70;
const long kClimbFaceUpEnd = 125;
const long kStandUpFastEnd = 40;

// The fall test straightens the body, then tilts the legs so that the robot falls.
const double kFallTestStraightGain = 0.2;
const long kFallTestStraightLast = 79;
const long kFallTestTiltFirst = 81;
const long kFallTestTiltLast = 159;
const long kFallTestEnd = 160;

bool RiseWouldTipBack()
{
    if (!timer.IsTimerRun())
        return false;
    const long lCount = timer.GetTime();
    return lCount >= kSkyRiseFirst && lCount <= kSkyRiseCheckLast && wm.IsTorsoLeaningBack();
}

}  // namespace

bool ActHandle::StandUp()
{
    static bool IsFirst = false;
    static int j = 0;
    static long lWaited = 0;  // calls in a row with no routine to run
    if (!IsFirst) {
        timer.ClearTimer();
        IsFirst = true;
        lWaited = 0;
    }
    bool bHaveFall = false;
    bool bSideFall = false;
    for (bool WorldModel::*flag : kSideFalls)
        bSideFall = bSideFall || wm.*flag;
    // A routine ends in the ready posture; a torso not upright there (lying,
    // or turned over onto its head across a neighbour) did not come up, and
    // the next get-up starts from what the sensors then show.
    const auto routineEnded = [&] {
        j = 0;
        IsFirst = false;
        return wm.IsTorsoUpright();
    };
    if (bSideFall && j == 0) {
        bHaveFall = true;
        if (handact()) {
            std::cout << "handact" << std::endl;
            j = 1;
            ClearFallFlags(kSideFalls);
            // The arms only roll the robot over: the routine its lying flags
            // pick gets it up.
            lWaited = 0;
            return false;
        }
    }
    // While a routine runs the balance monitor holds its flags: its legs in
    // the air or its torso rolling are no new fall.
    if (wm.m_cIsCouch || wm.m_cIsGrovel)
        wm.MarkGettingUp();
    if (wm.m_cIsCouch) {
        bHaveFall = true;
        std::cout << "StandUpforFacetoSky" << std::endl;
        if (RiseWouldTipBack())
            timer.ClearTimer();  // the routine starts again at count 0 in this call
        if (StandUpforFacetoSky())
            return routineEnded();
    }
    if (wm.m_cIsGrovel) {
        bHaveFall = true;
        std::cout << "StandUpforFacetoGround" << std::endl;
        if (StandUpforFacetoGround()) {
            std::cout << "success" << std::endl;
            return routineEnded();
        }
    }
    if (bHaveFall) {
        lWaited = 0;
        return false;
    }
    // Nothing to run yet: the lying flags follow a fall (or the arm motion's
    // roll) by about a second, so wait for them; but not for ever.
    if (++lWaited < kNoLyingFlagGiveUp)
        return false;
    // Still no lying flag: a side fall still shown means the arm motion left
    // the robot on its side, so it runs again on the next call.
    if (bSideFall) {
        j = 0;
        lWaited = 0;
        return false;
    }
    j = 0;
    IsFirst = false;
    return true;
}

bool ActHandle::handact()
{
    return RunKeyFrames(kHandact, kHandactEnd);
}

bool ActHandle::StandUpforFacetoSky()
{
    std::cout << "StandUpforFacetoSky()" << std::endl;
    const auto& windows = wm.HasShortFeet() ? kFacetoSkyShortFoot : kFacetoSky;
    if (!RunKeyFrames(windows.data(), static_cast<int>(windows.size()), kFacetoSkyEnd))
        return false;
    ClearFallFlags(kFacetoSkyClears);
    return true;
}

bool ActHandle::StandUpforFacetoGround()
{
    // The last window, the ready posture, reports every call.
    const auto& windows = wm.HasShortFeet() ? kFacetoGroundShortFoot : kFacetoGround;
    StartClock();
    if (windows.back().Holds(timer.GetTime()))
        std::cout << "5" << std::endl;
    if (!RunKeyFrames(windows.data(), static_cast<int>(windows.size()), kFacetoGroundEnd))
        return false;
    ClearFallFlags(kFacetoGroundClears);
    return true;
}

bool ActHandle::PrepareToGetUp()
{
    return RunKeyFrames(kPrepareToGetUp, kPrepareEnd);
}

// The climbing routines and the fast get-up have no known key frames: they keep
// their length and, for the climbs, their switching of the fall check.
bool ActHandle::Climb_FaceDown()
{
    return TimedWithoutFrames(kClimbFaceDownEnd, true);
}

bool ActHandle::Climb_FaceUp()
{
    return TimedWithoutFrames(kClimbFaceUpEnd, true);
}

bool ActHandle::StandUp_fast()
{
    return TimedWithoutFrames(kStandUpFastEnd, false);
}

bool ActHandle::FallDownForTest(int type, double speed)
{
    StartClock();
    const long lCount = timer.GetTime();
    const bool bTilt = lCount >= kFallTestTiltFirst && lCount <= kFallTestTiltLast;
    if ((lCount >= 1 && lCount <= kFallTestStraightLast) || bTilt)
        HoldStraightBody(kFallTestStraightGain, 1);
    if (bTilt && type == 1) {
        AdjustHJ(lle5, 45, speed, 1);
        AdjustHJ(rle5, 45, speed, 1);
    } else if (bTilt && type == 2) {
        AdjustHJ(lle6, -20, speed, 1);
        AdjustHJ(rle6, -20, speed, 1);
    }
    if (lCount < kFallTestEnd)
        return false;
    timer.ClearTimer();
    return true;
}
