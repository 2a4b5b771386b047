// Own position and headings from landmarks, the fallbacks, and the captures
// against the recorded truth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "agent_state.h"
#include "capture_lines.h"
#include "landmark_sight.h"
#include "msgparse.h"
#include "worldmodel.h"

// These are the program's global world model and parser: tests write their fields directly and
// read back what the world model derives, so what one call leaves feeds the next.
extern WorldModel wm;
extern MsgParse SenseParse;

namespace {

const double kDeg = 180 / 3.141592653589793;

// This is the horizontal distance only, so the 0.4 m height of a heard position does not count as
// error.
double GroundError(const Vector& v, double x, double y)
{
    return std::hypot(v.Vx - x, v.Vy - y);
}

}  // namespace

using Localisation = AgentTest;

// One run of calls: each step sees some landmarks from a pose and tells what
// Location reports and where the agent then stands. The call counter carries
// from step to step.
TEST_F(Localisation, PairsOfLandmarks)
{
    // The agent stands at (-5, 0) of its own frame, facing 0 degrees; every step that moves the
    // agent must land exactly here.
    const Pose truth = {-5, 0, 0};
    const std::vector<int> farCorners = {F_F1R, F_F2R};
    // before is written to the position ahead of every call, so moved tells only whether the last
    // call replaced it; repeat is the number of calls the step makes.
    const struct {
        const char* name;
        bool tableFilled;
        std::vector<int> flags;
        Vector before;  // own position before the call
        bool result;
        bool moved;  // the position becomes the truth
        int repeat;
    } steps[] = {
        {"landmarks all at the centre: no computable pair", false, farCorners, Vector(1, 1, 0), false, false, 1},
        {"one landmark: no pair", true, {F_F1R}, Vector(1, 1, 0), false, false, 1},
        {"the far corners", true, farCorners, Vector(1, 1, 0), true, true, 1},
        {"pairless calls keep the success", true, {F_G1L}, Vector(1, 1, 0), true, false, 15},
        {"the 16th pairless call fails", true, {}, Vector(1, 1, 0), false, false, 1},
        {"a success resets the count", true, {F_F1R, F_G1R, F_G2R}, Vector(1, 1, 0), true, true, 1},
        {"pairless after the reset", true, {F_F1L}, Vector(1, 1, 0), true, false, 15},
        {"closer than 0.02 m: not taken", true, farCorners, Vector(-5.019, 0, 0), true, false, 1},
        {"farther than 0.02 m: taken", true, farCorners, Vector(-5.0201, 0, 0), true, true, 1},
        {"a pair that forms no triangle gives no candidate", true, {F_F1L, F_F2L}, Vector(1, 1, 0), true, false, 1},
        {"all four landmarks in view", true, {F_F1R, F_G1R, F_G2R, F_F2R}, Vector(1, 1, 0), true, true, 1},
    };
    // The 15 pairless calls of step four return true on the strength of step three's success, so
    // the sixteenth call, in step five, is the first to fail.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The side is set before InitFlagPos because the table depends on it, as the right-side
        // test shows.
        wm.m_bIsLeft = true;
        // With the table zeroed, every landmark sits at the origin, so two sightings of one point
        // fix nothing and the first step fails.
        if (step.tableFilled)
            wm.InitFlagPos();
        else
            std::fill(std::begin(wm.m_vFlagPos), std::end(wm.m_vFlagPos), Vector());
        // The no-triangle pair: both seen far nearer than their 14 m apart.
        SeeFrom(truth, step.flags);
        // At 3 m each, the two distance circles cannot meet, since 3 + 3 is less than the
        // landmarks' separation; Location still returns true, because it is within 15 calls of a
        // success.
        if (step.flags == std::vector<int>{F_F1L, F_F2L}) {
            SenseParse.m_PolFlagPos[F_F1L].PolPos.Px = 3;
            SenseParse.m_PolFlagPos[F_F2L].PolPos.Px = 3;
        }
        // With the truth at (-5, 0), a start at (-5.019, 0) is 0.019 m away and stays, while a
        // start at (-5.0201, 0) is 0.0201 m away and is replaced.
        for (int k = 0; k < step.repeat; ++k) {
            wm.m_vSelfPos = step.before;
            EXPECT_EQ(step.result, wm.Location()) << "call " << k + 1;
        }
        const Vector expected = step.moved ? Vector(truth.x, truth.y, 0) : step.before;
        EXPECT_NEAR(expected.Vx, wm.m_vSelfPos.Vx, 1e-9);
        EXPECT_NEAR(expected.Vy, wm.m_vSelfPos.Vy, 1e-9);
        // A landmark fix, like every before value here, has a height of exactly 0.
        EXPECT_EQ(0, wm.m_vSelfPos.Vz);
    }
}

TEST_F(Localisation, RightSideTableIsTheHalfTurn)
{
    // For a right-side agent, the landmarks named for the left lie at positive x of its own frame:
    // F_F1L is at (14.5, -7) and F_F2R at (-14.5, 7).
    KnowSelf(3, false);
    EXPECT_DOUBLE_EQ(14.5, wm.m_vFlagPos[F_F1L].Vx);
    EXPECT_DOUBLE_EQ(-7, wm.m_vFlagPos[F_F1L].Vy);
    EXPECT_DOUBLE_EQ(-1, wm.m_vFlagPos[F_G1L].Vy);
    EXPECT_DOUBLE_EQ(0.8, wm.m_vFlagPos[F_G1L].Vz);
    EXPECT_DOUBLE_EQ(-14.5, wm.m_vFlagPos[F_F2R].Vx);
    EXPECT_DOUBLE_EQ(7, wm.m_vFlagPos[F_F2R].Vy);
    // The right player at (10, -1) of its own frame facing 15 degrees.
    const Pose truth = {10, -1, 15};
    // Three landmarks are seen from a head turned 15 degrees: the position comes back within 1e-9,
    // and so does the face heading.
    SeeFrom(truth, {F_G1L, F_G2L, F_F2L});
    EXPECT_TRUE(wm.Location());
    EXPECT_NEAR(0, GroundError(wm.m_vSelfPos, truth.x, truth.y), 1e-9);
    EXPECT_NEAR(15, wm.GetFaceAngInGlobalEx(), 1e-9);
}

TEST_F(Localisation, NormalizeAng)
{
    // Results lie in [-180, 180]: 181 wraps to -179 and 725 to 5, -180 and 180 are each kept as
    // given, and ±540 lands on ±180.
    const double rows[][2] = {{540, 180}, {-540, -180}, {181, -179}, {-180, -180}, {180, 180}, {725, 5}, {0, 0}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(row[1], wm.NormalizeAng(row[0])) << row[0];
    double a = -181;
    wm.NormalizeAngle(a);
    EXPECT_DOUBLE_EQ(179, a);
    EXPECT_TRUE(std::isnan(wm.NormalizeAng(INFINITY)));  // ends, whatever it is given
}

TEST_F(Localisation, Headings)
{
    KnowSelf(7, true);
    const struct {
        const char* name;
        Vector self;
        std::vector<std::pair<int, double>> headings;  // landmark, the head heading its bearing gives
        double neckYaw;
        double face;
        double body;
    } rows[] = {
        {"a heading within 5 degrees of 0 decides at once", Vector(-5, 0, 0), {{F_F1R, 3}, {F_F2R, 40}}, 0, 3, 3},
        {"so does one beyond 175", Vector(-5, 0, 0), {{F_F1L, 176}, {F_G1L, 100}}, 0, 176, 176},
        {"the torso heading takes off the neck yaw", Vector(-5, 0, 0), {{F_F1R, 90}}, 30, 90, 60},
        {"170 and -170 average to 180", Vector(0, 0, 0), {{F_G1L, 170}, {F_G2L, -170}}, 0, 180, 180},
        {"headings on one side of 0 average plainly", Vector(0, 0, 0), {{F_G1L, 10}, {F_G2L, 20}, {F_F1R, 60}}, 0,
         30, 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        wm.m_vSelfPos = row.self;
        // The neck yaw comes from joint JID_HEAD_1; the torso heading subtracts it, the face
        // heading does not.
        wm.m_HJ[JID_HEAD_1].fAngle = row.neckYaw;
        // Every landmark is hidden first, so only this row's sightings count.
        for (PolPosInfo& flag : SenseParse.m_PolFlagPos)
            flag.bCanSee = false;
        for (const auto& h : row.headings) {
            const Vector d = wm.m_vFlagPos[h.first] - row.self;
            // Py is chosen so that the landmark's field bearing minus the sighted bearing is the
            // wanted head heading; in the first row F_F1R's 3 decides and F_F2R's 40 is ignored.
            SenseParse.m_PolFlagPos[h.first].PolPos.Py = std::atan2(d.Vy, d.Vx) * kDeg - h.second;
            SenseParse.m_PolFlagPos[h.first].bCanSee = true;
        }
        // For the last row, (10 + 20 + 60) / 3 = 30; for 170 and -170 the mean is taken across the
        // ±180 seam, not at 0.
        const double face = wm.GetFaceAngInGlobalEx();
        EXPECT_NEAR(row.face, face, 1e-9);
        EXPECT_NEAR(row.body, wm.GetBodyAng(face), 1e-9);
    }
}

TEST_F(Localisation, HeadingWithoutLandmarksFollowsTheNeck)
{
    KnowSelf(7, true);
    // The face heading is the last body heading plus the neck yaw: 0 + 25 here, then 170 + 25 =
    // 195, which normalises to -165.
    wm.m_HJ[JID_HEAD_1].fAngle = 25;
    EXPECT_DOUBLE_EQ(25, wm.GetFaceAngInGlobalEx());  // an empty history counts as 0
    wm.BodyAngleQ.enQueueEx(170);
    testing::internal::CaptureStdout();
    // UpdateAngle prints the face heading, sets both headings and appends the body heading again,
    // so the queue then holds 170 twice.
    wm.UpdateAngle();
    EXPECT_EQ("-165\n", testing::internal::GetCapturedStdout());
    EXPECT_DOUBLE_EQ(-165, wm.m_dFaceAng);
    EXPECT_DOUBLE_EQ(170, wm.m_dBodyAng);
    double last = 0;
    wm.BodyAngleQ.getLast(last);
    EXPECT_DOUBLE_EQ(170, last);
    EXPECT_EQ(2, wm.BodyAngleQ.size());
}

TEST_F(Localisation, FixedWidthNumbersOfTheTeamMessage)
{
    const struct {
        const char* text;
        int head, end;
        double value;
        bool given;
    } rows[] = {
        {"-123", 0, 3, -1.23, true}, {"01234", 0, 4, 1.234, true}, {"0000", 0, 3, 0, true},
        {"-050", 0, 3, -0.5, true},  {"....", 0, 3, 0, false},    {"0.25", 0, 3, 0, false},  // 10.25 sent
        {"-.25", 0, 3, 0, false},    {"xx-12", 2, 4, -1.2, false}, // too short for four characters
        {"0a25", 0, 3, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // IsHearFieldGiven checks the four characters from head: a dot, a point or a letter marks
        // the field as not given, and so does a text that ends before the fourth character, as
        // "xx-12" does from 2.
        EXPECT_EQ(row.given, wm.IsHearFieldGiven(row.text, row.head, row.head + 3));
        if (row.given) {
            EXPECT_NEAR(row.value, wm.GetF(row.text, row.head, row.end), 1e-12);
        }
    }
    EXPECT_DOUBLE_EQ(0, wm.GetF("", 0, 3));  // nothing outside the text is read
    EXPECT_DOUBLE_EQ(-1.2, wm.GetF("-12", 0, 3));
}

namespace {

// A perception that carries a goalkeeper message of the left side with
// teammate 2 at x2/y2 and teammate 3 at x3/y3 (decoded field texts).
std::string HeardGoalie(const std::string& x2, const std::string& y2, const std::string& x3, const std::string& y3)
{
    // The four-character fields of teammates 2 and 3 sit between fixed fields; Coding turns the
    // plain text into the form that the hear message carries.
    const std::string plain = "aiai1l+100+200" + x2 + y2 + x3 + y3 + "+1000+2000";
    return "(time (now 50.00))(hear FixA 49.98 -30 " + wm.Coding(plain) + ")";
}

}  // namespace

TEST_F(Localisation, FallbackOnTheGoaliesMessage)
{
    const struct {
        const char* name;
        int unum;
        std::string perception;
        const char* line;  // printed line, "" for none
        Vector pos;
    } rows[] = {
        {"player 3 takes its heard position", 3, HeardGoalie("....", "....", "-050", "0123"),
         "m_vSelfPos by hear(-0.5 1.23 0.4)\n", Vector(-0.5, 1.23, 0.4)},
        {"the same position again is not new", 3, HeardGoalie("....", "....", "-050", "0123"), "",
         Vector(-0.5, 1.23, 0.4)},
        {"a dotted field is no position", 2, HeardGoalie("....", "....", "-050", "0123"),
         "m_vSelfPos by error(-0.5 1.23 0.4)\n", Vector(-0.5, 1.23, 0.4)},
        {"player 2 takes its own field", 2, HeardGoalie("+300", "-250", "....", "...."),
         "m_vSelfPos by hear(3 -2.5 0.4)\n", Vector(3, -2.5, 0.4)},
        {"10 m or more arrives without its integer place", 2, HeardGoalie("+:25", "+100", "....", "...."),
         "m_vSelfPos by error(3 -2.5 0.4)\n", Vector(3, -2.5, 0.4)},
        {"other players have no field: the last position stays", 5, HeardGoalie("+100", "+100", "+100", "+100"), "",
         Vector(3, -2.5, 0.4)},
        {"nothing heard", 3, "(time (now 50.02))", "m_vSelfPos by error(3 -2.5 0.4)\n", Vector(3, -2.5, 0.4)},
        {"the goalkeeper hears itself only", 1, HeardGoalie("+100", "+100", "+100", "+100"),
         "m_vSelfPos by error(3 -2.5 0.4)\n", Vector(3, -2.5, 0.4)},
    };
    wm.m_bIsLeft = true;
    // The table is filled, but these perceptions carry no landmark sightings, so only the heard
    // message can give a position.
    wm.InitFlagPos();
    // The rows share state: each row's expected position is whatever the earlier rows left, so
    // their order matters.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        wm.m_iUnum = row.unum;
        SenseParse.Parse(row.perception);
        testing::internal::CaptureStdout();
        // A call prints 'by hear' for a new heard position, nothing when the heard position
        // repeats or the player has no field, and 'by error' when it has no position at all.
        wm.UpdateSelfPos();
        EXPECT_EQ(row.line, testing::internal::GetCapturedStdout());
        EXPECT_NEAR(row.pos.Vx, wm.m_vSelfPos.Vx, 1e-9);
        EXPECT_NEAR(row.pos.Vy, wm.m_vSelfPos.Vy, 1e-9);
        EXPECT_NEAR(row.pos.Vz, wm.m_vSelfPos.Vz, 1e-9);
    }
    // Only the two rows that printed 'by hear' add to the position queue.
    EXPECT_EQ(2, wm.MyPosQ.size());
}

TEST_F(Localisation, SeenPositionIsRecordedAndPrinted)
{
    KnowSelf(7, true);
    // This server time is stored with the queued position.
    wm.m_dServerTime = 8.5;
    SeeFrom(Pose{-5, 0, 0}, {F_F1R, F_F2R});
    testing::internal::CaptureStdout();
    wm.UpdateSelfPos();
    EXPECT_EQ("m_vSelfPos by see(-5 0 0)\n", testing::internal::GetCapturedStdout());
    VecPosInfo last;
    ASSERT_EQ(SUCCESS, wm.MyPosQ.getLast(last));
    EXPECT_NEAR(-5, last.vPos.Vx, 1e-9);
    EXPECT_DOUBLE_EQ(8.5, last.dTime);
    EXPECT_FALSE(last.bValid);
}

namespace {

// One cycle's position update; what it printed.
std::string UpdateSelfPos()
{
    // The output is captured so that each call's printed line can be compared as a string.
    testing::internal::CaptureStdout();
    wm.UpdateSelfPos();
    return testing::internal::GetCapturedStdout();
}

}  // namespace

// An own position more than 1 m outside the 29 x 14 m field is never taken,
// whether seen or heard: the last position on the field stays, as when no
// pair was usable, and it is also what the cycles without a position give.
TEST_F(Localisation, AnOwnPositionFarOffTheFieldIsNeverTaken)
{
    const Pose onField = {-5, 0, 0};
    const std::vector<int> farCorners = {F_F1R, F_F2R};
    const struct {
        const char* name;
        Pose pose;  // where the landmarks are seen from
        std::vector<int> flags;
        bool taken;
    } sights[] = {
        {"0.9 m beyond the opponent goal line", {15.4, 0, 180}, farCorners, true},
        {"1.1 m beyond the opponent goal line", {15.6, 0, 180}, farCorners, false},
        {"as far as a tilted camera put it", {43.3, 2, 180}, farCorners, false},
        {"1.1 m beyond the own goal line", {-15.6, 0, 0}, {F_F1L, F_F2L}, false},
        {"0.9 m beyond a side line", {0, 7.9, -90}, {F_F1L, F_F1R}, true},
        {"1.1 m beyond a side line", {0, 8.1, -90}, {F_F1L, F_F1R}, false},
        {"1.1 m beyond the other side line", {3, -8.1, 90}, {F_F2L, F_F2R}, false},
    };
    KnowSelf(3, true);
    // This perception carries no hear message, so a rejected sight has nothing heard to fall back
    // on.
    SenseParse.Parse("(time (now 50.00))");  // nothing heard
    for (const auto& sight : sights) {
        SCOPED_TRACE(sight.name);
        // Each row first fixes the agent at (-5, 0) again, so a rejected sight must leave exactly
        // that position.
        SeeFrom(onField, farCorners);
        EXPECT_EQ("m_vSelfPos by see(-5 0 0)\n", UpdateSelfPos());
        SeeFrom(sight.pose, sight.flags);
        UpdateSelfPos();
        const Pose expected = sight.taken ? sight.pose : onField;
        EXPECT_NEAR(0, GroundError(wm.m_vSelfPos, expected.x, expected.y), 1e-9);
        VecPosInfo last;
        ASSERT_EQ(SUCCESS, wm.MyPosQ.getLast(last));
        EXPECT_NEAR(0, GroundError(last.vPos, expected.x, expected.y), 1e-9);
    }

    // Wild sights count as pairless: 15 keep the last success, the 16th fails.
    SeeFrom(onField, farCorners);
    UpdateSelfPos();
    // (20, 0) is 5.5 m past the goal line at x 14.5, well beyond the 1 m allowed.
    SeeFrom(Pose{20, 0, 180}, farCorners);
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ("m_vSelfPos by see(-5 0 0)\n", UpdateSelfPos()) << n;
    EXPECT_EQ("m_vSelfPos by error(-5 0 0)\n", UpdateSelfPos());

    // Heard 9 m from the middle line sideways: no position either.
    SenseParse.Parse(HeardGoalie("....", "....", "-050", "0900"));
    EXPECT_EQ("m_vSelfPos by error(-5 0 0)\n", UpdateSelfPos());
    // 7.90 is 0.9 m past the side line at y 7, so this heard position is taken, with the 0.4 m
    // height that heard positions get.
    SenseParse.Parse(HeardGoalie("....", "....", "-050", "0790"));
    EXPECT_EQ("m_vSelfPos by hear(-0.5 7.9 0.4)\n", UpdateSelfPos());
}

namespace {

// This holds where the agent of one capture truly stood and its torso heading.
struct Truth {
    const char* file;
    double x, y, bodyHeading;  // in the agent's own frame
};

// This makes test output name a parameter by its capture file instead of printing the struct's
// bytes.
void PrintTo(const Truth& t, std::ostream* os)
{
    *os << t.file;
}

class LocalisationCapture : public AgentTest, public testing::WithParamInterface<Truth> {};

}  // namespace

// Every perception from line 25 on (the robot has settled) that shows two
// landmarks must put the agent where it stood, within what the landmark
// distances allow: their noise (about 0.1 %, 3 cm at 30 m) grows across the
// line of two far landmarks by their distance over half their separation.
TEST_P(LocalisationCapture, PositionAndHeadingMatchTheTruth)
{
    const Truth& t = GetParam();
    const std::vector<std::string> lines = ReadCapture(t.file);
    std::ostringstream sink;
    // The per-cycle position lines go to a sink. cout is restored before ASSERT_GT, which returns
    // early on failure and would otherwise leave cout redirected.
    std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
    double posMax = 0, posSum = 0, headMax = 0, headSum = 0;
    int n = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        SenseParse.Parse(lines[i]);
        wm.UpdateAll();
        int seen = 0;
        for (const PolPosInfo& flag : SenseParse.m_PolFlagPos)
            seen += flag.bCanSee;
        if (i + 1 < 25 || seen < 2)
            continue;
        const double posErr = GroundError(wm.m_vSelfPos, t.x, t.y);
        // The difference is normalised before fabs, so a heading of 179 against a truth of -179
        // counts as 2 degrees, not 358.
        const double headErr = std::fabs(wm.NormalizeAng(wm.m_dBodyAng - t.bodyHeading));
        posMax = std::max(posMax, posErr);
        headMax = std::max(headMax, headErr);
        posSum += posErr;
        headSum += headErr;
        ++n;
    }
    std::cout.rdbuf(out);
    // The bounds below are checked only over more than 50 counted perceptions.
    ASSERT_GT(n, 50);
    std::printf("%s: %d perceptions, position error mean %.3f max %.3f m, heading error mean %.2f max %.2f deg\n",
                t.file, n, posSum / n, posMax, headSum / n, headMax);
    EXPECT_LT(posSum / n, 0.15);
    EXPECT_LT(posMax, 0.3);
    EXPECT_LT(headSum / n, 0.3);
    EXPECT_LT(headMax, 1.0);
}

// There is one test per capture, each given its file, the true position in the agent's own frame
// and the torso heading.
INSTANTIATE_TEST_SUITE_P(Captures, LocalisationCapture,
                         testing::Values(Truth{"left_u7_pose_a.txt", -5, 0, 0}, Truth{"left_u2_pan.txt", -10, 3, -135},
                                         Truth{"two_teams_left.txt", -14, 0, 0},
                                         Truth{"two_teams_right.txt", 10, -1, 15}, Truth{"robot_type4.txt", -4, 2, 0},
                                         Truth{"play_modes.txt", -2, -2, 0}),
                         [](const testing::TestParamInfo<Truth>& info) {
                             // The name is the file name cut at its first dot, as in
                             // left_u7_pose_a, because gtest names take only letters, digits and
                             // underscores.
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });
