#include "worldmodel.h"

#include <cstdlib>

#include "msgparse.h"

extern MsgParse SenseParse;

WorldModel::WorldModel()
    : m_vBeamPos(20, 20, 0.042),
      strategy_container(nullptr),
      m_sTeamName("ORVA3D_PRO"),
      m_iUnum(0),
      m_iCmdUnum(0),
      m_bIsLeft(true),
      m_dServerTime(0),
      m_dGameTime(0),
      m_CmdType(CMD_NONE)
{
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

void WorldModel::UpdateAll()
{
    if (m_iUnum == 0 && SenseParse.m_iUnum > 0) {
        m_iUnum = SenseParse.m_iUnum;
        m_bIsLeft = SenseParse.m_bIsLeft;
    }
    m_dServerTime = SenseParse.m_dServerTime;
    m_dGameTime = SenseParse.m_dGameTime;
}

// ---- interim: base operations until the perception branch lands ----

Vector WorldModel::GetTeammatePos(int iTeammateNum)
{
    if (iTeammateNum < 1 || iTeammateNum > 11 || !m_TeamMate[iTeammateNum - 1].bValid)
        return Vector(0, 0, -100);
    return m_TeamMate[iTeammateNum - 1].vPos;
}

Vector WorldModel::GetOppPos(int iOppNum)
{
    if (iOppNum < 1 || iOppNum > 11 || !m_Opponent[iOppNum - 1].bValid)
        return Vector(0, 0, -100);
    return m_Opponent[iOppNum - 1].vPos;
}

double WorldModel::NormalizeAng(double dAng)
{
    return Geometry::NormalizeAng(dAng);
}

void WorldModel::NormalizeAngle(double& dAng)
{
    dAng = Geometry::NormalizeAng(dAng);
}

std::string WorldModel::HearInfo()
{
    return "";
}

double WorldModel::GetF(std::string str, int head, int end)
{
    double sign = str[head] == '-' ? -1 : 1;
    double sum = 0;
    double w = 1;
    for (int i = head + 1; i <= end; ++i, w /= 10)
        sum += (str[i] - '0') * w;
    return sign * sum;
}
