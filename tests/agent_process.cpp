/*
 * Runs a built program as a child process whose standard output goes to an unlinked temporary
 * file, then polls for its end, signals it and reads what it wrote. The constructor forks and
 * execs. Running reaps the child without blocking and records its status, which Wait and Sleeping
 * build on. Output rereads the whole file on every call. The destructor kills and reaps a child
 * not yet seen to end.
 */
#include "agent_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "task_state.h"

std::string ProgramPath(const std::string& name)
{
    return std::string(AGENT_BIN_DIR) + "/" + name;
}

AgentProcess::AgentProcess(const std::string& program, const std::vector<std::string>& args)
    : pid_(-1), outFd_(-1), status_(-1), ended_(false)
{
    // A file, not a pipe: a chatty agent never blocks on a full pipe.
    char name[] = "/tmp/agent_out_XXXXXX";
    outFd_ = mkstemp(name);
    if (outFd_ < 0)
        return;
    // Unlinking at once removes the file when its last descriptor closes, while the child still
    // writes through the inherited one.
    unlink(name);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(outFd_, STDOUT_FILENO);
        close(outFd_);
        std::vector<char*> argv;
        const std::string path = ProgramPath(program);
        argv.push_back(const_cast<char*>(path.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        // Reached only when execv fails; Wait then reports 127.
        _exit(127);
    }
}

AgentProcess::~AgentProcess()
{
    if (!ended_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (outFd_ >= 0)
        close(outFd_);
}

void AgentProcess::Drain()
{
    if (outFd_ < 0)
        return;
    output_.clear();
    char buf[4096];
    off_t off = 0;
    ssize_t n;
    // pread from offset 0 leaves alone the file offset the child shares and writes at, so each
    // call collects everything written so far.
    while ((n = pread(outFd_, buf, sizeof(buf), off)) > 0) {
        output_.append(buf, static_cast<size_t>(n));
        off += n;
    }
}

bool AgentProcess::Running()
{
    if (ended_ || pid_ <= 0)
        return false;
    int st;
    pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
        ended_ = true;
        // A child killed by SIGKILL (9) gives 128 + 9 = 137.
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        return false;
    }
    return true;
}

int AgentProcess::Wait(int timeoutMs)
{
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        if (!Running())
            return status_;
        usleep(5000);
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        // With start at 1.900 s and now at 2.100 s, the result is 1 * 1000 + (-800000000) /
        // 1000000 = 200 ms.
        long elapsed = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
        // On time-out the child keeps running; only the destructor kills it.
        if (elapsed > timeoutMs)
            return -1;
    }
}

bool AgentProcess::Sleeping()
{
    return Running() && ::Sleeping(pid_);
}

void AgentProcess::Signal(int sig)
{
    if (!ended_ && pid_ > 0)
        kill(pid_, sig);
}

std::string AgentProcess::Output()
{
    Drain();
    return output_;
}
