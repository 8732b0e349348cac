// Quarn_KonsolenEingabe.cpp -- line editing, history and inline completion of the on-screen console.
#include "Konsole/Quarn_KonsolenEingabe.h"

#include "Kern/Utf8.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenBefehl.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Konsole/Quarn_KonsolenZeilen.h"
#include "Schrift/Quarn_Glyphenmass.h"

namespace
{
// Tab on an empty line starts a "set" command, the name the command is registered under.
constexpr const char* TabVorgabe = "set ";

// Works on both registries, since both are maps sorted by name. With set, help and quit
// registered, "h" lands on "help". The result points at the key inside the map, so it holds as
// long as that entry does; null means no name begins with the word.
template <class Register> const std::string* ErsterPassender(const Register& reg, const std::string& wort)
{
    // Names with the word as prefix sort directly at or after the word itself.
    const auto it = reg.lower_bound(wort);
    if (it != reg.end() && it->first.compare(0, wort.size(), wort) == 0)
        return &it->first;
    return nullptr;
}
} // namespace

bool Quarn_KonsolenEingabe::DrueckeTaste(uint32_t code, bool gedrueckt, Quarn_KonsolenZeilen& zeilen)
{
    if (!gedrueckt)
        return false;
    switch (code)
    {
    case TasteRueck:
        if (cursor > 0)
        {
            eingabe.erase(cursor - 1, 1);
            --cursor;
        }
        return true;
    case TasteTab:
        if (eingabe.empty())
        {
            eingabe = TabVorgabe;
            cursor = eingabe.size();
        }
        else
        {
            // Tab accepts the completion to the right of the cursor: it goes behind the next
            // blank, or adds one at the end. With the cursor behind "spr" in "set sprache", the
            // line becomes "set sprache " with the cursor at its end.
            const size_t leer = eingabe.find(' ', cursor);
            if (leer != std::string::npos)
                cursor = leer + 1;
            else
            {
                eingabe += ' ';
                cursor = eingabe.size();
            }
        }
        return true;
    case TasteEnter:
    case TasteZifferEnter:
        if (!eingabe.empty())
        {
            const std::string zeile = eingabe;
            // Stored before it runs, so a line whose command is unknown can be fetched and
            // corrected too.
            historie.push_back(zeile);
            gKonsole.Print(">%s", zeile.c_str());
            gKonsole.FuehreAus(zeile);
        }
        eingabe.clear();
        cursor = 0;
        zeilen.ZumNeuesten();
        // Has to follow the push, so that the position again means a new line.
        historienPos = historie.size();
        return true;
    case TasteHoch:
        if (!historie.empty() && historienPos > 0)
        {
            // Saved just when leaving the new line; further steps up must not overwrite it with a
            // history entry. Changes made to a fetched entry stay in eingabe and are lost on the
            // next step.
            if (historienPos == historie.size())
                gemerkt = eingabe;
            --historienPos;
            eingabe = historie[historienPos];
            cursor = eingabe.size();
        }
        return true;
    case TasteBildHoch: zeilen.SeiteHoch(); return true;
    case TasteLinks:
        if (cursor > 0)
            --cursor;
        return true;
    case TasteRechts:
        if (cursor < eingabe.size())
            ++cursor;
        return true;
    case TasteRunter:
        if (historienPos < historie.size())
        {
            ++historienPos;
            eingabe = historienPos == historie.size() ? gemerkt : historie[historienPos];
            cursor = eingabe.size();
        }
        return true;
    case TasteBildRunter: zeilen.SeiteRunter(); return true;
    case TasteEntf:
        if (cursor < eingabe.size())
            eingabe.erase(cursor, 1);
        return true;
    default: return false;
    }
}

bool Quarn_KonsolenEingabe::Tippe(uint32_t u, const Quarn_Glyphenmass& font)
{
    bool glyphe = false;
    if (u != 0)
        font.GetVorschub(u, glyphe);
    // The space passes even without a glyph, as words could not be separated otherwise.
    if (!(u != 0 && glyphe) && u != ' ')
        return false;
    const std::string bytes = KodiereUtf8(u);
    eingabe.insert(cursor, bytes);
    cursor += bytes.size();
    Vervollstaendige();
    return true;
}

void Quarn_KonsolenEingabe::Vervollstaendige()
{
    // A blank right after the cursor means the word is complete as it stands.
    if (cursor < eingabe.size() && eingabe[cursor] == ' ')
        return;
    // The search starts before the cursor, so just after a typed blank the word is empty and
    // nothing is suggested.
    const size_t leer = cursor == 0 ? std::string::npos : eingabe.rfind(' ', cursor - 1);
    const size_t start = leer == std::string::npos ? 0 : leer + 1;
    if (start >= cursor)
        return;
    const std::string wort = eingabe.substr(start, cursor - start);
    const size_t folgendesLeer = eingabe.find(' ', cursor);
    const size_t ende = folgendesLeer == std::string::npos ? eingabe.size() : folgendesLeer;
    const std::string* kandidat = start == 0 ? ErsterPassender(Quarn_KonsolenBefehl::Register(), wort)
                                             : ErsterPassender(Quarn_KonsolenVariable::Register(), wort);
    // What stands between the cursor and the next blank is the old suggestion and goes even when
    // no name fits. If "s" was completed to "set", typing "e" makes "seet" with the cursor at 2;
    // the erase leaves "se", and the insert adds "t". The cursor stays before the suggestion so
    // that typing goes on through it.
    eingabe.erase(cursor, ende - cursor);
    if (kandidat && kandidat->size() > wort.size())
        eingabe.insert(cursor, *kandidat, wort.size(), std::string::npos);
}
