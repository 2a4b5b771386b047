#ifndef WORLDMODEL_MYQUEUE_H
#define WORLDMODEL_MYQUEUE_H

const int QUEUE_SIZE = 100;

enum errorType { DOWNFLOW = 0, OVER_FLOW, SUCCESS, ERROR_INDEX };

// A history of fixed size that never allocates: one slot stays free, so it
// holds at most QUEUE_SIZE - 1 elements, and a full queue drops its oldest
// element to take a new one. Elements are counted from 1 (oldest) to size().
template <class T>
class queue {
public:
    queue() : count(0), rear(0), front(0) {}

    int isEmpty() const { return rear == front; }
    int isFull() const { return (rear + 1) % QUEUE_SIZE == front; }
    int size() const { return count; }

    errorType delQueue()
    {
        if (isEmpty())
            return DOWNFLOW;
        front = (front + 1) % QUEUE_SIZE;
        --count;
        return SUCCESS;
    }

    errorType enQueue(T x)
    {
        if (isFull())
            delQueue();
        rear = (rear + 1) % QUEUE_SIZE;
        data[rear] = x;
        ++count;
        return SUCCESS;
    }

    void enQueueEx(T x)
    {
        if (isFull())
            delQueue();
        enQueue(x);
    }

    // A number outside 1 to size() leaves x as it was.
    errorType getAny(T& x, int i) const
    {
        if (i < 1 || i > count)
            return ERROR_INDEX;
        x = data[(front + i) % QUEUE_SIZE];
        return SUCCESS;
    }

    errorType getLast(T& x) const { return getAny(x, count); }

private:
    int count;
    int rear;
    int front;
    T data[QUEUE_SIZE];
};

#endif
