#ifndef TESTS_CAPTURE_LINES_H
#define TESTS_CAPTURE_LINES_H

#include <string>
#include <vector>

// The perceptions of one recorded capture under tests/data, one per line;
// line 1 of the file is element 0.
std::vector<std::string> ReadCapture(const std::string& name);

// The number that follows the first occurrence of key at or after from,
// read independently of the agent's parser; false when key is missing.
bool NumberAfter(const std::string& text, const std::string& key, double& value, size_t from = 0);

// The three numbers of "(NAME (pol d h v))" in text; false when not there.
bool PolarOf(const std::string& text, const std::string& name, double out[3], size_t from = 0);

#endif
