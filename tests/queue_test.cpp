// The fixed-size history that drops its oldest element when full.
#include <gtest/gtest.h>

#include "myQueue.h"
#include "VecPosInfo.h"

// An empty queue reports size 0 and not full; getLast returns ERROR_INDEX and leaves its output
// alone (x stays 42), and delQueue returns DOWNFLOW without changing the size.
TEST(Queue, NewQueueIsEmpty)
{
    queue<double> q;
    EXPECT_EQ(0, q.size());
    EXPECT_TRUE(q.isEmpty());
    EXPECT_FALSE(q.isFull());
    double x = 42;
    EXPECT_EQ(ERROR_INDEX, q.getLast(x));
    EXPECT_EQ(42, x);
    EXPECT_EQ(DOWNFLOW, q.delQueue());
    EXPECT_EQ(0, q.size());
}

// Capacity is 99: enQueue succeeds 99 times, and getAny numbers elements from 1 at the oldest, so
// element 1 is 1 and the last is 99.
TEST(Queue, HoldsNinetyNineAndThenDropsTheOldest)
{
    queue<double> q;
    for (int v = 1; v <= 99; ++v)
        EXPECT_EQ(SUCCESS, q.enQueue(v));
    EXPECT_TRUE(q.isFull());
    EXPECT_EQ(99, q.size());
    double x = 0;
    EXPECT_EQ(SUCCESS, q.getAny(x, 1));
    EXPECT_EQ(1, x);
    EXPECT_EQ(SUCCESS, q.getLast(x));
    EXPECT_EQ(99, x);

    // enQueueEx on a full queue drops the oldest each time: after the 51 values 100..150, element
    // 1 is 1 + 51 = 52, element 45 is 96 and element 99 is 150.
    for (int v = 100; v <= 150; ++v)
        q.enQueueEx(v);
    EXPECT_EQ(99, q.size());
    const int rows[][2] = {{1, 52}, {45, 96}, {99, 150}};
    for (const auto& row : rows) {
        EXPECT_EQ(SUCCESS, q.getAny(x, row[0]));
        EXPECT_EQ(row[1], x) << "element " << row[0];
    }
    EXPECT_EQ(SUCCESS, q.getLast(x));
    EXPECT_EQ(150, x);
}

TEST(Queue, ElementNumbersOutsideTheQueue)
{
    queue<VecPosInfo> q;
    q.enQueueEx(VecPosInfo(Vector(1, 2, 3), 4, true));
    q.enQueueEx(VecPosInfo(Vector(5, 6, 7), 8, false));
    VecPosInfo x(Vector(9, 9, 9), 9, true);
    // Valid element numbers run from 1 to size; with two elements, 0, -1 and 3 return ERROR_INDEX
    // and leave x unchanged.
    for (int i : {0, -1, 3})
        EXPECT_EQ(ERROR_INDEX, q.getAny(x, i)) << i;
    EXPECT_EQ(9, x.vPos.Vx);
    EXPECT_EQ(SUCCESS, q.getAny(x, 1));
    EXPECT_EQ(2, x.vPos.Vy);
    EXPECT_EQ(4, x.dTime);
    EXPECT_TRUE(x.bValid);

    // delQueue removes the oldest, so element 1 becomes the second value pushed.
    EXPECT_EQ(SUCCESS, q.delQueue());
    EXPECT_EQ(SUCCESS, q.getAny(x, 1));
    EXPECT_EQ(7, x.vPos.Vz);
    EXPECT_EQ(1, q.size());
}
