#ifndef FRAME_CONNECTION_H
#define FRAME_CONNECTION_H

#include <netinet/in.h>

#include <csignal>
#include <cstdint>
#include <string>

// TCP client link to the simulation server; every message is a 4-byte
// big-endian length followed by that many bytes of text.
class Connection {
public:
    static const int BUFFER_SIZE = 16384;
    static const uint32_t MAX_TEXT = BUFFER_SIZE - 5;
    // A declared length beyond this is no frame the server sends: the stream
    // is out of step and cannot be re-framed, so the link is given up.
    static const uint32_t MAX_DRAINED = 64 * MAX_TEXT;

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void SetHostIP(std::string HostIP);
    void SetHostPort(int HostPort);
    std::string GetHostIP() const;
    int GetHostPort() const;

    bool Connect();
    bool SendMsg(const std::string& msg);
    bool ReceiveMsg();
    bool ReceiveMsg(std::string& sMsg);
    bool SelectInput();
    bool CloseConnection();
    char* GetMsg();

    // True once the link is lost (closed by the server, or out of step):
    // no later receive can succeed.
    bool IsClosed() const { return m_bClosed; }

    // Waits and reads stop, failing the receive or send, once *runFlag is
    // cleared (by a signal handler); null: they never stop early.
    void SetRunFlag(const volatile std::sig_atomic_t* runFlag) { m_pRunFlag = runFlag; }

private:
    bool DropRefusedText();
    bool WaitWritable();
    int SelectSlice(bool bWrite, long long slice_us);
    bool Stopped() const { return m_pRunFlag != nullptr && *m_pRunFlag == 0; }

    char mBuffer[BUFFER_SIZE];
    int socket_fd;
    sockaddr_in server_addr;
    std::string sHostIP;
    int iPlayerPort;

    // A frame cut short by a time-out is resumed by the next receive, and the
    // text of a refused frame is dropped, so the link never loses its framing.
    uint32_t m_uRead;        // bytes of the current frame (prefix included) already read
    uint32_t m_uDiscard;     // bytes of a refused text still to be dropped
    bool m_bClosed;
    const volatile std::sig_atomic_t* m_pRunFlag;
};

#endif
