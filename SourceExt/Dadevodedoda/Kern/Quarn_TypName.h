// Quarn_TypName.h -- readable C++ type names for log lines and reports ("Quarn_Textur", not "12Quarn_Textur").
#pragma once

#include <string>
#include <typeinfo>

// The demangled name; the raw one when the runtime cannot demangle it.
std::string Quarn_TypName(const char* rohName);
inline std::string Quarn_TypName(const std::type_info& typ) { return Quarn_TypName(typ.name()); }
