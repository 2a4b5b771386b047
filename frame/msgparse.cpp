#include "msgparse.h"

#include "worldmodel.h"

extern WorldModel wm;

MsgParse::MsgParse()
    : m_dServerTime(0),
      m_dGameTime(0),
      m_iUnum(0),
      m_bIsLeft(true),
      m_sTeamName(wm.GetTeamName()),
      m_sOppTeamName("UNKNOWTEAM"),
      m_bThisCycleHaveSeeInfo(false)
{
}

void MsgParse::SetTeamName(std::string stn)
{
    m_sTeamName = stn;
}

bool MsgParse::IsNum(char c) const
{
    return c >= '0' && c <= '9';
}

bool MsgParse::IsNumHead(char c) const
{
    return IsNum(c) || c == '-';
}

bool MsgParse::IsIncludeInNum(char c) const
{
    return IsNum(c) || c == '.' || c == '-';
}

double MsgParse::StringToFloat(std::string sNum)
{
    if (sNum.empty())
        return 0;
    double sign = 1;
    size_t first = 0;
    if (sNum[0] == '-') {
        sign = -1;
        first = 1;
    }
    size_t dot = sNum.find('.', first);
    size_t k = (dot == std::string::npos ? sNum.size() : dot) - first;
    double place = 1;
    for (size_t i = 1; i < k; ++i)
        place *= 10;
    if (k == 0)
        place = 0.1;
    double sum = 0;
    for (size_t i = first; i < sNum.size(); ++i) {
        if (sNum[i] == '.')
            continue;
        sum += (sNum[i] - '0') * place;
        place /= 10;
    }
    return sign * sum;
}

// Next number token after a blank, ended by a blank or ")"; exponent forms are passed over.
double MsgParse::GetFloat(const std::string& sMsg, int& iStartPos, int& iEndPos)
{
    const int len = static_cast<int>(sMsg.size());
    int i = iStartPos < 0 ? 0 : iStartPos;
    while (i < len) {
        size_t blank = sMsg.find(' ', i);
        if (blank == std::string::npos)
            break;
        i = static_cast<int>(blank) + 1;
        if (i >= len)
            break;
        if (!IsNumHead(sMsg[i]) || (sMsg[i] == '-' && (i + 1 >= len || !IsNum(sMsg[i + 1]))))
            continue;
        int end = i;
        while (end + 1 < len && IsIncludeInNum(sMsg[end + 1]))
            ++end;
        if (end + 1 >= len || (sMsg[end + 1] != ' ' && sMsg[end + 1] != ')')) {
            i = end;
            continue;
        }
        iStartPos = i;
        iEndPos = end;
        return StringToFloat(sMsg.substr(i, end - i + 1));
    }
    iStartPos = -1;
    return 0;
}

Polar MsgParse::GetPolar(std::string sMsg, int& iStartPos, int& iEndPos)
{
    Polar result;
    result.Px = GetFloat(sMsg, iStartPos, iEndPos);
    iStartPos = iEndPos + 1;
    result.Py = GetFloat(sMsg, iStartPos, iEndPos);
    iStartPos = iEndPos + 1;
    result.Pz = GetFloat(sMsg, iStartPos, iEndPos);
    return result;
}

bool MsgParse::ParseServerTime(const std::string& sMsg)
{
    size_t pos = sMsg.find("time (now");
    if (pos == std::string::npos)
        return false;
    int start = static_cast<int>(pos);
    int end = start;
    m_dServerTime = GetFloat(sMsg, start, end);
    return true;
}

bool MsgParse::Parseunum(const std::string& sMsg)
{
    size_t pos = sMsg.find("(unum");
    if (pos == std::string::npos)
        return false;
    int start = static_cast<int>(pos);
    int end = start;
    m_iUnum = static_cast<int>(GetFloat(sMsg, start, end));
    return true;
}

bool MsgParse::ParseSide(const std::string& sMsg)
{
    size_t pos = sMsg.find("(team left");
    if (pos != std::string::npos && pos > 0) {
        m_bIsLeft = true;
        return true;
    }
    pos = sMsg.find("(team right");
    if (pos != std::string::npos && pos > 0) {
        m_bIsLeft = false;
        return true;
    }
    return false;
}

void MsgParse::Parse(std::string sMsg)
{
    m_sMsg = sMsg;
    ParseServerTime(m_sMsg);
    if (m_iUnum == 0) {
        Parseunum(m_sMsg);
        ParseSide(m_sMsg);
    }
}
