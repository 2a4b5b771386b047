#ifndef WORLDMODEL_WORLDMODEL_H
#define WORLDMODEL_WORLDMODEL_H

#include <string>

#include "geometry.h"
#include "myQueue.h"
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

    // ---- Ball and player tracking ----
    Vector GetBallPos(Polar PolPos);
    Vector GetPlayerPos(Polar headPos);
    Vector GetPlayerPos(Polar rlowerarmPos, Polar llowerarmPos);
    Vector GetBallPosInXY();
    void UpdatePlayerPos();
    void UpdateBallPos();
    void UpdateBallPosEx();
    long UpdatePlayOnCount();
    bool UpdateIfDead();

    // ---- Play modes ----
    bool IsBeforeKickOff();
    bool IsPlayOn();
    bool IsGameOver();
    bool IsKickOff();
    bool IsKickOffUs();
    bool IsKickOffOpp();
    bool IsKickIn();
    bool IsKickInUs();
    bool IsKickInOpp();
    bool IsCornerKick();
    bool IsCornerKickUs();
    bool IsCornerKickOpp();
    bool IsGoalKick();
    bool IsGoalKickUs();
    bool IsGoalKickOpp();
    bool IsFreeKick();
    bool IsFreeKickUs();
    bool IsFreeKickOpp();
    bool IsOffside();
    bool IsOffsideUs();
    bool IsOffsideOpp();
    bool IsGoal();
    bool IsGoalUs();
    bool IsGoalOpp();

    // ---- Fall detection ----
    void UpdateRobotblance();
    bool IsFallOver();
    void UpdateFallState(int iClearType);
    FALLTYPE DetectFallState_GYRO(bool bClear);
    bool CheckIsFall(bool bClear);

    // ---- High-level queries ----
    double GetDistInXY(Vector v1, Vector v2);
    double GetDist(Vector v1, Vector v2);
    double GetMeToBallDist();
    double GetMeToBallDistInXY();
    double GetBallRelMeXYAngle();
    double GetXYAngle(Vector v1, Vector v2);
    double GetXYAngleToPos(Vector vPos);
    Vector GetMeRelBall(Vector vTarget);
    bool IsKickable(Vector vTarget);
    bool IsKickable_Again(Vector vTarget);
    int InWhichArea(Vector vTarget);
    bool IsTurnToKick(Vector vTarget);
    bool IsNearBall();
    bool IsBehindBall(Vector vTarget);
    bool IsFaceAndBehindBall(Vector vTarget);
    bool IsFaceBall(Vector vTarget);
    Vector GetShootPos(Vector vTarget, double dis);
    Vector GetShootPosEx(Vector vTarget);
    void ModifyShootPos(Vector& vPos, Vector vTarget);
    Vector GetGoalPos();
    Vector GetKickPos();
    Vector GetGoalPosEx();
    Vector GetDaiQiuPointB();
    Vector GetDaiQiuPointF();
    bool CanBeDaiqiu();
    bool DaiQiu();
    int DaiQiuArea();
    bool IsBehindBallInDQ();

    // ---- Strategy record ----
    void UpdateStrategyContainer();
    void CalcTeammateBallRel();
    void CalcOppBallRel();
    void CalcPlayerBallRel();
    void CalcPlayerState();
    void CalcBallGoalRel();
    void CalcShootLine();

    // ---- Strategy and set-piece queries ----
    Vector GetKickInAssistPos();
    double GetOppGoalToBall();
    Vector GetCornerKickAssistPos();
    Vector LegalityKickInDefendPos();
    Vector LegalityKickInAssistDefendPos();
    Vector GoalKickUsLeftPos();
    Vector GoalKickUsRightPos();
    Vector FreeMatePos();
    bool LeftOrRight();
    bool INearThePos(Vector pos);
    bool INearThePos1(Vector pos);
    bool IsBallInOurDefendArea();
    bool PredictOppDistrubShoot(int& iOppNum, Vector& vDistrubPos);
    bool IsMeGoalie();
    bool IsBallInOurProcession();
    bool IsTeammateAbnormal(int iTeammateNum);
    bool IsOppAbnormal(int iOppNum);
    Vector CalcMySpeed();
    Vector CalcTeammateSpeed();
    Vector CalcOppSpeed();
    Vector CalcBallSpeed();
    void PredictBallPosAfterCycles(int iCycles);
    bool IsBallInOurFA();
    Vector GoalKickOppLeftPos();
    Vector GoalKickOppRightPos();
    Vector KickOffOppPlayerPos();
    bool PredictIfTeammateDisturbShoot();
    bool IsOurGoalSafe();
    int GetInterBallOpp(double& dDist);

    // ---- Distances and nearest players ----
    double GetTeammateDistToBall(int iTeammateNum);
    double GetOppDistToBall(int iOppNum);
    double GetTeammateDistToPos(int iTeammateNum, Vector pos);
    double GetClosestToPosFreeMan(int& iNum, Vector pos);
    double GetClosestToBallTeammate(int& iNum);
    double GetClosestToBallFreeMan(int& iNum);
    double GetClosestToBallOpp(int& iNum);
    double GetClosestToBallPlayer(int& iNum, bool& bIsTeammate);
    double GetTeammateDistToOwnGoal(int iTeammateNum);
    double GetOppDistToOwnGoal(int iOppNum);
    double GetClosestToOwnGoalTeammate(int& iNum);
    double GetClosestToOwnGoalFreeMan(int& iNum);
    double GetClosestToOwnGoalOpp(int& iNum);
    double GetClosestToOwnGoalPlayer(int& iNum, bool& bIsTeammate);
    double GetTeammateDistToOppGoal(int iTeammateNum);
    double GetOppDistToOppGoal(int iOppNum);
    double GetClosestToOppGoalTeammate(int& iNum);
    double GetClosestToOppGoalOpp(int& iNum);
    double GetClosestToOppGoalPlayer(int& iNum, bool& bIsTeammate);
    double GetTeammateDistToMe(int iTeammateNum);
    double GetOppDistToMe(int iOppNum);
    double GetClosestToMeTeammate(int& iNum);
    double GetClosestToMeOpp(int& iNum);
    double GetClosestToMePlayer(int& iNum, bool& bIsTeammate);

    // ---- interim: base state until the perception branch lands ----
    Vector GetTeammatePos(int iTeammateNum);
    Vector GetOppPos(int iOppNum);
    Vector GetMyGoalPos() { return m_vMyGoalPos; }
    Vector GetOppGoalPos() { return m_vOppGoalPos; }
    double NormalizeAng(double dAng);
    void NormalizeAngle(double& dAng);
    std::string HearInfo();
    double GetF(std::string str, int head, int end);
    bool m_FRPIsCouch = false, m_FRPIsGrovel = false;
    bool m_FRPIsLeftfall = false, m_FRPIsRightfall = false;
    bool m_GYRIsLeftfall = false, m_GYRIsRightfall = false;
    bool m_GYRIsCouch = false, m_GYRIsGrovel = false;
    bool m_cIsCouch = false, m_cIsGrovel = false;
    FRPInfo m_frp_lf, m_frp_rf;
    GyroInfo m_Gyro;
    double m_dFaceAng = 0;
    double m_dBodyAng = 0;
    VecPosInfo m_TeamMate[11];
    VecPosInfo m_Opponent[11];
    bool IsTeamMateFallDown[11] = {};
    FALLTYPE m_FallState = FALL_NONE;
    bool m_bNeedCheckFall = true;
    bool MustFallDown = false;
    Vector vGoalPos;
    double m_dBallRadius = 0.042;
    std::string m_sPlayMode;
    Vector m_vOppGoalPos = Vector(14.5, 0, 0);
    Vector m_vMyGoalPos = Vector(-14.5, 0, 0);
    queue<VecPosInfo> BallPosQ;
    queue<VecPosInfo> MyPosQ;
    queue<VecPosInfo> TeamMatePosQ[11];
    queue<VecPosInfo> OpponentPosQ[11];
    // ---- end interim ----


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
};

#endif
