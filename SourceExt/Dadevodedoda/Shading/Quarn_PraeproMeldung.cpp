// Quarn_PraeproMeldung.cpp -- the preprocessor's numbered messages and how they reach the caller.
#include "Shading/Quarn_PraeproLauf.h"

// Holds the message texts and hands each message to the caller's callback, if there is one, as a
// series of formatted pieces. The number given to Meldung is the index into the table and also
// settles the severity, so the order of the entries is part of the logic. Errors raise fehler,
// from which Lauf works out the result code. Meldung returns even for a fatal number; ending the
// run is a separate step, taken through Abbruch.
const char* const Quarn_PraeproLauf::meldungsTexte[67] = {
    // errors, counted
    "#%s must be in an #if",
    "#%s may not follow #else",
    "#error directive encountered",
    "Preprocessor assertion failure",
    "#if, #ifdef, or #ifndef without an argument",
    "#include syntax error",
    "#define syntax error",
    "Redefining defined variable \"%s\"",
    "Illegal #undef argument",
    "Recursive macro definition of \"%s\"(Defined by \"%s\")",
    "end of file within macro argument",
    "misplaced constant in #if",
    "#if value stack overflow",
    "Illegal #if line",
    "Operator %s in incorrect context",
    "expression stack overflow at op \"%s\"",
    "unbalanced paren's, op is \"%s\"",
    "Misplaced '?' or ':', previous operator is %s",
    "Can't use a string in an #if",
    "Bad #if ... defined() syntax",
    "= not allowed in #if",
    "Unexpected \\ in #if",
    "#if ... sizeof() syntax error",
    "#if sizeof, unknown type \"%s\"",
    "#if ... sizeof: illegal type combination",
    "#if sizeof() error, no type specified",
    "Unterminated string",
    "EOF in comment",
    "Inside #ifdef block at end of input, depth = %d",
    "illegal character '%c' in #if",
    "illegal character (%d decimal) in #if",
    "#if ... sizeof: bug, unknown type code 0x%x",
    "#if bug, operand = %d.",
    "Strange character '%c' after ##",
    "Strange character (%d.) after ##",
    // warnings
    "",
    "Control line \"%s\" within macro expansion",
    "Illegal # command \"%s\"",
    "Unexpected text in #control line ignored",
    "too few values specified to sizeof",
    "too many values specified to sizeof! Not used.",
    "\"%s\" wasn't defined",
    "Internal error!",
    "Macro \"%s\" needs arguments",
    "Wrong number of macro arguments for \"%s\"",
    "%s by zero in #if, zero result assumed",
    "Illegal digit in octal number",
    "multi-byte constant '%c' isn't portable",
    "Cannot open include file \"%s\"",
    "Illegal bracket '[]' balance, depth = %d",
    "Illegal parentheses '()' balance, depth = %d",
    "Illegal brace '{}' balance, depth = %d",
    "Nested comment",
    // fatal, not counted
    "",
    "Too many nested #%s statements",
    "Filename work buffer overflow",
    "Too many include directories",
    "Too many include files",
    "Too many arguments for macro",
    "Macro work area overflow",
    "Bug: Illegal __ macro \"%s\"",
    "Too many arguments in macro expansion",
    "Out of space in macro \"%s\" arg expansion",
    "work buffer overflow doing %s ##",
    "Work buffer overflow",
    "Out of memory",
    "Too much pushback",
};

void Quarn_PraeproLauf::Ruf(const char* format, ...)
{
    if (!meldung)
        return;
    va_list argumente;
    va_start(argumente, format);
    meldung(benutzerDaten, format, argumente);
    va_end(argumente);
}

// The head names the innermost file and its line; the chain then names every level below it.
void Quarn_PraeproLauf::Meldung(int nummer, ...)
{
    // The bounds follow the table: 0 to 34 are errors, 35 to 52 warnings, 53 to 66 fatal. An entry
    // put in the middle shifts all numbers after it, so these tests and the numbers at the calls
    // must move with it.
    const char* art = nummer <= 34 ? "Error" : nummer <= 52 ? "Warning" : "Fatal";
    if (nummer <= 34)
        ++fehler;
    // Counting comes first, so errors reach the result code even when nobody listens.
    if (!meldung)
        return;
    const Ebene* datei = InnersteDatei();
    const std::string& name = datei ? (datei->anzeigeName.empty() ? datei->name : datei->anzeigeName) : eingabeName;
    Ruf("%s\"%s\", line %d: %s: ", "cpp: ", name.c_str(), datei ? zeile : 0, art);
    va_list argumente;
    va_start(argumente, nummer);
    // Ruf takes loose arguments and could not pass this list on, so the callback is called
    // directly.
    meldung(benutzerDaten, meldungsTexte[nummer], argumente);
    va_end(argumente);
    Ruf("\n");
    if (!datei)
        return;
    std::size_t i = 0;
    while (i < anzahlEbenen && ebenen[i].get() != datei)
        ++i;
    // Goes from the level just under the file down to the outermost, which closes with a full
    // stop. With the input at 0, an include at 1 and a macro at 2, the head names the include, i
    // is 1 and one line for level 0 follows; the macro above the file is not listed.
    for (std::size_t j = i; j-- > 0;)
    {
        const Ebene& e = *ebenen[j];
        const char* schluss = j == 0 ? "." : ",";
        if (e.datei)
            Ruf(" from file %s, line %d%s\n", (e.anzeigeName.empty() ? e.name : e.anzeigeName).c_str(), e.meldeZeile,
                schluss);
        else
            Ruf(" from macro %s%s\n", e.makro.c_str(), schluss);
    }
}

// Unwinds to the catch in Lauf, which still computes the result from fehler.
void Quarn_PraeproLauf::Abbruch() { throw AbbruchSignal{}; }
