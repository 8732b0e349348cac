// Quarn_PraeproDirektive.cpp -- the preprocessor's directive lines: conditionals, include, line and the rest.
#include <algorithm>

#include "Shading/Quarn_PraeproLauf.h"

namespace
{
// Counts the open conditionals, those inside skipped groups included. Both places that push test
// for this size first, so 31 may be open at once and the 32nd ends the run.
constexpr std::size_t MAX_BEDINGUNGEN = 31;
// Include files nested deeper than this end the run: a file that includes itself would else go on
// until memory or file handles run out.
constexpr int MAX_INCLUDE_TIEFE = 200;
}

// After "#" at the start of a line.
void Quarn_PraeproLauf::Direktive(bool ausMakro)
{
    inDirektive = true;
    direktiveAusgegeben = false;
    Token t;
    UeberspringeLeerraum(t);
    if (t.art == Art::Zeilenende || t.art == Art::DateiEnde)
    {
        // A line end is used up here and counted; an end of file goes back so that the caller
        // meets it too.
        if (t.art == Art::Zeilenende)
            NaechsteZeile();
        else
            ZurueckToken(t);
        ++leerZeilen;
        inDirektive = false;
        return;
    }
    std::string name;
    // In "# 12 name" the number itself is the first token. It stays in t, and DirektiveLine takes
    // it from there instead of reading on.
    if (t.art == Art::Zahl)
        name = "line";
    else if (t.art == Art::Bezeichner)
        name = t.text;
    else
        ZurueckToken(t);
    if (ausMakro)
        Meldung(36, name.c_str());
    const bool bedingung = name == "if" || name == "ifdef" || name == "ifndef";
    const bool sonst = name == "elif" || name == "else" || name == "endif";
    // In a skipped group nothing is carried out, but nested conditionals must still be counted, or
    // their "endif" would close the outer one.
    if (!kompilieren && !sonst)
    {
        if (bedingung)
        {
            if (bedingungen.size() == MAX_BEDINGUNGEN)
            {
                Meldung(54, name.c_str());
                Abbruch();
            }
            // With warAktiv false, every later "elif", "else" or "endif" of this entry leaves
            // kompilieren false, whatever its condition says.
            bedingungen.push_back({false, false, false});
        }
        UeberspringeZeile();
        BeendeDirektive(false);
    }
    else if (bedingung)
        DirektiveBedingung(name);
    else if (sonst)
        DirektiveSonst(name);
    else if (name == "define")
    {
        DefiniereDirektive();
        BeendeDirektive(false);
    }
    else if (name == "undef")
    {
        UeberspringeLeerraum(t);
        if (t.art != Art::Bezeichner)
        {
            Meldung(8);
            ZurueckToken(t);
            UeberspringeZeile();
            BeendeDirektive(false);
        }
        else
        {
            Entferne(t.text);
            BeendeDirektive(true);
        }
    }
    else if (name == "include")
        DirektiveInclude();
    else if (name == "line")
        DirektiveLine(t);
    else if (name == "error")
    {
        Meldung(2);
        BeendeDirektive(true);
    }
    else if (name == "pragma")
        DirektivePragma(name);
    else if (name == "assert")
    {
        std::int32_t wert = 0;
        // Looks ahead for an empty line, then gives the token back so that Ausdruck starts with
        // it.
        UeberspringeLeerraum(t);
        ZurueckToken(t);
        if (t.art == Art::Zeilenende || t.art == Art::DateiEnde)
            Meldung(4);
        else if (Ausdruck(wert) && wert == 0)
            Meldung(3);
        BeendeDirektive(true);
    }
    else
    {
        if (warneUnbekannt)
            Meldung(37, name.c_str());
        DirektivePragma(name);
    }
    // A directive that wrote its own line has already filled its place in the output; the others
    // count as an empty line.
    if (!direktiveAusgegeben)
        ++leerZeilen;
    inDirektive = false;
}

// Takes the line end of a directive; with pruefen, text left before it is reported.
void Quarn_PraeproLauf::BeendeDirektive(bool pruefen)
{
    Token t;
    UeberspringeLeerraum(t);
    if (t.art != Art::Zeilenende && t.art != Art::DateiEnde)
    {
        if (pruefen)
            Meldung(38);
        ZurueckToken(t);
        UeberspringeZeile();
        // UeberspringeZeile stops in front of the line end, which still has to be read here.
        RohToken(t);
    }
    if (t.art == Art::Zeilenende)
        NaechsteZeile();
    else
        ZurueckToken(t);
}

// Called only while text is kept. A condition that is missing or can't be evaluated counts as
// false, so a following "else" group is kept. For the name forms, "defined" is compared with "is
// ifdef": "ifndef X" with X unknown gives false == false, hence true.
void Quarn_PraeproLauf::DirektiveBedingung(const std::string& name)
{
    if (bedingungen.size() == MAX_BEDINGUNGEN)
    {
        Meldung(54, name.c_str());
        Abbruch();
    }
    // Pushed before the condition is read, so that a faulty one still has an entry for its "endif"
    // to remove.
    bedingungen.push_back({kompilieren, false, false});
    bool wahr = false;
    Token t;
    UeberspringeLeerraum(t);
    if (t.art == Art::Zeilenende || t.art == Art::DateiEnde)
    {
        Meldung(4);
        ZurueckToken(t);
    }
    else if (name == "if")
    {
        ZurueckToken(t);
        std::int32_t wert = 0;
        wahr = Ausdruck(wert) && wert != 0;
    }
    else if (t.art != Art::Bezeichner)
    {
        Meldung(4);
        ZurueckToken(t);
        UeberspringeZeile();
    }
    else
        wahr = (Finde(t.text) != nullptr) == (name == "ifdef");
    BeendeDirektive(true);
    kompilieren = wahr;
    bedingungen.back().wahrGesehen = wahr;
}

// "elif", "else" and "endif"; looked at in skipped groups as well.
void Quarn_PraeproLauf::DirektiveSonst(const std::string& name)
{
    // Without an open conditional there is no state to change: the line is reported and dropped,
    // and kompilieren stays as it was.
    if (bedingungen.empty())
    {
        Meldung(0, name.c_str());
        UeberspringeZeile();
        BeendeDirektive(false);
        return;
    }
    Bedingung& b = bedingungen.back();
    // Text may start or stop being kept here, so the output's line position has to be renewed, as
    // after an include or "#line".
    neuSync = true;
    if (name == "endif")
    {
        // Copied first, because pop_back ends the life of the entry b refers to.
        const bool aussen = b.warAktiv;
        bedingungen.pop_back();
        BeendeDirektive(aussen);
        kompilieren = aussen;
        return;
    }
    // After "else" no further group can be kept. The mistake is reported only if the surrounding
    // text is kept.
    if (b.elseGesehen)
    {
        if (b.warAktiv)
            Meldung(1, name.c_str());
        kompilieren = false;
        UeberspringeZeile();
        BeendeDirektive(false);
        return;
    }
    if (name == "else")
    {
        b.elseGesehen = true;
        // Kept only if no earlier group was: in "if 0", "elif 1", "else" the second sets
        // wahrGesehen, so the third is skipped.
        kompilieren = b.warAktiv && !b.wahrGesehen;
        b.wahrGesehen = true;
        BeendeDirektive(b.warAktiv);
        return;
    }
    // Once a group was kept, the condition isn't evaluated at all, so errors in it raise no
    // message from the expression.
    if (!b.warAktiv || b.wahrGesehen)
    {
        kompilieren = false;
        UeberspringeZeile();
        BeendeDirektive(false);
        return;
    }
    Token t;
    UeberspringeLeerraum(t);
    ZurueckToken(t);
    std::int32_t wert = 0;
    bool wahr = false;
    if (t.art == Art::Zeilenende || t.art == Art::DateiEnde)
        Meldung(4);
    else
        wahr = Ausdruck(wert) && wert != 0;
    BeendeDirektive(true);
    kompilieren = wahr;
    // wahrGesehen was false on reaching this point, so the assignment can't lose an earlier true
    // group.
    b.wahrGesehen = wahr;
}

// The argument is expanded first and must then be "name" or <name>.
void Quarn_PraeproLauf::DirektiveInclude()
{
    std::string argument;
    bool raum = false;
    Token t;
    for (;;)
    {
        NaechstesToken(t, true);
        if (t.art == Art::Zeilenende || t.art == Art::DateiEnde)
        {
            ZurueckToken(t);
            break;
        }
        if (t.art == Art::Leerraum || t.art == Art::Kommentar)
        {
            // White space and comments between tokens shrink to one blank. Those before the first
            // token are dropped here, those after the last because a blank is only added in front
            // of another token.
            raum = !argument.empty();
            continue;
        }
        if (raum)
            argument += ' ';
        raum = false;
        argument += t.text;
        if (argument.size() > 512)
        {
            Meldung(64);
            Abbruch();
        }
    }
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    const bool inAnfuehrung = argument.size() >= 2 && argument.front() == '"' && argument.back() == '"';
    const bool inWinkeln = argument.size() >= 2 && argument.front() == '<' && argument.back() == '>';
    if (!inAnfuehrung && !inWinkeln)
    {
        Meldung(5);
        BeendeDirektive(false);
        return;
    }
    // On success the directive isn't finished here: the new file is now on top, and its text comes
    // before the rest of this line. On failure the line is ended at once.
    if (!OeffneInclude(argument.substr(1, argument.size() - 2), inAnfuehrung))
        BeendeDirektive(false);
}

// Tries the candidate paths in order and takes the first that opens. A true result means the
// file's level is already on the stack; on false the caller must still end the directive.
bool Quarn_PraeproLauf::OeffneInclude(const std::string& name, bool inAnfuehrung)
{
    auto versuche = [&](const std::string& pfad) {
        // The limit applies to the joined path, directory included, and going over it ends the
        // run.
        if (pfad.size() > 511)
        {
            Meldung(55);
            Abbruch();
        }
        FILE* strom = oeffnen ? oeffnen(pfad.c_str(), "r") : std::fopen(pfad.c_str(), "r");
        if (!strom)
            return false;
        // Macro levels share the stack, so only file levels are counted, the input among them. The
        // loop runs to anzahlEbenen rather than to the size of the vector.
        int dateien = 0;
        for (std::size_t i = 0; i < anzahlEbenen; ++i)
            dateien += ebenen[i]->datei ? 1 : 0;
        if (dateien >= MAX_INCLUDE_TIEFE)
        {
            // No level owns the stream yet, and Abbruch throws, so it must be closed here.
            std::fclose(strom);
            Meldung(54, "include");
            Abbruch();
        }
        Ebene* aussen = InnersteDatei();
        // zeile counts for the innermost file only. The outer file's value is stored before the
        // new one starts at 1.
        aussen->zeile = aussen->meldeZeile = zeile;
        // The directive's line end is read again once the included file is over; an end of file is met
        // again by itself.
        if (hatZurueck)
        {
            // Must come before PushDatei, while the outer file is still the one being read.
            // Clearing hatZurueck keeps the stored token from turning up as the first token of the
            // new file.
            if (zurueck.art == Art::Zeilenende)
                Zurueck();
            hatZurueck = false;
        }
        PushDatei(strom, pfad);
        zeile = 1;
        neuSync = true;
        if (includesAnzeigen)
            Ruf("cpp: included \"%s\"\n", pfad.c_str());
        return true;
    };
    // An absolute path is tried as it stands; if that fails, no directory is searched.
    if (!name.empty() && name[0] == '/')
    {
        if (versuche(name))
            return true;
    }
    else
    {
        if (inAnfuehrung && includeRelativ)
        {
            // Directory of the including file with its slash: "inc/a.h" has the slash at 3, so
            // substr(0, 4) gives "inc/". Without a slash the name is used alone.
            const std::string& aussen = InnersteDatei()->name;
            const std::size_t strich = aussen.rfind('/');
            if (versuche((strich == std::string::npos ? std::string() : aussen.substr(0, strich + 1)) + name))
                return true;
        }
        for (const std::string& verzeichnis : includeVerzeichnisse)
            if (versuche(!verzeichnis.empty() && verzeichnis.back() == '/' ? verzeichnis + name
                                                                           : verzeichnis + "/" + name))
                return true;
    }
    if (warneFehlendeIncludes)
        Meldung(48, name.c_str());
    return false;
}

// "#line number name", read as written; the next line gets the number.
void Quarn_PraeproLauf::DirektiveLine(Token& t)
{
    // t holds either the number of the short form or the word "line"; in the second case the
    // number is still to be read.
    if (t.art != Art::Zahl)
        UeberspringeLeerraum(t);
    // A number token may hold more than digits: "0x10" is refused at its "x".
    bool nurZiffern = t.art == Art::Zahl;
    for (char c : t.text)
        nurZiffern = nurZiffern && c >= '0' && c <= '9';
    if (!nurZiffern)
    {
        Meldung(38);
        ZurueckToken(t);
        UeberspringeZeile();
        BeendeDirektive(false);
        return;
    }
    // Read as decimal even with leading zeros, and capped after each digit, so the product can't
    // overflow: 99999999999 becomes 2147483647.
    long long nummer = 0;
    for (char c : t.text)
        nummer = std::min<long long>(nummer * 10 + (c - '0'), 0x7fffffff);
    Token n;
    UeberspringeLeerraum(n);
    if (n.art == Art::Zeichenkette || n.art == Art::Bezeichner || n.art == Art::Sonstiges || n.art == Art::Zahl)
    {
        // A string loses its quotes, or just the first if the closing one is missing. Anything
        // else is joined token by token up to white space, so dir/x.h works unquoted.
        std::string anzeige;
        if (n.art == Art::Zeichenkette)
            anzeige =
                n.text.size() >= 2 && n.text.back() == '"' ? n.text.substr(1, n.text.size() - 2) : n.text.substr(1);
        else
            for (; n.art != Art::Zeilenende && n.art != Art::DateiEnde && n.art != Art::Leerraum &&
                   n.art != Art::Kommentar;
                 RohToken(n))
            {
                anzeige += n.text;
                if (anzeige.size() > 511)
                {
                    Meldung(64);
                    Abbruch();
                }
            }
        // The loop has read one token past the name; a string was a single token and leaves
        // nothing to give back.
        if (n.art != Art::Zeichenkette)
            ZurueckToken(n);
        InnersteDatei()->anzeigeName = anzeige;
    }
    else
        ZurueckToken(n);
    BeendeDirektive(true);
    zeile = static_cast<int>(nummer);
    neuSync = true;
}

// "#pragma" and unknown directives in kept groups go to the output with the rest of their line.
void Quarn_PraeproLauf::DirektivePragma(const std::string& name)
{
    // Tokens are read raw, so macros in the line aren't expanded. Each run of white space and
    // comments between them becomes one blank.
    std::string rest;
    bool raum = false;
    Token t;
    UeberspringeLeerraum(t);
    for (; t.art != Art::Zeilenende && t.art != Art::DateiEnde; RohToken(t))
    {
        if (t.art == Art::Leerraum || t.art == Art::Kommentar)
        {
            raum = true;
            continue;
        }
        if (raum)
            rest += ' ';
        raum = false;
        rest += t.text;
    }
    // The line end goes back because BeendeDirektive expects to take and count it.
    ZurueckToken(t);
    ZeilenAnfang();
    Schreibe('#');
    Schreibe(name);
    Schreibe(' ');
    Schreibe(rest);
    Schreibe('\n');
    // Tells Direktive that this line has reached the output and mustn't be added to leerZeilen.
    direktiveAusgegeben = true;
    BeendeDirektive(false);
}
