#ifndef WALK_FLOATROWS_H
#define WALK_FLOATROWS_H

#include <cstddef>
#include <vector>

// A rows x cols work matrix of floats handed out as an array of row pointers;
// released with the object.
class FloatRows {
public:
    FloatRows(int rows, int cols)
        : mData(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0f),
          mRows(static_cast<std::size_t>(rows))
    {
        for (int r = 0; r < rows; ++r)
            mRows[r] = mData.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(cols);
    }
    FloatRows(const FloatRows&) = delete;
    FloatRows& operator=(const FloatRows&) = delete;

    float** Rows() { return mRows.data(); }
    float* operator[](int r) { return mRows[r]; }

private:
    std::vector<float> mData;
    std::vector<float*> mRows;
};

#endif
