#include "task_state.h"

#include <fstream>
#include <string>

bool Sleeping(pid_t id)
{
    // Any thread's id has its entry under /proc, listed or not.
    std::ifstream in("/proc/" + std::to_string(id) + "/stat");
    std::string stat;
    std::getline(in, stat);
    // The state follows the name, which may itself hold ") ".
    const size_t nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && stat.compare(nameEnd, 3, ") S") == 0;
}
