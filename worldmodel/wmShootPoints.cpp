// Approach points for kicking and dribbling, and the aim point on the goal line.
#include <cmath>

#include "testreset.h"
#include "worldmodel.h"

namespace {

// The aim point and the approach points are laid out for goal lines at x = +-10.5.
const Vector kGoalLineTop(10.5, 7, 0);
const Vector kGoalLineBottom(10.5, -7, 0);
const Vector kLeftPost(10.5, 0.7, 0);
const Vector kRightPost(10.5, -0.7, 0);
const Vector kGoalCentre(10.5, 0, 0);
// Dribbling aims at a line short of the goal.
const Vector kDribbleCentre(9, 0, 0);
const Vector kDribbleLeftPost(9, 0.7, 0);
const Vector kDribbleRightPost(9, -0.7, 0);

Vector Ground(Vector v)
{
    v.Vz = 0;
    return v;
}

// v made longer by dExtra; a zero vector has no direction and stays zero.
Vector Lengthened(Vector v, double dExtra)
{
    const double len = v.GetMod();
    if (len != 0)
        v.SetMod(len + dExtra);
    return v;
}

// Ground-plane crossing of two lines; false for parallel lines (and for a
// line without direction), where the construction answers with its marker.
bool Crossing(const Line& l1, const Line& l2, Vector& vPoint)
{
    vPoint = Geometry::GetIntersectionPoint(l1, l2);
    return vPoint.Vz == 0;
}

// GetShootPos's approach point, remembered for the whole run, so that it only
// moves in steps of 0.3 m or more.
struct ApproachPoint {
    Vector vKickPos;
    Vector vv;
};
ApproachPoint gApproach;

}  // namespace

Vector WorldModel::GetShootPos(Vector vTarget, double dis)
{
    Vector& vKickPos = gApproach.vKickPos;
    Vector& vv = gApproach.vv;

    const Vector d = Ground(m_vBallPos - vTarget);
    if (d.GetMod() == 0)
        return vKickPos;  // no line from the target through the ball
    vv = vTarget + Lengthened(d, dis);
    if (m_vSelfPos.Vx > m_vBallPos.Vx - 0.1)
        vv.Vy += m_vSelfPos.Vy > m_vBallPos.Vy ? 0.5 : -0.5;
    if (GetDistInXY(vv, vKickPos) >= 0.3)
        vKickPos = vv;
    return vKickPos;
}

Vector WorldModel::GetShootPosEx(Vector vTarget) const
{
    const Line toBall = Geometry::MakeLineWithTwoVec(m_vSelfPos, m_vBallPos);
    const Line goalLine = Geometry::MakeLineWithTwoVec(kGoalLineTop, kGoalLineBottom);
    Vector crossing;
    const bool meetsGoalLine = Crossing(toBall, goalLine, crossing);

    if (meetsGoalLine && m_vBallPos.Vx >= -1 && std::fabs(m_vBallPos.Vy) < 5 && std::fabs(crossing.Vy) < 5)
        return m_vBallPos + Lengthened(m_vBallPos - m_vSelfPos, 2);

    const double H = (m_vBallPos - vTarget).GetXYAngle();
    auto offset = [this, H](double dTurn) {
        double a = H + dTurn;
        NormalizeAngle(a);
        return Vector::DistAndDirectionMakeVector(0.4, a, 0);
    };
    const bool ballLeftOfMe = m_vBallPos.Vy > m_vSelfPos.Vy;
    if (m_vBallPos.Vx > m_vSelfPos.Vx)
        return m_vBallPos + offset(ballLeftOfMe ? 15 : -15);
    if (m_vSelfPos.Vx >= m_vBallPos.Vx)
        return m_vBallPos + offset(ballLeftOfMe ? -30 : 30);
    return Vector(0, 0, 0);
}

void WorldModel::ModifyShootPos(Vector& vPos, Vector vTarget) const
{
    vPos = vTarget + Lengthened(Ground(vPos - vTarget), 0.5);
}

Vector WorldModel::GetGoalPos() const
{
    const Vector B = Ground(m_vBallPos);
    Vector r1 = kLeftPost - B;
    Vector r2 = kRightPost - B;
    // A ball on a post sees no angle to halve.
    if (r1.GetMod() == 0 || r2.GetMod() == 0)
        return kGoalCentre;
    r1.SetMod(5);
    r2.SetMod(5);
    const Vector Q = B + Ground(r1 + r2);
    const Line bisector = Geometry::MakeLineWithTwoVec(m_vBallPos, Q);
    const Line goalLine = Geometry::MakeLineWithTwoVec(kGoalLineTop, kGoalLineBottom);
    Vector aim;
    if (!Crossing(bisector, goalLine, aim))
        return kGoalCentre;  // ball on the goal line: the bisector never meets it
    return aim;
}

Vector WorldModel::GetKickPos() const
{
    return GetGoalPos();
}

Vector WorldModel::GetGoalPosEx() const
{
    Vector kept = GetOppPos(1);
    for (int n = 1; n <= 11; ++n) {
        const Vector p = GetOppPos(n);
        if (5 < p.Vx && p.Vx < 6.11 && -1 < p.Vy && p.Vy < 1 && p.Vz > -50 && p.Vx < kept.Vx)
            kept = p;
    }
    if (kept.Vy < -0.3 || kept.Vy > 0.3)
        return Vector(9, 0, 0);
    return kept.Vy > 0 ? Vector(9, -0.35, 0) : Vector(9, 0.35, 0);
}

Vector WorldModel::GetDaiQiuPointB() const
{
    return kDribbleCentre + Lengthened(m_vBallPos - kDribbleCentre, 0.2);
}

Vector WorldModel::GetDaiQiuPointF() const
{
    return m_vSelfPos + Lengthened(Ground(m_vBallPos - m_vSelfPos), 0.2);
}

bool WorldModel::CanBeDaiqiu() const
{
    const Line run = Geometry::MakeLineWithTwoVec(Ground(m_vSelfPos), Ground(m_vBallPos));
    const Line dribbleLine = Geometry::MakeLineWithTwoVec(kDribbleRightPost, kDribbleLeftPost);
    Vector crossing;
    if (!Crossing(run, dribbleLine, crossing))
        return false;
    return -0.65 < crossing.Vy && crossing.Vy < 0.65;
}

bool WorldModel::DaiQiu() const
{
    const Vector B = Ground(m_vBallPos);
    const double ang1 = (kDribbleLeftPost - B).GetXYAngle();
    const double ang2 = (kDribbleRightPost - B).GetXYAngle();
    return 0 < B.Vx && B.Vx < 6 && ang1 - ang2 > 45;
}

int WorldModel::DaiQiuArea() const
{
    return m_vBallPos.Vx < 2 && std::fabs(m_vBallPos.Vy) <= 3 ? 1 : 2;
}

bool WorldModel::IsBehindBallInDQ() const
{
    return m_vBallPos.Vx > m_vSelfPos.Vx;
}

void ResetApproachPointForTests()
{
    gApproach = ApproachPoint();
}
