#include "world_cycle.h"

#include <iostream>
#include <sstream>

#include "msgparse.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;

namespace {

// Sends standard output nowhere while it lives.
class QuietOutput {
public:
    QuietOutput() : saved_(std::cout.rdbuf(sink_.rdbuf())) {}
    ~QuietOutput() { std::cout.rdbuf(saved_); }

private:
    std::ostringstream sink_;
    std::streambuf* saved_;
};

}  // namespace

void RunCycle(const std::string& perception)
{
    QuietOutput quiet;
    SenseParse.Parse(perception);
    wm.UpdateAll();
}

void RunUpdate()
{
    QuietOutput quiet;
    wm.UpdateAll();
}
