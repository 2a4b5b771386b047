#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <vector>

#include "acthandle.h"
#include "naowalk.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;

namespace {

// A standing robot: the walk's start posture is within reach of its knees.
const double kStanding[HJ_NUM] = {0,      -15,   -90,    -90,    0,     0,     -90, 90,
                                  -90,    90,    0,      0,      0,     0,     37.77, 37.77,
                                  -82.81, -82.81, 52.53, 52.53, 0,     0};

// One call of the walk engine as the decision step makes it.
bool Cycle(int iType)
{
    ++wm.m_iCycle;
    ACT.ClearControl();
    return naowalk.ExecuteWalk(iType);
}

const int kStepCycles = 3;         // walking cycles of a normal step
const int kFirstWalkingCycle = 5;  // the step's count on the first of them

// Walking cycles of normal steps: both legs solved, their speeds and the arms
// written. The call of each step that only starts the next step runs untimed.
// Counters, microseconds: the median cycle, the median of the step's slowest
// cycle, and the worst single cycle (which includes the machine's own hiccups).
void BM_WalkCycleBothLegs(benchmark::State& state)
{
    // The engine's diagnostics would only clutter the report.
    std::ostringstream quiet;
    std::streambuf* const out = std::cout.rdbuf(quiet.rdbuf());
    const int iType = static_cast<int>(state.range(0));
    for (int i = 0; i < HJ_NUM; ++i)
        wm.m_HJ[i].fAngle = kStanding[i];
    naowalk.mIsInit = false;
    naowalk.mPhase = PREPARE;
    while (naowalk.mPhase != NORMAL_STEP)
        Cycle(iType);

    // By cycle of the step (its three walking cycles), microseconds.
    std::vector<double> samples[kStepCycles];
    for (std::vector<double>& v : samples)
        v.reserve(1 << 19);
    for (auto _ : state) {
        bool started;
        std::chrono::steady_clock::time_point begin;
        do {
            begin = std::chrono::steady_clock::now();
            started = Cycle(iType);
        } while (started);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(spent.count());
        if (naowalk.IsIKfailNow || naowalk.mPhase != NORMAL_STEP) {
            state.SkipWithError("not a walking cycle of a normal step");
            break;
        }
        std::vector<double>& v = samples[(naowalk.mPhaseCycle - kFirstWalkingCycle) % kStepCycles];
        if (v.size() < v.capacity())
            v.push_back(spent.count() * 1e6);
    }
    std::cout.rdbuf(out);

    std::vector<double> all;
    double slowestCycle = 0;
    for (std::vector<double>& v : samples) {
        if (v.empty())
            return;
        std::sort(v.begin(), v.end());
        slowestCycle = std::max(slowestCycle, v[v.size() / 2]);
        all.insert(all.end(), v.begin(), v.end());
    }
    std::sort(all.begin(), all.end());
    state.counters["median_us"] = all[all.size() / 2];
    state.counters["slowest_cycle_median_us"] = slowestCycle;
    state.counters["worst_us"] = all.back();
}
BENCHMARK(BM_WalkCycleBothLegs)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
