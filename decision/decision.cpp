#include "decision.h"

Decision::Decision() {}

void Decision::Do() {}
