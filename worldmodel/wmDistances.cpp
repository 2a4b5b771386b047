// Distances of players to the ball, the goals and the agent, and the nearest
// of them.
#include "worldmodel.h"

namespace {

// Ground distance from p to target; -1 when p's z says the position is missing.
double DistOrMissing(const WorldModel& w, const Vector& p, const Vector& target, double zMissingBelow)
{
    // The cut-off depends on the caller: ball distances pass -50 and all others pass 0. A teammate
    // at z = -10 therefore counts as missing for a goal distance but is still measured for the
    // ball distance.
    if (p.Vz < zMissingBelow)
        return -1;
    // Only x and y are compared. A player at height 0.4 and a ball at 0.04 are measured as if both
    // lay on the ground.
    return w.GetDistInXY(p, target);
}

// The nearest of the numbers first..last (skipping one), by a distance in
// which a negative value means "not known"; the lower number wins a tie.
template <class DistFn>
double Nearest(DistFn dist, int first, int last, int& iNum, int iSkip = 0)
{
    // An iNum of 0 means nobody was found, because every caller starts at 1 or 2. When no distance
    // is known, the result is -1 with iNum 0.
    iNum = 0;
    double best = -1;
    for (int n = first; n <= last; ++n) {
        // The default iSkip of 0 never matches any number in these loops. Only the nearest-to-me
        // teammate search passes a real number here, the agent's own.
        if (n == iSkip)
            continue;
        const double d = dist(n);
        // The iNum == 0 test takes the first known distance even though best starts at -1. The
        // strict < keeps the lower number on a tie: distances 2.0, -1, 2.0 for numbers 1 to 3 give
        // number 1 at 2.0.
        if (d >= 0 && (iNum == 0 || d < best)) {
            best = d;
            iNum = n;
        }
    }
    return best;
}

using NearestFn = double (WorldModel::*)(int&) const;

// The teammate when one is known and no opponent is, or it is the nearer.
double NearerPlayer(const WorldModel& w, NearestFn mates, NearestFn opps, int& iNum, bool& bIsTeammate)
{
    int iMate = 0;
    int iOpp = 0;
    const double dMate = (w.*mates)(iMate);
    const double dOpp = (w.*opps)(iOpp);
    // A tie goes to the opponent: 3.0 against 3.0 picks the opponent. When neither side is known,
    // the result is opponent number 0 at -1.
    bIsTeammate = iMate != 0 && (iOpp == 0 || dMate < dOpp);
    iNum = bIsTeammate ? iMate : iOpp;
    return bIsTeammate ? dMate : dOpp;
}

}  // namespace

// The strategy record's distances: z < -50 marks a player that is not known.
double WorldModel::GetTeammateDistToBall(int iTeammateNum) const
{
    return DistOrMissing(*this, GetTeammatePos(iTeammateNum), m_vBallPos, -50);
}

// Opponents are measured against the ball as seen in this perception.
double WorldModel::GetOppDistToBall(int iOppNum) const
{
    // Opponents are measured against GetBallPosInXY(), while teammates are measured against
    // m_vBallPos.
    return DistOrMissing(*this, GetOppPos(iOppNum), GetBallPosInXY(), -50);
}

double WorldModel::GetTeammateDistToPos(int iTeammateNum, Vector pos) const
{
    // With a cut-off of 0, any negative z marks the teammate as missing.
    return DistOrMissing(*this, GetTeammatePos(iTeammateNum), pos, 0);
}

double WorldModel::GetClosestToPosFreeMan(int& iNum, Vector pos) const
{
    // The free men are numbers 2 and 3; number 1 is never searched.
    return Nearest([&](int n) { return GetTeammateDistToPos(n, pos); }, 2, 3, iNum);
}

double WorldModel::GetClosestToBallTeammate(int& iNum) const
{
    return Nearest([this](int n) { return GetTeammateDistToBall(n); }, 1, 3, iNum);
}

double WorldModel::GetClosestToBallFreeMan(int& iNum) const
{
    return Nearest([this](int n) { return GetTeammateDistToBall(n); }, 2, 3, iNum);
}

double WorldModel::GetClosestToBallOpp(int& iNum) const
{
    // Opponents 1 to 4 are searched here, while the goal and me searches stop at 3.
    return Nearest([this](int n) { return GetOppDistToBall(n); }, 1, 4, iNum);
}

double WorldModel::GetClosestToBallPlayer(int& iNum, bool& bIsTeammate) const
{
    return NearerPlayer(*this, &WorldModel::GetClosestToBallTeammate, &WorldModel::GetClosestToBallOpp,
                        iNum, bIsTeammate);
}

double WorldModel::GetTeammateDistToOwnGoal(int iTeammateNum) const
{
    return DistOrMissing(*this, GetTeammatePos(iTeammateNum), GetMyGoalPos(), 0);
}

double WorldModel::GetOppDistToOwnGoal(int iOppNum) const
{
    return DistOrMissing(*this, GetOppPos(iOppNum), GetMyGoalPos(), 0);
}

double WorldModel::GetClosestToOwnGoalTeammate(int& iNum) const
{
    return Nearest([this](int n) { return GetTeammateDistToOwnGoal(n); }, 1, 3, iNum);
}

double WorldModel::GetClosestToOwnGoalFreeMan(int& iNum) const
{
    return Nearest([this](int n) { return GetTeammateDistToOwnGoal(n); }, 2, 3, iNum);
}

double WorldModel::GetClosestToOwnGoalOpp(int& iNum) const
{
    return Nearest([this](int n) { return GetOppDistToOwnGoal(n); }, 1, 3, iNum);
}

double WorldModel::GetClosestToOwnGoalPlayer(int& iNum, bool& bIsTeammate) const
{
    return NearerPlayer(*this, &WorldModel::GetClosestToOwnGoalTeammate, &WorldModel::GetClosestToOwnGoalOpp,
                        iNum, bIsTeammate);
}

double WorldModel::GetTeammateDistToOppGoal(int iTeammateNum) const
{
    return DistOrMissing(*this, GetTeammatePos(iTeammateNum), GetOppGoalPos(), 0);
}

double WorldModel::GetOppDistToOppGoal(int iOppNum) const
{
    return DistOrMissing(*this, GetOppPos(iOppNum), GetOppGoalPos(), 0);
}

double WorldModel::GetClosestToOppGoalTeammate(int& iNum) const
{
    return Nearest([this](int n) { return GetTeammateDistToOppGoal(n); }, 1, 3, iNum);
}

double WorldModel::GetClosestToOppGoalOpp(int& iNum) const
{
    return Nearest([this](int n) { return GetOppDistToOppGoal(n); }, 1, 3, iNum);
}

double WorldModel::GetClosestToOppGoalPlayer(int& iNum, bool& bIsTeammate) const
{
    return NearerPlayer(*this, &WorldModel::GetClosestToOppGoalTeammate, &WorldModel::GetClosestToOppGoalOpp,
                        iNum, bIsTeammate);
}

double WorldModel::GetTeammateDistToMe(int iTeammateNum) const
{
    return DistOrMissing(*this, GetTeammatePos(iTeammateNum), m_vSelfPos, 0);
}

double WorldModel::GetOppDistToMe(int iOppNum) const
{
    return DistOrMissing(*this, GetOppPos(iOppNum), m_vSelfPos, 0);
}

double WorldModel::GetClosestToMeTeammate(int& iNum) const
{
    // Skipping m_iUnum keeps the agent from finding itself at distance 0.
    return Nearest([this](int n) { return GetTeammateDistToMe(n); }, 1, 3, iNum, m_iUnum);
}

double WorldModel::GetClosestToMeOpp(int& iNum) const
{
    return Nearest([this](int n) { return GetOppDistToMe(n); }, 1, 3, iNum);
}

double WorldModel::GetClosestToMePlayer(int& iNum, bool& bIsTeammate) const
{
    return NearerPlayer(*this, &WorldModel::GetClosestToMeTeammate, &WorldModel::GetClosestToMeOpp,
                        iNum, bIsTeammate);
}
