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
      m_CmdType(CMD_NONE),
      m_FRPIsCouch(false),
      m_FRPIsGrovel(false),
      m_FRPIsLeftfall(false),
      m_FRPIsRightfall(false),
      m_GYRIsLeftfall(false),
      m_GYRIsRightfall(false),
      m_GYRIsCouch(false),
      m_GYRIsGrovel(false),
      m_cIsCouch(false),
      m_cIsGrovel(false),
      bHaveFallUp(false),
      bHaveFallDown(false),
      bHaveLeftfall(false),
      bHaveRightfall(false),
      m_dBodyAng(0),
      m_FallState(FALL_NONE),
      m_bNeedCheckFall(true),
      MustFallDown(false),
      ShouldSay(false),
      iNaoWalkType(1),
      m_iCycle(0)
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
