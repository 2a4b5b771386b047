#ifndef FRAME_MSGPARSE_H
#define FRAME_MSGPARSE_H

#include <string>

#include "geometry.h"
#include "soccertypes.h"

// Reads one perception into plain public fields by substring search. A value
// that a message does not carry keeps what earlier messages gave it; only the
// seen flags of markers, ball and players are cleared by every parse.
class MsgParse {
public:
    MsgParse();

    void Parse(std::string sMsg);
    void SetTeamName(std::string stn);
    double StringToFloat(std::string sNum);
    Polar GetPolar(const std::string& sMsg, int& iStartPos, int& iEndPos);
    void HandleServerMsg();

    // Searches of heard messages in the raw text of the last parse.
    bool ParseHearMsg();
    std::string GetOneOppSay();
    std::string GetHeadStr(std::string ss, int n);
    std::string GetHearMsg();

    std::string m_sMsg;
    double m_dServerTime;
    double m_dGameTime;
    int m_iUnum;
    bool m_bIsLeft;
    std::string m_sTeamName;
    std::string m_sOppTeamName;
    std::string m_sPlayMode;
    GyroInfo m_Gyro;
    GyroInfo m_Acc;  // the torso's accelerometer, m/s^2 on the gyroscope's axes
    PlayerPolPosInfo m_TeamMate[11];
    PlayerPolPosInfo m_Opponent[11];
    PolPosInfo m_PolFlagPos[FLAG_NUM];
    PolPosInfo m_PolBallPos;
    HJInfo m_HJ[HJ_NUM];
    FRPInfo m_frp_lf;
    FRPInfo m_frp_rf;
    FRPInfo m_frp_lf1;  // the toes of the toe model
    FRPInfo m_frp_rf1;
    HearInfo m_HearMsg[22];
    bool m_bThisCycleHaveSeeInfo;

private:
    // Index of the first occurrence of what at or after from, or -1; a start
    // outside the text finds nothing.
    static int FindIn(const std::string& sMsg, const char* what, int from);
    static bool StartsAt(const std::string& sMsg, int at, const char* what);
    // A three-axis torso sensor, "(TAG (n NAME) (x y z))" with TAG given as "GYR (n".
    bool ParseTorsoSensor(const std::string& sMsg, const char* sTag, GyroInfo& sensor);

    bool IsNum(char c) const;
    bool IsNumHead(char c) const;
    bool IsIncludeInNum(char c) const;
    double GetFloat(const std::string& sMsg, int& iStartPos, int& iEndPos);
    std::string GetString(const std::string& sMsg, int& iStartPos, int& iEndPos);
    bool GetPolar(const std::string& sMsg, const std::string& FlagID, Polar& pResult);
    // One number, or three, from the first key at or after from; they return
    // the index of the last character read, -1 when key is missing.
    int NumberAfter(const std::string& sMsg, const char* key, int from, double& value);
    int PolarAfter(const std::string& sMsg, const char* key, int from, Polar& value);
    void InitJoint();

    bool ParseServerTime(const std::string& sMsg);
    bool ParseGameState(const std::string& sMsg);
    bool ParseGyro(const std::string& sMsg);
    bool ParseAcc(const std::string& sMsg);
    void ClearSeeFlag();
    bool ParseFlag(const std::string& sMsg);
    bool ParsePlayer(const std::string& sMsg);
    bool ParseBall(const std::string& sMsg);
    bool ParseHJ(const std::string& sMsg);
    bool ParseFRP(const std::string& sMsg, const std::string& sFoot, FRPInfo& frp);
    bool Parseunum(const std::string& sMsg);
    bool ParseSide(const std::string& sMsg);
    bool ParseUJ(const std::string& sEff, UJInfo& UJResult);

    // Helpers of the player step.
    bool ReadOwnFeet(const std::string& sMsg, int iNumStart, int& iEnd);
    int ReadPlayerParts(const std::string& sMsg, int p, PlayerPolPosInfo& player);
    // The goalkeeper marker and the three plain prefixes of the own side.
    std::string OwnGoalieMarker() const;
};

#endif
