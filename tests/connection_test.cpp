// The server link against the fake server, in process.
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "connection.h"
#include "fake_server.h"
#include "task_state.h"

namespace {

using Clock = std::chrono::steady_clock;

// The link's own socket: the one of this process whose peer is the fake server.
int LinkSocket(int server_port)
{
    for (int fd = 3; fd < 1024; ++fd) {
        sockaddr_in peer{};
        socklen_t len = sizeof(peer);
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) == 0 && peer.sin_family == AF_INET &&
            ntohs(peer.sin_port) == server_port)
            return fd;
    }
    return -1;
}

// The send and receive buffers of the two ends, narrowed to this (the kernel
// doubles it): together they hold a few hundred kB.
const int kNarrowBuffer = 64 << 10;

// Far more than the narrowed buffers of both ends hold.
const size_t kOverfill = 4u << 20;

// A send told to stop ends within one wait slice (0.2 s); the bound leaves a
// busy machine plenty of room and still tells that from waiting for ever.
const long kSoonMs = 5000;

// Time enough for what a test waits for to happen on a busy machine.
const int kPatienceMs = 30000;

long MsBetween(Clock::time_point from, Clock::time_point to)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

// The link's socket takes no more bytes, and none it has sent waits for an
// acknowledgement that could make room: only the server reading frees it.
bool Full(int fd)
{
    pollfd p = {fd, POLLOUT, 0};
    int queued = 0;
    int unsent = 0;
    return poll(&p, 1, 0) == 0 && ioctl(fd, SIOCOUTQ, &queued) == 0 && ioctl(fd, SIOCOUTQNSD, &unsent) == 0 &&
           unsent > 0 && queued == unsent;
}

// Polls until the thread `sender` sleeps on a full socket: the send waits for
// room that only the server's reading can make. False if the send returns
// first, or never waits.
bool WaitsForRoom(int fd, pid_t sender, const std::atomic<bool>& returned)
{
    const auto until = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!returned && Clock::now() < until) {
        // Full on both sides of the look at the thread: it fell asleep on this.
        if (Full(fd) && Sleeping(sender) && Full(fd))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        link.SetHostPort(server.Port());
        ASSERT_TRUE(link.Connect());
        ASSERT_TRUE(server.Accept());
    }

    // A fresh connection, nothing left in its sockets from an earlier send.
    void Reconnect()
    {
        server.CloseClient();
        link.CloseConnection();
        ASSERT_TRUE(link.Connect());
        ASSERT_TRUE(server.Accept());
    }

    // A server that stops reading soon holds up a send: a large frame then
    // waits for room many times over.
    void NarrowBuffers()
    {
        const int fd = LinkSocket(server.Port());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(0, setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kNarrowBuffer, sizeof(kNarrowBuffer)));
        ASSERT_TRUE(server.LimitReceiveBuffer(kNarrowBuffer));
    }

    FakeServer server;
    Connection link;
};

std::string Receive(Connection& link, bool& ok)
{
    std::string text = "unchanged";
    ok = link.ReceiveMsg(text);
    return text;
}

// The loop's flag as the agent's interrupt handler clears it.
volatile std::sig_atomic_t gRun = 1;

void ClearRun(int)
{
    gRun = 0;
}

}  // namespace

TEST_F(LinkTest, SendPutsLengthPrefixAndTextOnTheWire)
{
    const std::string text(100, 'x');
    ASSERT_TRUE(link.SendMsg(text));
    std::string got;
    ASSERT_TRUE(server.ReadFrame(got));
    EXPECT_EQ(text, got);
    // The prefix bytes themselves.
    EXPECT_EQ(std::string("\0\0\0\x64", 4), MakeFrame(text).substr(0, 4));
}

TEST_F(LinkTest, ConnectedSocketSendsWithoutNagleDelay)
{
    const int fd = LinkSocket(server.Port());
    ASSERT_GE(fd, 0);
    int on = 0;
    socklen_t len = sizeof(on);
    ASSERT_EQ(0, getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &len));
    EXPECT_NE(0, on);
}

TEST_F(LinkTest, RefusedFramesAreDroppedAndTheLinkStaysInFrame)
{
    struct Row {
        std::string sent;
        bool ok;
        std::string text;
    };
    const Row rows[] = {
        {MakeFrame(""), true, ""},
        {MakeFrame(std::string(16379, 'a')), true, std::string(16379, 'a')},
        {MakeFrame(std::string(16380, 'b')), false, "unchanged"},
        {MakeFrame("(time (now 1.00))"), true, "(time (now 1.00))"},
        {MakeFrame(std::string("ab\0cd", 5)), true, "ab"},
    };
    for (const Row& row : rows)
        ASSERT_TRUE(server.SendRaw(row.sent));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sent.size());
        testing::internal::CaptureStdout();
        bool ok;
        const std::string text = Receive(link, ok);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(row.ok, ok);
        EXPECT_EQ(row.text, text);
        EXPECT_EQ(row.ok ? "" : "too long message; aborting\n", out);
    }
}

// A length a little over the limit is a frame to drop; one far beyond it
// means the stream is out of step, and the link is lost at once.
TEST(Link, DeclaredLengthsFarBeyondTheLimitLoseTheLink)
{
    struct Row {
        uint32_t declared;
        bool drained;
    };
    const Row rows[] = {
        {Connection::MAX_DRAINED, true},
        {Connection::MAX_DRAINED + 1, false},
        {0xFFFFFFFFu, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.declared);
        FakeServer server;
        Connection link;
        link.SetHostPort(server.Port());
        ASSERT_TRUE(link.Connect());
        ASSERT_TRUE(server.Accept());

        const uint32_t prefix = htonl(row.declared);
        std::string stream(reinterpret_cast<const char*>(&prefix), 4);
        if (row.drained)
            stream.append(row.declared, 'z');
        stream += MakeFrame("after");
        // More than the socket buffers hold: sent while the link reads.
        std::thread sender([&] { server.SendRaw(stream); });

        testing::internal::CaptureStdout();
        bool ok;
        Receive(link, ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ("too long message; aborting\n", testing::internal::GetCapturedStdout());
        EXPECT_EQ(!row.drained, link.IsClosed());

        testing::internal::CaptureStdout();
        const std::string next = Receive(link, ok);
        const std::string out = testing::internal::GetCapturedStdout();
        sender.join();
        EXPECT_EQ(row.drained, ok);
        EXPECT_EQ(row.drained ? "after" : "unchanged", next);
        EXPECT_EQ(row.drained ? "" : " ReadCError! \n", out);
    }
}

TEST_F(LinkTest, TimeOutInsideAFrameKeepsTheLinkInFrame)
{
    const std::string first = MakeFrame("(time (now 2.00)) first");
    ASSERT_TRUE(server.SendRaw(first.substr(0, 10)));
    testing::internal::CaptureStdout();
    bool ok;
    Receive(link, ok);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    EXPECT_EQ(0u, out.find("(SelectInput) select failed "));

    ASSERT_TRUE(server.SendRaw(first.substr(10) + MakeFrame("second")));
    EXPECT_EQ("(time (now 2.00)) first", Receive(link, ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ("second", Receive(link, ok));
    EXPECT_TRUE(ok);
}

TEST_F(LinkTest, ClosedServerFailsEveryReceiveAndSendWithoutSignal)
{
    const int fd = LinkSocket(server.Port());
    ASSERT_GE(fd, 0);
    server.CloseClient();
    for (int i = 0; i < 3; ++i) {
        testing::internal::CaptureStdout();
        bool ok;
        Receive(link, ok);
        EXPECT_EQ(" ReadCError! \n", testing::internal::GetCapturedStdout());
        EXPECT_FALSE(ok);
    }
    EXPECT_TRUE(link.IsClosed());

    // The first send may still be taken by the kernel; the server's end
    // answers it with a reset, and every send after that fails.
    testing::internal::CaptureStdout();
    link.SendMsg(std::string(1000, 'x'));
    pollfd reset = {fd, 0, 0};
    const int resetSeen = poll(&reset, 1, kPatienceMs);
    bool sent = false;
    for (int i = 0; i < 3; ++i)
        sent = link.SendMsg(std::string(1000, 'x')) || sent;
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(1, resetSeen);
    EXPECT_FALSE(sent);
    EXPECT_NE(std::string::npos, out.find("sendMessage failed\nsendMessage failed\nsendMessage failed\n"));
}

// A server that stops reading fills the socket's buffers: the send waits for
// room, and gives up soon after the flag is cleared, whether or not a signal
// breaks into the wait.
TEST_F(LinkTest, SendToAServerThatStopsReadingEndsOnceTheRunFlagIsCleared)
{
    struct sigaction action {};
    action.sa_handler = ClearRun;
    struct sigaction previous {};
    ASSERT_EQ(0, sigaction(SIGUSR1, &action, &previous));
    link.SetRunFlag(&gRun);
    const pthread_t sender = pthread_self();
    const pid_t senderId = gettid();

    for (bool bySignal : {true, false}) {
        SCOPED_TRACE(bySignal ? "signal" : "flag only");
        // Empty sockets: the send is under way once they are full.
        ASSERT_NO_FATAL_FAILURE(Reconnect());
        ASSERT_NO_FATAL_FAILURE(NarrowBuffers());
        const int fd = LinkSocket(server.Port());
        gRun = 1;
        std::atomic<bool> returned{false};
        bool waited = false;
        Clock::time_point cleared;
        // Cleared once the send is seen waiting: the time taken is the wait's
        // alone, not that of building and pushing the frame.
        std::thread stopper([&] {
            waited = WaitsForRoom(fd, senderId, returned);
            cleared = Clock::now();
            if (bySignal)
                pthread_kill(sender, SIGUSR1);
            else
                gRun = 0;
            // A send deaf to the flag would wait for ever: letting go of the
            // link past the bound wakes it, and the time taken fails the test.
            while (!returned && MsBetween(cleared, Clock::now()) < kSoonMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!returned)
                server.CloseClient();
        });
        testing::internal::CaptureStdout();
        const bool ok = link.SendMsg(std::string(kOverfill, 'x'));
        const auto end = Clock::now();
        returned = true;
        const std::string out = testing::internal::GetCapturedStdout();
        stopper.join();
        EXPECT_TRUE(waited) << "the send never waited for room";
        EXPECT_FALSE(ok);
        EXPECT_EQ("sendMessage failed\n", out);
        EXPECT_LT(MsBetween(cleared, end), kSoonMs);
    }
    sigaction(SIGUSR1, &previous, nullptr);
}

// A server that reads late: the frame arrives whole, each byte once, and the
// next frame after it.
TEST_F(LinkTest, SendHeldBackByAFullBufferResumesWhereItStopped)
{
    ASSERT_NO_FATAL_FAILURE(NarrowBuffers());
    gRun = 1;
    link.SetRunFlag(&gRun);
    std::string text(kOverfill, '\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + i % 23);
    const int fd = LinkSocket(server.Port());
    const pid_t senderId = gettid();
    std::atomic<bool> returned{false};
    bool heldBack = false;
    std::string first;
    std::string second;
    // Reading starts once the send waits for room; the narrow buffers hold it
    // up many times more before the frame is through.
    std::thread reader([&] {
        heldBack = WaitsForRoom(fd, senderId, returned);
        server.ReadFrame(first) && server.ReadFrame(second);
    });
    const bool ok = link.SendMsg(text) && link.SendMsg("after");
    returned = true;
    reader.join();
    EXPECT_TRUE(heldBack) << "the send never waited for room";
    EXPECT_TRUE(ok);
    EXPECT_EQ(text.size(), first.size());
    EXPECT_TRUE(first == text);
    EXPECT_EQ("after", second);
}

TEST_F(LinkTest, ServerClosingInsideATextIsAReadError)
{
    ASSERT_TRUE(server.SendRaw(MakeFrame("0123456789").substr(0, 8)));
    server.CloseClient();
    testing::internal::CaptureStdout();
    bool ok;
    Receive(link, ok);
    EXPECT_EQ(" ReadError! \n", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(link.IsClosed());
}

TEST(Link, HostNamesAreNotResolved)
{
    Connection link;
    link.SetHostIP("localhost");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(link.Connect());
    EXPECT_EQ("connection failed\n", testing::internal::GetCapturedStdout());
}
