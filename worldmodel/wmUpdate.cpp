// The per-cycle update: takes the parser's values over and runs the steps.
#include "msgparse.h"
#include "nao.h"
#include "worldmodel.h"

extern MsgParse SenseParse;
extern Nao gNao;

void WorldModel::UpdateAll()
{
    UpdateBasicInfo();
    UpdateScore();
    UpdateSelfPos();  // before the heading, which is computed from this position
    UpdatePlayOnCount();
    UpdateIfDead();
    UpdateAngle();
    UpdatePlayerPos();  // players and ball from this cycle's position and heading
    UpdateBallPos();
    if (m_bNeedCheckFall)
        UpdateRobotblance();
    UpdateHearMsg();
    UpdateStrategyContainer();
    vGoalPos = GetGoalPos();
}

void WorldModel::UpdateBasicInfo()
{
    // Number and side are taken once; the landmark table follows the side.
    if (m_iUnum == 0 && SenseParse.m_iUnum > 0) {
        m_iUnum = SenseParse.m_iUnum;
        m_bIsLeft = SenseParse.m_bIsLeft;
        InitFlagPos();
    }
    if (m_sOppTeamName == "UNKNOWTEAM")
        m_sOppTeamName = SenseParse.m_sOppTeamName;
    m_dServerTime = SenseParse.m_dServerTime;
    m_dGameTime = SenseParse.m_dGameTime;
    m_sPlayMode = SenseParse.m_sPlayMode;
    m_Gyro = SenseParse.m_Gyro;
    m_Acc = SenseParse.m_Acc;
    m_frp_lf = SenseParse.m_frp_lf;
    m_frp_rf = SenseParse.m_frp_rf;
    m_frp_lf1 = SenseParse.m_frp_lf1;
    m_frp_rf1 = SenseParse.m_frp_rf1;
    ++m_iCycle;
    // Before the copy: the leg model keeps the previous perception's angles.
    gNao.UpdateLink();
    for (int i = 0; i < HJ_NUM; ++i)
        m_HJ[i] = SenseParse.m_HJ[i];
}

// A goal play mode counts once, however many cycles it lasts.
void WorldModel::UpdateScore()
{
    static bool bUpdated = false;
    if (IsGoalUs()) {
        if (!bUpdated) {
            ++m_iMyScore;
            bUpdated = true;
        }
    } else if (IsGoalOpp()) {
        if (!bUpdated) {
            ++m_iOppScore;
            bUpdated = true;
        }
    } else {
        bUpdated = false;
    }
}
