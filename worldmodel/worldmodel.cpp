/*
 * Sets up the agent's one world model and a few small helpers it shares. The constructor fills in
 * the field, ball and goal model, with the goals at plus and minus half the field length along x,
 * and picks robot type 0. The destructor releases the strategy record. Player lookups map uniform
 * numbers 1 to 11 onto the zero-based record arrays. SetTimeLastReceive flags a perception that
 * comes more than 0.02001 s after the one before it, and Round rounds half away from zero.
 */
#include "worldmodel.h"

#include <cmath>

#include "msgparse.h"

extern MsgParse SenseParse;

WorldModel::WorldModel()
    : m_FRPIsCouch(false), m_FRPIsGrovel(false),
      m_FRPIsLeftfall(false), m_FRPIsRightfall(false),
      m_GYRIsLeftfall(false), m_GYRIsRightfall(false),
      m_GYRIsCouch(false), m_GYRIsGrovel(false),
      m_cIsCouch(false), m_cIsGrovel(false),
      bHaveFallUp(false), bHaveFallDown(false), bHaveLeftfall(false), bHaveRightfall(false),
      dTimeLastRecv(0),
      bNewInfo(false),
      bRecvOverTime(false),
      dRecvOverTime(0),
      iFlag(0),
      m_dFaceAng(0),
      m_dBodyAng(0),
      m_dStandHeight(0.4),
      iNaoWalkType(1),
      m_vBeamPos(20, 20, 0.042),
      IsTeamMateFallDown(),
      m_FallState(FALL_NONE),
      m_bNeedCheckFall(true),
      MustFallDown(false),
      m_dShootDistAverage(4.5),
      LeftDefendPoint(-5, 1.5, 0),
      RightDefendPoint(-5, -1.5, 0),
      ShouldSay(false),
      strategy_container(nullptr),
      sIdentification("ORVA3D_PRO"),
      m_dFieldLength(29),
      m_dFieldWidth(14),
      m_dGoalWidth(2),
      m_dGoalHeight(0.8),
      m_sTeamName("ORVA3D_PRO"),
      m_iUnum(0),
      m_iCmdUnum(0),
      m_bIsLeft(true),
      m_dBallRadius(0.042),
      m_dBallMass(0.026),
      m_dServerTime(0),
      m_dGameTime(0),
      m_sOppTeamName("UNKNOWTEAM"),
      m_iMyScore(10),
      m_iOppScore(0),
      m_iCycle(0),
      m_vOppGoalPos(m_dFieldLength / 2, 0, 0),
      m_vMyGoalPos(-m_dFieldLength / 2, 0, 0),
      m_CmdType(CMD_NONE)
{
    SetRobotType(0);  // until the program names its own
}

WorldModel::~WorldModel()
{
    // The entry hands the record over; the world model alone releases it.
    delete strategy_container;
    strategy_container = nullptr;
}

void WorldModel::SetTeamName(std::string stn)
{
    m_sTeamName = stn;
    SenseParse.SetTeamName(stn);
}

namespace {

// A height of -100 lies far below any real position on the field, so callers can tell a missing
// record from a seen player.
const Vector kMissingPos(0, 0, -100);

Vector RecordPos(const VecPosInfo* records, int iNum)
{
    // The range test runs before any array access. Number 11 reads records[10], while 0 or 12
    // returns kMissingPos at once.
    if (iNum < 1 || iNum > 11 || !records[iNum - 1].bValid)
        return kMissingPos;
    return records[iNum - 1].vPos;
}

}  // namespace

Vector WorldModel::GetTeammatePos(int iTeammateNum) const
{
    return RecordPos(m_TeamMate, iTeammateNum);
}

Vector WorldModel::GetOppPos(int iOppNum) const
{
    return RecordPos(m_Opponent, iOppNum);
}

void WorldModel::SetTimeLastReceive(double dTime)
{
    // Example: a last time of 1.00 and a new time of 1.04 give a gap of 0.04, which is flagged and
    // stored. A new time of 1.02 is not flagged, and dRecvOverTime keeps its older value.
    const double gap = dTime - dTimeLastRecv;
    bRecvOverTime = gap > 0.02001;
    if (bRecvOverTime)
        dRecvOverTime = gap;
    bNewInfo = true;
    dTimeLastRecv = dTime;
}

// Rounds to i decimals, half away from zero; the small excess keeps values
// such as 1.235, stored just below the half, rounding up. Not a number gives 0.
double WorldModel::Round(double dNum, int i) const
{
    if (std::isnan(dNum))
        return 0;
    double d = 1;
    // The loop stops early if d overflows to infinity, which guards against a very large i.
    for (int k = 0; k < i && std::isfinite(d); ++k)
        d *= 10;
    const double scaled = std::fabs(dNum) * d;
    if (!std::isfinite(scaled))
        return dNum;  // nothing to round at this scale
    // Example: Round(-1.235, 2) scales to about 123.5, the floor of the sum gives 124, and the
    // result is -1.24.
    const double rounded = std::floor(scaled + 0.50000001) / d;
    if (rounded == 0)
        return 0;  // never -0
    return dNum < 0 ? -rounded : rounded;
}
