#ifndef TESTS_TASK_STATE_H
#define TESTS_TASK_STATE_H

#include <sys/types.h>

// True while the process or thread `id` sleeps in a wait of its own (a
// select, a read with nothing to read): the kernel's state S. False while it
// runs, waits for a processor, or is gone.
bool Sleeping(pid_t id);

#endif
