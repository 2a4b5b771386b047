#ifndef TESTS_FAKE_SERVER_H
#define TESTS_FAKE_SERVER_H

#include <string>
#include <vector>

// A stand-in for the simulation server: listens on 127.0.0.1 on a port the
// kernel picks, frames messages as the link does and records every frame the
// agent sends.
class FakeServer {
public:
    FakeServer();
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    int Port() const { return port_; }

    // Waits for the agent to connect; false on time-out.
    bool Accept(int timeoutMs = 5000);

    // Sends one frame: 4-byte big-endian length, then the text.
    bool SendFrame(const std::string& text);
    // Sends raw bytes as they are (pieces of frames, bad prefixes).
    bool SendRaw(const std::string& bytes);

    // Reads one frame from the agent and records it; false on time-out or close.
    bool ReadFrame(std::string& text, int timeoutMs = 5000);

    // Waits until the agent's end has acknowledged every byte sent: they are
    // in its socket, read or not. False on time-out.
    bool Taken(int timeoutMs = 5000);

    // True when the agent has closed its end (nothing more to read).
    bool PeerClosed(int timeoutMs = 5000);

    void CloseClient();

    // Locks the receive buffer of the agent's connection at about `bytes`
    // (the kernel doubles it), so that what the server does not read fills it
    // soon and the kernel never grows it.
    bool LimitReceiveBuffer(int bytes);

    const std::vector<std::string>& Frames() const { return frames_; }

private:
    bool ReadExactly(char* buf, size_t n, int timeoutMs);

    int listenFd_;
    int clientFd_;
    int port_;
    std::vector<std::string> frames_;
};

// Builds a frame as the wire carries it.
std::string MakeFrame(const std::string& text);

#endif
