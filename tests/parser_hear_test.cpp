// Searches of heard messages in the raw text of the last perception.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "agent_state.h"
#include "capture_lines.h"
#include "msgparse.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;

namespace {

// A complete goalkeeper message of the given side, packed.
std::string Goalie(char side)
{
    // Packs one fixed text with the side letter placed in it. The tests require the packed result
    // to be 20 bytes and the two sides to differ in the first three bytes.
    return wm.Coding(std::string("aiai1") + side + "-987+025....-123+050+3141-0500.....");
}

}  // namespace

using ParserHear = AgentTest;

// GetHearMsg must return only a message of the own side. Another side's message is passed over and
// the search goes on to a later one. The first occurrence of the packed start is used even outside
// a hear block. Each expected copy in these rows is 22 bytes, with a NUL right after the message's
// text.
TEST_F(ParserHear, GoaliesMessageOfTheOwnSideOnly)
{
    const std::string left = Goalie('l');
    const std::string right = Goalie('r');
    ASSERT_EQ(20u, left.size());
    ASSERT_NE(left.substr(0, 3), right.substr(0, 3));

    const struct {
        const char* name;
        bool ownLeft;
        std::string perception;
        std::string copy;
    } rows[] = {
        {"left hears left", true, "(hear 1.0 30 " + left + ")", left + std::string(1, '\0') + "2"},
        {"left ignores right", true, "(hear 1.0 30 " + right + ")", ""},
        {"right hears right after left", false, "(hear 1.0 30 " + left + ")(hear 1.0 -30 " + right + ")",
         right + std::string(1, '\0') + "2"},
        {"outside a hear entry, first occurrence", true, "(x " + left.substr(0, 5) + ")(hear 1.0 30 " + left + ")",
         left.substr(0, 5) + std::string(1, '\0') + "7890123456789012"},
        {"nothing heard", true, "(time (now 3.00))", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        wm.m_bIsLeft = row.ownLeft;
        SenseParse.Parse(row.perception);
        EXPECT_EQ(row.copy, SenseParse.GetHearMsg());
    }
}

TEST_F(ParserHear, GoaliesMessageCutShort)
{
    wm.m_bIsLeft = true;
    const std::string left = Goalie('l');
    // Longer than the copy: 22 bytes and no end.
    SenseParse.Parse("(hear 1.0 30 " + left + "xy)");
    // With no closing bracket the returned copy runs past the message into the extra bytes.
    EXPECT_EQ(left + "xy", SenseParse.GetHearMsg());
    // The raw text ends first: the copy is printed.
    SenseParse.Parse("(hear 1.0 30 " + left.substr(0, 10));
    testing::internal::CaptureStdout();
    const std::string copy = SenseParse.GetHearMsg();
    // Ten message bytes and twelve trailing bytes again make 22.
    EXPECT_EQ(left.substr(0, 10) + "123456789012", copy);
    EXPECT_EQ(copy + "\n", testing::internal::GetCapturedStdout());
    // Ended right after the marker: decoding still reads four bytes.
    SenseParse.Parse("(hear 1.0 30 " + left.substr(0, 3) + ")");
    EXPECT_EQ(8u, wm.HearInfo().size());
}

// All rows are heard as the right side. GetOneOppSay must return the first text of another team.
// It passes over own-side texts like "aiai2r...", the own packed goalkeeper message, and
// everything up to the own "self" entry. A text over 20 characters yields "/0" at once, and
// nothing found yields "".
TEST_F(ParserHear, OtherTeamsText)
{
    const std::string goalie = Goalie('r');
    const struct {
        const char* name;
        std::string perception;
        std::string text;
    } rows[] = {
        {"the first other text", "(hear A 1.0 12 hello)(hear B 1.0 13 world)", "hello"},
        {"own-side plain texts are passed over", "(hear A 1.0 12 aiai2rfalldown)(hear B 1.0 13 world)", "world"},
        {"the other side's are not", "(hear A 1.0 12 aiai2lfalldown)(hear B 1.0 13 world)", "aiai2lfalldown"},
        {"the own goalkeeper is passed over", "(hear A 1.0 12 " + goalie + ")(hear B 1.0 13 world)", "world"},
        {"longer than 20 comes first", "(hear A 1.0 12 abcdefghijklmnopqrstu)(hear B 1.0 13 world)", "/0"},
        {"20 characters are fine", "(hear A 1.0 12 abcdefghijklmnopqrst)", "abcdefghijklmnopqrst"},
        {"only what follows the own message", "(hear A 1.0 12 before)(hear A 1.0 self mine)(hear B 1.0 13 after)",
         "after"},
        {"own message last", "(hear A 1.0 12 before)(hear A 1.0 self mine)", ""},
        {"only own-side texts", "(hear A 1.0 12 aiai3rfalldown)", ""},
        {"no hear", "(time (now 1.00))", ""},
    };
    wm.m_bIsLeft = false;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SenseParse.Parse(row.perception);
        EXPECT_EQ(row.text, SenseParse.GetOneOppSay());
    }
}

// In the captures the other team speaks every 8 cycles; its texts, and only
// they, are found.
TEST_F(ParserHear, OtherTeamsTextInTheCaptures)
{
    const struct {
        const char* file;
        bool left;
        const char* otherTeam;
        std::map<std::string, int> expected;  // text, lines
    } rows[] = {
        {"two_teams_right.txt", false, "FixA", {{"aiai2lfalldown", 18}, {"hello_A1", 18}}},
        {"two_teams_left.txt", true, "FixB", {{"xyz123", 19}, {"aiai3rfalldown", 18}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        wm.m_bIsLeft = row.left;
        std::map<std::string, int> found;
        for (const std::string& line : ReadCapture(row.file)) {
            SenseParse.Parse(line);
            const std::string text = SenseParse.GetOneOppSay();
            // A line hears the other team exactly when a hear block names it. Lines where only the
            // own team spoke must therefore give no text.
            const bool heardOther = line.find(std::string("(hear ") + row.otherTeam) != std::string::npos;
            EXPECT_EQ(heardOther, !text.empty()) << line.substr(0, 120);
            if (!text.empty())
                ++found[text];
        }
        EXPECT_EQ(row.expected, found);
    }
}

// The first n characters, or the whole text when it is shorter; n = 0 gives "".
TEST_F(ParserHear, HeadOfAText)
{
    EXPECT_EQ("ab", SenseParse.GetHeadStr("ab", 3));
    EXPECT_EQ("", SenseParse.GetHeadStr("", 3));
    EXPECT_EQ("aiai2r", SenseParse.GetHeadStr("aiai2rfalldown", 6));
    EXPECT_EQ("", SenseParse.GetHeadStr("abc", 0));
}

// With no hear block ParseHearMsg returns false and slot 0 keeps a heard time of -1. The own
// "self" message is flagged as such, and the other's direction is the number before its text.
TEST_F(ParserHear, SlotsOfHeardMessages)
{
    SenseParse.Parse("(time (now 1.00))");
    EXPECT_FALSE(SenseParse.ParseHearMsg());
    EXPECT_DOUBLE_EQ(-1, SenseParse.m_HearMsg[0].dHeardTime);

    SenseParse.Parse(
        "(time (now 231.91))(GS (t 2.66) (pm PlayOn))(hear FixA 2.66 self hello_A1)(hear FixB 2.64 14.04 xyz123)");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(SenseParse.ParseHearMsg());
    // A fixed line is printed whenever something is heard.
    EXPECT_EQ("---------------i have 听到!!!!---------------\n", testing::internal::GetCapturedStdout());
    const HearInfo& self = SenseParse.m_HearMsg[0];
    EXPECT_TRUE(self.bValid);
    EXPECT_TRUE(self.bIsHeardfromSelf);
    EXPECT_DOUBLE_EQ(2.66, self.dHeardTime);
    EXPECT_EQ("hello_A1", self.sMsg);
    const HearInfo& other = SenseParse.m_HearMsg[1];
    EXPECT_TRUE(other.bValid);
    EXPECT_FALSE(other.bIsHeardfromSelf);
    EXPECT_DOUBLE_EQ(2.64, other.dHeardTime);
    EXPECT_DOUBLE_EQ(14.04, other.dDirection);
    EXPECT_EQ("xyz123", other.sMsg);
    // The slot after the last heard message stays invalid.
    EXPECT_FALSE(SenseParse.m_HearMsg[2].bValid);

    // At most 22 slots.
    std::string many;
    // Thirty hear blocks, but slots stop at 22, so slot 21 holds the 22nd message, "m21".
    for (int i = 0; i < 30; ++i)
        many += "(hear T 1.0 5 m" + std::to_string(i) + ")";
    SenseParse.Parse("x" + many);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(SenseParse.ParseHearMsg());
    // The printed line is read only to discard it.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ("m21", SenseParse.m_HearMsg[21].sMsg);
}
