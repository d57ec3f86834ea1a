// What only Windows does: sharing, the read-only attribute, UTF-16 names
// and both folder separators.
#include <gtest/gtest.h>
