// Free player's target points: shooting position, the point behind the ball,
// the assist point, the step-aside point and the kick-off walk target.
#include "decision.h"
#include "testreset.h"
#include "worldmodel.h"

extern WorldModel wm;

namespace {

// v rescaled to len. A zero v has no direction to keep: it takes vFallback's,
// so that no not-a-number reaches a walk target.
Vector Stretched(Vector v, double len, const Vector& vFallback)
{
    if (v.GetMod() == 0)
        v = vFallback;
    v.SetMod(len);
    return v;
}

const Vector kOwnGoalCentre(-10.5, 0, 0);
// The assist point stays on the own goal's side of this line.
const double kAssistMinX = -5.5;
// The held assist point moves only in jumps longer than this.
const double kAssistJump = 0.5;

}  // namespace

Vector Decision::EstimateAttackPoint_F()
{
    return wm.GetShootPosEx(wm.vGoalPos);
}

Vector Decision::EstimateWalkToPos_F()
{
    const Vector A = wm.vGoalPos;
    const Vector fromAim = wm.m_vBallPos - A;
    // A ball on the aim point: step back into the field.
    return A + Stretched(fromAim, fromAim.GetMod() + 0.15, Vector(-1, 0, 0));
}

Vector Decision::EstimateWalkToPos_kickoff()
{
    const Vector B = wm.m_vBallPos;
    const Vector toBall = B - wm.m_vSelfPos;
    // Standing on the ball: go on toward the opponent goal.
    return B + Stretched(toBall, toBall.GetMod() + 1.0, Vector(1, 0, 0));
}

Vector Decision::EstimateAvoidTeamPoint_F()
{
    const Vector Q = wm.GetTeammatePos(wm.strategy_container->iFreeManNum);
    // On top of the other free man: step back toward the own goal.
    return Q + Stretched(wm.m_vSelfPos - Q, 0.55, Vector(-1, 0, 0));
}

namespace {

// The assisting point last handed out, kept for the whole process.
struct AssistPoint {
    Vector vHeld{0, 0, 0};
};
AssistPoint gAssistPoint;

}  // namespace

Vector Decision::EstimateAssistAttackPoint_F()
{
    Vector& vHeld = gAssistPoint.vHeld;
    Vector w = wm.m_vBallPos - kOwnGoalCentre;
    w.SetMod(w.GetMod() - 2.0);
    Vector K = kOwnGoalCentre + w;
    if (K.Vx < kAssistMinX)
        K.Vx = kAssistMinX;
    if (wm.GetDistInXY(K, vHeld) > kAssistJump)
        vHeld = K;
    return vHeld;
}

void ResetAssistPointForTests()
{
    gAssistPoint = AssistPoint();
}
