#ifndef TESTS_EFFECTOR_CHECK_H
#define TESTS_EFFECTOR_CHECK_H

#include <string>

// What the server accepts as an effector message: items written back to
// back, each a joint item "(name number)" with a finite number, or a say item
// whose text is 1 to 20 printable characters without blank or parentheses.
// The goalkeeper's packed team message (20 bytes behind its marker) is let
// through as it is. Returns the empty text for a well-formed message,
// otherwise what is wrong and where.
std::string EffectorFault(const std::string& msg);

#endif
