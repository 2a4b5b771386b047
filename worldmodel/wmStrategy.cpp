// The strategy record, refilled from this cycle's positions.
#include "worldmodel.h"

namespace {

// The argument is taken by value, so only the returned copy is flattened.
Vector Ground(Vector v)
{
    v.Vz = 0;
    return v;
}

}  // namespace

void WorldModel::UpdateStrategyContainer()
{
    // Without a strategy record nothing is refreshed; every Calc step below dereferences the
    // record without checking it.
    if (strategy_container == nullptr)
        return;
    CalcTeammateBallRel();
    CalcOppBallRel();
    // Must run after the two calls above, because it reads the nearest-teammate and
    // nearest-opponent fields they have just written.
    CalcPlayerBallRel();
    CalcPlayerState();
    CalcBallGoalRel();
    CalcShootLine();
}

void WorldModel::CalcTeammateBallRel()
{
    Strategy_Context& sc = *strategy_container;
    int iNum = 0;
    // GetClosestToBallTeammate returns the distance and writes the player number through iNum.
    sc.dClosestDistBallTeammate = GetClosestToBallTeammate(iNum);
    sc.iClosestDistBallTeammateNum = iNum;

    // Every role reads this as its own ground distance to the ball, whatever its number.
    const double dMe = GetDistInXY(m_vSelfPos, m_vBallPos);
    sc.dBallDistToMe = dMe;

    if (m_iUnum == 1) {
        // The goalkeeper picks the nearer of the two field players 2 and 3.
        sc.dClosestDistBallFreeMan = GetClosestToBallFreeMan(iNum);
        sc.iClosestDistBallFreeManNum = iNum;
        return;
    }
    // Player 2 is paired with 3; every other number is paired with 2.
    const int iOther = m_iUnum == 2 ? 3 : 2;
    sc.iFreeManNum = iOther;
    const double dOther = GetTeammateDistToBall(iOther);
    // A negative distance for the other player means unknown, so the agent names itself. The agent
    // also wins ties; for example, both at 1.5 m gives the agent.
    if (dOther >= 0 && dMe > dOther) {
        sc.dClosestDistBallFreeMan = dOther;
        sc.iClosestDistBallFreeManNum = iOther;
    } else {
        sc.dClosestDistBallFreeMan = dMe;
        sc.iClosestDistBallFreeManNum = m_iUnum;
    }
}

void WorldModel::CalcOppBallRel()
{
    Strategy_Context& sc = *strategy_container;
    int iNearest = 0;
    // When no opponent has a known distance, dNearest stays -1 and iNearest stays 0.
    double dNearest = -1;
    int iListed = 0;
    for (int n = 1; n <= 11; ++n) {
        const double d = GetOppDistToBall(n);
        // A negative distance marks an opponent whose position is not known.
        if (d < 0)
            continue;
        if (iNearest == 0 || d < dNearest) {
            dNearest = d;
            iNearest = n;
        }
        // Lists the first three known opponents in number order, not the three nearest; slots past
        // iListed keep whatever they held before.
        if (iListed < 3) {
            sc.dDistToBallOpp[iListed] = d;
            sc.iOppNumList[iListed] = n;
            ++iListed;
        }
    }
    sc.dClosestDistBallOpp = dNearest;
    sc.iClosestDistBallOppNum = iNearest;
}

void WorldModel::CalcPlayerBallRel()
{
    Strategy_Context& sc = *strategy_container;
    // An unknown teammate (-1) is no nearer than a known opponent.
    const bool mateKnown = sc.iClosestDistBallTeammateNum != 0;
    const bool oppKnown = sc.iClosestDistBallOppNum != 0;
    // When no opponent is known, the teammate side wins even if no teammate is known; on a tie the
    // opponent wins.
    sc.bIsTeammateClosestToBall =
        !oppKnown || (mateKnown && sc.dClosestDistBallTeammate < sc.dClosestDistBallOpp);
    if (sc.bIsTeammateClosestToBall) {
        sc.iClosestDistBallPlayerNum = sc.iClosestDistBallTeammateNum;
        sc.dClosestDistBallPlayer = sc.dClosestDistBallTeammate;
    } else {
        sc.iClosestDistBallPlayerNum = sc.iClosestDistBallOppNum;
        sc.dClosestDistBallPlayer = sc.dClosestDistBallOpp;
    }
}

void WorldModel::CalcPlayerState()
{
    Strategy_Context& sc = *strategy_container;
    for (int n = 1; n <= 3; ++n) {
        const int i = n - 1;
        // A height below -50 marks a teammate whose position is not known.
        if (GetTeammatePos(n).Vz < -50) {
            // The delay before the flag clears runs from when it was raised.
            if (!sc.bTeammateAbnormal[i])
                sc.TeamAbnormalStTime[i] = GetServerTime();
            sc.bTeammateAbnormal[i] = true;
        } else if (sc.bTeammateAbnormal[i] && GetServerTime() - sc.TeamAbnormalStTime[i] > 1) {
            sc.bTeammateAbnormal[i] = false;
        }
    }
}

void WorldModel::CalcBallGoalRel()
{
    Strategy_Context& sc = *strategy_container;
    sc.dBallDistToOwnGoal = GetDistInXY(m_vBallPos, GetMyGoalPos());
    sc.dBallDistToOppGoal = GetDistInXY(m_vBallPos, GetOppGoalPos());
}

void WorldModel::CalcShootLine()
{
    Strategy_Context& sc = *strategy_container;
    const Vector ball = Ground(m_vBallPos);
    // Our shoot line runs from the grounded ball to vGoalPos as stored, and the opponents' shoot
    // line runs to the grounded own goal. PredictOppDistrubShoot reads TeamShootLine.
    sc.TeamShootLine = Geometry::MakeLineWithTwoVec(ball, vGoalPos);
    sc.OppShootLine = Geometry::MakeLineWithTwoVec(ball, Ground(GetMyGoalPos()));
}
