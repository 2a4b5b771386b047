#ifndef WORLDMODEL_WORLDMODEL_H
#define WORLDMODEL_WORLDMODEL_H

#include <string>

#include "geometry.h"
#include "soccertypes.h"
#include "Strategy_Context.h"

// Everything the agent believes about itself and the match.
class WorldModel {
public:
    WorldModel();
    ~WorldModel();
    WorldModel(const WorldModel&) = delete;
    WorldModel& operator=(const WorldModel&) = delete;

    void UpdateAll();

    int GetUnum() const { return m_iUnum; }
    double GetServerTime() const { return m_dServerTime; }
    double GetGameTime() const { return m_dGameTime; }
    std::string GetTeamName() const { return m_sTeamName; }
    CMD_TYPE GetCmdType() const { return m_CmdType; }

    void SetTeamName(std::string stn);
    void SetCmdUnum(int iunum) { m_iCmdUnum = iunum; }
    void SetBeamPos(double dx, double dy, double dz) { m_vBeamPos = Vector(dx, dy, dz); }
    void SetCmdType(CMD_TYPE t) { m_CmdType = t; }

    Vector m_vSelfPos;
    Vector m_vBeamPos;
    Vector m_vBallPos;
    Strategy_Context* strategy_container;
    std::string m_sTeamName;
    int m_iUnum;
    int m_iCmdUnum;
    bool m_bIsLeft;
    double m_dServerTime;
    double m_dGameTime;
    std::string MsgFromServer;
    CMD_TYPE m_CmdType;

    // --- needed by motion control; merged with the world model's own declarations ---
    bool Location();
    bool IsFallOver();
    void UpdateFallState(int iClearType);
    double Round(double dNum, int i);
    double GetDistInXY(Vector v1, Vector v2);
    std::string GenerateSayInfomation();
    std::string MakeErrorSayInfo();

    bool m_FRPIsCouch;
    bool m_FRPIsGrovel;
    bool m_FRPIsLeftfall;
    bool m_FRPIsRightfall;
    bool m_GYRIsLeftfall;
    bool m_GYRIsRightfall;
    bool m_GYRIsCouch;
    bool m_GYRIsGrovel;
    bool m_cIsCouch;
    bool m_cIsGrovel;
    bool bHaveFallUp;
    bool bHaveFallDown;
    bool bHaveLeftfall;
    bool bHaveRightfall;
    HJInfo m_HJ[HJ_NUM];
    double m_dBodyAng;
    FALLTYPE m_FallState;
    bool m_bNeedCheckFall;
    bool MustFallDown;
    bool ShouldSay;

    // Read by the walk engine.
    long GetCycle() const { return m_iCycle; }
    int iNaoWalkType;
    long m_iCycle;
};

#endif
