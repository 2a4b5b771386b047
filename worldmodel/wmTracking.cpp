// Ball and players placed on the field from sight, history or the
// goalkeeper's team message; the open-play counter and the dead check.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "msgparse.h"
#include "testreset.h"
#include "worldmodel.h"

extern MsgParse SenseParse;

namespace {

// Ground offset of a sighting seen at distance dDist and global heading dAngle.
Vector GroundOffset(double dDist, double dAngle)
{
    const double a = dAngle * PAI / 180;
    return Vector(dDist * std::cos(a), dDist * std::sin(a), 0);
}

// Where the goalkeeper's team message puts teammates 2 and 3: the first
// character of the x field and of the y field (each 4 characters wide).
struct HeardField {
    int xHead;
    int yHead;
};

const HeardField kHeardTeammate[2] = {{14, 18}, {22, 26}};
const int kHeardBallX = 30;
const int kHeardBallY = 35;

// Counts kept between perceptions for the whole process.
struct TrackingCounts {
    int iSeeUs[11] = {};  // UpdatePlayerPos: perceptions since each teammate was seen
    int iSee = 0;         // UpdateBallPos: perceptions since the ball was seen
    int iErrNum = 0;      // UpdateBallPos: counts toward a guessed position
    long lPlayOn = 0;     // UpdatePlayOnCount
};
TrackingCounts gCounts;

}  // namespace

Vector WorldModel::GetBallPos(Polar PolPos) const
{
    // The distance is seen from the eye, 0.4 m above the ground. A ball seen
    // closer than that lies at the feet: no negative root.
    const double g = std::sqrt(std::max(0.0, PolPos.Px * PolPos.Px - 0.16));
    return m_vSelfPos + GroundOffset(g, m_dFaceAng + PolPos.Py);
}

Vector WorldModel::GetPlayerPos(Polar headPos) const
{
    return m_vSelfPos + GroundOffset(headPos.Px, m_dFaceAng + headPos.Py);
}

Vector WorldModel::GetPlayerPos(Polar rlowerarmPos, Polar llowerarmPos) const
{
    const Vector r = GroundOffset(rlowerarmPos.Px, m_dFaceAng + rlowerarmPos.Py);
    const Vector l = GroundOffset(llowerarmPos.Px, m_dFaceAng + llowerarmPos.Py);
    return m_vSelfPos + (r + l) / 2;
}

Vector WorldModel::GetBallPosInXY() const
{
    Vector ball = GetBallPos(SenseParse.m_PolBallPos.PolPos);
    ball.Vz = m_dBallRadius;
    return ball;
}

void WorldModel::UpdatePlayerPos()
{
    int (&iSeeUs)[11] = gCounts.iSeeUs;

    for (int n = 1; n <= 11; ++n) {
        const int i = n - 1;
        const PlayerPolPosInfo& seenMate = SenseParse.m_TeamMate[i];
        VecPosInfo& mate = m_TeamMate[i];
        const double heightMate = IsTeamMateFallDown[i] ? -100 : 0.4;

        iSeeUs[i] += 1;
        VecPosInfo last;
        TeamMatePosQ[i].getLast(last);
        if (seenMate.bCanSee) {
            iSeeUs[i] = 0;
            mate.bValid = true;
            if (n != m_iUnum)
                mate.vPos = GetPlayerPos(seenMate.headPos);
            mate.dTime = seenMate.dTime;
            mate.vPos.Vz = heightMate;
            TeamMatePosQ[i].enQueueEx(mate);
        } else if (iSeeUs[i] <= 4) {
            mate = last;
            mate.bValid = false;
        } else {
            mate = last;
            const double age = m_dServerTime - mate.dTime;
            if (age > 0.1)
                mate.bValid = false;
            if (age > 0.3 && (n == 2 || n == 3)) {
                const HeardField& field = kHeardTeammate[n - 2];
                const std::string text = HearInfo();
                if (IsHearFieldGiven(text, field.xHead, field.xHead + 3) &&
                    IsHearFieldGiven(text, field.yHead, field.yHead + 3)) {
                    mate.bValid = true;
                    mate.dTime = seenMate.dTime;
                    mate.vPos = Vector(GetF(text, field.xHead, field.xHead + 3),
                                       GetF(text, field.yHead, field.yHead + 3), heightMate);
                    TeamMatePosQ[i].enQueueEx(mate);
                }
            }
        }
        if (n == m_iUnum) {
            // The own slot always holds this cycle's own position.
            mate.bValid = true;
            mate.vPos = m_vSelfPos;
            mate.dTime = m_dServerTime;
            TeamMatePosQ[i].enQueueEx(mate);
        }

        const PlayerPolPosInfo& seenOpp = SenseParse.m_Opponent[i];
        VecPosInfo& opp = m_Opponent[i];
        if (seenOpp.bCanSee) {
            opp.bValid = true;
            opp.vPos = GetPlayerPos(seenOpp.headPos);
            opp.dTime = seenOpp.dTime;
            OpponentPosQ[i].enQueueEx(opp);
        } else {
            opp = VecPosInfo();
            OpponentPosQ[i].getLast(opp);
            if (m_dServerTime - opp.dTime > 0.2)
                opp.bValid = false;
        }
    }
}

void WorldModel::UpdateBallPos()
{
    int& iSee = gCounts.iSee;
    int& iErrNum = gCounts.iErrNum;

    VecPosInfo last;
    BallPosQ.getLast(last);
    auto accept = [this](const Vector& vPos) {
        m_vBallPos = vPos;
        VecPosInfo entry;
        entry.vPos = vPos;
        entry.dTime = m_dServerTime;
        BallPosQ.enQueueEx(entry);
    };
    // Without a usable sighting or message the last position stays until the
    // counter reaches its limit; then the ball is put 1.5 m to the left-rear
    // of the head, where a search will turn first.
    auto keepOrGuess = [&](int limit, int afterGuess) {
        if (iErrNum < limit) {
            m_vBallPos = last.vPos;
            iErrNum += 1;
        } else {
            const Vector offset = GroundOffset(1.5, m_dFaceAng + 100);
            accept(Vector(m_vSelfPos.Vx + offset.Vx, m_vSelfPos.Vy + offset.Vy, 0.042));
            iErrNum = afterGuess;
        }
        std::cout << "vBallPos by erro:" << m_vBallPos << "\n";
    };

    const bool seen = SenseParse.m_PolBallPos.bCanSee;
    if (seen || iSee <= 4) {
        iSee = seen ? 0 : iSee + 1;
        Vector P = GetBallPos(SenseParse.m_PolBallPos.PolPos);
        P.Vz = m_dBallRadius;
        if (GetDistInXY(P, last.vPos) > 0.015) {
            accept(P);
            iErrNum = -100;
        } else {
            m_vBallPos = last.vPos;
            iErrNum += 1;
        }
        std::cout << "vBallPos by see:" << m_vBallPos << "\n";
        return;
    }

    const std::string text = HearInfo();
    if (text.empty() || m_iUnum == 1) {
        keepOrGuess(15, 0);
        return;
    }

    if (IsHearFieldGiven(text, kHeardBallX, kHeardBallX + 4) &&
        IsHearFieldGiven(text, kHeardBallY, kHeardBallY + 4) && iErrNum >= 0) {
        accept(Vector(GetF(text, kHeardBallX, kHeardBallX + 4), GetF(text, kHeardBallY, kHeardBallY + 4), 0.042));
        iErrNum = -20;
        std::cout << "vBallPos by hear:" << m_vBallPos << "\n";
        return;
    }

    keepOrGuess(100, 80);
}

void WorldModel::UpdateBallPosEx()
{
    UpdateBallPos();
}

long WorldModel::UpdatePlayOnCount()
{
    long& lCount = gCounts.lPlayOn;
    lCount = m_sPlayMode == "PlayOn" ? lCount + 1 : 0;
    return lCount;
}

bool WorldModel::UpdateIfDead()
{
    const long c = UpdatePlayOnCount();
    VecPosInfo e1;
    VecPosInfo e45;
    VecPosInfo e95;
    if (MyPosQ.size() > 95) {
        MyPosQ.getAny(e1, 1);
        MyPosQ.getAny(e45, 45);
        MyPosQ.getAny(e95, 95);
    }
    return GetDist(e1.vPos, e45.vPos) <= 0.03 && GetDist(e45.vPos, e95.vPos) <= 0 &&
           GetDist(e1.vPos, e95.vPos) <= 0 && c > 99;
}

void ResetTrackingCountsForTests()
{
    gCounts = TrackingCounts();
}
