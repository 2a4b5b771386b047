#ifndef WORLDMODEL_STRATEGY_CONTEXT_H
#define WORLDMODEL_STRATEGY_CONTEXT_H

// Per-cycle strategy summary, written by the world model, read by the decision layer.
struct Strategy_Context {
};

#endif
