// FormatiereMeldung.h -- printf-style formatting into a std::string, for error messages.
#pragma once

#include <cstdarg>
#include <string>

std::string FormatiereMeldung(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for a caller that takes the arguments itself; `argumente` is left as va_arg would leave it.
std::string FormatiereMeldungV(const char* format, va_list argumente) __attribute__((format(printf, 1, 0)));
