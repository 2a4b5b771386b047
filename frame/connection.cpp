#include "connection.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <errno.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <iostream>

namespace {

// The longest single wait: a stop request that lands just before a wait
// begins, where no signal interrupts it, is still seen this soon.
const long long kStopCheckUs = 200000;

}  // namespace

Connection::Connection()
    : socket_fd(-1),
      sHostIP("127.0.0.1"),
      iPlayerPort(3100),
      m_uRead(0),
      m_uDiscard(0),
      m_bClosed(false),
      m_pRunFlag(nullptr)
{
    std::memset(mBuffer, 0, sizeof(mBuffer));
    std::memset(&server_addr, 0, sizeof(server_addr));
}

Connection::~Connection()
{
    CloseConnection();
}

void Connection::SetHostIP(std::string HostIP)
{
    sHostIP = HostIP;
}

void Connection::SetHostPort(int HostPort)
{
    iPlayerPort = HostPort;
}

std::string Connection::GetHostIP() const
{
    return sHostIP;
}

int Connection::GetHostPort() const
{
    return iPlayerPort;
}

bool Connection::Connect()
{
    socket_fd = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_fd < 0) {
        std::cout << "socket(): socket failed()" << std::endl;
        return false;
    }
    server_addr.sin_family = AF_INET;
    // Dotted IPv4 text only: no name lookup; anything else fails the connect.
    server_addr.sin_addr.s_addr = inet_addr(sHostIP.c_str());
    server_addr.sin_port = htons(static_cast<uint16_t>(iPlayerPort & 0xFFFF));
    if (connect(socket_fd, reinterpret_cast<sockaddr*>(&server_addr), sizeof(server_addr)) != 0) {
        std::cout << "connection failed" << std::endl;
        return false;
    }
    // Every answer is one small frame that must leave at once; with Nagle's
    // algorithm a second frame in a cycle waits for the server's delayed ack.
    const int on = 1;
    setsockopt(socket_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    return true;
}

bool Connection::SendMsg(const std::string& msg)
{
    const uint32_t len = htonl(static_cast<uint32_t>(msg.size()));
    std::string frame(reinterpret_cast<const char*>(&len), 4);
    frame += msg;

    // All bytes of the frame, or the link is out of frame for the server.
    // The send never blocks: a server that stops reading fills the socket's
    // buffer, and the wait for room must still see a stop request.
    size_t sent = 0;
    while (sent < frame.size()) {
        ssize_t n = send(socket_fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitWritable())
            continue;
        std::cout << "sendMessage failed" << std::endl;
        return false;
    }
    return true;
}

// Waits, with no time limit, until the socket takes more bytes; false once
// the stop flag is cleared or the wait fails.
bool Connection::WaitWritable()
{
    for (;;) {
        if (Stopped())
            return false;
        const int ready = SelectSlice(true, kStopCheckUs);
        if (ready == 1)
            return true;
        if (ready == 0 || errno == EINTR)
            continue;
        return false;
    }
}

// One select on the socket for reading or writing, at most slice_us long.
int Connection::SelectSlice(bool bWrite, long long slice_us)
{
    if (socket_fd < 0 || socket_fd >= FD_SETSIZE) {
        errno = EBADF;
        return -1;
    }
    timeval tv;
    tv.tv_sec = static_cast<time_t>(slice_us / 1000000);
    tv.tv_usec = static_cast<suseconds_t>(slice_us % 1000000);
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(socket_fd, &fds);
    return select(socket_fd + 1, bWrite ? nullptr : &fds, bWrite ? &fds : nullptr, nullptr, &tv);
}

bool Connection::SelectInput()
{
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += 10;

    for (;;) {
        if (Stopped())
            return false;
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        long long left_us = (deadline.tv_sec - now.tv_sec) * 1000000LL +
                            (deadline.tv_nsec - now.tv_nsec) / 1000;
        if (left_us < 0)
            left_us = 0;
        const long long slice_us = left_us < kStopCheckUs ? left_us : kStopCheckUs;
        const int ready = SelectSlice(false, slice_us);
        if (ready == 1)
            return true;
        if (ready < 0 && errno == EINTR)
            continue;  // resumed for the rest of the 10 s
        if (ready == 0 && left_us > slice_us)
            continue;
        std::cout << "(SelectInput) select failed " << std::strerror(errno) << std::endl;
        return false;
    }
}

// Reads and drops what is left of a refused text; false while some is left.
bool Connection::DropRefusedText()
{
    char sink[4096];
    while (m_uDiscard > 0) {
        if (!SelectInput())
            return false;
        size_t want = m_uDiscard < sizeof(sink) ? m_uDiscard : sizeof(sink);
        ssize_t n = read(socket_fd, sink, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            std::cout << " ReadError! " << std::endl;
            m_bClosed = true;
            return false;
        }
        m_uDiscard -= static_cast<uint32_t>(n);
    }
    return true;
}

bool Connection::ReceiveMsg()
{
    if (m_bClosed) {
        std::cout << " ReadCError! " << std::endl;
        return false;
    }
    if (m_uDiscard > 0 && !DropRefusedText())
        return false;

    if (m_uRead == 0)
        std::memset(mBuffer, 0, sizeof(mBuffer));

    while (m_uRead < 4) {
        if (!SelectInput())
            return false;
        ssize_t n = read(socket_fd, mBuffer + m_uRead, 4 - m_uRead);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            std::cout << " ReadCError! " << std::endl;
            m_bClosed = true;
            return false;
        }
        m_uRead += static_cast<uint32_t>(n);
    }

    uint32_t prefix;
    std::memcpy(&prefix, mBuffer, 4);
    const uint32_t len = ntohl(prefix);
    if (len > MAX_TEXT) {
        std::cout << "too long message; aborting" << std::endl;
        m_uRead = 0;
        if (len > MAX_DRAINED) {
            m_bClosed = true;
            return false;
        }
        m_uDiscard = len;
        DropRefusedText();
        return false;
    }

    while (m_uRead < 4 + len) {
        if (!SelectInput())
            return false;
        ssize_t n = read(socket_fd, mBuffer + m_uRead, 4 + len - m_uRead);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            std::cout << " ReadError! " << std::endl;
            m_bClosed = true;
            m_uRead = 0;
            return false;
        }
        m_uRead += static_cast<uint32_t>(n);
    }

    mBuffer[4 + len] = '\0';
    m_uRead = 0;
    return true;
}

bool Connection::ReceiveMsg(std::string& sMsg)
{
    if (!ReceiveMsg())
        return false;
    sMsg = std::string(mBuffer + 4);
    return true;
}

bool Connection::CloseConnection()
{
    if (socket_fd < 0)
        return false;
    bool failed = close(socket_fd) != 0;
    socket_fd = -1;
    return failed;
}

char* Connection::GetMsg()
{
    return mBuffer + 4;
}
