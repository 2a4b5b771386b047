/*
 * Turns each perception message into the parser's fields: server and game time, play mode, gyro
 * and accelerometer, markers, ball, players, joint angles, foot forces, and on early messages the
 * player number and side. Every reader works by text search: FindIn locates a key, and GetFloat,
 * GetString and GetPolar read tokens after it, passing read positions back by reference so the
 * next search starts behind the last value. Parse keeps a copy of the message, which ParseUJ later
 * searches, and stamps what it reads with the server time it reads first. Player reading relies on
 * the global world model for the own number and for Location().
 */
#include "msgparse.h"

#include <cmath>
#include <cstring>
#include <iostream>

#include "connection.h"
#include "truncint.h"
#include "worldmodel.h"

extern WorldModel wm;
extern Connection connection;

namespace {

// Perceptor names of the joints, by JointID.
const char* const kJointNames[HJ_NUM] = {
    "hj1",  "hj2",  "laj1", "raj1", "laj2", "raj2", "laj3", "raj3", "laj4", "raj4", "llj1",
    "rlj1", "llj2", "rlj2", "llj3", "rlj3", "llj4", "rlj4", "llj5", "rlj5", "llj6", "rlj6"};

// Marker names as the perception writes them, by Flag_ID.
const char* const kFlagNames[FLAG_NUM] = {"F1L", "G1L", "G2L", "F2L", "F1R", "G1R", "G2R", "F2R"};

// The parts that may follow a player's head, in the order a block lists them.
struct PlayerPart {
    const char* text;
    Polar PlayerPolPosInfo::*pos;
};
const PlayerPart kPartsAfterHead[] = {
    {"rlowerarm (pol", &PlayerPolPosInfo::rlowerarmPos},
    {"llowerarm (pol", &PlayerPolPosInfo::llowerarmPos},
    {"rfoot (pol", &PlayerPolPosInfo::rfootPos},
    {"lfoot (pol", &PlayerPolPosInfo::lfootPos},
};

const char kPlayerBlock[] = "P (team";
const char kHead[] = "head (pol";

}  // namespace

// Returns the index of the first match at or after from, or -1; a negative from searches from the
// start, and a from past the end finds nothing.
int MsgParse::FindIn(const std::string& sMsg, const char* what, int from)
{
    if (from < 0)
        from = 0;
    if (static_cast<size_t>(from) > sMsg.size())
        return -1;
    const size_t at = sMsg.find(what, static_cast<size_t>(from));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// False for a negative index or when the text would run past the end, so any position may be
// probed.
bool MsgParse::StartsAt(const std::string& sMsg, int at, const char* what)
{
    const std::string::size_type n = std::char_traits<char>::length(what);
    return at >= 0 && static_cast<size_t>(at) + n <= sMsg.size() && sMsg.compare(at, n, what) == 0;
}

namespace {

// The decimal reader on a piece of text: place values counted from the first
// ".", no exponent, no check of the characters. A number too long for a
// double reads as 0, like any other number that cannot be read.
double DecimalValue(const char* s, size_t n)
{
    if (n == 0)
        return 0;
    double sign = 1;
    size_t first = 0;
    if (s[0] == '-') {
        sign = -1;
        first = 1;
    }
    size_t dot = first;
    while (dot < n && s[dot] != '.')
        ++dot;
    // The first digit's place is 10 to the power of the digit count before the dot, less one: for
    // "12.5", k = 2, place = 10, and the sum is 1*10 + 2*1 + 5*0.1 = 12.5. With no digit before
    // the dot, as in ".5", the first place is 0.1.
    const size_t k = dot - first;
    double place = 0.1;
    if (k > 0) {
        place = 1;
        for (size_t i = 1; i < k; ++i)
            place *= 10;
    }
    double sum = 0;
    for (size_t i = first; i < n; ++i) {
        if (s[i] == '.')
            continue;
        sum += (s[i] - '0') * place;
        place /= 10;
    }
    return std::isfinite(sum) ? sign * sum : 0;
}

}  // namespace

MsgParse::MsgParse()
    : m_dServerTime(0),
      m_dGameTime(0),
      m_iUnum(0),
      m_bIsLeft(true),
      m_sTeamName(wm.GetTeamName()),
      m_sOppTeamName("UNKNOWTEAM"),
      m_bThisCycleHaveSeeInfo(false)
{
    InitJoint();
}

// Joint i gets index i and the i-th perceptor name, which ParseHJ then searches for.
void MsgParse::InitJoint()
{
    for (int i = 0; i < HJ_NUM; ++i) {
        m_HJ[i].ID = i;
        m_HJ[i].sPerceptorName = kJointNames[i];
    }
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
    return DecimalValue(sNum.data(), sNum.size());
}

// Next number token behind a blank, ended by a blank or ")"; a token in
// exponent form is passed over whole. None: iStartPos = -1, iEndPos unchanged.
double MsgParse::GetFloat(const std::string& sMsg, int& iStartPos, int& iEndPos)
{
    const int len = static_cast<int>(sMsg.size());
    int i = iStartPos < 0 ? 0 : iStartPos;
    while (i < len) {
        const size_t blank = sMsg.find(' ', static_cast<size_t>(i));
        if (blank == std::string::npos)
            break;
        i = static_cast<int>(blank) + 1;
        if (i >= len)
            break;
        // A candidate starts with a digit, or with a '-' directly followed by one; anything else,
        // such as a word, is passed over to the next blank.
        if (!IsNumHead(sMsg[i]) || (sMsg[i] == '-' && (i + 1 >= len || !IsNum(sMsg[i + 1]))))
            continue;
        int end = i;
        while (end + 1 < len && IsIncludeInNum(sMsg[end + 1]))
            ++end;
        // The token runs over digits, '.' and '-'; unless a blank or ")" follows, as with "1e-3"
        // or a number at the very end of the text, the search resumes from its last character, so
        // the rest of it is skipped too.
        if (end + 1 >= len || (sMsg[end + 1] != ' ' && sMsg[end + 1] != ')')) {
            i = end;
            continue;
        }
        // On success iStartPos is the first and iEndPos the last character of the number: in "(now
        // 12.5)" read from 0 they are 5 and 8.
        iStartPos = i;
        iEndPos = end;
        return DecimalValue(sMsg.data() + i, static_cast<size_t>(end - i + 1));
    }
    iStartPos = -1;
    return 0;
}

// The word at iStartPos after any "(", ")" and blanks; iEndPos is the index
// just after it. Only separators left: "" and iStartPos = -1.
std::string MsgParse::GetString(const std::string& sMsg, int& iStartPos, int& iEndPos)
{
    const int len = static_cast<int>(sMsg.size());
    int i = iStartPos < 0 ? 0 : iStartPos;
    while (i < len && (sMsg[i] == '(' || sMsg[i] == ')' || sMsg[i] == ' '))
        ++i;
    if (i >= len) {
        iStartPos = -1;
        iEndPos = len;
        return "";
    }
    int end = i;
    while (end < len && sMsg[end] != ')' && sMsg[end] != ' ')
        ++end;
    iStartPos = i;
    iEndPos = end;
    return sMsg.substr(static_cast<size_t>(i), static_cast<size_t>(end - i));
}

// Three numbers, each searched from just after the one before. Once one is
// missing, so are the rest: they read 0.
Polar MsgParse::GetPolar(const std::string& sMsg, int& iStartPos, int& iEndPos)
{
    double v[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        if (k > 0)
            iStartPos = iEndPos + 1;
        v[k] = GetFloat(sMsg, iStartPos, iEndPos);
        // iEndPos then stays at the last number found, which PolarAfter returns as its end.
        if (iStartPos < 0)
            break;
    }
    return Polar(v[0], v[1], v[2]);
}

// True as soon as "(<id> (pol" occurs, even if the numbers behind it are missing and read 0.
bool MsgParse::GetPolar(const std::string& sMsg, const std::string& FlagID, Polar& pResult)
{
    const std::string pattern = "(" + FlagID + " (pol";
    return PolarAfter(sMsg, pattern.c_str(), 0, pResult) >= 0;
}

// Returns the index of the number's last character, or -1 only when key is absent; with the key
// but no number, value becomes 0 and the key's index is returned.
int MsgParse::NumberAfter(const std::string& sMsg, const char* key, int from, double& value)
{
    int start = FindIn(sMsg, key, from);
    if (start < 0)
        return -1;
    int end = start;
    value = GetFloat(sMsg, start, end);
    return end;
}

// Same contract for three numbers: -1 only when key is absent.
int MsgParse::PolarAfter(const std::string& sMsg, const char* key, int from, Polar& value)
{
    int start = FindIn(sMsg, key, from);
    if (start < 0)
        return -1;
    int end = start;
    value = GetPolar(sMsg, start, end);
    return end;
}

void MsgParse::Parse(std::string sMsg)
{
    m_sMsg = std::move(sMsg);
    const std::string& s = m_sMsg;
    // The time is read first because later readers stamp their values with m_dServerTime; a
    // message without it leaves the previous time.
    ParseServerTime(s);
    ParseGameState(s);
    ParseGyro(s);
    ParseAcc(s);
    m_bThisCycleHaveSeeInfo = true;
    if (m_bThisCycleHaveSeeInfo) {
        // Seen flags are cleared before the see readers run, so anything absent from this message
        // counts as not seen while its last values stay.
        ClearSeeFlag();
        ParseFlag(s);
        ParsePlayer(s);
        ParseBall(s);
    }
    ParseHJ(s);
    // The closing ")" in the FRP pattern keeps "lf" from matching the "lf1" block.
    ParseFRP(s, "lf", m_frp_lf);
    ParseFRP(s, "rf", m_frp_rf);
    ParseFRP(s, "lf1", m_frp_lf1);
    ParseFRP(s, "rf1", m_frp_rf1);
    // Number and side are read only until a non-zero number has been read.
    if (m_iUnum == 0) {
        Parseunum(s);
        ParseSide(s);
    }
}

bool MsgParse::ParseServerTime(const std::string& sMsg)
{
    return NumberAfter(sMsg, "time (now", 0, m_dServerTime) >= 0;
}

bool MsgParse::ParseGameState(const std::string& sMsg)
{
    const int gs = FindIn(sMsg, "(GS", 0);
    if (gs < 0)
        return false;
    const int t = FindIn(sMsg, "(t ", gs + 4);
    if (t < 0)
        return false;
    int start = t;
    int end = t;
    m_dGameTime = GetFloat(sMsg, start, end);
    // The play mode is looked for behind the time number, or behind "(t " when no number was read;
    // the 3 skips "pm " and the mode runs to ")" or a blank. A missing mode still counts as
    // success.
    const int pm = FindIn(sMsg, "pm", start < 0 ? t : end + 1);
    if (pm < 0)
        return true;
    start = pm + 3;
    m_sPlayMode = GetString(sMsg, start, end);
    return true;
}

bool MsgParse::ParseGyro(const std::string& sMsg)
{
    return ParseTorsoSensor(sMsg, "GYR (n", m_Gyro);
}

bool MsgParse::ParseAcc(const std::string& sMsg)
{
    return ParseTorsoSensor(sMsg, "ACC (n", m_Acc);
}

// Reads a name after the tag, then three numbers after the name; a found tag returns true even if
// numbers are missing, and the reading is stamped with the current server time.
bool MsgParse::ParseTorsoSensor(const std::string& sMsg, const char* sTag, GyroInfo& sensor)
{
    const int at = FindIn(sMsg, sTag, 0);
    if (at < 0)
        return false;
    int start = at + static_cast<int>(std::strlen(sTag));
    int end = start;
    sensor.sName = GetString(sMsg, start, end);
    start = end;
    const Polar axes = GetPolar(sMsg, start, end);
    sensor.dx = axes.Px;
    sensor.dy = axes.Py;
    sensor.dz = axes.Pz;
    sensor.dTime = m_dServerTime;
    return true;
}

void MsgParse::ClearSeeFlag()
{
    for (int i = 0; i < 11; ++i) {
        m_TeamMate[i].bCanSee = false;
        m_Opponent[i].bCanSee = false;
    }
    for (PolPosInfo& flag : m_PolFlagPos)
        flag.bCanSee = false;
    m_PolBallPos.bCanSee = false;
}

bool MsgParse::ParseFlag(const std::string& sMsg)
{
    bool any = false;
    for (int i = 0; i < FLAG_NUM; ++i) {
        if (!GetPolar(sMsg, kFlagNames[i], m_PolFlagPos[i].PolPos))
            continue;
        m_PolFlagPos[i].dTime = m_dServerTime;
        m_PolFlagPos[i].bCanSee = true;
        any = true;
    }
    return any;
}

bool MsgParse::ParseBall(const std::string& sMsg)
{
    if (!GetPolar(sMsg, "B", m_PolBallPos.PolPos))
        return false;
    m_PolBallPos.dTime = m_dServerTime;
    m_PolBallPos.bCanSee = true;
    return true;
}

bool MsgParse::ParseHJ(const std::string& sMsg)
{
    bool any = false;
    for (HJInfo& joint : m_HJ) {
        const int at = FindIn(sMsg, joint.sPerceptorName.c_str(), 0);
        if (at < 0)
            continue;
        // Each joint's "ax" is searched from 6 past its name; a joint absent from the message
        // keeps its previous angle.
        const int ax = FindIn(sMsg, "ax", at + 6);
        if (ax < 0)
            continue;
        int start = ax + 2;
        int end = start;
        joint.fAngle = GetFloat(sMsg, start, end);
        any = true;
    }
    return any;
}

bool MsgParse::ParseFRP(const std::string& sMsg, const std::string& sFoot, FRPInfo& frp)
{
    const std::string pattern = "FRP (n " + sFoot + ")";
    const int at = FindIn(sMsg, pattern.c_str(), 0);
    if (at < 0)
        return false;
    Polar point;
    // The contact point "c" is searched 10 past the pattern start and the force "f" from just
    // after the point's last number; both must be found for the stamp, though the point is written
    // before the force is checked.
    const int end = PolarAfter(sMsg, "c", at + 10, point);
    if (end < 0)
        return false;
    frp.cx = point.Px;
    frp.cy = point.Py;
    frp.cz = point.Pz;
    Polar force;
    if (PolarAfter(sMsg, "f", end + 2, force) < 0)
        return false;
    frp.dx = force.Px;
    frp.dy = force.Py;
    frp.dz = force.Pz;
    frp.dTime = m_dServerTime;
    return true;
}

bool MsgParse::Parseunum(const std::string& sMsg)
{
    double unum = 0;
    if (NumberAfter(sMsg, "(unum", 0, unum) < 0)
        return false;
    m_iUnum = TruncToInt(unum);
    return true;
}

bool MsgParse::ParseSide(const std::string& sMsg)
{
    // Left is tried before right.
    if (FindIn(sMsg, "(team left", 0) > 0) {
        m_bIsLeft = true;
        return true;
    }
    if (FindIn(sMsg, "(team right", 0) > 0) {
        m_bIsLeft = false;
        return true;
    }
    return false;
}

// The own feet of the own block, which ends at the first ")))" after its
// number; a foot that the block lacks becomes (-1, -1, -1).
bool MsgParse::ReadOwnFeet(const std::string& sMsg, int iNumStart, int& iEnd)
{
    const int blockEnd = FindIn(sMsg, ")))", iNumStart);
    if (blockEnd < 0)
        return false;
    // The caller comes here only when the block's number equals wm.m_iUnum and lies in 1..11, so
    // this slot exists.
    PlayerPolPosInfo& self = m_TeamMate[wm.m_iUnum - 1];
    // From index 2 the table names the two feet, rfoot then lfoot.
    const PlayerPart* feet = &kPartsAfterHead[2];
    for (int k = 0; k < 2; ++k) {
        Polar& foot = self.*(feet[k].pos);
        // A foot counts only when found before the block's end; iEnd moves to the end of the last
        // foot read, so the head search starts behind it. False comes only from a missing ")))".
        const int at = FindIn(sMsg, feet[k].text, iNumStart);
        if (at > 0 && at < blockEnd)
            iEnd = PolarAfter(sMsg, feet[k].text, at, foot);
        else
            foot = Polar(-1, -1, -1);
    }
    return true;
}

// Reads the head from p, then each part that follows the one before directly;
// returns the read position just after the last part read.
int MsgParse::ReadPlayerParts(const std::string& sMsg, int p, PlayerPolPosInfo& player)
{
    int start = p;
    int end = p;
    player.headPos = GetPolar(sMsg, start, end);
    p = end + 1;
    // A part that is not there is skipped and the next one is probed at the same place; parts not
    // read keep their earlier values.
    for (const PlayerPart& part : kPartsAfterHead) {
        // Directly after the previous part: "))" and " (" lie in between.
        if (!StartsAt(sMsg, p + 4, part.text))
            continue;
        // With p one past the previous number's last digit, p and p + 1 are the two ")" and p + 4
        // is the first letter of the part name.
        start = p + 4;
        end = start;
        player.*(part.pos) = GetPolar(sMsg, start, end);
        p = end + 1;
    }
    return p;
}

bool MsgParse::ParsePlayer(const std::string& sMsg)
{
    int p = FindIn(sMsg, kPlayerBlock, 0);
    if (p < 0)
        return false;
    // Nothing is read unless wm.Location() succeeds.
    if (!wm.Location())
        return false;

    const int len = static_cast<int>(sMsg.size());
    bool anyRead = false;
    while (p > 0 && p < len) {
        const int block = FindIn(sMsg, kPlayerBlock, p - 1);
        if (block < 0)
            return anyRead;
        // The 8 steps over "P (team" and its blank to the team name.
        p = block + 8;
        int start = p;
        int e = p;
        const std::string team = GetString(sMsg, start, e);
        const int id = FindIn(sMsg, "id", e + 1);
        if (id < 0)
            return anyRead;
        int numStart = id + 2;
        int numEnd = numStart;
        const int n = TruncToInt(GetFloat(sMsg, numStart, numEnd));
        // Without a number, reading goes on one past "id".
        e = numStart < 0 ? id + 1 : numEnd;

        const bool teammate = (team == m_sTeamName);
        // The own block carries feet; if its ")))" end is missing, parsing stops here.
        if (n >= 1 && n <= 11 && teammate && n == wm.m_iUnum && !ReadOwnFeet(sMsg, numStart, e))
            return anyRead;

        p = e + 1;
        const int head = FindIn(sMsg, kHead, p);
        if (head < 0)
            return anyRead;
        // A head more than 20 characters past the read position is taken as not this block's; the
        // next block is then searched from one before p.
        if (head > p + 20)
            continue;  // no head of its own: the own block, or a head not seen
        p = head + 8;
        // Numbers outside 1..11 have no slot: the block's head is passed over unread.
        if (n < 1 || n > 11)
            continue;

        PlayerPolPosInfo& player = teammate ? m_TeamMate[n - 1] : m_Opponent[n - 1];
        // The opponent team name is taken from any block whose team differs from the own name.
        if (!teammate)
            m_sOppTeamName = team;
        p = ReadPlayerParts(sMsg, p, player);
        player.dTime = m_dServerTime;
        player.bCanSee = true;
        anyRead = true;
        if (teammate)
            std::cout << "why?" << "\n";
    }
    return anyRead;
}

bool MsgParse::ParseUJ(const std::string& sEff, UJInfo& UJResult)
{
    // Searches the message kept by the last Parse; "ax1" is looked for 8 past the effector name
    // and "ax2" behind ax1's number, and true needs both.
    const int at = FindIn(m_sMsg, sEff.c_str(), 0);
    if (at < 0)
        return false;
    const int end = NumberAfter(m_sMsg, "ax1", at + 8, UJResult.fAngle1);
    if (end < 0)
        return false;
    return NumberAfter(m_sMsg, "ax2", end + 1, UJResult.fAngle2) >= 0;
}

void MsgParse::HandleServerMsg()
{
    std::string sMsg;
    // Parses every message until a read fails, recording each one's game time in the world model.
    while (connection.ReceiveMsg(sMsg)) {
        Parse(sMsg);
        wm.SetTimeLastReceive(m_dGameTime);
    }
}
