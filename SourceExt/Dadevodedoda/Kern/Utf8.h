// Utf8.h -- the lenient UTF-8 decoder of the text writer and the encoder of typed characters.
#pragma once

#include <cstdint>
#include <string>

// Decodes the code point at p and moves p behind it. Continuation bytes are taken as they come, without
// checking their top bits, but a zero byte is never passed: a sequence cut short by the end of the text
// ends the text. Returns 0 at the end, leaving p on the terminating zero.
uint32_t DekodiereUtf8(const char*& p);

// One code point as UTF-8 bytes (1 to 4); code point 0 gives an empty string.
std::string KodiereUtf8(uint32_t codepunkt);
