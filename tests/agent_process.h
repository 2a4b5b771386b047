#ifndef TESTS_AGENT_PROCESS_H
#define TESTS_AGENT_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

// One of the built programs run as a child process, its standard output
// collected in a temporary file.
class AgentProcess {
public:
    AgentProcess(const std::string& program, const std::vector<std::string>& args);
    ~AgentProcess();
    AgentProcess(const AgentProcess&) = delete;
    AgentProcess& operator=(const AgentProcess&) = delete;

    // Waits for the child to end; -1 on time-out, else its exit status
    // (128 + signal number when a signal ended it).
    int Wait(int timeoutMs);
    void Signal(int sig);
    bool Running();
    // True while the child sleeps in a wait (the agent's only one: the link's).
    bool Sleeping();

    // Everything the child has written to standard output so far.
    std::string Output();

private:
    void Drain();

    pid_t pid_;
    int outFd_;
    int status_;
    bool ended_;
    std::string output_;
};

// Path of a built program.
std::string ProgramPath(const std::string& name);

#endif
