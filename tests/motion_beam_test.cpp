// Beams against the fake server: counted series, the delayed series, the
// message text, and their place on the wire ahead of the cycle's effector message.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "acthandle.h"
#include "agent_state.h"
#include "connection.h"
#include "fake_server.h"
#include "robot_double.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;
extern Connection connection;
extern Timer timer;

namespace {

class BeamTest : public AgentTest {
protected:
    void SetUp() override
    {
        QuietHead();
        wm.m_HJ[JID_HEAD_2].fAngle = -15;
        connection.SetHostPort(server.Port());
        ASSERT_TRUE(connection.Connect());
        ASSERT_TRUE(server.Accept());
    }

    // One cycle as the driver runs it, with the beam call as the decision
    // step; returns the call's result and the frames that reached the server.
    bool Cycle(const std::function<bool()>& decision, std::vector<std::string>& frames)
    {
        wm.m_dServerTime += 0.02;
        ACT.ClearControl();
        const bool result = decision();
        connection.SendMsg(ACT.MakeCommand());
        frames.clear();
        std::string frame;
        // The effector message is the last frame of the cycle.
        while (server.ReadFrame(frame) && frame.compare(0, 6, "(beam ") == 0)
            frames.push_back(frame);
        frames.push_back(frame);
        return result;
    }

    // Runs calls of the beam, one per cycle; per call the result ('T' or 'F')
    // and the number of beam frames ahead of the effector message.
    std::string Series(const std::function<bool()>& beam, int calls, const std::string& beamText)
    {
        std::string out;
        for (int n = 0; n < calls; ++n) {
            std::vector<std::string> frames;
            out += Cycle(beam, frames) ? 'T' : 'F';
            for (size_t k = 0; k + 1 < frames.size(); ++k)
                EXPECT_EQ(beamText, frames[k]);
            out += std::to_string(frames.size() - 1);
        }
        return out;
    }

    FakeServer server;
};

const Vector kGoalLine(-14.5, 0, 0);
const char kGoalLineText[] = "(beam -14.5 0 0)";

}  // namespace

TEST_F(BeamTest, MessageTextUsesTheStreamFormat)
{
    struct Row {
        Vector v;
        const char* text;
    };
    const Row rows[] = {
        {Vector(-14.5, 0, 0), "(beam -14.5 0 0)"},
        {Vector(1.25, -3, 90), "(beam 1.25 -3 90)"},
        {Vector(-0.1234567, 10.5, -180), "(beam -0.123457 10.5 -180)"},
    };
    for (const Row& row : rows) {
        ACT.Beam(row.v);
        std::string frame;
        ASSERT_TRUE(server.ReadFrame(frame));
        EXPECT_EQ(row.text, frame);
    }
}

TEST_F(BeamTest, CountedSeriesSendsOneBeamPerCycleAndResetsOnTheLast)
{
    wm.m_FallState = FALL_DOWN;
    timer.SetTimer(7);
    const auto beam = [] { return ACT.Beam(kGoalLine, 5, false); };
    EXPECT_EQ("F1F1F1F1", Series(beam, 4, kGoalLineText));
    EXPECT_EQ(FALL_DOWN, wm.m_FallState);
    EXPECT_TRUE(timer.IsTimerRun());
    EXPECT_EQ("T1", Series(beam, 1, kGoalLineText));
    // The last beam resets the fall latches and all motion state.
    EXPECT_EQ(FALL_NONE, wm.m_FallState);
    EXPECT_FALSE(timer.IsTimerRun());
    EXPECT_EQ(0, timer.GetTime());
    // A sixth call starts a new series.
    EXPECT_EQ("F1", Series(beam, 1, kGoalLineText));
}

TEST_F(BeamTest, BeamFrameGoesOutAheadOfTheEffectorMessage)
{
    std::vector<std::string> frames;
    Cycle(
        [] {
            ACT.StaticWalk();
            return ACT.Beam(Vector(-3, 2, 45), 2, false);
        },
        frames);
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ("(beam -3 2 45)", frames[0]);
    EXPECT_EQ(0u, frames[1].find("(lae1 ")) << frames[1];
}

TEST_F(BeamTest, EverySeriesSendsAtLeastOneBeam)
{
    struct Row {
        const char* what;
        int unfinished;  // beams of an unfinished series of 10 sent first
        bool clearAll;   // ClearAll between the two series
        int count;
        std::string calls;
    };
    const Row rows[] = {
        {"a count of 0", 0, false, 0, "T1"},
        {"a negative count", 0, false, -3, "T1"},
        // A longer series left its count at 6: the next series starts over.
        {"after an unfinished longer series", 6, false, 5, "F1F1F1F1T1"},
        {"after an unfinished series and ClearAll", 6, true, 10, "F1F1F1F1F1F1F1F1F1T1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Vector first(-11, 1, 0);
        const auto longer = [&] { return ACT.Beam(first, 10, false); };
        std::string unfinished;
        for (int n = 0; n < row.unfinished; ++n)
            unfinished += "F1";
        EXPECT_EQ(unfinished, Series(longer, row.unfinished, "(beam -11 1 0)"));
        if (row.clearAll)
            ACT.ClearAll();
        const auto beam = [&] { return ACT.Beam(kGoalLine, row.count, false); };
        EXPECT_EQ(row.calls, Series(beam, static_cast<int>(row.calls.size() / 2), kGoalLineText));
    }
}

TEST_F(BeamTest, DelayedSeriesStartsATenthOfASecondAfterItsFirstCall)
{
    wm.m_dServerTime = 2.98;
    // Server times 3.00 ... 3.08: waiting; from 3.10 five beams, one per cycle.
    const auto beam = [] { return ACT.BeamAfterDelay(kGoalLine, 10, 5, false); };
    EXPECT_EQ("F0F0F0F0F0", Series(beam, 5, kGoalLineText));
    EXPECT_EQ("F1F1F1F1T1", Series(beam, 5, kGoalLineText));
    // The next call fixes a new start.
    EXPECT_EQ("F0", Series(beam, 1, kGoalLineText));
}

TEST_F(BeamTest, DelayedSeriesWithNoDelayAtTimeZeroRunsAllTheSame)
{
    wm.m_dServerTime = -0.02;
    const auto beam = [] { return ACT.BeamAfterDelay(kGoalLine, 0, 5, false); };
    EXPECT_EQ("F1F1F1F1T1", Series(beam, 5, kGoalLineText));
}

TEST_F(BeamTest, ClearAllForgetsTheDelayedStart)
{
    wm.m_dServerTime = 2.98;
    const auto beam = [] { return ACT.BeamAfterDelay(kGoalLine, 10, 2, false); };
    EXPECT_EQ("F0F0F0", Series(beam, 3, kGoalLineText));
    ACT.ClearAll();
    // A new start from 3.06: beams from 3.16 on.
    EXPECT_EQ("F0F0F0F0F0F1T1", Series(beam, 7, kGoalLineText));
}

using Beam = AgentTest;

TEST_F(Beam, FailedSendStillCounts)
{
    // No server: every send fails and says so; the series completes all the same.
    testing::internal::CaptureStdout();
    std::string results;
    for (int n = 0; n < 2; ++n)
        results += ACT.Beam(kGoalLine, 2, false) ? 'T' : 'F';
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ("FT", results);
    // The skills' reset after the last beam prints lines of its own after these.
    const std::string failed = "sendMessage failed\n";
    EXPECT_EQ(failed + failed, out.substr(0, 2 * failed.size()));
    EXPECT_EQ(std::string::npos, out.find(failed, 2 * failed.size()));
}
