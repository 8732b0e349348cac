// Tastennamen.cpp -- English names of the keys by DirectInput scan code.
#include "Tastennamen.h"

namespace Orvix
{

namespace
{
// One row of the lookup table. Rows hold pointers to string literals, so the table is constexpr
// and needs no setup at run time.
struct Name
{
    int code;
    const char* text;
};

// The texts name keys by their place on a US layout, whatever character the user's layout gives:
// 0x15 is "Y" and 0x2C is "Z" even on a German keyboard. Codes are unique here but texts are not:
// 0x53 and 0xB3 both read "Num Del", so a text cannot be turned back into a code.
constexpr Name namen[] = {
    {0x01, "Esc"},
    {0x02, "1"},
    {0x03, "2"},
    {0x04, "3"},
    {0x05, "4"},
    {0x06, "5"},
    {0x07, "6"},
    {0x08, "7"},
    {0x09, "8"},
    {0x0A, "9"},
    {0x0B, "0"},
    {0x0C, "-"},
    {0x0D, "="},
    {0x0E, "Backspace"},
    {0x0F, "Tab"},
    {0x10, "Q"},
    {0x11, "W"},
    {0x12, "E"},
    {0x13, "R"},
    {0x14, "T"},
    {0x15, "Y"},
    {0x16, "U"},
    {0x17, "I"},
    {0x18, "O"},
    {0x19, "P"},
    {0x1A, "["},
    {0x1B, "]"},
    {0x1C, "Enter"},
    {0x1D, "Ctrl"},
    {0x1E, "A"},
    {0x1F, "S"},
    {0x20, "D"},
    {0x21, "F"},
    {0x22, "G"},
    {0x23, "H"},
    {0x24, "J"},
    {0x25, "K"},
    {0x26, "L"},
    {0x27, ";"},
    {0x28, "'"},
    {0x29, "`"},
    {0x2A, "Shift"},
    {0x2B, "\\"},
    {0x2C, "Z"},
    {0x2D, "X"},
    {0x2E, "C"},
    {0x2F, "V"},
    {0x30, "B"},
    {0x31, "N"},
    {0x32, "M"},
    {0x33, ","},
    {0x34, "."},
    {0x35, "/"},
    {0x36, "Right Shift"},
    {0x37, "Num *"},
    {0x38, "Alt"},
    {0x39, "Space"},
    {0x3A, "Caps Lock"},
    {0x3B, "F1"},
    {0x3C, "F2"},
    {0x3D, "F3"},
    {0x3E, "F4"},
    {0x3F, "F5"},
    {0x40, "F6"},
    {0x41, "F7"},
    {0x42, "F8"},
    {0x43, "F9"},
    {0x44, "F10"},
    {0x45, "Num Lock"},
    {0x46, "Scroll Lock"},
    {0x47, "Num 7"},
    {0x48, "Num 8"},
    {0x49, "Num 9"},
    {0x4A, "Num -"},
    {0x4B, "Num 4"},
    {0x4C, "Num 5"},
    {0x4D, "Num 6"},
    {0x4E, "Num +"},
    {0x4F, "Num 1"},
    {0x50, "Num 2"},
    {0x51, "Num 3"},
    {0x52, "Num 0"},
    {0x53, "Num Del"},
    {0x56, "<"},
    {0x57, "F11"},
    {0x58, "F12"},
    {0x59, "Num ="},
    {0x5B, "Left Windows"},
    {0x5C, "Right Windows"},
    {0x5D, "Application"},
    {0x64, "F13"},
    {0x65, "F14"},
    {0x66, "F15"},
    {0x9C, "Num Enter"},
    {0x9D, "Right Ctrl"},
    {0xB3, "Num Del"},
    {0xB8, "Right Alt"},
    {0xC5, "Pause"},
    {0xC7, "Home"},
    {0xC8, "Up"},
    {0xC9, "Page Up"},
    {0xCB, "Left"},
    {0xCD, "Right"},
    {0xCF, "End"},
    {0xD0, "Down"},
    {0xD1, "Page Down"},
    {0xD2, "Insert"},
    {0xD3, "Delete"},
};
} // namespace

// The result is never null and points to static storage, so callers may keep it and must not free
// it.
const char* Tastenname(int code)
{
    // The code is compared, not used as an index, so gaps, negative values and values above 255
    // simply match no row. Row order does not affect the result while codes stay unique; with a
    // duplicate the earlier row would win.
    for (const Name& n : namen)
        if (n.code == code)
            return n.text;
    // Reached, for example, by 0x54, which lies in the gap between 0x53 and 0x56.
    return "";
}

} // namespace Orvix
