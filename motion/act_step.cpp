// Stepping in place, short steps, side steps and turning on the spot.
#include <climits>

#include "acthandle.h"
#include "effectorid.h"
#include "timer.h"

extern Timer timer;

using namespace eff;

namespace {

// With lFirst 0, Holds accepts every count from 0 on, so such a window is issued on every call,
// the finishing one included, alongside whichever timed window matches.
const long kEveryCall = LONG_MAX;  // last count of the windows that run on every call

// Sent on every call of the step in place: arms at gain 0.07, and leg joints 1, 2 and 6 driven to
// 0 at 0.47, so only the pitch joints change between windows.
const KeyCmd kStaticWalkEvery[] = {
    {lae1, -125, 0.07, 1}, {rae1, -125, 0.07, 1}, {lae2, 0, 0.07, 1}, {rae2, 0, 0.07, 1},
    {lae3, -90, 0.07, 1}, {rae3, 90, 0.07, 1}, {lae4, -75, 0.07, 1}, {rae4, 75, 0.07, 1},
    {lle1, 0, 0.47, 1}, {rle1, 0, 0.47, 1}, {lle2, 0, 0.47, 1}, {rle2, 0, 0.47, 1},
    {lle6, 0, 0.47, 1}, {rle6, 0, 0.47, 1}};
// The foot that is set down pitches so that the leg keeps the torso leaning
// forward over it as in the ready posture; five degrees less and the robot,
// standing on that leg while the other one lifts, swings back past upright.
const KeyCmd kStaticWalk0[] = {{lle3, 45, 0.25, 1}, {lle4, -100, 0.25, 1}, {lle5, 50, 0.25, 1}};
// Counts 3 to 5 ease the left leg to a smaller bend (hip 30, knee -70, foot 45); counts 6 to 11
// repeat the same pair on the right leg.
const KeyCmd kStaticWalk3[] = {{lle3, 30, 0.25, 1}, {lle4, -70, 0.25, 1}, {lle5, 45, 0.25, 1}};
const KeyCmd kStaticWalk6[] = {{rle3, 45, 0.25, 1}, {rle4, -100, 0.25, 1}, {rle5, 50, 0.25, 1}};
const KeyCmd kStaticWalk9[] = {{rle3, 30, 0.25, 1}, {rle4, -70, 0.25, 1}, {rle5, 45, 0.25, 1}};
const KeyWindow kStaticWalk[] = {
    MakeWindow(0, kEveryCall, kStaticWalkEvery), MakeWindow(0, 2, kStaticWalk0),
    MakeWindow(3, 5, kStaticWalk3), MakeWindow(6, 8, kStaticWalk6), MakeWindow(9, 11, kStaticWalk9)};
// At count 12 only the every-call window holds, and RunKeyFrames returns true.
const long kStepInPlaceEnd = 12;

// Posture of the stepping leg by the step's selector: hip, knee and foot pitch, then hip roll.
const double kStepPostures[][5] = {
    {2, 33, -54, 21, 0}, {4, 36, -72, 36, -5}, {6, 36, -72, 36, 5}, {8, 26, -64, 38, 0}};
// Used when no row's selector equals i, e.g. i = 5; it has no selector, so its four values line up
// with a row's last four.
const double kStepDefaultPosture[4] = {30, -60, 30, 0};
// The one gain of every Step command, with a tolerance of 1 degree; a 20 degree error commands 20
// x 0.3 x 0.85 = 5.1.
const double kStepGain = 0.3;
// The windows cover counts 0 to 13; count 14 finishes the step and issues nothing.
const long kStepEnd = 14;

// A side step holds only the hip yaw joints at 0 on every call; the arms get no command.
const KeyCmd kMoveEvery[] = {{lle1, 0, 0.22, 1}, {rle1, 0, 0.22, 1}};
// Left side step: while counts 0 to 2 run, the left leg bends with its hip roll at 6, then eases
// as the right hip roll goes to -6; counts 6 to 11 do the same with the right leg.
const KeyCmd kMoveLeft0[] = {{lle3, 40, 0.22, 1}, {lle4, -95, 0.22, 1}, {lle5, 56, 0.22, 1}, {lle2, 6, 0.22, 1}};
const KeyCmd kMoveLeft3[] = {{lle3, 30, 0.22, 1}, {lle4, -73.5, 0.22, 1}, {lle5, 43, 0.22, 1}, {rle2, -6, 0.22, 1}};
const KeyCmd kMoveLeft6[] = {{rle3, 40, 0.22, 1}, {rle4, -95, 0.22, 1}, {rle5, 56, 0.22, 1}, {rle2, 6, 0.22, 1}};
const KeyCmd kMoveLeft9[] = {{rle3, 30, 0.22, 1}, {rle4, -73.5, 0.22, 1}, {rle5, 43, 0.22, 1}, {lle2, -6, 0.22, 1}};
const KeyWindow kMoveLeft[] = {
    MakeWindow(0, kEveryCall, kMoveEvery), MakeWindow(0, 2, kMoveLeft0), MakeWindow(3, 5, kMoveLeft3),
    MakeWindow(6, 8, kMoveLeft6), MakeWindow(9, 11, kMoveLeft9)};
// The right side step mirrors the left one, with the legs swapped and each hip roll's sign
// reversed.
const KeyCmd kMoveRight0[] = {{rle3, 40, 0.22, 1}, {rle4, -95, 0.22, 1}, {rle5, 56, 0.22, 1}, {rle2, -6, 0.22, 1}};
const KeyCmd kMoveRight3[] = {{rle3, 30, 0.22, 1}, {rle4, -73.5, 0.22, 1}, {rle5, 43, 0.22, 1}, {lle2, 6, 0.22, 1}};
const KeyCmd kMoveRight6[] = {{lle3, 40, 0.22, 1}, {lle4, -95, 0.22, 1}, {lle5, 56, 0.22, 1}, {lle2, -6, 0.22, 1}};
const KeyCmd kMoveRight9[] = {{lle3, 30, 0.22, 1}, {lle4, -73.5, 0.22, 1}, {lle5, 43, 0.22, 1}, {rle2, 6, 0.22, 1}};
const KeyWindow kMoveRight[] = {
    MakeWindow(0, kEveryCall, kMoveEvery), MakeWindow(0, 2, kMoveRight0), MakeWindow(3, 5, kMoveRight3),
    MakeWindow(6, 8, kMoveRight6), MakeWindow(9, 11, kMoveRight9)};
const long kMoveEnd = 12;

// Sent on every call of a turn: the arm posture at gain 0.37, and hip roll plus lle6 and rle6 at 0
// with gain 0.28; the hip yaw joints are driven only by the timed windows.
const KeyCmd kTurnEvery[] = {
    {lae1, -125, 0.37, 1}, {rae1, -125, 0.37, 1}, {lae2, 0, 0.37, 1}, {rae2, 0, 0.37, 1},
    {lae3, -90, 0.37, 1}, {rae3, 90, 0.37, 1}, {lae4, -75, 0.37, 1}, {rae4, 75, 0.37, 1},
    {lle2, 0, 0.28, 1}, {rle2, 0, 0.28, 1}, {lle6, 0, 0.28, 1}, {rle6, 0, 0.28, 1}};
const double kTurnGain = 0.28;
const double kTurnYawWide = 7.5;
const double kTurnYaw = 5;
const long kTurnEnd = 12;

}  // namespace

bool ActHandle::StaticWalk()
{
    // Call once per cycle until this returns true; StartClock starts the clock only when it is
    // stopped, so the count carries over between calls.
    return RunKeyFrames(kStaticWalk, kStepInPlaceEnd);
}

bool ActHandle::FootFall()
{
    // Runs the same tables on the same clock, so the two names advance one motion.
    return StaticWalk();
}

bool ActHandle::Step(int i)
{
    // p points at four values: hip, knee and foot pitch, then hip roll; for a matching row, the
    // values after its selector are used.
    const double* p = kStepDefaultPosture;
    // Scans the whole table and compares the stored double with i exactly; i = 4 picks {36, -72,
    // 36, -5}.
    for (const double (&row)[5] : kStepPostures)
        if (row[0] == i)
            p = row + 1;
    const double g = kStepGain;
    // The windows point at these local arrays, which are read only during this call because
    // AdjustHJ copies each value into HJControl.
    const KeyCmd w0[] = {{lle3, 40, g, 1}, {lle4, -80, g, 1}, {lle5, 40, g, 1}, {rle2, 0, g, 1}};
    // Counts 4 to 6: the right leg takes the selected posture, the left straightens to 30, -60,
    // 30, and the left hip roll takes p[3], which is -5 for i = 4.
    const KeyCmd w4[] = {{rle3, p[0], g, 1}, {rle4, p[1], g, 1}, {rle5, p[2], g, 1}, {lle3, 30, g, 1},
                         {lle4, -60, g, 1},  {lle5, 30, g, 1},   {lle2, p[3], g, 1}};
    const KeyCmd w8[] = {{rle3, 40, g, 1}, {rle4, -80, g, 1}, {rle5, 40, g, 1}, {lle2, 0, g, 1}};
    const KeyCmd w11[] = {{lle3, p[0], g, 1}, {lle4, p[1], g, 1}, {lle5, p[2], g, 1}, {rle3, 30, g, 1},
                          {rle4, -60, g, 1},  {rle5, 30, g, 1},   {rle2, p[3], g, 1}};
    // There is no every-call window here, so count 7 issues nothing; counts 11 to 13 mirror counts
    // 4 to 6 on the other leg.
    const KeyWindow windows[] = {MakeWindow(0, 3, w0), MakeWindow(4, 6, w4), MakeWindow(8, 10, w8),
                                 MakeWindow(11, 13, w11)};
    return RunKeyFrames(windows, kStepEnd);
}

bool ActHandle::Move(int iType)
{
    // Only 1 selects the left side step; any other value, 0 or a negative included, steps right.
    if (iType == 1)
        return RunKeyFrames(kMoveLeft, kMoveEnd);
    return RunKeyFrames(kMoveRight, kMoveEnd);
}

bool ActHandle::TurnLeft(int iType)
{
    // iType 1 sets each hip yaw to 7.5 degrees; any other value sets 5.
    const double y = iType == 1 ? kTurnYawWide : kTurnYaw;
    const double g = kTurnGain;
    // Left yaw goes to -y while the left leg bends, right yaw to -y as it eases, then right yaw
    // and left yaw go to +y while the right leg bends and eases.
    const KeyCmd w0[] = {{lle3, 37.77, g, 1}, {lle4, -82.81, g, 1}, {lle5, 52.53, g, 1}, {lle1, -y, g, 1}};
    const KeyCmd w3[] = {{lle3, 25.77, g, 1}, {lle4, -60.81, g, 1}, {lle5, 35.53, g, 1}, {rle1, -y, g, 1}};
    const KeyCmd w6[] = {{rle3, 37.77, g, 1}, {rle4, -82.81, g, 1}, {rle5, 52.53, g, 1}, {rle1, y, g, 1}};
    const KeyCmd w9[] = {{rle3, 25.77, g, 1}, {rle4, -60.81, g, 1}, {rle5, 35.53, g, 1}, {lle1, y, g, 1}};
    const KeyWindow windows[] = {MakeWindow(0, kEveryCall, kTurnEvery), MakeWindow(0, 2, w0),
                                 MakeWindow(3, 5, w3), MakeWindow(6, 8, w6), MakeWindow(9, 11, w9)};
    return RunKeyFrames(windows, kTurnEnd);
}

bool ActHandle::TurnRight(int iType)
{
    const double y = iType == 1 ? kTurnYawWide : kTurnYaw;
    const double g = kTurnGain;
    // Starts with the right leg; the yaw targets go -y, -y, +y, +y on right, left, left, right.
    const KeyCmd w0[] = {{rle3, 37.77, g, 1}, {rle4, -82.81, g, 1}, {rle5, 52.53, g, 1}, {rle1, -y, g, 1}};
    const KeyCmd w3[] = {{rle3, 25, g, 1}, {rle4, -60, g, 1}, {rle5, 35, g, 1}, {lle1, -y, g, 1}};
    const KeyCmd w6[] = {{lle3, 37.77, g, 1}, {lle4, -82.81, g, 1}, {lle5, 52.53, g, 1}, {lle1, y, g, 1}};
    const KeyCmd w9[] = {{lle3, 25, g, 1}, {lle4, -60, g, 1}, {lle5, 35, g, 1}, {rle1, y, g, 1}};
    const KeyWindow windows[] = {MakeWindow(0, kEveryCall, kTurnEvery), MakeWindow(0, 2, w0),
                                 MakeWindow(3, 5, w3), MakeWindow(6, 8, w6), MakeWindow(9, 11, w9)};
    return RunKeyFrames(windows, kTurnEnd);
}
