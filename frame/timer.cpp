/*
 * Counts steps only while running: SetTimer and Start run it, Pause stops it and keeps the count,
 * and ClearTimer stops it and zeroes the count.
 */
#include "timer.h"

Timer::Timer() : count(0), flag(false) {}

void Timer::SetTimer(long lTime)
{
    count = lTime;
    flag = true;
}

long Timer::GetTime() const
{
    return count;
}

bool Timer::IsTimerRun() const
{
    return flag;
}

void Timer::Update(int i)
{
    if (flag)
        count += i;
}

void Timer::ClearTimer()
{
    flag = false;
    count = 0;
}

void Timer::CheckTimer()
{
    // Adds one step, whereas Update adds the given number.
    if (flag)
        count += 1;
}

void Timer::Pause()
{
    flag = false;
}

void Timer::Start()
{
    flag = true;
}
