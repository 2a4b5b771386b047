#ifndef FRAME_CONNECTION_H
#define FRAME_CONNECTION_H

#include <netinet/in.h>

#include <cstdint>
#include <string>

// TCP client link to the simulation server; every message is a 4-byte
// big-endian length followed by that many bytes of text.
class Connection {
public:
    static const int BUFFER_SIZE = 16384;
    static const uint32_t MAX_TEXT = BUFFER_SIZE - 5;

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

    // True once the server has closed the link: no later receive can succeed.
    bool IsClosed() const { return m_bClosed; }

private:
    bool DropRefusedText();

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
};

#endif
