// The team message (layout, packing, unpacking), player 3's scrambled echo and
// the record form of team talk.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "msgparse.h"
#include "testreset.h"
#include "truncint.h"
#include "worldmodel.h"

extern MsgParse SenseParse;

namespace {

// The 16 symbols of the packed message, by 4-bit code. The letters that only
// ever stand second in a pair of a goalkeeper message ("i", "l", "r") hold
// codes 0 to 2, so no packed byte of such a message has a high half below 3:
// none is a zero byte, ")", "(" or a blank.
const char kSymbols[17] = "rli0123456789-.a";

int SymbolCode(char c)
{
    if (c == '+')
        c = '0';
    for (int code = 0; code < 16; ++code)
        if (kSymbols[code] == c)
            return code;
    return SymbolCode('.');
}

const size_t kMaxSymbols = 40;
const size_t kMinPackedRead = 4;
const size_t kMaxPackedRead = 20;

const char kPlayerFieldFill[] = "....";
const char kBallFieldFill[] = ".....";
const int kPlayerDecimals = 2;
const int kBallDecimals = 3;
// The integer place holds 48 plus the integer part; above this the
// character would leave ASCII, and the field is written as not given.
const double kLargestIntegerPart = 78;

// Where each number field of the goalkeeper's plain message starts. The
// integer place follows the sign.
const size_t kNumberFieldStarts[] = {6, 10, 14, 18, 22, 26, 30, 35};

// An integer place beyond 9 ("a", "i", "l", "r" for 49, 57, 60, 66 among
// them) is packed as "." like every other magnitude from 10 on; packed as
// itself it could make a "(", ")" or a control byte.
std::string WithDigitIntegerPlaces(std::string text)
{
    for (size_t start : kNumberFieldStarts) {
        const size_t place = start + 1;
        if (place < text.size() && (text[place] < '0' || text[place] > '9'))
            text[place] = '.';
    }
    return text;
}

const char kRememberedSayStart[] = "12345678901234567890";

// Where the scrambled echo may replace characters: one position drawn from
// each group of three, from 3-5 up to 18-20, never the last character.
const int kScrambleGroups = 6;
const int kScrambleCharFirst = 40;
const int kScrambleCharCount = 80;

// What the server takes in a say: at most 20 printable characters, no blank
// and no parentheses.
const size_t kLongestSay = 20;

bool SayableChar(char c)
{
    return c > ' ' && c <= '~' && c != '(' && c != ')';
}

// One replacement character of the echo: 40 to 119, but no parenthesis and
// no backslash.
char DrawScrambleChar()
{
    int c;
    do {
        c = rand() % kScrambleCharCount + kScrambleCharFirst;
    } while (c == '(' || c == ')' || c == '\\');
    return static_cast<char>(c);
}

// The record form: field positions and widths in a heard record text.
struct RecordField {
    int at;
    int width;
    int strSayInfo::*field;
};
const RecordField kRecordFields[] = {
    {4, 2, &strSayInfo::SayToWho},         {8, 1, &strSayInfo::State},
    {9, 2, &strSayInfo::CurrentTar},       {11, 1, &strSayInfo::SuggestMate1},
    {12, 1, &strSayInfo::SuggestMate2},    {13, 1, &strSayInfo::PredictOpp1State},
    {14, 1, &strSayInfo::PredictOpp1Act},  {15, 1, &strSayInfo::PredictOpp2State},
    {16, 1, &strSayInfo::PredictOpp2Act},  {17, 1, &strSayInfo::PredictOpp3State},
    {18, 1, &strSayInfo::PredictOpp3Act},
};
const RecordField kRecordSender = {6, 2, &strSayInfo::WhoAmI};
const size_t kRecordLength = 19;
const size_t kIdentificationLength = 4;

// Directory of the team-talk log; a file name in it never names a directory.
const char kSayLogDir[] = "/tmp";

// "|" or "||": absent (-1); otherwise the decimal value.
int RecordValue(const std::string& text, const RecordField& f)
{
    const std::string value = text.substr(static_cast<size_t>(f.at), static_cast<size_t>(f.width));
    if (value == std::string(static_cast<size_t>(f.width), '|'))
        return -1;
    return TruncToInt(SenseParse.StringToFloat(value));
}

// The suggestions and predictions of a say record.
int strSayInfo::*const kAdviceFields[] = {
    &strSayInfo::SuggestMate1,     &strSayInfo::SuggestMate2,     &strSayInfo::PredictOpp1State,
    &strSayInfo::PredictOpp1Act,   &strSayInfo::PredictOpp2State, &strSayInfo::PredictOpp2Act,
    &strSayInfo::PredictOpp3State, &strSayInfo::PredictOpp3Act,
};

// The reset values of a say record; the advice differs between the own
// record (-1) and the teammates' records (0).
void ResetSayRecord(strSayInfo& r, const std::string& identification, int whoAmI, int advice)
{
    r.identification = identification;
    r.SayToWho = 0;
    r.WhoAmI = whoAmI;
    r.State = -1;
    r.CurrentTar = -1;
    for (int strSayInfo::*field : kAdviceFields)
        r.*field = advice;
}

}  // namespace

std::string WorldModel::FloatToStr(std::string str, double f, int n) const
{
    str.resize(static_cast<size_t>(n + 2), '.');
    double h = 0.5;
    for (int k = 0; k <= n; ++k)
        h /= 10;
    if (f >= 0) {
        str[0] = '+';
        h += f;
    }
    if (f < 0) {
        str[0] = '-';
        h -= f;
    }
    if (!(h < kLargestIntegerPart + 1)) {
        for (int k = 1; k <= n + 1; ++k)
            str[k] = '.';
        return str;
    }
    str[1] = static_cast<char>(static_cast<int>(h + 48));
    for (int k = 2; k <= n + 1; ++k) {
        h *= 10;
        str[k] = static_cast<char>('0' + static_cast<int>(h) % 10);
    }
    return str;
}

std::string WorldModel::SayInfo()
{
    if (m_iUnum < 1 || m_iUnum > 3)
        return "";
    std::string head = "aiai??";
    head[4] = static_cast<char>('0' + m_iUnum);
    head[5] = m_bIsLeft ? 'l' : 'r';
    if (m_iUnum != 1)
        return head + "falldown";

    std::string text = head;
    text += FloatToStr(kPlayerFieldFill, m_TeamMate[0].vPos.Vx, kPlayerDecimals);
    text += FloatToStr(kPlayerFieldFill, m_TeamMate[0].vPos.Vy, kPlayerDecimals);
    for (int mate = 1; mate <= 2; ++mate) {
        const bool seen = SenseParse.m_TeamMate[mate].bCanSee;
        const Vector& pos = m_TeamMate[mate].vPos;
        text += seen ? FloatToStr(kPlayerFieldFill, pos.Vx, kPlayerDecimals) : kPlayerFieldFill;
        text += seen ? FloatToStr(kPlayerFieldFill, pos.Vy, kPlayerDecimals) : kPlayerFieldFill;
    }
    const bool ballSeen = SenseParse.m_PolBallPos.bCanSee;
    text += ballSeen ? FloatToStr(kBallFieldFill, m_vBallPos.Vx, kBallDecimals) : kBallFieldFill;
    text += ballSeen ? FloatToStr(kBallFieldFill, m_vBallPos.Vy, kBallDecimals) : kBallFieldFill;
    text += '\0';
    return text;
}

std::string WorldModel::Coding(std::string ss) const
{
    int codes[kMaxSymbols];
    size_t n = 0;
    for (size_t i = 0; i < ss.size() && n < kMaxSymbols && ss[i] != '\0'; ++i)
        codes[n++] = SymbolCode(ss[i]);
    std::string packed;
    for (size_t k = 0; k < n; k += 2) {
        const int low = k + 1 < n ? codes[k + 1] : 0;
        const int byte = codes[k] * 16 + low;
        if (byte == 0)
            break;
        packed += static_cast<char>(byte);
    }
    return packed;
}

std::string WorldModel::Decoding(std::string ss) const
{
    // Up to the first zero byte, but at least four bytes (a zero among them
    // counts as a byte) and at most twenty, never past the end of the input.
    size_t n = std::min(ss.find('\0'), ss.size());
    n = std::min(std::min(std::max(n, kMinPackedRead), kMaxPackedRead), ss.size());
    std::string symbols;
    for (size_t k = 0; k < n; ++k) {
        const unsigned char byte = static_cast<unsigned char>(ss[k]);
        symbols += kSymbols[byte >> 4];
        symbols += kSymbols[byte & 15];
    }
    return symbols;
}

std::string WorldModel::GenerateSayInfomation()
{
    std::string text = SayInfo();
    if (m_iUnum == 1) {
        text = Coding(WithDigitIntegerPlaces(text));
        std::cout << "SendToServerInfo:" << text << "\n";
    }
    return text;
}

std::string WorldModel::HearFormServer()
{
    return SenseParse.GetHearMsg();
}

std::string WorldModel::HearInfo()
{
    return Decoding(HearFormServer());
}

namespace {

// The last text heard from another team, kept for the whole process.
struct RememberedSay {
    std::string sos = kRememberedSayStart;
    std::string copy = kRememberedSayStart;
};
RememberedSay gSay;

}  // namespace

std::string WorldModel::GetOneOppSay()
{
    std::string& sos = gSay.sos;
    std::string& copy = gSay.copy;
    const std::string heard = SenseParse.GetOneOppSay();
    if (!heard.empty())
        sos = heard;
    copy = sos;
    sos = copy;
    return sos;
}

std::string WorldModel::MakeErrorSayInfo()
{
    std::string ss = GetOneOppSay();
    srand(static_cast<unsigned>(time(nullptr)));
    const int len = static_cast<int>(ss.size());
    for (int i = 1; i <= kScrambleGroups; ++i) {
        const int j = 3 * i + rand() % 3;
        if (j >= len - 1)
            continue;
        ss[static_cast<size_t>(j)] = DrawScrambleChar();
    }
    // The heard text is copied as read, which may hold anything up to the
    // next blank or ")": what the server would refuse is drawn anew.
    if (ss.size() > kLongestSay)
        ss.resize(kLongestSay);
    for (char& c : ss)
        if (!SayableChar(c))
            c = DrawScrambleChar();
    return ss;
}

void WorldModel::UpdateHearMsg()
{
    ResetSayRecord(MySayInfo, sIdentification, m_iUnum, -1);
    for (strSayInfo& r : OtherSayInfoTeam) {
        r.bValid = false;
        ResetSayRecord(r, sIdentification, 0, 0);
    }
    ParseTeammateSay();
    ShouldSay = false;
}

void WorldModel::ParseTeammateSay()
{
    for (const ::HearInfo& slot : SenseParse.m_HearMsg) {
        if (!slot.bValid || slot.bIsHeardfromSelf)
            continue;
        const std::string& text = slot.sMsg;
        if (text.substr(0, kIdentificationLength) != sIdentification || text.size() < kRecordLength)
            continue;
        const int sender = RecordValue(text, kRecordSender);
        if (sender < 1 || sender > 11)
            continue;
        strSayInfo& r = OtherSayInfoTeam[sender - 1];
        r.bValid = true;
        r.WhoAmI = sender;
        for (const RecordField& f : kRecordFields)
            r.*(f.field) = RecordValue(text, f);
        r.dHeardTime = slot.dHeardTime;
        r.dDirection = slot.dDirection;
    }
}

std::string WorldModel::GetOthersSay() const
{
    std::ostringstream out;
    for (const ::HearInfo& slot : SenseParse.m_HearMsg)
        if (slot.bValid)
            out << slot.sMsg << " game time " << m_dGameTime << " hear time " << slot.dHeardTime << "\n";
    return out.str();
}

std::string WorldModel::GetMySay() const
{
    for (const ::HearInfo& slot : SenseParse.m_HearMsg) {
        if (!slot.bIsHeardfromSelf)
            continue;
        std::ostringstream out;
        out << slot.sMsg << slot.dHeardTime;
        return out.str();
    }
    return "";
}

std::string WorldModel::GetTeammateSay(int /*iTeammateNum*/) const
{
    return "";
}

std::string WorldModel::GetOppSay(int /*iOppNum*/) const
{
    return "";
}

bool WorldModel::FindString(const std::string& sMsg, const std::string& sFindMsg) const
{
    if (sMsg.size() < sFindMsg.size())
        return false;
    return sMsg.find(sFindMsg) != std::string::npos;
}

namespace {

// Calls since each of players 1 to 3 was last heard to have fallen.
int gTeammateFallCalls[3] = {0, 0, 0};

}  // namespace

// A teammate's fall message marks it lying down until none has been heard
// for more than 40 calls.
void WorldModel::CheckIsUsFall()
{
    int (&fall)[3] = gTeammateFallCalls;
    const int kForgetAfter = 40;
    for (int k = 1; k <= 3; ++k) {
        std::string text = "aiai?";
        text[4] = static_cast<char>('0' + k);
        text += m_bIsLeft ? 'l' : 'r';
        text += "falldown";
        int& count = fall[k - 1];
        if (SenseParse.m_sMsg.find(text, 1) != std::string::npos) {
            IsTeamMateFallDown[k - 1] = true;
            count = 0;
        } else {
            if (count <= kForgetAfter)
                ++count;
            if (count > kForgetAfter)
                IsTeamMateFallDown[k - 1] = false;
        }
    }
}

void WorldModel::MakeSayIdentification()
{
    if (m_sTeamName.size() < 2)
        sIdentification = "AI";
    else
        sIdentification = m_sTeamName.substr(m_sTeamName.size() - 2);
}

bool WorldModel::LogTeammateSay(bool bToFile, std::string FileName) const
{
    std::ostringstream lines;
    for (const strSayInfo& r : OtherSayInfoTeam) {
        if (!r.bValid)
            continue;
        lines << " At time: " << r.dHeardTime << " Teammate " << r.WhoAmI << " Say To " << r.SayToWho
              << " : his state is " << r.State << "; His target is " << r.CurrentTar << "; SuggestMate1 "
              << r.SuggestMate1 << "; SuggestMate2 " << r.SuggestMate2 << "; PredictOpp1State: "
              << r.PredictOpp1State << "; PredictOpp1Act:" << r.PredictOpp1Act << "; PredictOpp2State: "
              << r.PredictOpp2State << "; PredictOpp2Act:" << r.PredictOpp2Act << "; PredictOpp3State: "
              << r.PredictOpp3State << "; PredictOpp3Act:" << r.PredictOpp3Act << "\n";
    }
    if (!bToFile)
        return true;
    const std::string text = lines.str();
    if (text.empty() || FileName.empty() || FileName.find('/') != std::string::npos)
        return false;
    std::ofstream out(std::string(kSayLogDir) + "/" + FileName, std::ios::app);
    if (!out)
        return false;
    out << text;
    return static_cast<bool>(out);
}

void ResetHeardTextsForTests()
{
    gSay = RememberedSay();
    for (int& n : gTeammateFallCalls)
        n = 0;
}
