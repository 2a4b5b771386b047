// Getting up on the robot double: the routines from the back and from the
// face, the arm motion, the entry that picks them, and the fall flags.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "acthandle.h"
#include "agent_state.h"
#include "output_lines.h"
#include "quiet_output.h"
#include "robot_double.h"
#include "still_torso.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;
extern Timer timer;

namespace {

struct FallFlag {
    const char* name;
    bool WorldModel::*flag;
};

const FallFlag kFallFlags[] = {
    {"m_FRPIsCouch", &WorldModel::m_FRPIsCouch},     {"m_FRPIsGrovel", &WorldModel::m_FRPIsGrovel},
    {"m_FRPIsLeftfall", &WorldModel::m_FRPIsLeftfall}, {"m_FRPIsRightfall", &WorldModel::m_FRPIsRightfall},
    {"m_GYRIsLeftfall", &WorldModel::m_GYRIsLeftfall}, {"m_GYRIsRightfall", &WorldModel::m_GYRIsRightfall},
    {"m_GYRIsCouch", &WorldModel::m_GYRIsCouch},     {"m_GYRIsGrovel", &WorldModel::m_GYRIsGrovel},
    {"m_cIsCouch", &WorldModel::m_cIsCouch},         {"m_cIsGrovel", &WorldModel::m_cIsGrovel},
    {"bHaveFallUp", &WorldModel::bHaveFallUp},       {"bHaveFallDown", &WorldModel::bHaveFallDown},
    {"bHaveLeftfall", &WorldModel::bHaveLeftfall},   {"bHaveRightfall", &WorldModel::bHaveRightfall},
};

void SetAllFallFlags()
{
    for (const FallFlag& f : kFallFlags)
        wm.*f.flag = true;
}

// Names of the fall flags that are set.
std::vector<std::string> SetFallFlags()
{
    std::vector<std::string> set;
    for (const FallFlag& f : kFallFlags)
        if (wm.*f.flag)
            set.push_back(f.name);
    return set;
}

// A fresh agent with the fall check on and one lying flag raised.
void LyingWithFlag(bool WorldModel::*flag)
{
    ResetAgentState();
    QuietHead();
    wm.m_bNeedCheckFall = true;
    wm.*flag = true;
}

// The world-model update's monitor takes this perception's torso reading.
void SenseTorso(const Acc& acc)
{
    SenseStillTorso(acc, 0);
    QuietOutput quiet;
    wm.UpdateRobotblance();
}

}  // namespace

using GettingUp = AgentTest;

TEST_F(GettingUp, RoutinesRunTheirWindowsAndClearTheirOwnFlags)
{
    struct Row {
        const char* name;
        std::function<bool()> routine;
        int calls;
        std::string line;  // printed line, and on how many calls
        size_t lines;
        std::vector<RobotDouble::Frame> frames;
        long idleFirst;  // counts with no command at all
        long idleLast;
        std::vector<std::string> flagsKept;
    };
    const Row rows[] = {
        {"from the back", [] { return ACT.StandUpforFacetoSky(); }, 211, "StandUpforFacetoSky()", 211,
         {{0, JID_LARM_1, -90, 0.4},
          {40, JID_LLEG_3, 90, 0.2},
          {90, JID_LLEG_1, -90, 0.2},
          {90, JID_RLEG_4, -130, 0.3},
          {120, JID_RARM_1, -45, 0.2},
          {120, JID_LLEG_5, 0, 0.4},
          {150, JID_RLEG_3, 60, 0.04},
          {150, JID_LARM_1, -90, 0.05},
          {180, JID_LLEG_3, 37.77, 0.1},
          {180, JID_RARM_3, 90, 0.1},
          {180, JID_LARM_4, -90, 0.1},
          // Held to the last call: left uncommanded before its legs got
          // there, the robot tipped over backward.
          {200, JID_LLEG_5, 52.53, 0.1},
          {205, JID_RLEG_4, -82.81, 0.1}},
         210, 210,
         {"m_FRPIsLeftfall", "m_FRPIsRightfall", "m_GYRIsGrovel"}},
        {"from the face", [] { return ACT.StandUpforFacetoGround(); }, 201, "5", 30,
         {{0, JID_LARM_2, 90, 0.2},
          {0, JID_RARM_2, -90, 0.2},
          {0, JID_LLEG_5, 20, 0.2},
          {30, JID_LLEG_1, -75, 0.05},
          {30, JID_RLEG_5, 30, 0.1},
          {30, JID_LARM_1, 0, 0.2},
          {90, JID_LARM_1, -45, 0.2},
          {140, JID_LLEG_3, 60, 0.05},
          {170, JID_RLEG_4, -82.81, 0.1},
          {170, JID_RARM_4, 90, 0.1}},
         200, 199,
         {"m_FRPIsLeftfall", "m_FRPIsRightfall", "m_GYRIsCouch", "bHaveFallUp", "bHaveFallDown",
          "bHaveLeftfall", "bHaveRightfall"}},
    };
    QuietHead();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetAllFallFlags();
        testing::internal::CaptureStdout();
        const RobotDouble robot = ExpectMotion(kLyingPosture, row.routine, row.calls, row.frames);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(row.lines, CountLines(out, row.line));
        for (const RobotDouble::Cycle& cycle : robot.Log()) {
            if (cycle.lCount >= row.idleFirst && cycle.lCount <= row.idleLast) {
                for (int i = 0; i < HJ_NUM; ++i)
                    EXPECT_FALSE(cycle.abCtrled[i]) << cycle.lCount;
            }
        }
        EXPECT_EQ(row.flagsKept, SetFallFlags());
    }
}

TEST_F(GettingUp, ShortFootedRobotRisesWithItsHipsBentFurther)
{
    // At the others' hip pitch the toe model sat back over its short feet
    // and fell over backward as its legs bent into the ready posture; from
    // the face, bent as far as from the back, it ended on its toes.
    struct TypeFour {
        TypeFour() { wm.SetRobotType(4); }
        ~TypeFour() { wm.SetRobotType(0); }
    } typeFour;
    struct Row {
        const char* name;
        std::function<bool()> routine;
        int calls;
        std::vector<RobotDouble::Frame> frames;
    };
    const Row rows[] = {
        {"from the back", [] { return ACT.StandUpforFacetoSky(); }, 211,
         {{150, JID_LLEG_3, 75, 0.04},
          {150, JID_RLEG_3, 75, 0.04},
          {150, JID_LLEG_4, 0, 0.05},
          {150, JID_RLEG_5, -10, 0.05},
          {180, JID_LLEG_3, 37.77, 0.1}}},
        {"from the face", [] { return ACT.StandUpforFacetoGround(); }, 201,
         {{140, JID_LLEG_3, 68, 0.05},
          {140, JID_RLEG_3, 68, 0.05},
          {140, JID_RLEG_4, 0, 0.05},
          {140, JID_LLEG_5, -10, 0.05},
          {170, JID_RLEG_3, 37.77, 0.1}}},
    };
    QuietHead();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetAllFallFlags();
        testing::internal::CaptureStdout();
        ExpectMotion(kLyingPosture, row.routine, row.calls, row.frames);
        testing::internal::GetCapturedStdout();
    }
}

TEST_F(GettingUp, ArmMotionEndsAtCountFifteen)
{
    QuietHead();
    ExpectMotion(kStandPosture, [] { return ACT.handact(); }, 16,
                 {{0, JID_LARM_1, 0, 0.2}, {0, JID_LLEG_3, 0, 0.2}, {10, JID_LARM_2, 90, 0.2},
                  {10, JID_RARM_2, -90, 0.2}});
}

TEST_F(GettingUp, SideFallOnTheBackRunsTheArmMotionThenTheWholeRoutine)
{
    QuietHead();
    wm.m_cIsCouch = true;
    wm.m_GYRIsLeftfall = true;
    wm.m_FRPIsRightfall = true;
    RobotDouble robot;
    robot.SetPosture(kLyingPosture);
    testing::internal::CaptureStdout();
    // The arm motion is no get-up: only the routine's end finishes it.
    EXPECT_EQ(16 + 211, robot.RunToEnd([] { return ACT.StandUp(); }, 400));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(1u, CountLines(out, "handact"));
    EXPECT_EQ(15u + 211u, CountLines(out, "StandUpforFacetoSky()"));
    // Both ran beside each other on the shared clock; the arm motion ended it
    // at count 15 and the routine started again from 0.
    ASSERT_GT(robot.Log().size(), 16u);
    EXPECT_EQ(15, robot.Log()[15].lCount);
    EXPECT_EQ(0, robot.Log()[16].lCount);
    EXPECT_TRUE(SetFallFlags().empty());
    EXPECT_FALSE(timer.IsTimerRun());
    EXPECT_TRUE(robot.Faults().empty()) << robot.Faults().front();
}

TEST_F(GettingUp, RiseStartsOverWhenTheTorsoLeansBack)
{
    // At count 150 the routine from the back rises; the torso must lean
    // forward over the feet there, or the rise throws the robot over backward.
    struct Row {
        const char* what;
        Acc acc;
        bool bFresh;  // the monitor smoothed this perception's reading
        bool bStartsOver;
        int iLate;  // counts the perception due at the rise comes late
    };
    const Row rows[] = {
        {"leaning forward", {0, -6.9, 6.9}, true, false, 0},
        {"sat up straight, tilted a little back", {0, 1.0, 9.75}, true, true, 0},
        {"still flat on its back", {0, 9.81, -0.21}, true, true, 0},
        {"on its back, as last read before the fall check went off", {0, 9.81, -0.21}, false, false, 0},
        {"flat on its back, the rise's perception a count late", {0, 9.81, -0.21}, true, true, 1},
        {"flat on its back, the rise's perception two counts late", {0, 9.81, -0.21}, true, true, 2},
    };
    const long kRise = 150;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LyingWithFlag(&WorldModel::m_cIsCouch);
        RobotDouble robot;
        robot.SetPosture(kLyingPosture);
        long lAfterRise = -1;
        const auto standUp = [&] {
            long lCount = timer.IsTimerRun() ? timer.GetTime() : -1;
            if (row.iLate > 0 && lCount == kRise) {
                timer.Update(row.iLate);  // the clock steps over the rise's count
                lCount = timer.GetTime();
            }
            const bool bRise = lCount == kRise + row.iLate;
            // A perception late by a count or two still meets the check.
            if (row.bFresh || lCount < kRise || lCount > kRise + 2)
                SenseTorso(row.acc);
            else
                SenseStillTorso(row.acc, 0);
            QuietOutput quiet;
            const bool bDone = ACT.StandUp();
            if (bRise)
                lAfterRise = timer.GetTime();
            return bDone;
        };
        const int calls = robot.RunToEnd(standUp, 211);
        // Starting over, the call at the rise runs the routine's first window.
        EXPECT_EQ(row.bStartsOver ? 0 : kRise, lAfterRise);
        if (!row.bStartsOver) {
            double dTarget = 0, dGain = 0;
            ASSERT_TRUE(robot.Recover(kRise, JID_LLEG_3, dTarget, dGain));
            EXPECT_NEAR(60, dTarget, 0.5);
        }
        if (row.bStartsOver || row.bFresh) {
            EXPECT_EQ(row.bStartsOver ? -1 : 211, calls);
        }
        EXPECT_TRUE(wm.m_cIsCouch || !row.bStartsOver) << "a routine starting over keeps its flag";
        EXPECT_TRUE(robot.Faults().empty()) << robot.Faults().front();
    }
}

TEST_F(GettingUp, ARoutineEndsTheGetUpOnlyWithTheTorsoUpright)
{
    // Both routines end in the ready posture; the get-up is over only if the
    // torso is up there.
    struct Row {
        const char* what;
        Acc acc;
        bool bUp;
    };
    const Row rows[] = {
        {"upright", {0, 0, 9.81}, true},
        {"leaning well forward over its feet", {0, -7.9, 5.5}, true},
        {"flat on its back", {0, 9.81, -0.21}, false},
        {"turned over onto its head across a neighbour", {0, 7.5, -6.3}, false},
    };
    struct Routine {
        const char* what;
        bool WorldModel::*flag;
        int calls;
    };
    const Routine routines[] = {{"from the back", &WorldModel::m_cIsCouch, 211},
                                {"from the face", &WorldModel::m_cIsGrovel, 201}};
    for (const Routine& routine : routines) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(routine.what) + ", " + row.what);
            LyingWithFlag(routine.flag);
            RobotDouble robot;
            robot.SetPosture(kLyingPosture);
            // Leaning forward until the end, where the torso reads as the row says.
            int iCall = 0;
            const auto standUp = [&] {
                ++iCall;
                SenseTorso(iCall < routine.calls - 20 ? Acc{0, -6.9, 6.9} : row.acc);
                QuietOutput quiet;
                return ACT.StandUp();
            };
            EXPECT_EQ(row.bUp ? routine.calls : -1, robot.RunToEnd(standUp, routine.calls));
            EXPECT_FALSE(wm.*routine.flag) << "the routine ended";
        }
    }
}

TEST_F(GettingUp, FaceDownEndsWithSuccess)
{
    QuietHead();
    wm.m_cIsGrovel = true;
    RobotDouble robot;
    robot.SetPosture(kLyingPosture);
    testing::internal::CaptureStdout();
    ExpectRun(robot, [] { return ACT.StandUp(); }, 201);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(201u, CountLines(out, "StandUpforFacetoGround"));
    EXPECT_EQ(1u, CountLines(out, "success"));
    EXPECT_FALSE(wm.m_cIsGrovel);
}

TEST_F(GettingUp, WithNoLyingFlagWaitsThreeSecondsThenGivesUp)
{
    QuietHead();
    RobotDouble robot;
    robot.SetPosture(kLyingPosture);
    timer.SetTimer(30);
    const auto standUp = [] { return ACT.StandUp(); };
    testing::internal::CaptureStdout();
    EXPECT_EQ(150, robot.RunToEnd(standUp, 300));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(timer.IsTimerRun());
    for (const RobotDouble::Cycle& cycle : robot.Log())
        for (int i = 0; i < HJ_NUM; ++i)
            EXPECT_FALSE(cycle.abCtrled[i]) << cycle.lCount;
}

TEST_F(GettingUp, LyingFlagRaisedWhileWaitingRunsItsRoutine)
{
    // The goalkeeper runs the arm motion beside the get-up after its dive; the
    // monitor raises the lying flag only later. The get-up must wait for it.
    QuietHead();
    RobotDouble robot;
    robot.SetPosture(kLyingPosture);
    int calls = 0;
    bool handDone = false;
    bool bDone = false;
    testing::internal::CaptureStdout();
    while (!bDone && calls < 149) {
        bDone = robot.Step([&] {
            if (!handDone)
                handDone = ACT.handact();
            return ACT.StandUp();
        });
        ++calls;
    }
    EXPECT_TRUE(handDone);
    EXPECT_FALSE(bDone);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());

    wm.m_cIsGrovel = true;
    robot.ClearLog();
    testing::internal::CaptureStdout();
    EXPECT_EQ(201, robot.RunToEnd([] { return ACT.StandUp(); }, 300));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(1u, CountLines(out, "success"));
    EXPECT_EQ(0, robot.Log().front().lCount);
    EXPECT_FALSE(wm.m_cIsGrovel);
    EXPECT_TRUE(robot.Faults().empty()) << robot.Faults().front();
}

TEST_F(GettingUp, SideFallAfterTheArmMotionRunsItAgainOnceTheWaitEnds)
{
    QuietHead();
    wm.m_GYRIsRightfall = true;
    RobotDouble robot;
    robot.SetPosture(kLyingPosture);
    const auto standUp = [] { return ACT.StandUp(); };
    testing::internal::CaptureStdout();
    // Another side fall, not lying flat, once the arm motion is done: nothing
    // runs while the get-up waits for a lying flag. None comes, so the robot
    // still lies on its side: the arm motion runs again. None of it ends the
    // get-up.
    EXPECT_EQ(-1, robot.RunToEnd(standUp, 16));
    wm.m_FRPIsLeftfall = true;
    robot.ClearLog();
    EXPECT_EQ(-1, robot.RunToEnd(standUp, 166));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(2u, CountLines(out, "handact"));
    ASSERT_EQ(166u, robot.Log().size());
    for (int i = 0; i < 150; ++i)
        for (int k = 0; k < HJ_NUM; ++k)
            ASSERT_FALSE(robot.Log()[i].abCtrled[k]) << i;
    EXPECT_EQ(0, robot.Log()[150].lCount);
    EXPECT_FALSE(wm.m_FRPIsLeftfall);
    EXPECT_TRUE(robot.Faults().empty()) << robot.Faults().front();

    // On its back at last: the routine gets it up.
    wm.m_cIsCouch = true;
    EXPECT_EQ(211, robot.RunToEnd(standUp, 300));
}

TEST_F(GettingUp, TheMonitorCutsNoRoutineShort)
{
    // The world-model update's monitor runs every cycle beside the get-up.
    // Lifting its legs, a robot on its back touches the ground with neither
    // foot from about count 40 on: once that was taken for a side fall, and
    // the arm motion cut the routine off.
    QuietHead();
    wm.m_bNeedCheckFall = true;
    wm.m_cIsCouch = true;
    RobotDouble robot;
    robot.SetPosture(kLyingPosture);
    const auto standUpBesideTheMonitor = [] {
        const double now = wm.m_dServerTime;
        const bool bFeetDown = timer.GetTime() < 40;
        for (FRPInfo* sole : {&wm.m_frp_lf, &wm.m_frp_rf}) {
            sole->cx = -0.02;
            sole->cy = 0;
            sole->dz = 5;
            sole->dTime = bFeetDown ? now : now - 1;
        }
        wm.m_Gyro.dx = wm.m_Gyro.dy = 0;  // quiet: the monitor prints nothing
        // Rising as the routine goes: the torso stands at its end.
        wm.m_Acc.dx = wm.m_Acc.dy = 0;
        wm.m_Acc.dz = 9.81;
        wm.UpdateRobotblance();
        return ACT.StandUp();
    };
    testing::internal::CaptureStdout();
    EXPECT_EQ(211, robot.RunToEnd(standUpBesideTheMonitor, 400));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0u, CountLines(out, "handact"));
    EXPECT_EQ(211u, CountLines(out, "StandUpforFacetoSky"));
    EXPECT_FALSE(wm.IsFallOver());
}

TEST_F(GettingUp, OtherGetUpMotionsKeepTheirLengthAndFallCheckSwitch)
{
    struct Row {
        const char* name;
        std::function<bool()> motion;
        int calls;
        bool switchesFallCheck;
        std::vector<RobotDouble::Frame> frames;
    };
    const Row rows[] = {
        {"PrepareToGetUp", [] { return ACT.PrepareToGetUp(); }, 61, false,
         {{1, JID_LARM_1, 0, 0.1}, {1, JID_LLEG_3, 0, 0.2}}},
        {"Climb_FaceDown", [] { return ACT.Climb_FaceDown(); }, 71, true, {}},
        {"Climb_FaceUp", [] { return ACT.Climb_FaceUp(); }, 126, true, {}},
        {"StandUp_fast", [] { return ACT.StandUp_fast(); }, 41, false, {}},
        {"FallDownForTest 1", [] { return ACT.FallDownForTest(1, 0.3); }, 161, false,
         {{1, JID_LLEG_3, 0, 0.2}, {81, JID_LLEG_5, 45, 0.3}, {81, JID_RLEG_5, 45, 0.3}}},
        {"FallDownForTest 2", [] { return ACT.FallDownForTest(2, 0.3); }, 161, false,
         {{81, JID_LLEG_6, -20, 0.3}, {81, JID_RLEG_6, -20, 0.3}}},
        {"FallDownForTest 3", [] { return ACT.FallDownForTest(3, 0.3); }, 161, false, {}},
    };
    QuietHead();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RobotDouble robot =
            ExpectMotion(kStandPosture, CheckingFallCheck(row.motion, row.switchesFallCheck), row.calls, row.frames);
        // Counts 0 (and 80 of the fall test) command nothing.
        for (const RobotDouble::Cycle& cycle : robot.Log()) {
            if (cycle.lCount == 0 || (cycle.lCount == 80 && row.calls == 161)) {
                for (int i = 0; i < HJ_NUM; ++i)
                    EXPECT_FALSE(cycle.abCtrled[i]) << cycle.lCount;
            }
        }
    }
}
