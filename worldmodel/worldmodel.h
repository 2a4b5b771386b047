#ifndef WORLDMODEL_WORLDMODEL_H
#define WORLDMODEL_WORLDMODEL_H

#include <string>

#include "Strategy_Context.h"
#include "VecPosInfo.h"
#include "geometry.h"
#include "myQueue.h"
#include "soccertypes.h"
#include "strSayInfo.h"

// Everything the agent believes about itself and the match. One instance, the
// global wm; every member is public, other subsystems read and write them.
// Units: metres, degrees, seconds; the own goal is always at negative x.
class WorldModel {
public:
    WorldModel();
    ~WorldModel();
    WorldModel(const WorldModel&) = delete;
    WorldModel& operator=(const WorldModel&) = delete;

    // Per-cycle update, run once for every parsed perception.
    void UpdateAll();
    void UpdateBasicInfo();
    void UpdateScore();

    int GetUnum() const { return m_iUnum; }
    double GetGameTime() const { return m_dGameTime; }
    double GetServerTime() const { return m_dServerTime; }
    std::string GetPlayMode() const { return m_sPlayMode; }
    long GetCycle() const { return m_iCycle; }
    std::string GetTeamName() const { return m_sTeamName; }
    CMD_TYPE GetCmdType() const { return m_CmdType; }
    // (0, 0, -100) for a record that is not valid or a number outside 1 to 11.
    Vector GetTeammatePos(int iTeammateNum) const;
    Vector GetOppPos(int iOppNum) const;
    Vector GetMyGoalPos() const { return m_vMyGoalPos; }
    Vector GetOppGoalPos() const { return m_vOppGoalPos; }

    void SetTeamName(std::string stn);
    void SetCmdUnum(int iunum) { m_iCmdUnum = iunum; }
    void SetBeamPos(double dx, double dy, double dz) { m_vBeamPos = Vector(dx, dy, dz); }
    void SetCmdType(CMD_TYPE t) { m_CmdType = t; }
    void SetTimeLastReceive(double dTime);
    bool WaitforNewInfo() const { return true; }

    double squ(double x) const { return x * x; }
    double Round(double dNum, int i) const;

    // Play modes.
    bool IsGoalUs() const;
    bool IsGoalOpp() const;

    // ---- Ball and player tracking ----
    Vector GetBallPos(Polar PolPos) const;
    Vector GetPlayerPos(Polar headPos) const;
    Vector GetPlayerPos(Polar rlowerarmPos, Polar llowerarmPos) const;
    Vector GetBallPosInXY() const;
    void UpdatePlayerPos();
    void UpdateBallPos();
    void UpdateBallPosEx();
    long UpdatePlayOnCount();
    bool UpdateIfDead();

    // ---- Play modes ----
    bool IsBeforeKickOff() const;
    bool IsPlayOn() const;
    bool IsGameOver() const;
    bool IsKickOff() const;
    bool IsKickOffUs() const;
    bool IsKickOffOpp() const;
    bool IsKickIn() const;
    bool IsKickInUs() const;
    bool IsKickInOpp() const;
    bool IsCornerKick() const;
    bool IsCornerKickUs() const;
    bool IsCornerKickOpp() const;
    bool IsGoalKick() const;
    bool IsGoalKickUs() const;
    bool IsGoalKickOpp() const;
    bool IsFreeKick() const;
    bool IsFreeKickUs() const;
    bool IsFreeKickOpp() const;
    bool IsOffside() const;
    bool IsOffsideUs() const;
    bool IsOffsideOpp() const;
    bool IsGoal() const;

    // ---- Fall detection ----
    void UpdateRobotblance();
    bool IsFallOver() const;
    void UpdateFallState(int iClearType);
    FALLTYPE DetectFallState_GYRO(bool bClear);
    bool CheckIsFall(bool bClear);
    // The robot model played; lying flat is judged against the length of its foot.
    void SetRobotType(int iType);
    // The toe model's foot, shorter than the others' (robot type 4).
    bool HasShortFeet() const;
    // A get-up routine runs this cycle: the monitor holds its flags until
    // the cycle after the routine's last.
    void MarkGettingUp();
    bool IsGettingUp() const;
    // The smoothed accelerometer shows the torso lying, whatever the flags say.
    bool IsTorsoLying() const;
    // The smoothed accelerometer shows the torso upright or leaning at most
    // about 65 degrees: not lying, not upside down.
    bool IsTorsoUpright() const;
    // The smoothed accelerometer, updated for this perception, shows the
    // torso leaning back from upright (lying on the back included).
    bool IsTorsoLeaningBack() const;
    // The accelerometer's verdict on a lying torso, as the flag of its get-up.
    void RaiseLyingFlag(double dAccX, double dAccY);

    // ---- High-level queries ----
    double GetDistInXY(Vector v1, Vector v2) const;
    double GetDist(Vector v1, Vector v2) const;
    double GetMeToBallDist() const;
    double GetMeToBallDistInXY() const;
    double GetBallRelMeXYAngle() const;
    double GetXYAngle(Vector v1, Vector v2) const;
    double GetXYAngleToPos(Vector vPos) const;
    Vector GetMeRelBall(Vector vTarget) const;
    bool IsKickable(Vector vTarget);
    bool IsKickable_Again(Vector vTarget) const;
    int InWhichArea(Vector vTarget) const;
    bool IsTurnToKick(Vector vTarget) const;
    bool IsNearBall() const;
    bool IsBehindBall(Vector vTarget) const;
    bool IsFaceAndBehindBall(Vector vTarget) const;
    bool IsFaceBall(Vector vTarget) const;
    Vector GetShootPos(Vector vTarget, double dis);
    Vector GetShootPosEx(Vector vTarget) const;
    void ModifyShootPos(Vector& vPos, Vector vTarget) const;
    Vector GetGoalPos() const;
    Vector GetKickPos() const;
    Vector GetGoalPosEx() const;
    Vector GetDaiQiuPointB() const;
    Vector GetDaiQiuPointF() const;
    bool CanBeDaiqiu() const;
    bool DaiQiu() const;
    int DaiQiuArea() const;
    bool IsBehindBallInDQ() const;

    // ---- Strategy record ----
    void UpdateStrategyContainer();
    void CalcTeammateBallRel();
    void CalcOppBallRel();
    void CalcPlayerBallRel();
    void CalcPlayerState();
    void CalcBallGoalRel();
    void CalcShootLine();

    // ---- Strategy and set-piece queries ----
    Vector GetKickInAssistPos() const;
    double GetOppGoalToBall() const;
    Vector GetCornerKickAssistPos() const;
    Vector LegalityKickInDefendPos() const;
    Vector LegalityKickInAssistDefendPos() const;
    Vector GoalKickUsLeftPos() const;
    Vector GoalKickUsRightPos() const;
    Vector FreeMatePos() const;
    bool LeftOrRight() const;
    bool INearThePos(Vector pos) const;
    bool INearThePos1(Vector pos) const;
    bool IsBallInOurDefendArea() const;
    bool PredictOppDistrubShoot(int& iOppNum, Vector& vDistrubPos) const;
    bool IsMeGoalie() const;
    bool IsBallInOurProcession() const;
    bool IsTeammateAbnormal(int iTeammateNum) const;
    bool IsOppAbnormal(int iOppNum) const;
    Vector CalcMySpeed() const;
    Vector CalcTeammateSpeed() const;
    Vector CalcOppSpeed() const;
    Vector CalcBallSpeed() const;
    void PredictBallPosAfterCycles(int iCycles) const;
    bool IsBallInOurFA() const;
    Vector GoalKickOppLeftPos() const;
    Vector GoalKickOppRightPos() const;
    Vector KickOffOppPlayerPos() const;
    bool PredictIfTeammateDisturbShoot() const;
    bool IsOurGoalSafe() const;
    int GetInterBallOpp(double& dDist) const;

    // ---- Distances and nearest players ----
    double GetTeammateDistToBall(int iTeammateNum) const;
    double GetOppDistToBall(int iOppNum) const;
    double GetTeammateDistToPos(int iTeammateNum, Vector pos) const;
    double GetClosestToPosFreeMan(int& iNum, Vector pos) const;
    double GetClosestToBallTeammate(int& iNum) const;
    double GetClosestToBallFreeMan(int& iNum) const;
    double GetClosestToBallOpp(int& iNum) const;
    double GetClosestToBallPlayer(int& iNum, bool& bIsTeammate) const;
    double GetTeammateDistToOwnGoal(int iTeammateNum) const;
    double GetOppDistToOwnGoal(int iOppNum) const;
    double GetClosestToOwnGoalTeammate(int& iNum) const;
    double GetClosestToOwnGoalFreeMan(int& iNum) const;
    double GetClosestToOwnGoalOpp(int& iNum) const;
    double GetClosestToOwnGoalPlayer(int& iNum, bool& bIsTeammate) const;
    double GetTeammateDistToOppGoal(int iTeammateNum) const;
    double GetOppDistToOppGoal(int iOppNum) const;
    double GetClosestToOppGoalTeammate(int& iNum) const;
    double GetClosestToOppGoalOpp(int& iNum) const;
    double GetClosestToOppGoalPlayer(int& iNum, bool& bIsTeammate) const;
    double GetTeammateDistToMe(int iTeammateNum) const;
    double GetOppDistToMe(int iOppNum) const;
    double GetClosestToMeTeammate(int& iNum) const;
    double GetClosestToMeOpp(int& iNum) const;
    double GetClosestToMePlayer(int& iNum, bool& bIsTeammate) const;

    // Self-localisation and heading.
    void InitFlagPos();
    double NormalizeAng(double dAng) const;
    void NormalizeAngle(double& dAng) const;
    double GetFaceAngInGlobal(int iFlagID) const;
    double GetFaceAngInGlobalEx() const;
    double GetBodyAng(double dFaceAngInGlobal) const;
    bool Location();
    void UpdateAngle();
    void UpdateSelfPos();
    bool LocaByHear();
    double GetF(std::string str, int head, int end) const;
    // A number field of a heard team message that holds a value: its sign is
    // "0" or "-" and its integer place a digit (not "." for 10 or more).
    bool IsHearFieldGiven(const std::string& str, int head, int end) const;

    // Team message.
    std::string GenerateSayInfomation();
    std::string SayInfo();
    std::string FloatToStr(std::string str, double f, int n) const;
    std::string Coding(std::string ss) const;
    std::string Decoding(std::string ss) const;
    std::string HearFormServer();
    std::string HearInfo();
    std::string GetOneOppSay();
    std::string MakeErrorSayInfo();
    void UpdateHearMsg();
    void ParseTeammateSay();
    std::string GetOthersSay() const;
    std::string GetMySay() const;
    std::string GetTeammateSay(int iTeammateNum) const;
    std::string GetOppSay(int iOppNum) const;
    bool FindString(const std::string& sMsg, const std::string& sFindMsg) const;
    void CheckIsUsFall();
    void MakeSayIdentification();
    bool LogTeammateSay(bool bToFile, std::string FileName) const;

    // Fall flags.
    bool m_FRPIsCouch, m_FRPIsGrovel;
    bool m_FRPIsLeftfall, m_FRPIsRightfall;
    bool m_GYRIsLeftfall, m_GYRIsRightfall;
    bool m_GYRIsCouch, m_GYRIsGrovel;
    bool m_cIsCouch, m_cIsGrovel;
    bool bHaveFallUp, bHaveFallDown, bHaveLeftfall, bHaveRightfall;

    // Receive bookkeeping.
    double dTimeLastRecv;
    bool bNewInfo;
    bool bRecvOverTime;
    double dRecvOverTime;

    Vector vDoultPos[5];
    int iFlag;

    // Sensor copies of the last perception.
    HJInfo m_HJ[HJ_NUM];
    FRPInfo m_frp_lf;
    FRPInfo m_frp_rf;
    FRPInfo m_frp_lf1;  // the toes of the toe model
    FRPInfo m_frp_rf1;
    GyroInfo m_Gyro;
    GyroInfo m_Acc;  // the torso's accelerometer, m/s^2

    // Own pose.
    Vector m_vSelfPos;
    double m_dFaceAng;
    double m_dBodyAng;
    double m_dStandHeight;
    int iNaoWalkType;
    Vector m_vBeamPos;

    // Ball and players, by uniform number - 1.
    Vector m_vBallPos;
    VecPosInfo m_TeamMate[11];
    VecPosInfo m_Opponent[11];
    bool IsTeamMateFallDown[11];

    // Fall control.
    FALLTYPE m_FallState;
    bool m_bNeedCheckFall;
    bool MustFallDown;
    // Both contact points at least this far along the foot (either way): lying flat.
    double m_dLyingContactY;
    // Server time of the last cycle a get-up routine ran; the balance monitor
    // raises no flag while one runs.
    double m_dGettingUpAt = -1e9;

    // Strategy.
    Vector vGoalPos;
    double m_dShootDistAverage;
    Vector LeftDefendPoint;
    Vector RightDefendPoint;
    bool ShouldSay;
    Strategy_Context* strategy_container;  // owned: released by the destructor

    // Team talk.
    std::string sIdentification;
    strSayInfo MySayInfo;
    strSayInfo OtherSayInfoTeam[11];
    strSayInfo OtherSayInfoOpp[11];

    // Field model.
    double m_dFieldLength;
    double m_dFieldWidth;
    double m_dGoalWidth;
    double m_dGoalHeight;

    // Identity.
    std::string m_sTeamName;
    int m_iUnum;
    int m_iCmdUnum;
    bool m_bIsLeft;

    // Ball model.
    double m_dBallRadius;
    double m_dBallMass;

    // Match.
    double m_dServerTime;
    double m_dGameTime;
    std::string m_sOppTeamName;
    std::string m_sPlayMode;
    std::string MsgFromServer;
    int m_iMyScore;
    int m_iOppScore;
    long m_iCycle;

    Vector m_vOppGoalPos;
    Vector m_vMyGoalPos;

    CMD_TYPE m_CmdType;

    // Landmark positions by Flag_ID, filled once the side is known.
    Vector m_vFlagPos[FLAG_NUM];

    // Histories.
    queue<GyroInfo> m_GyroInfo;
    queue<VecPosInfo> BallPosQ;
    queue<VecPosInfo> MyPosQ;
    queue<VecPosInfo> TeamMatePosQ[11];
    queue<VecPosInfo> OpponentPosQ[11];
    queue<double> BodyAngleQ;
};

#endif
