// Quarn_KonsolenVariable.cpp -- console variables, their registry and the variables of the system.
#include "Konsole/Quarn_KonsolenVariable.h"

#include <boost/format.hpp>
#include <boost/lexical_cast.hpp>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "Konsole/Quarn_KonsolenArgumente.h"
#include "Sprache/Quarn_Lokalisierung.h"

namespace
{
// The whole text as a number within int, blanks around it allowed: what atoi made of anything else was the low 32
// bits of a larger number or of whatever digits came first, and a file's "4294967297" became 1.
bool LiesGanzeZahl(const std::string& text, int& zahl)
{
    const char* anfang = text.data();
    const char* ende = anfang + text.size();
    while (anfang < ende && (*anfang == ' ' || *anfang == '\t'))
        ++anfang;
    while (ende > anfang && (ende[-1] == ' ' || ende[-1] == '\t'))
        --ende;
    // std::from_chars takes a minus but no plus. The plus is skipped only before a digit, so "+-5"
    // is still refused.
    if (ende - anfang > 1 && *anfang == '+' && anfang[1] >= '0' && anfang[1] <= '9')
        ++anfang;
    // A number beyond int comes back as an error, and "12abc" fails because rest stops at the "a".
    // In that second case zahl already holds 12, so callers must not use it after a false.
    const auto [rest, fehler] = std::from_chars(anfang, ende, zahl);
    return fehler == std::errc() && rest == ende && anfang < ende;
}

// A switch's words in any case, or 1 and 0, blanks around them allowed as around a number: a hand-edited " JA" is
// meant as much as " 1 ", and a 42 is no switch's value.
bool LiesSchalter(const std::string& text, bool& wert)
{
    size_t anfang = text.find_first_not_of(" \t");
    const size_t ende = text.find_last_not_of(" \t");
    if (anfang == std::string::npos)
        return false;
    std::string wort = text.substr(anfang, ende + 1 - anfang);
    // Changes ASCII letters only, independent of the locale.
    for (char& c : wort)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    for (const char* ja : {"ja", "an", "on", "true"})
        if (wort == ja)
            return wert = true;
    for (const char* nein : {"nein", "aus", "off", "false"})
        if (wort == nein)
        {
            wert = false;
            return true;
        }
    int zahl = 0;
    // Reads the value as a number, so "+1" and "01" count as 1. On a refusal wert keeps what it
    // had.
    if (!LiesGanzeZahl(wort, zahl) || (zahl != 0 && zahl != 1))
        return false;
    wert = zahl == 1;
    return true;
}

// Which languages exist is the table's; which have texts, the catalogues' (Quarn_Lokalisierung).
constexpr Quarn_KonsolenVariable::Bereich SprachBereich{-1, Quarn_Lokalisierung::AnzahlSprachen - 1};
// 0 is the desktop's size; the largest a window may be only the running window system knows.
constexpr Quarn_KonsolenVariable::Bereich GroessenBereich{0, INT_MAX};

constexpr int Gespeichert = Quarn_KonsolenVariable::FlagGespeichert;
constexpr int Geschuetzt = Quarn_KonsolenVariable::FlagSchreibgeschuetzt;
}

// Defined here, beside the registry, so that every program that uses variables links all of them.
Quarn_KonsolenVariable zeigefps("zeigefps", false, Gespeichert);
Quarn_KonsolenVariable zeigeHUD("zeigeHUD", true, Gespeichert);
Quarn_KonsolenVariable heldVorlanModus("heldVorlanModus", false, Gespeichert);
Quarn_KonsolenVariable t_konfig("t_konfig", "programm.cfg", Geschuetzt);
// This switch is write-protected itself, and BefehlSet lets protected variables change only while
// it is on. Once "set t_debug 0" has turned it off, the set command can't turn it on again.
Quarn_KonsolenVariable t_debug("t_debug", true, Geschuetzt | Gespeichert);
Quarn_KonsolenVariable t_logfile("t_logfile", true, Geschuetzt | Gespeichert);
Quarn_KonsolenVariable sprache("sprache", -1, Gespeichert, nullptr, SprachBereich);
Quarn_KonsolenVariable displaywidth("displaywidth", 0, Gespeichert, AnzeigeVariableGeaendert, GroessenBereich);
Quarn_KonsolenVariable displayheight("displayheight", 0, Gespeichert, AnzeigeVariableGeaendert, GroessenBereich);
// The bounds are a range, not a choice of two values: 24 passes as well.
Quarn_KonsolenVariable displaydepth("displaydepth", 32, Gespeichert, AnzeigeVariableGeaendert, {16, 32});
Quarn_KonsolenVariable fullscreen("fullscreen", true, Gespeichert, AnzeigeVariableGeaendert);
Quarn_KonsolenVariable vsync("vsync", true, Gespeichert, AnzeigeVariableGeaendert);
Quarn_KonsolenVariable debugShader("debugShader", false, Gespeichert);
Quarn_KonsolenVariable immer_neuladen("immer_neuladen", false, Gespeichert);
Quarn_KonsolenVariable globalhell("globalhell", 0.0f, 0.0f, 0.0f, 0.0f);
Quarn_KonsolenVariable online("online", true, Gespeichert);
Quarn_KonsolenVariable zeigeblocker("zeigeblocker", true, Gespeichert);
Quarn_KonsolenVariable zeigeWegenetz("zeigeWegenetz", false, Gespeichert);
Quarn_KonsolenVariable zeigeZiele("zeigeZiele", true, Gespeichert);

// Agrees to every change. A callback is asked at stage 0, where false refuses the new value, and
// told at stage 1, where its result is ignored.
bool AnzeigeVariableGeaendert(Quarn_KonsolenVariable*, int, const std::string&) { return true; }

// The default goes through SetText like any later value, so vorgabe holds the normalized text and
// compares directly with text. The callback already runs here, before the variable is registered,
// so it can't yet find it by name.
Quarn_KonsolenVariable::Quarn_KonsolenVariable(const char* name, Typ typ, const char* text, int flags,
                                               KonsolenRueckruf rueckruf)
    : name(name), typ(typ), flags(flags), rueckruf(rueckruf)
{
    SetText(text);
    vorgabe = this->text;
    Registriere(this);
}

Quarn_KonsolenVariable::Quarn_KonsolenVariable(const char* name, bool wert, int flags, KonsolenRueckruf rueckruf)
    : name(name), typ(TypBool), flags(flags), rueckruf(rueckruf)
{
    SetBool(wert);
    vorgabe = text;
    Registriere(this);
}

// The range is stored before SetInt runs, but it is PasstZumTyp that applies it, to values that
// arrive as text.
Quarn_KonsolenVariable::Quarn_KonsolenVariable(const char* name, int wert, int flags, KonsolenRueckruf rueckruf,
                                               Bereich bereich)
    : name(name), typ(TypInt), flags(flags), rueckruf(rueckruf), bereich(bereich)
{
    SetInt(wert);
    vorgabe = text;
    Registriere(this);
}

Quarn_KonsolenVariable::Quarn_KonsolenVariable(const char* name, float x, float y, float z, float w, int flags,
                                               KonsolenRueckruf rueckruf)
    : name(name), typ(TypVierFloats), flags(flags), rueckruf(rueckruf)
{
    SetVierFloats(x, y, z, w);
    vorgabe = text;
    Registriere(this);
}

Quarn_KonsolenVariable::~Quarn_KonsolenVariable()
{
    auto& reg = Register();
    // A later variable of the same name may own the entry by now; removing it would make that one
    // unfindable.
    if (auto it = reg.find(name); it != reg.end() && it->second == this)
        reg.erase(it);
}

std::map<std::string, Quarn_KonsolenVariable*>& Quarn_KonsolenVariable::Register()
{
    // Function-local, so that variables defined in any translation unit find it constructed.
    static std::map<std::string, Quarn_KonsolenVariable*> reg;
    return reg;
}

// The last variable registered under a name wins; an earlier one lives on but is no longer found.
void Quarn_KonsolenVariable::Registriere(Quarn_KonsolenVariable* variable) { Register()[variable->name] = variable; }

Quarn_KonsolenVariable* Quarn_KonsolenVariable::Finde(const std::string& name)
{
    auto& reg = Register();
    auto it = reg.find(name);
    return it == reg.end() ? nullptr : it->second;
}

// Only whole numbers and switches can fail here; the other types take any text. For displaydepth,
// "8" is refused with the reason "keine ganze Zahl von 16 bis 32". A caller that needs no reason
// passes null.
bool Quarn_KonsolenVariable::PasstZumTyp(const std::string& t, std::string* grund) const
{
    int zahl = 0;
    bool schalter = false;
    if (typ == TypInt && (!LiesGanzeZahl(t, zahl) || zahl < bereich.von || zahl > bereich.bis))
    {
        if (grund)
            *grund = "keine ganze Zahl von " + std::to_string(bereich.von) + " bis " + std::to_string(bereich.bis);
        return false;
    }
    if (typ == TypBool && !LiesSchalter(t, schalter))
    {
        if (grund)
            *grund = "weder ja/nein noch 1/0";
        return false;
    }
    return true;
}

bool Quarn_KonsolenVariable::Nimmt(const std::string& t, std::string* grund) const
{
    if (!PasstZumTyp(t, grund))
        return false;
    int zahl = 0;
    // The pruefer is asked last, so it gets a number that is already known to be whole and within
    // the range. Text is parsed again because PasstZumTyp keeps its number to itself.
    return typ != TypInt || !pruefer || !LiesGanzeZahl(t, zahl) || pruefer(*this, zahl, grund);
}

bool Quarn_KonsolenVariable::Brauchbar(std::string* grund) const
{
    // Asks the pruefer about the value held now, where Nimmt asks about one not yet taken.
    return typ != TypInt || !pruefer || pruefer(*this, intWert, grund);
}

// Both chances to refuse, the type check and the callback's stage 0, come before the first change,
// so a false leaves the variable as it was. Stage 1 comes last and sees every value in its new
// state. The pruefer is not asked here; callers that want its judgement call Nimmt first.
bool Quarn_KonsolenVariable::SetText(const char* neu)
{
    const std::string t(neu ? neu : "");
    if (!PasstZumTyp(t))
        return false;
    if (rueckruf && !rueckruf(this, 0, t))
        return false;
    // For a type that AktualisiereText has no case for, this is the final text; for the others it
    // is replaced below.
    text = t;
    if (typ == TypInt)
    {
        LiesGanzeZahl(t, intWert);
        // Zero and negative numbers count as off, so a sprache of -1 has boolWert false.
        boolWert = intWert > 0;
        floatWert = float(intWert);
    }
    else if (typ == TypBool)
    {
        // A switch is 0 or 1 whatever number set it, as it reads back from the "ja"/"nein" it is saved as.
        LiesSchalter(t, boolWert);
        intWert = boolWert;
        floatWert = boolWert ? 1.0f : 0.0f;
    }
    else
    {
        // These types are never refused, so text without a leading number simply gives 0.
        intWert = std::atoi(t.c_str());
        floatWert = float(std::atof(t.c_str()));
        boolWert = t == "on" || t == "an" || t == "true" || t == "ja" || intWert > 0;
    }
    const Quarn_KonsolenArgumente argumente(t);
    // Missing components read as 0, because GetZahl answers 0 past the last argument.
    vektorWert = {argumente.GetZahl(0), argumente.GetZahl(1), argumente.GetZahl(2)};
    // The fourth component defaults to 1 instead: "0.5, 0.5, 0.5" gives 0.5, 0.5, 0.5, 1.
    vierWert = {argumente.GetZahl(0), argumente.GetZahl(1), argumente.GetZahl(2),
                argumente.Anzahl() > 3 ? argumente.GetZahl(3) : 1.0f};
    // Brings the text into its standard form: a switch set with "an" reads "ja", and a number set
    // with "+7" reads "7".
    AktualisiereText();
    if (rueckruf)
        rueckruf(this, 1, t);
    return true;
}

void Quarn_KonsolenVariable::SetBool(bool b)
{
    const std::string t = b ? "1" : "0";
    // A refusal ends the call silently with the old value in place; a caller that has to know must
    // read the value back.
    if (rueckruf && !rueckruf(this, 0, t))
        return;
    const float f = b ? 1.0f : 0.0f;
    intWert = b;
    boolWert = b;
    floatWert = f;
    vektorWert = {f, 0, 0};
    vierWert = {f, f, f, 1.0f};
    AktualisiereText();
    if (rueckruf)
        rueckruf(this, 1, t);
}

void Quarn_KonsolenVariable::SetInt(int v)
{
    // The callback takes text, so the number is written out for it even though the value itself
    // needs no parsing.
    const std::string t = boost::lexical_cast<std::string>(v);
    if (rueckruf && !rueckruf(this, 0, t))
        return;
    intWert = v;
    boolWert = v > 0;
    floatWert = float(v);
    AktualisiereText();
    if (rueckruf)
        rueckruf(this, 1, t);
}

void Quarn_KonsolenVariable::SetVierFloats(float x, float y, float z, float w)
{
    const std::string t = (boost::format("%f, %f, %f, %f") % x % y % z % w).str();
    if (rueckruf && !rueckruf(this, 0, t))
        return;
    // The fraction is cut off, and the switch value follows from the whole number: an x of 0.9
    // gives intWert 0 and boolWert false, while floatWert keeps 0.9.
    intWert = int(x);
    floatWert = x;
    boolWert = intWert > 0;
    vektorWert = {x, y, z};
    vierWert = {x, y, z, w};
    AktualisiereText();
    if (rueckruf)
        rueckruf(this, 1, t);
}

// Rebuilds text from the typed value, so that value has to be set before the call. The result can
// be read by SetText again: the switch words are among those LiesSchalter knows, and the comma
// lists split back into their components.
void Quarn_KonsolenVariable::AktualisiereText()
{
    switch (typ)
    {
    case TypBool: text = boolWert ? "ja" : "nein"; break;
    case TypInt: text = boost::lexical_cast<std::string>(intWert); break;
    case TypFloat: text = boost::lexical_cast<std::string>(floatWert); break;
    case TypVektor: text = (boost::format("%f, %f, %f") % vektorWert.x % vektorWert.y % vektorWert.z).str(); break;
    case TypVierFloats:
        // %f writes six decimals, so 0.5 becomes "0.500000" and anything finer is lost in the
        // text, though not in vierWert.
        text = (boost::format("%f, %f, %f, %f") % vierWert.x % vierWert.y % vierWert.z % vierWert.w).str();
        break;
    default: break;
    }
}

char Quarn_KonsolenVariable::TypBuchstabe() const
{
    // Indexed by the type's number, so the letters must stay in the order of the Typ values. A new
    // type needs its letter here and a higher bound below, or it shows as "?".
    static const char buchstaben[] = "sbifVF";
    return typ >= 0 && typ <= 5 ? buchstaben[typ] : '?';
}
