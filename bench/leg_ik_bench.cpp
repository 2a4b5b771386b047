#include <benchmark/benchmark.h>

#include <iostream>
#include <vector>

#include "nao.h"
#include "salt/matrix.h"
#include "trajectory.h"

namespace {

// The walk's loaded values.
const float kModel[10] = {0.035f, 0.08f, 0.08f, 0.1201f, 0.1f, 0.015f, 0.015f, -10.0f, 0.115f, 0.055f};
const float kWalk[10] = {0.0f, 0.09f, 0.07f, 0.014f, 0.035f, 0.029f, 0.038f, 0.21f, 0.12f, 4.0f};

struct CyclePoses {
    salt::Matrix torso, hold, move;
};

// The three moving cycles of a turning normal step (t = 0.10, 0.12, 0.14 s).
std::vector<CyclePoses> NormalStepPoses()
{
    Trajectory tr;
    tr.InitModelParams(kModel);
    tr.SetParams(kWalk);
    tr.General();
    std::vector<CyclePoses> poses;
    for (float t : {0.10f, 0.12f, 0.14f}) {
        CyclePoses p;
        tr.GetTrajectoryMatrix(t, p.torso, p.hold, p.move, true);
        poses.push_back(p);
    }
    return poses;
}

// One cycle's leg work of the walk: the holding leg, then the moving leg.
void BM_BothLegsOneCycle(benchmark::State& state)
{
    const std::vector<CyclePoses> poses = NormalStepPoses();
    Nao nao;
    std::size_t i = 0;
    for (auto _ : state) {
        const CyclePoses& p = poses[i++ % poses.size()];
        bool ok = nao.IK_leg(p.torso, p.hold, true);
        ok = nao.IK_leg(p.torso, p.move, false) && ok;
        benchmark::DoNotOptimize(ok);
        if (!ok)
            state.SkipWithError("leg not solved");
    }
}
BENCHMARK(BM_BothLegsOneCycle)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace
