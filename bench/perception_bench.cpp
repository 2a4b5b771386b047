// Parse plus world-model update of one perception, and the whole cycle's
// work, over the recorded captures in their order. The diagnostics are formatted as in play but
// written nowhere.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "acthandle.h"
#include "decision.h"
#include "msgparse.h"
#include "robot.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;
extern ActHandle ACT;
extern Decision decision;
extern Timer timer;

namespace {

class DiscardBuf : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::vector<std::string> AllPerceptions()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(AGENT_TEST_DATA_DIR))
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    std::vector<std::string> lines;
    for (const std::string& file : files) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
    }
    return lines;
}

// Runs work on each recorded perception in turn, the diagnostics discarded.
template <typename Work>
void OverCaptures(benchmark::State& state, Work work)
{
    static const std::vector<std::string> perceptions = AllPerceptions();
    if (perceptions.empty()) {
        state.SkipWithError("no captures under tests/data");
        return;
    }
    // As the entry does before the first update: the update fills this record.
    if (wm.strategy_container == nullptr)
        wm.strategy_container = new Strategy_Context();
    DiscardBuf discard;
    std::streambuf* out = std::cout.rdbuf(&discard);
    size_t next = 0;
    for (auto _ : state) {
        work(perceptions[next]);
        next = (next + 1) % perceptions.size();
    }
    std::cout.rdbuf(out);
    state.SetItemsProcessed(state.iterations());
    state.counters["perceptions"] = static_cast<double>(perceptions.size());
}

void BM_ParseAndUpdate(benchmark::State& state)
{
    OverCaptures(state, [](const std::string& perception) {
        SenseParse.Parse(perception);
        wm.UpdateAll();
    });
}
BENCHMARK(BM_ParseAndUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The whole work of a cycle between receiving and sending: parse, update,
// decision and the effector message (nothing is sent: no server here).
void BM_WholeCycle(benchmark::State& state)
{
    OverCaptures(state, [](const std::string& perception) {
        SenseParse.Parse(perception);
        const double dOldTime = wm.m_dServerTime;
        wm.UpdateAll();
        ACT.ClearControl();
        timer.Update(Robot::ClockSteps(dOldTime, wm.m_dServerTime));
        if (!wm.IsGameOver())  // game over would end the process
            decision.Do();
        benchmark::DoNotOptimize(ACT.MakeCommand());
    });
}
BENCHMARK(BM_WholeCycle)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
