#ifndef FRAME_TRUNCINT_H
#define FRAME_TRUNCINT_H

#include <climits>

// A number read from a message, truncated toward zero to an int. A value that
// no int can hold (not a number, out of range) reads as 0, the "none" number.
inline int TruncToInt(double d)
{
    if (!(d > static_cast<double>(INT_MIN) - 1.0 && d < static_cast<double>(INT_MAX) + 1.0))
        return 0;
    return static_cast<int>(d);
}

#endif
