// FormatiereMeldung.h -- printf-style formatting into a std::string, for error messages.
#pragma once

#include <string>

std::string FormatiereMeldung(const char* format, ...) __attribute__((format(printf, 1, 2)));
