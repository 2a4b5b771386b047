// Distances and headings, the agent in the ball-to-target frame, and the
// kick tests.
#include <cmath>

#include "msgparse.h"
#include "testreset.h"
#include "worldmodel.h"

extern MsgParse SenseParse;

namespace {

Vector Ground(Vector v)
{
    v.Vz = 0;
    return v;
}

// Foot limits of the kick tests: horizontal and vertical angle of a foot
// minus that of the ball, and the ball's sensed distance.
struct KickWindow {
    double maxHorizontal;
    double minVertical;
    double maxVertical;
    double maxDist;
};

// IsKickable's window is narrower than IsKickable_Again's: 5 against 6 horizontal, -21 to -14
// against -23 to -12 vertical, and 0.55 against 0.57 distance.
const KickWindow kKickable{5, -21, -14, 0.55};
const KickWindow kKickableAgain{6, -23, -12, 0.57};

bool FootFits(const KickWindow& w, double horizontal, double vertical)
{
    // All bounds are strict. A horizontal difference of 3 with a vertical one of -17 fits
    // kKickable, but a vertical of exactly -21 does not.
    return std::fabs(horizontal) < w.maxHorizontal && w.minVertical < vertical && vertical < w.maxVertical;
}

// The agent's own feet are stored in its own teammate entry of the parser.
const PlayerPolPosInfo* OwnParserEntry(int iUnum)
{
    // An agent number outside 1 to 11 gives null, and every caller then answers false.
    if (iUnum < 1 || iUnum > 11)
        return nullptr;
    return &SenseParse.m_TeamMate[iUnum - 1];
}

// Heading of the target as seen from the ball.
double TargetHeading(const Vector& vBall, const Vector& vTarget)
{
    return Ground(vTarget - vBall).GetXYAngle();
}

// How far the torso is turned away from the ball-to-target heading. Wrapped,
// so that 179 against -179 is 2 degrees off, not 358.
double HeadingError(const WorldModel& w, const Vector& vTarget)
{
    // This subtracts the ball-to-target heading from the body angle and wraps the result before
    // taking its absolute value.
    return std::fabs(w.NormalizeAng(w.m_dBodyAng - TargetHeading(w.m_vBallPos, vTarget)));
}

}  // namespace

double WorldModel::GetDistInXY(Vector v1, Vector v2) const
{
    // The z coordinates are ignored here, unlike GetDist, which includes the height difference.
    return std::sqrt((v1.Vx - v2.Vx) * (v1.Vx - v2.Vx) + (v1.Vy - v2.Vy) * (v1.Vy - v2.Vy));
}

double WorldModel::GetDist(Vector v1, Vector v2) const
{
    return (v1 - v2).GetMod();
}

double WorldModel::GetMeToBallDist() const
{
    return GetDist(m_vSelfPos, m_vBallPos);
}

double WorldModel::GetMeToBallDistInXY() const
{
    return GetDistInXY(m_vSelfPos, m_vBallPos);
}

double WorldModel::GetBallRelMeXYAngle() const
{
    return SenseParse.m_PolBallPos.PolPos.Py + m_dBodyAng;
}

double WorldModel::GetXYAngle(Vector v1, Vector v2) const
{
    // The angle is that of v1 - v2, which is the direction from v2 toward v1.
    return (v1 - v2).GetXYAngle();
}

double WorldModel::GetXYAngleToPos(Vector vPos) const
{
    return GetXYAngle(m_vSelfPos, vPos);
}

Vector WorldModel::GetMeRelBall(Vector vTarget) const
{
    // Height is dropped before measuring, so the result is a ground offset from the ball to the
    // agent.
    const Vector rel = Ground(m_vSelfPos - m_vBallPos);
    const double r = rel.GetMod();
    // This rotates the offset into a frame whose +x axis points from the ball toward the target.
    // With the target due east of the ball and the agent 1 unit west of it, a = 180 degrees,
    // giving (-1, 0).
    const double a = (rel.GetXYAngle() - TargetHeading(m_vBallPos, vTarget)) * PAI / 180;
    return Vector(r * std::cos(a), r * std::sin(a), 0);
}

int WorldModel::InWhichArea(Vector vTarget) const
{
    const Vector rel = GetMeRelBall(vTarget);
    // Area 1 means more than 0.2 behind the ball along the target line. Area 2 means more than 0.3
    // to either side. Area 3 covers everything else.
    if (rel.Vx < -0.2)
        return 1;
    if (rel.Vy > 0.3 || rel.Vy < -0.3)
        return 2;
    return 3;
}

bool WorldModel::IsBehindBall(Vector vTarget) const
{
    return InWhichArea(vTarget) == 1;
}

namespace {

// IsKickable's feet-to-ball angles and ball distance, kept from the last
// perception in which the ball was seen.
struct KickSighting {
    double RfxAngle = 0;
    double LfxAngle = 0;
    double RfyAngle = 0;
    double LfyAngle = 0;
    double dDist = 0;
};
KickSighting gKickSighting;

}  // namespace

bool WorldModel::IsKickable(Vector vTarget)
{
    // These are references to the file-level sighting, so values stored here survive between
    // calls. When the ball is unseen, the last stored angles are reused. Before any sighting, the
    // stored zeros fail the vertical window of -21 to -14, so the test returns false.
    double& RfxAngle = gKickSighting.RfxAngle;
    double& LfxAngle = gKickSighting.LfxAngle;
    double& RfyAngle = gKickSighting.RfyAngle;
    double& LfyAngle = gKickSighting.LfyAngle;
    double& dDist = gKickSighting.dDist;

    const PlayerPolPosInfo* me = OwnParserEntry(m_iUnum);
    if (me == nullptr)
        return false;
    const PolPosInfo& ball = SenseParse.m_PolBallPos;
    if (ball.bCanSee) {
        RfxAngle = me->rfootPos.Py - ball.PolPos.Py;
        LfxAngle = me->lfootPos.Py - ball.PolPos.Py;
        RfyAngle = me->rfootPos.Pz - ball.PolPos.Pz;
        LfyAngle = me->lfootPos.Pz - ball.PolPos.Pz;
        dDist = ball.PolPos.Px;
    }
    // The heading limit of 17 is inclusive, unlike the strict limits in the other tests.
    return HeadingError(*this, vTarget) <= 17 && dDist < kKickable.maxDist &&
           (FootFits(kKickable, RfxAngle, RfyAngle) || FootFits(kKickable, LfxAngle, LfyAngle));
}

bool WorldModel::IsKickable_Again(Vector vTarget) const
{
    const PlayerPolPosInfo* me = OwnParserEntry(m_iUnum);
    if (me == nullptr)
        return false;
    const Polar& ball = SenseParse.m_PolBallPos.PolPos;
    const double RfxAngle = me->rfootPos.Py - ball.Py;
    const double LfxAngle = me->lfootPos.Py - ball.Py;
    const double RfyAngle = me->rfootPos.Pz - ball.Pz;
    const double LfyAngle = me->lfootPos.Pz - ball.Pz;
    // Unlike IsKickable, this reads the parser's current ball values whether or not the ball is
    // seen this perception, and it allows a heading error below 20.
    return HeadingError(*this, vTarget) < 20 && ball.Px < kKickableAgain.maxDist &&
           (FootFits(kKickableAgain, RfxAngle, RfyAngle) || FootFits(kKickableAgain, LfxAngle, LfyAngle));
}

bool WorldModel::IsTurnToKick(Vector vTarget) const
{
    // At 15 degrees or more off the target heading, the agent must turn before kicking.
    return HeadingError(*this, vTarget) >= 15;
}

bool WorldModel::IsNearBall() const
{
    return GetDistInXY(m_vSelfPos, m_vBallPos) < 0.4999;
}

bool WorldModel::IsFaceAndBehindBall(Vector vTarget) const
{
    const PlayerPolPosInfo* me = OwnParserEntry(m_iUnum);
    if (me == nullptr)
        return false;
    const double ballAngle = SenseParse.m_PolBallPos.PolPos.Py;
    // True when the ball's horizontal angle exceeds either foot's by more than 15, while the
    // heading error stays below 15.
    return HeadingError(*this, vTarget) < 15 &&
           (ballAngle - me->lfootPos.Py > 15 || ballAngle - me->rfootPos.Py > 15);
}

bool WorldModel::IsFaceBall(Vector vTarget) const
{
    const Vector rel = GetMeRelBall(vTarget);
    const double ax = std::fabs(rel.Vx);
    // This needs the agent to be on the negative-y side of the ball-to-target line, within 0.01 to
    // 0.06 of the ball along it, and under 8 degrees off the target heading.
    return rel.Vy < 0 && 0.01 < ax && ax < 0.06 && HeadingError(*this, vTarget) < 8;
}

void ResetKickSightingForTests()
{
    // This resets the stored sighting to zeros, so IsKickable stays false until the ball is seen
    // again.
    gKickSighting = KickSighting();
}
