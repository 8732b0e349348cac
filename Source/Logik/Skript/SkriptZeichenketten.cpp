// SkriptZeichenketten.cpp -- the scripts' string type on std::string, each operation that makes text checked first.
#include "Skript/SkriptZeichenketten.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

#include <locale.h>

#include "Kern/Quarn_Ausnahme.h"
#include "Skript/SkriptKonten.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using Text = std::string;

// The block std::string asks for to hold that many characters when it has room for kapazitaet: none while they fit,
// else at least twice its room when it grows, and one for the terminator.
uint64_t Block(uint64_t laenge, uint64_t kapazitaet)
{
    // Examples with a room of 15: length 15 needs no block, length 20 gives max(20, 30) + 1 = 31,
    // and length 100 gives max(100, 30) + 1 = 101.
    return laenge <= kapazitaet ? 0 : std::max(laenge, 2 * kapazitaet) + 1;
}
bool Darf(uint64_t block) { return block == 0 || SkriptKonten::Erlaube(block, 1, block); }
bool DarfNeu(uint64_t laenge) { return Darf(Block(laenge, Text().capacity())); }
bool DarfWachsen(const Text& text, uint64_t laenge) { return Darf(Block(laenge, text.capacity())); }

// Literals: one string each, made when a module is built.
class Fabrik final : public asIStringFactory
{
public:
    // Each literal gets its own string from new, equal ones too, and ReleaseStringConstant must
    // delete it. The length is taken as given, so a literal may contain zero bytes.
    const void* GetStringConstant(const char* daten, asUINT laenge) override { return new Text(daten, laenge); }
    int ReleaseStringConstant(const void* text) override
    {
        delete static_cast<const Text*>(text);
        return asSUCCESS;
    }
    int GetRawStringData(const void* text, char* daten, asUINT* laenge) const override
    {
        const auto* t = static_cast<const Text*>(text);
        if (laenge)
            *laenge = asUINT(t->size());
        if (daten)
            t->copy(daten, t->size());
        return asSUCCESS;
    }
};
// The engine keeps this address, so the factory has to live as long as any engine that uses it. It
// holds no state and can serve several.
Fabrik gFabrik;

// The engine supplies the memory, and the object comes as the last parameter here and in the other
// methods, because they are registered with asCALL_CDECL_OBJLAST.
void Konstruiere(Text* t) { new (t) Text(); }
void KopiereKonstruiere(const Text& quelle, Text* t)
{
    // An empty string first: if the copy is refused, t is still a constructed object that
    // Zerstoere can destroy.
    new (t) Text();
    if (DarfNeu(quelle.size()))
        *t = quelle;
}
void Zerstoere(Text* t) { t->~Text(); }

Text& Weise(const Text& quelle, Text& t)
{
    if (&quelle != &t && DarfWachsen(t, quelle.size()))
        t = quelle;
    return t;
}
Text& Haenge(const Text& quelle, Text& t)
{
    // The sum is taken in 64 bits. With 10 characters on each side and room for 15, 20 do not fit
    // and a block of 31 is asked for; if that is refused, t stays as it is.
    if (DarfWachsen(t, uint64_t(t.size()) + quelle.size()))
        t += quelle;
    return t;
}
Text Verbinde(const Text& vorne, const Text& hinten)
{
    Text ergebnis;
    if (DarfNeu(uint64_t(vorne.size()) + hinten.size()))
    {
        // Takes the whole block at once, so the two appends do not grow the string again and the
        // one check above covers them.
        ergebnis.reserve(vorne.size() + hinten.size());
        ergebnis.append(vorne).append(hinten);
    }
    return ergebnis;
}
// The object is the left operand but arrives last: a + b calls Plus(b, a), and the swap puts a in
// front again.
Text Plus(const Text& hinten, const Text& t) { return Verbinde(t, hinten); }
bool Gleich(const Text& b, const Text& a) { return a == b; }
int Vergleiche(const Text& b, const Text& a) { return a < b ? -1 : (a > b ? 1 : 0); }
asUINT Laenge(const Text& t) { return asUINT(t.length()); }
bool IstLeer(const Text& t) { return t.empty(); }
void Groesse(asUINT laenge, Text& t)
{
    if (DarfWachsen(t, laenge))
        t.resize(laenge);
}
char* Zeichen(asUINT i, Text& t)
{
    if (i >= t.size())
    {
        // Needs a running script, as the exception is set on the active context. The null after it
        // is not used: the engine stops at the exception once the function returns.
        asGetActiveContext()->SetException("Out of range");
        return nullptr;
    }
    return &t[i];
}

// Numbers become text as the add-on writes them.
template <typename T> Text Zahl(T wert)
{
    // The stream's default keeps six significant digits: 3.14159265 becomes 3.14159 and 1234567.0
    // becomes 1.23457e+06.
    std::ostringstream strom;
    strom << wert;
    return strom.str();
}
template <> Text Zahl(bool wert) { return wert ? "true" : "false"; }
template <typename T> Text& WeiseZahl(T wert, Text& t) { return Weise(Zahl(wert), t); }
template <typename T> Text& HaengeZahl(T wert, Text& t) { return Haenge(Zahl(wert), t); }
template <typename T> Text PlusZahl(T wert, const Text& t) { return Verbinde(t, Zahl(wert)); }
template <typename T> Text ZahlPlus(T wert, const Text& t) { return Verbinde(Zahl(wert), t); }

Text Teil(asUINT anfang, int anzahl, const Text& t)
{
    Text teil;
    // The comparison with the size must come first: it keeps size minus start from wrapping and
    // substr from throwing. A negative count turns into a huge one, so the minimum is the rest of
    // the text: for "Hallo" from 1, a count of 3 gives "all" and -1 gives "allo".
    if (anfang < t.size() && anzahl != 0 && DarfNeu(std::min<uint64_t>(size_t(anzahl), t.size() - anfang)))
        teil = t.substr(anfang, size_t(anzahl));
    return teil;
}
// Not found is npos, which becomes -1 as an int.
int FindeErstes(const Text& gesucht, asUINT ab, const Text& t) { return int(t.find(gesucht, ab)); }
int FindeErstesVon(const Text& gesucht, asUINT ab, const Text& t) { return int(t.find_first_of(gesucht, ab)); }
int FindeErstesNichtVon(const Text& gesucht, asUINT ab, const Text& t) { return int(t.find_first_not_of(gesucht, ab)); }
// The default -1 becomes the largest size_t, so the search starts at the end of the text.
int FindeLetztes(const Text& gesucht, int ab, const Text& t) { return int(t.rfind(gesucht, size_t(ab))); }
int FindeLetztesVon(const Text& gesucht, int ab, const Text& t) { return int(t.find_last_of(gesucht, size_t(ab))); }
int FindeLetztesNichtVon(const Text& gesucht, int ab, const Text& t)
{
    return int(t.find_last_not_of(gesucht, size_t(ab)));
}
// A place past the end throws out of range, as the standard library does for the add-on.
void Fuege(asUINT stelle, const Text& anderer, Text& t)
{
    if (DarfWachsen(t, uint64_t(t.size()) + anderer.size()))
        t.insert(stelle, anderer);
}
// A negative count erases to the end. A place equal to the length erases nothing, one beyond it
// throws.
void Loesche(asUINT stelle, int anzahl, Text& t) { t.erase(stelle, size_t(anzahl)); }

// printf's flags from the options, in the add-on's order.
Text Format(const Text& optionen, const char* mitte, char art)
{
    Text format = "%";
    // The option for left-justified is the letter l, which printf knows as '-'. Options "l0" with
    // "*l" and 'd' give "%-0*ld".
    for (const char flag : {'-', '+', ' ', '0'})
        if (optionen.find(flag == '-' ? 'l' : flag) != Text::npos)
            format += flag;
    return format + mitte + art;
}

// The text is at least as long as its width (and in fixed notation its precision): that much is asked for before
// printf counts the exact length, which then is.
template <typename... Werte> Text Formatiere(uint64_t mindestens, const Text& format, Werte... werte)
{
    Text text;
    if (!DarfNeu(mindestens))
        return text;
    const int laenge = std::snprintf(nullptr, 0, format.c_str(), werte...);
    // snprintf reports failure with a negative number, and then, as for an empty or refused text,
    // the result is empty.
    if (laenge > 0 && DarfNeu(uint64_t(laenge)))
    {
        text.resize(size_t(laenge));
        std::snprintf(text.data(), text.size() + 1, format.c_str(), werte...);
    }
    return text;
}
Text FormatInt(asINT64 wert, const Text& optionen, asUINT breite)
{
    const char art = optionen.find('h') != Text::npos ? 'x' : optionen.find('H') != Text::npos ? 'X' : 'd';
    // The star reads an int, and a negative one would mean left-justified, so the width is cut to
    // INT32_MAX. The l before the letter demands a long, hence the cast.
    return Formatiere(breite, Format(optionen, "*l", art), int(std::min<asUINT>(breite, INT32_MAX)), long(wert));
}
Text FormatUInt(asQWORD wert, const Text& optionen, asUINT breite)
{
    const char art = optionen.find('h') != Text::npos ? 'x' : optionen.find('H') != Text::npos ? 'X' : 'u';
    return Formatiere(breite, Format(optionen, "*l", art), int(std::min<asUINT>(breite, INT32_MAX)),
                      static_cast<unsigned long>(wert));
}
Text FormatFloat(double wert, const Text& optionen, asUINT breite, asUINT genauigkeit)
{
    const char art = optionen.find('e') != Text::npos ? 'e' : optionen.find('E') != Text::npos ? 'E' : 'f';
    return Formatiere(std::max(breite, genauigkeit), Format(optionen, "*.*", art),
                      int(std::min<asUINT>(breite, INT32_MAX)), int(std::min<asUINT>(genauigkeit, INT32_MAX)), wert);
}

// Digits of base 10 or 16 from the start, after a sign for the signed form; the count of characters read.
uint64_t LiesZiffern(const Text& text, asUINT basis, bool mitVorzeichen, asUINT* gelesen)
{
    if (basis != 10 && basis != 16)
    {
        if (gelesen)
            *gelesen = 0;
        return 0;
    }
    const char* ende = text.c_str();
    bool negativ = false;
    // The sign is stepped over and counts as a character read; the unsigned form stops at it and
    // yields 0 with nothing read.
    if (mitVorzeichen && (*ende == '-' || *ende == '+'))
        negativ = *ende++ == '-';
    uint64_t wert = 0;
    for (;; ++ende)
    {
        const char z = *ende;
        const int ziffer = z >= '0' && z <= '9'                  ? z - '0'
                           : basis == 16 && z >= 'a' && z <= 'f' ? z - 'a' + 10
                           : basis == 16 && z >= 'A' && z <= 'F' ? z - 'A' + 10
                                                                 : -1;
        if (ziffer < 0)
            break;
        // 1F in base 16 gives 1 * 16 + 15 = 31; in base 10 the loop ends at F with 1. A number
        // beyond 64 bits wraps, as unsigned arithmetic does.
        wert = wert * basis + uint64_t(ziffer);
    }
    if (gelesen)
        *gelesen = asUINT(ende - text.c_str());
    // 0 - wert wraps to the two's complement, which the cast in LiesGanz turns back: -12 goes
    // through as 2^64 - 12.
    return negativ ? 0 - wert : wert;
}
asINT64 LiesGanz(const Text& text, asUINT basis, asUINT* gelesen)
{
    return asINT64(LiesZiffern(text, basis, true, gelesen));
}
asQWORD LiesNatuerlich(const Text& text, asUINT basis, asUINT* gelesen)
{
    return LiesZiffern(text, basis, false, gelesen);
}
// Read in the C locale whatever the process's is.
double LiesGleitend(const Text& text, asUINT* gelesen)
{
    // Made once and kept for the whole process. In a locale with a decimal comma, 1.5 would
    // otherwise be read as 1.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    char* ende = nullptr;
    const double wert = strtod_l(text.c_str(), &ende, c);
    if (gelesen)
        *gelesen = asUINT(ende - text.c_str());
    return wert;
}

void Pruefe(int ergebnis, const char* deklaration)
{
    if (ergebnis < 0)
        QUARN_WIRF(std::string("The script string type could not be registered: ") + deklaration,
                   "Logik::SkriptZeichenketten::Registriere");
}

template <typename T> void RegistriereZahl(asIScriptEngine* engine, const char* typ)
{
    const std::string t = typ;
    // Declarations and functions are paired by index, so both arrays must keep the same order.
    // opAdd_r is the form with the number on the left.
    const std::string deklarationen[] = {"string &opAssign(" + t + ")", "string &opAddAssign(" + t + ")",
                                         "string opAdd(" + t + ") const", "string opAdd_r(" + t + ") const"};
    const asSFuncPtr funktionen[] = {asFUNCTION(WeiseZahl<T>), asFUNCTION(HaengeZahl<T>), asFUNCTION(PlusZahl<T>),
                                     asFUNCTION(ZahlPlus<T>)};
    for (size_t i = 0; i < std::size(funktionen); ++i)
        Pruefe(engine->RegisterObjectMethod("string", deklarationen[i].c_str(), funktionen[i], asCALL_CDECL_OBJLAST),
               deklarationen[i].c_str());
}
}

void SkriptZeichenketten::Registriere(asIScriptEngine* engine)
{
    // Comes first, since the declarations below name the type. The flags describe Text's
    // constructor, destructor, assignment and copy constructor; the engine chooses from them how a
    // string is passed and returned in native calls, so they must fit the real class.
    Pruefe(engine->RegisterObjectType("string", sizeof(Text), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK), "string");
    Pruefe(engine->RegisterStringFactory("string", &gFabrik), "string factory");
    struct Verhalten
    {
        asEBehaviours art;
        const char* deklaration;
        asSFuncPtr funktion;
    };
    const Verhalten verhalten[] = {
        {asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(Konstruiere)},
        {asBEHAVE_CONSTRUCT, "void f(const string &in)", asFUNCTION(KopiereKonstruiere)},
        {asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Zerstoere)},
    };
    for (const Verhalten& v : verhalten)
        Pruefe(engine->RegisterObjectBehaviour("string", v.art, v.deklaration, v.funktion, asCALL_CDECL_OBJLAST),
               v.deklaration);
    struct Methode
    {
        const char* deklaration;
        asSFuncPtr funktion;
    };
    // asFUNCTION drops the C++ types, so the compiler does not notice a declaration that differs
    // from its function. Both opIndex forms share Zeichen, the const one differing only in what a
    // script may do with the reference.
    const Methode methoden[] = {
        {"string &opAssign(const string &in)", asFUNCTION(Weise)},
        {"string &opAddAssign(const string &in)", asFUNCTION(Haenge)},
        {"bool opEquals(const string &in) const", asFUNCTION(Gleich)},
        {"int opCmp(const string &in) const", asFUNCTION(Vergleiche)},
        {"string opAdd(const string &in) const", asFUNCTION(Plus)},
        {"uint length() const", asFUNCTION(Laenge)},
        {"void resize(uint)", asFUNCTION(Groesse)},
        {"bool isEmpty() const", asFUNCTION(IstLeer)},
        {"uint8 &opIndex(uint)", asFUNCTION(Zeichen)},
        {"const uint8 &opIndex(uint) const", asFUNCTION(Zeichen)},
        {"string substr(uint start = 0, int count = -1) const", asFUNCTION(Teil)},
        {"int findFirst(const string &in, uint start = 0) const", asFUNCTION(FindeErstes)},
        {"int findFirstOf(const string &in, uint start = 0) const", asFUNCTION(FindeErstesVon)},
        {"int findFirstNotOf(const string &in, uint start = 0) const", asFUNCTION(FindeErstesNichtVon)},
        {"int findLast(const string &in, int start = -1) const", asFUNCTION(FindeLetztes)},
        {"int findLastOf(const string &in, int start = -1) const", asFUNCTION(FindeLetztesVon)},
        {"int findLastNotOf(const string &in, int start = -1) const", asFUNCTION(FindeLetztesNichtVon)},
        {"void insert(uint pos, const string &in other)", asFUNCTION(Fuege)},
        {"void erase(uint pos, int count = -1)", asFUNCTION(Loesche)},
    };
    for (const Methode& m : methoden)
        Pruefe(engine->RegisterObjectMethod("string", m.deklaration, m.funktion, asCALL_CDECL_OBJLAST), m.deklaration);
    RegistriereZahl<double>(engine, "double");
    RegistriereZahl<float>(engine, "float");
    RegistriereZahl<asINT64>(engine, "int64");
    RegistriereZahl<asQWORD>(engine, "uint64");
    RegistriereZahl<bool>(engine, "bool");
    const Methode global[] = {
        {"string formatInt(int64 val, const string &in options = \"\", uint width = 0)", asFUNCTION(FormatInt)},
        {"string formatUInt(uint64 val, const string &in options = \"\", uint width = 0)", asFUNCTION(FormatUInt)},
        {"string formatFloat(double val, const string &in options = \"\", uint width = 0, uint precision = 0)",
         asFUNCTION(FormatFloat)},
        {"int64 parseInt(const string &in, uint base = 10, uint &out byteCount = 0)", asFUNCTION(LiesGanz)},
        {"uint64 parseUInt(const string &in, uint base = 10, uint &out byteCount = 0)", asFUNCTION(LiesNatuerlich)},
        {"double parseFloat(const string &in, uint &out byteCount = 0)", asFUNCTION(LiesGleitend)},
    };
    // No object belongs to these, hence plain asCALL_CDECL. An &out parameter arrives as a
    // pointer, such as gelesen.
    for (const Methode& m : global)
        Pruefe(engine->RegisterGlobalFunction(m.deklaration, m.funktion, asCALL_CDECL), m.deklaration);
}
}
