#include "fake_server.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FakeServer::FakeServer() : listenFd_(-1), clientFd_(-1), port_(0)
{
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for a free port; getsockname below reads back which one it chose.
    addr.sin_port = 0;
    bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    listen(listenFd_, 4);
    socklen_t len = sizeof(addr);
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
}

FakeServer::~FakeServer()
{
    CloseClient();
    if (listenFd_ >= 0)
        close(listenFd_);
}

bool FakeServer::Accept(int timeoutMs)
{
    pollfd p = {listenFd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) != 1)
        return false;
    clientFd_ = accept(listenFd_, nullptr, nullptr);
    return clientFd_ >= 0;
}

std::string MakeFrame(const std::string& text)
{
    uint32_t len = htonl(static_cast<uint32_t>(text.size()));
    return std::string(reinterpret_cast<const char*>(&len), 4) + text;
}

bool FakeServer::SendRaw(const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the buffer, hence the loop; MSG_NOSIGNAL turns a closed peer
        // into a failed send instead of SIGPIPE.
        ssize_t n = send(clientFd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool FakeServer::SendFrame(const std::string& text)
{
    return SendRaw(MakeFrame(text));
}

bool FakeServer::ReadExactly(char* buf, size_t n, int timeoutMs)
{
    size_t got = 0;
    while (got < n) {
        pollfd p = {clientFd_, POLLIN, 0};
        // The time-out applies to each wait, not to the whole read, so a slow trickle can take
        // longer than timeoutMs.
        if (poll(&p, 1, timeoutMs) != 1)
            return false;
        ssize_t r = read(clientFd_, buf + got, n - got);
        if (r <= 0)
            return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

bool FakeServer::ReadFrame(std::string& text, int timeoutMs)
{
    char prefix[4];
    if (!ReadExactly(prefix, 4, timeoutMs))
        return false;
    uint32_t len;
    std::memcpy(&len, prefix, 4);
    len = ntohl(len);
    std::string body(len, '\0');
    if (len > 0 && !ReadExactly(&body[0], len, timeoutMs))
        return false;
    frames_.push_back(body);
    text = body;
    return true;
}

bool FakeServer::Taken(int timeoutMs)
{
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        int unacknowledged = 0;
        // SIOCOUTQ reports the bytes still in the send queue that the peer has not acknowledged.
        if (ioctl(clientFd_, SIOCOUTQ, &unacknowledged) != 0)
            return false;
        if (unacknowledged == 0)
            return true;
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        // Seconds and nanoseconds are subtracted apart, so the nanosecond part may be negative:
        // from 1.9 s to 2.1 s gives 1000 - 800 = 200 ms.
        if ((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000 > timeoutMs)
            return false;
        usleep(1000);
    }
}

bool FakeServer::PeerClosed(int timeoutMs)
{
    pollfd p = {clientFd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) != 1)
        return false;
    char c;
    // A peeked read of zero bytes is end of stream; if the agent sent data instead, this returns
    // false and leaves that data to be read.
    return recv(clientFd_, &c, 1, MSG_PEEK) == 0;
}

bool FakeServer::LimitReceiveBuffer(int bytes)
{
    return setsockopt(clientFd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof(bytes)) == 0;
}

void FakeServer::CloseClient()
{
    if (clientFd_ >= 0) {
        close(clientFd_);
        clientFd_ = -1;
    }
}
