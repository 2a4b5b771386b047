/*
 * Redirects std::cout into a private string stream for the object's lifetime and restores the
 * previous buffer when it is destroyed; copying is disabled.
 */
#ifndef TESTS_QUIET_OUTPUT_H
#define TESTS_QUIET_OUTPUT_H

#include <iostream>
#include <sstream>

// Sends standard output nowhere while it lives.
class QuietOutput {
public:
    QuietOutput() : saved_(std::cout.rdbuf(sink_.rdbuf())) {}
    ~QuietOutput() { std::cout.rdbuf(saved_); }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    // Declared before saved_, so it is constructed before the constructor takes its buffer.
    std::ostringstream sink_;
    std::streambuf* saved_;
};

#endif
