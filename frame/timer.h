#ifndef FRAME_TIMER_H
#define FRAME_TIMER_H

// The motion clock: a count of 0.02 s server steps that runs while a scripted motion does.
class Timer {
public:
    Timer();

    void SetTimer(long lTime);
    long GetTime() const;
    bool IsTimerRun() const;
    void Update(int i);
    void ClearTimer();
    void CheckTimer();
    void Pause();
    void Start();

private:
    long count;
    bool flag;
};

#endif
