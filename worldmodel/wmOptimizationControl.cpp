// Set-piece positions and the strategy questions the roles ask.
#include <cmath>
#include <iostream>

#include "worldmodel.h"

namespace {

// Set pieces are laid out for goal lines at x = +-10.5.
const Vector kOwnGoalLineCentre(-10.5, 0, 0);

// Takes v by value, so the caller's vector keeps its height; only the returned copy is flattened
// onto the ground plane.
Vector Ground(Vector v)
{
    v.Vz = 0;
    return v;
}

}  // namespace

// Measures in the ground plane only, so the heights of the ball and of the goal point play no
// part.
double WorldModel::GetOppGoalToBall() const
{
    return GetDistInXY(m_vBallPos, GetOppGoalPos());
}

Vector WorldModel::GetKickInAssistPos() const
{
    // When the ball is deep in the own half (x below -7), the helper goes to the fixed point (0,
    // 5.25) on the halfway line.
    if (m_vBallPos.Vx < -7)
        return Vector(0, 5.25, 0);
    // Otherwise the helper stands on the x axis level with the ball, or 1 m further upfield when
    // the ball is 10.5 m or more from the opponent goal. For example, with the goal at (10.5, 0),
    // a ball at (3, 6) is about 9.6 m away, so x = 3.
    const double x = GetOppGoalToBall() < 10.5 ? m_vBallPos.Vx : m_vBallPos.Vx + 1;
    return Vector(x, 0, 0);
}

// A ball at exactly y = 0 is treated as being on the positive side and gets (9.5, -0.5).
Vector WorldModel::GetCornerKickAssistPos() const
{
    // The side of the goal mouth away from the ball.
    return m_vBallPos.Vy < 0 ? Vector(9.5, 0.5, 0) : Vector(9.5, -0.5, 0);
}

// Gives the point on the line from the own goal-line centre to the grounded ball that lies 2.7 m
// short of the ball.
Vector WorldModel::LegalityKickInDefendPos() const
{
    Vector toBall = Ground(m_vBallPos) - kOwnGoalLineCentre;
    const double len = toBall.GetMod();
    // A ball on the goal-line centre gives no line to stand on: stay there.
    if (len == 0)
        return kOwnGoalLineCentre;
    // SetMod keeps the direction and only changes the length. For example, a ball at (-4.5, 0)
    // gives toBall (6, 0) and length 6, cut to 3.3, so the result is (-7.2, 0).
    toBall.SetMod(len - 2.7);
    return kOwnGoalLineCentre + toBall;
}

Vector WorldModel::LegalityKickInAssistDefendPos() const
{
    // Takes the first valid opponent in number order that is in the own half (x < 0) and within 7
    // m of the centre line, so array order decides, not distance. The defender stands 1 m goalward
    // of that opponent.
    for (int n = 1; n <= 11; ++n) {
        const VecPosInfo& opp = m_Opponent[n - 1];
        if (opp.bValid && std::fabs(opp.vPos.Vy) < 7 && opp.vPos.Vx < 0)
            return opp.vPos - Vector(1, 0, 0);
    }
    // When no opponent qualifies, the answer is a fixed spot just inside the own half.
    return Vector(-1, 0, 0);
}

Vector WorldModel::GoalKickUsLeftPos() const
{
    return Vector(-9, 3.3, 0);
}

Vector WorldModel::GoalKickUsRightPos() const
{
    return Vector(-3, -2, 0);
}

Vector WorldModel::FreeMatePos() const
{
    // During our own kick-in with the ball below x = -4, the kick-in helper spot is returned
    // before any teammate is looked at.
    if (IsKickInUs() && m_vBallPos.Vx < -4)
        return GetKickInAssistPos();
    // Players 1 and 2 answer with each other's stored position, flattened to the ground, but only
    // while that entry is valid.
    if (m_iUnum == 1 && m_TeamMate[1].bValid)
        return Ground(m_TeamMate[1].vPos);
    if (m_iUnum == 2 && m_TeamMate[0].bValid)
        return Ground(m_TeamMate[0].vPos);

    if (m_iUnum != 1 && m_iUnum != 2)
        std::cout << "The player num have something wrong,the player num is not 1 or 2!!!!!!" << "\n";
    // Falls back to the set-piece helper spot for our kick-in or corner kick; in any other mode
    // the origin is returned.
    Vector mate(0, 0, 0);
    if (IsKickInUs())
        mate = GetKickInAssistPos();
    if (IsCornerKickUs())
        mate = GetCornerKickAssistPos();
    std::cout << "No mate !!!! Error come from WorldModel FreeMatePos ----tavrin" << "\n";
    return mate;
}

bool WorldModel::LeftOrRight() const
{
    // Returns true when the agent's y is at least the free mate's y; equal y also gives true,
    // because d == 0 fails the d < 0 test.
    double d = m_vSelfPos.Vy - FreeMatePos().Vy;
    if (d > 0)
        return true;
    d = m_vSelfPos.Vy - FreeMatePos().Vy;
    return !(d < 0);
}

namespace {

// Whether the agent is at least as near to pos as the watched teammate is.
bool NearerThanWatched(const WorldModel& w, const Vector& pos, int iWatched)
{
    // With no watched teammate the comparison uses the origin, so the answer is whether pos is at
    // least as near to the agent as to (0, 0, 0).
    Vector watched(0, 0, 0);
    if (iWatched != 0) {
        // iWatched is a 1-based player number, so it is shifted to index m_TeamMate.
        watched = w.m_TeamMate[iWatched - 1].vPos;
        std::cout << watched << "\n";
    }
    // Ties count as nearer.
    return w.GetDistInXY(w.m_vSelfPos, pos) <= w.GetDistInXY(pos, watched);
}

}  // namespace

bool WorldModel::INearThePos(Vector pos) const
{
    // Player 7 compares against teammate 3 and player 8 against teammate 2; every other number
    // compares against the origin.
    const int iWatched = m_iUnum == 7 ? 3 : (m_iUnum == 8 ? 2 : 0);
    return NearerThanWatched(*this, pos, iWatched);
}

bool WorldModel::INearThePos1(Vector pos) const
{
    // Players 5 and 4 pass their own number, so the comparison uses the position stored in their
    // own teammate slot; every other number uses the origin.
    const int iWatched = m_iUnum == 5 ? 5 : (m_iUnum == 4 ? 4 : 0);
    return NearerThanWatched(*this, pos, iWatched);
}

bool WorldModel::IsBallInOurDefendArea() const
{
    // This area reaches x = -4 inclusive and 2.5 m either side of the centre line, so it is wider
    // than IsBallInOurFA, which stops short of -4 and at 2 m.
    return m_vBallPos.Vx <= -4 && std::fabs(m_vBallPos.Vy) < 2.5;
}

bool WorldModel::PredictOppDistrubShoot(int& iOppNum, Vector& vDistrubPos) const
{
    if (strategy_container == nullptr)
        return false;
    const Strategy_Context& sc = *strategy_container;
    // iOppNum is written here, before any check, so the caller sees it even when false is
    // returned.
    iOppNum = sc.iClosestDistBallOppNum;
    if (iOppNum == 0)
        return false;
    const Vector opp = GetOppPos(iOppNum);
    // An opponent within 0.3 m of the ball already blocks the shot, so its own position is the
    // disturb point.
    if (sc.dClosestDistBallOpp < 0.3) {
        vDistrubPos = opp;
        return true;
    }
    // A shoot line without length (ball on the aim point) has no foot to offer.
    if (sc.TeamShootLine.vVector.GetMod() == 0)
        return false;
    const Vector foot = Geometry::GetFootPointToSegment(opp, sc.TeamShootLine);
    // Otherwise the answer is the foot of the perpendicular from the opponent onto our shoot
    // segment; a negative Vz is treated as no usable foot, and false is returned.
    if (foot.Vz < 0)
        return false;
    vDistrubPos = foot;
    return true;
}

bool WorldModel::IsMeGoalie() const
{
    return m_iUnum == 1;
}

bool WorldModel::IsBallInOurProcession() const
{
    // Looks at the first five entries of a player array and returns the smallest ground distance
    // to the ball. It skips entries with a height of 0.15 or less and distances of exactly 0; 100
    // stands for none found.
    auto nearest = [this](const VecPosInfo* players) {
        double best = 100;
        for (int i = 0; i < 5; ++i) {
            if (players[i].vPos.Vz <= 0.15)
                continue;
            const double d = GetDistInXY(players[i].vPos, m_vBallPos);
            if (d > 0 && d < best)
                best = d;
        }
        return best;
    };
    const double dMate = nearest(m_TeamMate);
    const double dOpp = nearest(m_Opponent);
    // True when no opponent was found or the nearest opponent is at least as near as the nearest
    // teammate. For example, mate 1.2 m and opponent 0.8 m gives true; mate 0.8 m and opponent 1.2
    // m gives false.
    return !(dOpp < 100 && dMate < dOpp);
}

bool WorldModel::IsTeammateAbnormal(int iTeammateNum) const
{
    // A number outside 1..11 counts as abnormal; inside that range, so does a stored height of
    // 0.15 or less. IsOppAbnormal uses the same rule for opponents.
    if (iTeammateNum < 1 || iTeammateNum > 11)
        return true;
    return m_TeamMate[iTeammateNum - 1].vPos.Vz <= 0.15;
}

bool WorldModel::IsOppAbnormal(int iOppNum) const
{
    if (iOppNum < 1 || iOppNum > 11)
        return true;
    return m_Opponent[iOppNum - 1].vPos.Vz <= 0.15;
}

Vector WorldModel::CalcMySpeed() const
{
    return Vector(0, 0, 0);
}

Vector WorldModel::CalcTeammateSpeed() const
{
    return Vector(0, 0, 0);
}

Vector WorldModel::CalcOppSpeed() const
{
    return Vector(0, 0, 0);
}

Vector WorldModel::CalcBallSpeed() const
{
    VecPosInfo newest;
    VecPosInfo older;
    // Speed is the change between the newest ball entry and the entry at index size() - 10,
    // divided by their dTime gap. For example, 0.5 m covered in 0.2 gives 2.5 per unit of time.
    BallPosQ.getLast(newest);
    BallPosQ.getAny(older, BallPosQ.size() - 10);
    const double dt = newest.dTime - older.dTime;
    if (dt <= 0)
        return Vector(0, 0, 0);  // no time between the two: no speed to tell
    return (newest.vPos - older.vPos) / dt;
}

void WorldModel::PredictBallPosAfterCycles(int) const
{
}

bool WorldModel::IsBallInOurFA() const
{
    return m_vBallPos.Vx < -4 && std::fabs(m_vBallPos.Vy) < 2;
}

Vector WorldModel::GoalKickOppLeftPos() const
{
    // The y of the spot follows m_bIsLeft: +2.2 on the left side, -2.2 otherwise.
    return m_bIsLeft ? Vector(4, 2.2, 0) : Vector(4, -2.2, 0);
}

Vector WorldModel::GoalKickOppRightPos() const
{
    return Vector(4, 0, 0);
}

Vector WorldModel::KickOffOppPlayerPos() const
{
    // Returns the first valid opponent in number order with x below 1 and more than 1 m off the
    // centre line; when there is none, the agent's own position is returned.
    for (int n = 1; n <= 11; ++n) {
        const VecPosInfo& opp = m_Opponent[n - 1];
        if (opp.bValid && opp.vPos.Vx < 1 && std::fabs(opp.vPos.Vy) > 1)
            return opp.vPos;
    }
    return m_vSelfPos;
}

bool WorldModel::PredictIfTeammateDisturbShoot() const
{
    // Builds a ground-plane line from the ball to the own goal point; it has zero length when the
    // ball sits on that point, and then false is returned.
    const Line toOwnGoal = Geometry::MakeLineWithTwoVec(Ground(m_vBallPos), Ground(GetMyGoalPos()));
    if (toOwnGoal.vVector.GetMod() == 0)
        return false;
    // Only teammates 1 and 2 are tested; either one with a non-negative-height foot point on the
    // ball-to-goal segment counts as blocking the shot.
    for (int n = 1; n <= 2; ++n) {
        const Vector mate = GetTeammatePos(n);
        if (mate.Vz < -50)
            continue;  // not known
        if (Geometry::GetFootPointToSegment(mate, toOwnGoal).Vz >= 0)
            return true;
    }
    return false;
}

bool WorldModel::IsOurGoalSafe() const
{
    // The goal counts as safe whenever the ball is in the opponent half (x > 0); otherwise, only
    // if a teammate stands across the ball's line to our goal.
    return m_vBallPos.Vx > 0 || PredictIfTeammateDisturbShoot();
}

int WorldModel::GetInterBallOpp(double& dDist) const
{
    // dDist is reset to 100 first, so a return of 0 always comes with dDist 100.
    dDist = 100;
    if (strategy_container == nullptr)
        return 0;
    const Strategy_Context& sc = *strategy_container;
    int iBest = 0;
    // Among the three opponents listed by CalcOppBallRel, picks the one nearest the ball whose x
    // is larger than the ball's, that is, further upfield.
    for (int k = 0; k < 3; ++k) {
        const int n = sc.iOppNumList[k];
        const double d = sc.dDistToBallOpp[k];
        if (n < 1 || n > 11)
            continue;
        if (d < dDist && GetOppPos(n).Vx > m_vBallPos.Vx) {
            dDist = d;
            iBest = n;
        }
    }
    return iBest;
}
