// AudioTreiberHilfe.cpp -- keeps the static audio output of the test programs on OpenAL's null driver, also
// when a program runs outside CTest (test discovery at build time), before any static constructor opens it.
#include <cstdlib>

namespace
{
struct NullTreiber
{
    NullTreiber() { setenv("ALSOFT_DRIVERS", "null", 0); }
};
__attribute__((init_priority(101))) NullTreiber nullTreiber;
}
