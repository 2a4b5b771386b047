#ifndef TESTS_OUTPUT_LINES_H
#define TESTS_OUTPUT_LINES_H

#include <string>
#include <vector>

// True when line was printed whole somewhere in out.
bool HasLine(const std::string& out, const std::string& line);

// How many times line was printed whole in out.
size_t CountLines(const std::string& out, const std::string& line);

// Each line printed whole, in this order (other lines may come between).
bool LinesInOrder(const std::string& out, const std::vector<std::string>& lines);

#endif
