// The goalkeeper's team message, player 3's scrambled echo and the record
// form of team talk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>

#include <unistd.h>

#include "agent_state.h"
#include "effector_check.h"
#include "msgparse.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;

namespace {

// Every symbol that the unpacker gives back.
const std::string kSymbols = "0123456789-.ailr";

void BeGoalie(bool left, const Vector& self)
{
    wm.m_iUnum = 1;
    wm.m_bIsLeft = left;
    wm.m_TeamMate[0].vPos = self;
}

}  // namespace

using TeamMessage = AgentTest;

TEST_F(TeamMessage, FieldFormats)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        int decimals;
        const char* field;
    } rows[] = {
        {3.14159, 2, "+314"}, {3.14159, 3, "+3141"}, {-0.5, 2, "-050"},   {1.996, 2, "+199"},
        {1.9996, 2, "+200"},  {10.25, 2, "+:25"},    {-0.004, 2, "-000"}, {0, 2, "+000"},
        {-12.0004, 3, "-<000"}, {0.00004, 3, "+0000"},
        // Beyond what one integer place can carry in any character: not given.
        {1e6, 2, "+..."}, {-1e300, 3, "-...."}, {INFINITY, 2, "+..."}, {nan, 2, ".000"},
    };
    for (const auto& row : rows) {
        const std::string fill(static_cast<size_t>(row.decimals + 2), '.');
        EXPECT_EQ(row.field, wm.FloatToStr(fill, row.value, row.decimals)) << row.value;
    }
}

TEST_F(TeamMessage, GoalieSaysWhatItSees)
{
    BeGoalie(true, Vector(-9.876, 0.25, 0.4));
    EXPECT_EQ(std::string("aiai1l-987+025..........................") + '\0', wm.SayInfo());

    wm.m_bIsLeft = false;
    SenseParse.m_TeamMate[2].bCanSee = true;
    wm.m_TeamMate[2].vPos = Vector(-1.234, 5.678, 0.4);
    SenseParse.m_PolBallPos.bCanSee = true;
    wm.m_vBallPos = Vector(3.14159, -0.5, 0.042);
    const std::string plain = wm.SayInfo();
    EXPECT_EQ(std::string("aiai1r-987+025........-123+567+3141-0500") + '\0', plain);

    testing::internal::CaptureStdout();
    const std::string said = wm.GenerateSayInfomation();
    EXPECT_EQ("SendToServerInfo:" + said + "\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(wm.Coding(plain), said);
    EXPECT_EQ(20u, said.size());

    // Players 2 and 3 have a plain text of their own, the others none; none is packed.
    const struct {
        int unum;
        const char* text;
    } rows[] = {{2, "aiai2rfalldown"}, {3, "aiai3rfalldown"}, {4, ""}, {0, ""}, {11, ""}};
    for (const auto& row : rows) {
        wm.m_iUnum = row.unum;
        testing::internal::CaptureStdout();
        EXPECT_EQ(row.text, wm.GenerateSayInfomation());
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
    }
}

TEST_F(TeamMessage, PackingTwoSymbolsToAByte)
{
    EXPECT_EQ("", wm.Coding(""));
    EXPECT_EQ("", wm.Decoding(""));
    const std::string five = wm.Coding("01234");
    ASSERT_EQ(3u, five.size());
    EXPECT_EQ(0, static_cast<unsigned char>(five[2]) & 15);  // the fifth symbol fills the high half
    EXPECT_EQ("01234", wm.Decoding(five + std::string(1, '\0')).substr(0, 5));
    // A byte of two code-0 symbols ends the packed text.
    EXPECT_EQ(wm.Coding("ai"), wm.Coding("airrai"));
    // At most 40 symbols are packed.
    EXPECT_EQ(20u, wm.Coding(std::string(60, '5')).size());
    // "+" arrives as "0", a character outside the set as ".".
    EXPECT_EQ("00..", wm.Decoding(wm.Coding("+0:x")).substr(0, 4));
}

TEST_F(TeamMessage, GoalieMessagesHoldNoZeroByteAndNoClosingParenthesis)
{
    // The first symbol of any pair in a goalkeeper message, with "+" and a
    // character beyond 9 as the field writer makes them.
    const std::string firsts = "a0123456789-.+:";
    for (char a : firsts) {
        for (char b : kSymbols + "+:") {
            const std::string packed = wm.Coding(std::string(1, a) + b);
            ASSERT_EQ(1u, packed.size()) << a << b;
            EXPECT_NE('\0', packed[0]) << a << b;
            EXPECT_NE(')', packed[0]) << a << b;
        }
    }
    // Whole messages, positions from the field to far off it, both sides.
    const double values[] = {0, -0.004, 9.9999, -14.5, 25.3, -79, 300, 1e9};
    for (bool left : {true, false}) {
        for (double v : values) {
            BeGoalie(left, Vector(v, -v, 0));
            SenseParse.m_TeamMate[1].bCanSee = SenseParse.m_TeamMate[2].bCanSee = true;
            SenseParse.m_PolBallPos.bCanSee = true;
            wm.m_TeamMate[1].vPos = wm.m_TeamMate[2].vPos = wm.m_vBallPos = Vector(-v, v, 0);
            const std::string packed = wm.Coding(wm.SayInfo());
            EXPECT_EQ(20u, packed.size()) << v;
            EXPECT_EQ(std::string::npos, packed.find(')')) << v;
        }
    }
}

// Magnitudes whose integer place is a letter of the symbol set ("a" for 49,
// "i" 57, "l" 60, "r" 66) arrive with "." there like any other from 10 on,
// so no packed byte becomes a parenthesis or a control character; below 49
// the packed text is the plain text packed as it is.
TEST_F(TeamMessage, LargeMagnitudesPackAsNotADigit)
{
    enum Field { kMate1X, kMate2Y, kBallX, kBallY };
    const struct {
        Field field;
        size_t integerPlace;  // in the 40-symbol text
    } fields[] = {{kMate1X, 7}, {kMate2Y, 19}, {kBallX, 31}, {kBallY, 36}};
    const double magnitudes[] = {48.99, 49, 49.5, 56.99, 57, 57.55, 57.65, 58, 60, 60.5, 66, 66.9, 78.9};
    for (const auto& f : fields) {
        for (double magnitude : magnitudes) {
            for (double v : {magnitude, -magnitude}) {
                SCOPED_TRACE(testing::Message() << "field " << f.field << " value " << v);
                BeGoalie(true, Vector(f.field == kMate1X ? v : -14.2, 0.3, 0));
                SenseParse.m_TeamMate[1].bCanSee = SenseParse.m_PolBallPos.bCanSee = true;
                wm.m_TeamMate[1].vPos = Vector(-3.1, f.field == kMate2Y ? v : 2.2, 0);
                wm.m_vBallPos = Vector(f.field == kBallX ? v : 1.25, f.field == kBallY ? v : -0.75, 0);
                const std::string plain = wm.SayInfo();
                testing::internal::CaptureStdout();
                const std::string said = wm.GenerateSayInfomation();
                testing::internal::GetCapturedStdout();

                ASSERT_EQ(20u, said.size());
                EXPECT_EQ(std::string::npos, said.find_first_of("()"));
                EXPECT_EQ("", EffectorFault("(he2 -1.28)(say " + said + ")"));
                const std::string heard = wm.Decoding(said);
                EXPECT_EQ('.', heard[f.integerPlace]) << heard;
                if (magnitude < 49) {
                    EXPECT_EQ(wm.Coding(plain), said);
                }
            }
        }
    }
}

TEST_F(TeamMessage, HeardGoalieMessageUnpacksToWhatWasSaid)
{
    BeGoalie(true, Vector(-9.876, 0.25, 0.4));
    SenseParse.m_TeamMate[1].bCanSee = true;
    wm.m_TeamMate[1].vPos = Vector(-10.25, -3.5, 0.4);
    SenseParse.m_PolBallPos.bCanSee = true;
    wm.m_vBallPos = Vector(0.5, 1.5, 0.042);
    const std::string plain = wm.SayInfo();
    ASSERT_EQ("aiai1l-987+025-:25-350........+0500+1500", plain.substr(0, 40));
    testing::internal::CaptureStdout();
    const std::string said = wm.GenerateSayInfomation();
    testing::internal::GetCapturedStdout();

    // Another player of the left side hears it.
    wm.m_iUnum = 2;
    SenseParse.Parse("(time (now 9.00))(hear ORVA3D_PRO 8.98 -12.5 " + said + ")(hear X 8.98 10 other)");
    const std::string heard = wm.HearInfo();
    EXPECT_EQ("aiai1l-9870025-.25-350........0050001500", heard);
    EXPECT_EQ(heard, wm.HearInfo());  // the same again within the cycle
    for (char c : heard)
        EXPECT_NE(std::string::npos, kSymbols.find(c));

    SenseParse.Parse("(time (now 9.02))");
    EXPECT_EQ("", wm.HearInfo());
}

TEST_F(TeamMessage, RemembersTheLastOtherTeamText)
{
    wm.m_bIsLeft = true;
    EXPECT_EQ("12345678901234567890", wm.GetOneOppSay());
    SenseParse.Parse("(hear B 1.0 20 xyz123)");
    EXPECT_EQ("xyz123", wm.GetOneOppSay());
    SenseParse.Parse("(time (now 2.00))");
    EXPECT_EQ("xyz123", wm.GetOneOppSay());
    SenseParse.Parse("(hear B 1.0 20 abcdefghijklmnopqrstuvwxyz)");
    EXPECT_EQ("/0", wm.GetOneOppSay());
    // "/0" is too short for any replacement: said as it is.
    EXPECT_EQ("/0", wm.MakeErrorSayInfo());
}

TEST_F(TeamMessage, ScrambledEcho)
{
    // No character of this text can be drawn as a replacement, so every
    // replacement shows.
    const std::string original = "!#$%&'xyz{|}~!#$%&'x";
    wm.m_bIsLeft = true;
    SenseParse.Parse("(hear B 1.0 20 " + original + ")");
    for (int attempt = 0; attempt < 3; ++attempt) {
        const time_t second = time(nullptr);
        const std::string a = wm.MakeErrorSayInfo();
        const std::string b = wm.MakeErrorSayInfo();
        ASSERT_EQ(original.size(), a.size());
        // Positions 0-2 and the last never change; exactly one position of
        // each group of three from 3 to 17 does, and position 18 may.
        EXPECT_EQ(original.substr(0, 3), a.substr(0, 3));
        EXPECT_EQ(original[19], a[19]);
        for (size_t group = 3; group < 19; group += 3) {
            int changed = 0;
            for (size_t j = group; j < group + 3 && j < 19; ++j) {
                if (a[j] == original[j])
                    continue;
                ++changed;
                EXPECT_GE(a[j], '(');
                EXPECT_LE(a[j], 'w');
                EXPECT_TRUE(a[j] != '(' && a[j] != ')' && a[j] != '\\') << a;
            }
            if (group < 18)
                EXPECT_EQ(1, changed) << a;
            else
                EXPECT_LE(changed, 1) << a;
        }
        if (time(nullptr) == second) {
            EXPECT_EQ(a, b);  // the generator is seeded with the second
            return;
        }
    }
    FAIL() << "no two calls within one second";
}

// The heard text is copied as read: whatever the server would not take in a
// say is drawn anew like a scrambled character; what it takes stays.
TEST_F(TeamMessage, EchoCarriesOnlyWhatTheServerTakes)
{
    const struct {
        const char* entry;  // the hear entry and what follows it
        std::string heard;  // the text as the parser reads it
    } rows[] = {
        {"(hear FixB 3.94 14.04 xyz1inf(GYR (n torso)", "xyz1inf(GYR"},
        {"(hear FixB 3.94 14.04 a(\x01\x7f\xc3\xa9)", "a(\x01\x7f\xc3\xa9"},
        {"(hear FixB 3.94 14.04 \t)", "\t"},
        {"(hear FixB 3.94 14.04 a\\b~)", "a\\b~"},
    };
    wm.m_bIsLeft = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        SenseParse.Parse(row.entry);
        ASSERT_EQ(row.heard, SenseParse.GetOneOppSay());
        const std::string echo = wm.MakeErrorSayInfo();
        EXPECT_EQ("", EffectorFault("(say " + echo + ")")) << echo;
        ASSERT_EQ(row.heard.size(), echo.size());
        for (size_t j = 0; j < 3 && j < echo.size(); ++j) {
            const char c = row.heard[j];
            const bool sayable = c > ' ' && c <= '~' && c != '(' && c != ')';
            if (sayable)
                EXPECT_EQ(c, echo[j]) << j;
            else
                EXPECT_TRUE(echo[j] >= '*' && echo[j] <= 'w' && echo[j] != '\\') << j;
        }
    }
}

TEST_F(TeamMessage, EveryUpdateResetsTheRecordsAndTheSayRequest)
{
    wm.m_iUnum = 4;
    wm.ShouldSay = true;
    wm.OtherSayInfoTeam[5].bValid = true;
    wm.OtherSayInfoTeam[5].State = 3;
    wm.MySayInfo.SuggestMate1 = 7;
    wm.UpdateHearMsg();
    EXPECT_FALSE(wm.ShouldSay);
    EXPECT_EQ(4, wm.MySayInfo.WhoAmI);
    EXPECT_EQ(-1, wm.MySayInfo.SuggestMate1);
    EXPECT_EQ(-1, wm.MySayInfo.PredictOpp3Act);
    EXPECT_EQ(-1, wm.MySayInfo.CurrentTar);
    EXPECT_EQ("ORVA3D_PRO", wm.MySayInfo.identification);
    for (const strSayInfo& r : wm.OtherSayInfoTeam) {
        EXPECT_FALSE(r.bValid);
        EXPECT_EQ(-1, r.State);
        EXPECT_EQ(-1, r.CurrentTar);
        EXPECT_EQ(0, r.SuggestMate2);
        EXPECT_EQ(0, r.WhoAmI);
    }
}

TEST_F(TeamMessage, RecordFormOfHeardTalk)
{
    HearInfo* slots = SenseParse.m_HearMsg;
    slots[0].bValid = true;
    slots[0].sMsg = "ORVA0203|1245||||||";
    slots[0].dHeardTime = 7.5;
    slots[0].dDirection = -20;
    slots[1] = slots[0];
    slots[1].bIsHeardfromSelf = true;
    slots[1].sMsg = "ORVA0211|1245||||||";
    slots[2] = slots[0];
    slots[2].sMsg = "ORVA0212|12";  // too short to hold its fields
    slots[3] = slots[0];
    slots[3].sMsg = "ORVA0212|1245||||||";  // no such sender

    // With the default identification no record is read.
    wm.UpdateHearMsg();
    for (const strSayInfo& r : wm.OtherSayInfoTeam)
        EXPECT_FALSE(r.bValid);

    wm.sIdentification = "ORVA";
    wm.UpdateHearMsg();
    const strSayInfo& r = wm.OtherSayInfoTeam[2];
    EXPECT_TRUE(r.bValid);
    EXPECT_EQ(2, r.SayToWho);
    EXPECT_EQ(3, r.WhoAmI);
    EXPECT_EQ(-1, r.State);
    EXPECT_EQ(12, r.CurrentTar);
    EXPECT_EQ(4, r.SuggestMate1);
    EXPECT_EQ(5, r.SuggestMate2);
    EXPECT_EQ(-1, r.PredictOpp1State);
    EXPECT_EQ(-1, r.PredictOpp3Act);
    EXPECT_DOUBLE_EQ(7.5, r.dHeardTime);
    EXPECT_DOUBLE_EQ(-20, r.dDirection);
    int valid = 0;
    for (const strSayInfo& other : wm.OtherSayInfoTeam)
        valid += other.bValid;
    EXPECT_EQ(1, valid);

    const std::string name = "teamsay_" + std::to_string(::getpid()) + ".log";
    EXPECT_TRUE(wm.LogTeammateSay(false, name));
    EXPECT_FALSE(wm.LogTeammateSay(true, "../" + name));
    ASSERT_TRUE(wm.LogTeammateSay(true, name));
    const std::string path = "/tmp/" + name;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    std::remove(path.c_str());
    EXPECT_EQ(" At time: 7.5 Teammate 3 Say To 2 : his state is -1; His target is 12; SuggestMate1 4; SuggestMate2 5; "
              "PredictOpp1State: -1; PredictOpp1Act:-1; PredictOpp2State: -1; PredictOpp2Act:-1; "
              "PredictOpp3State: -1; PredictOpp3Act:-1",
              line);

    wm.m_dGameTime = 4;
    EXPECT_EQ("ORVA0203|1245||||||", wm.GetOthersSay().substr(0, 19));
    EXPECT_EQ("ORVA0211|1245||||||7.5", wm.GetMySay());
}

TEST_F(TeamMessage, SmallTextHelpers)
{
    wm.m_sTeamName = "ORVA3D_PRO";
    wm.MakeSayIdentification();
    EXPECT_EQ("RO", wm.sIdentification);
    wm.m_sTeamName = "X";
    wm.MakeSayIdentification();
    EXPECT_EQ("AI", wm.sIdentification);

    EXPECT_TRUE(wm.FindString("abcdef", "cde"));
    EXPECT_FALSE(wm.FindString("ab", "abc"));
    EXPECT_EQ("", wm.GetTeammateSay(2));
    EXPECT_EQ("", wm.GetOppSay(2));
}

TEST_F(TeamMessage, FallenTeammatesFromTheirMessages)
{
    wm.m_bIsLeft = true;
    SenseParse.Parse("(hear A 1 2 aiai2lfalldown)(hear A 1 2 aiai3rfalldown)");
    wm.CheckIsUsFall();
    EXPECT_FALSE(wm.IsTeamMateFallDown[0]);
    EXPECT_TRUE(wm.IsTeamMateFallDown[1]);
    EXPECT_FALSE(wm.IsTeamMateFallDown[2]);
    SenseParse.Parse("aiai3lfalldown at the very start");
    for (int i = 0; i < 40; ++i)
        wm.CheckIsUsFall();
    EXPECT_TRUE(wm.IsTeamMateFallDown[1]);
    EXPECT_FALSE(wm.IsTeamMateFallDown[2]);
    wm.CheckIsUsFall();
    EXPECT_FALSE(wm.IsTeamMateFallDown[1]);
}
