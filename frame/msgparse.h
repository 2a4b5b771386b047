#ifndef FRAME_MSGPARSE_H
#define FRAME_MSGPARSE_H

#include <string>

#include "geometry.h"
#include "soccertypes.h"

// Reads one perception into plain public fields by substring search.
class MsgParse {
public:
    MsgParse();

    void Parse(std::string sMsg);
    void SetTeamName(std::string stn);
    double StringToFloat(std::string sNum);
    Polar GetPolar(std::string sMsg, int& iStartPos, int& iEndPos);

    std::string m_sMsg;
    double m_dServerTime;
    double m_dGameTime;
    int m_iUnum;
    bool m_bIsLeft;
    std::string m_sTeamName;
    std::string m_sOppTeamName;
    std::string m_sPlayMode;
    GyroInfo m_Gyro;
    PlayerPolPosInfo m_TeamMate[11];
    PlayerPolPosInfo m_Opponent[11];
    PolPosInfo m_PolFlagPos[FLAG_NUM];
    PolPosInfo m_PolBallPos;
    HJInfo m_HJ[HJ_NUM];
    FRPInfo m_frp_lf;
    FRPInfo m_frp_rf;
    HearInfo m_HearMsg[22];
    bool m_bThisCycleHaveSeeInfo;

private:
    bool IsNum(char c) const;
    bool IsNumHead(char c) const;
    bool IsIncludeInNum(char c) const;
    double GetFloat(const std::string& sMsg, int& iStartPos, int& iEndPos);
    bool ParseServerTime(const std::string& sMsg);
    bool Parseunum(const std::string& sMsg);
    bool ParseSide(const std::string& sMsg);
};

#endif
