// SanitizerBau.h -- whether this test program runs under the address sanitizer: tests whose every case is built in a
// copy of the process, or that ask tens of thousands of queries, take a fixed share of their cases there, so that
// each stays well inside its time limit while the plain build takes them all.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool gSanitizerBau = true;
#else
inline constexpr bool gSanitizerBau = false;
#endif
