// Quarn_PraeproLeser.cpp -- the preprocessor's input stack, characters and tokens.
#include <cstring>

#include "Shading/Quarn_PraeproLauf.h"

namespace
{
bool IstBuchstabe(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
bool IstZiffer(int c) { return c >= '0' && c <= '9'; }
bool IstBezeichnerZeichen(int c) { return IstBuchstabe(c) || IstZiffer(c); }
bool IstLeerraum(int c) { return c == ' ' || c == '\t' || c == '\r' || c == 31; }
}

// Loads the next chunk of a file level. Unread characters and the last two read ones stay, so one
// look ahead and one step back work across chunk borders.
bool Quarn_PraeproLauf::Nachladen(Ebene& e)
{
    if (e.ende)
        return false;
    // With pos at 511 the first 509 characters go and pos becomes 2. An index taken before the
    // call is stale afterwards and must be taken again from e.pos.
    const std::size_t weg = e.pos >= 2 ? e.pos - 2 : 0;
    e.text.erase(0, weg);
    e.pos -= weg;
    char puffer[512];
    const char* gelesen = nullptr;
    std::size_t laenge = 0;
    if (e.eingabe && eingabe)
    {
        puffer[0] = 0;
        puffer[511] = 0;
        const char* r = eingabe(puffer, 512, benutzerDaten);
        if (!r)
        {
            e.ende = true;
            return false;
        }
        gelesen = r;
        if (r == puffer)
        {
            // The callback may fill the buffer without a terminating zero, so the search is
            // bounded and at most 511 characters count. A pointer to other storage is measured
            // with strlen and must be terminated.
            const void* null = std::memchr(puffer, 0, 511);
            laenge = null ? static_cast<const char*>(null) - puffer : 511;
        }
        else
            laenge = std::strlen(r);
    }
    else
    {
        FILE* strom = e.eingabe ? stdin : e.strom;
        if (!strom || !std::fgets(puffer, 512, strom))
        {
            e.ende = true;
            return false;
        }
        gelesen = puffer;
        laenge = std::strlen(puffer);
    }
    e.text.append(gelesen, laenge);
    return true;
}

// The next character of the top level. Files lose byte 29, carriage returns before a line end and
// spliced line ends here; form feed and vertical tab read as a blank. A used-up macro level is removed.
int Quarn_PraeproLauf::Zeichen()
{
    for (;;)
    {
        Ebene& e = *oben;
        if (e.pos >= e.text.size())
        {
            if (!e.datei)
            {
                PopEbene();
                return EBENENENDE;
            }
            if (!Nachladen(e))
                return DATEIENDE;
            // Going round again also covers an empty chunk, for which Nachladen returns true
            // without adding a character.
            continue;
        }
        const int c = static_cast<unsigned char>(e.text[e.pos++]);
        if (!e.datei)
            return c;
        switch (c)
        {
        case MARKE_SCHUTZ: continue;
        case '\f':
        case '\v': return ' ';
        case '\r':
            // A carriage return at the end of the loaded text needs the next chunk before it can
            // be judged.
            if ((e.pos < e.text.size() || Nachladen(e)) && e.text[e.pos] == '\n')
            {
                ++e.pos;
                return '\n';
            }
            return '\r';
        case '\\': {
            if (e.pos >= e.text.size() && !Nachladen(e))
                return c;
            std::size_t p = e.pos;
            if (e.text[p] == '\r')
            {
                if (p + 1 >= e.text.size())
                {
                    if (!Nachladen(e))
                        return c;
                    // Nachladen drops text from the front, so the old index would point to a wrong
                    // character.
                    p = e.pos;
                }
                if (p + 1 < e.text.size() && e.text[p + 1] == '\n')
                    ++p;
            }
            if (e.text[p] != '\n')
                return c;
            e.pos = p + 1;
            // The caller never sees this line end, so the line is counted here, as LiesKommentar
            // does for line ends inside a comment.
            NaechsteZeile();
            neuSync = true;
            continue;
        }
        default: return c;
        }
    }
}

// The next character without taking it; a used-up macro level stays.
int Quarn_PraeproLauf::Schau()
{
    Ebene& e = *oben;
    if (!e.datei)
        return e.pos < e.text.size() ? static_cast<unsigned char>(e.text[e.pos]) : EBENENENDE;
    // In a file the character is really read and then given back, because splices, dropped bytes
    // and reloads must be dealt with first. A splice passed this way stays passed, so its line is
    // not counted twice.
    const int c = Zeichen();
    if (c >= 0)
        Zurueck();
    return c;
}

// Steps back one stored character in the level that is on top now, so it fits only directly after
// a read from that same level. At position 0 there is nothing to return to.
void Quarn_PraeproLauf::Zurueck()
{
    if (oben->pos > 0)
        --oben->pos;
    else
        Meldung(66);
}

// There is one slot: a second token put back before RohToken runs replaces the first. The token
// keeps its flags and depth, so a protected name stays protected.
void Quarn_PraeproLauf::ZurueckToken(const Token& t)
{
    zurueck = t;
    hatZurueck = true;
}

// Reads one token without looking it up as a macro, though a paste found behind it in a macro text
// is carried out. A line end is reported but not counted; whoever consumes it does that, as
// SammleArgumente shows.
void Quarn_PraeproLauf::RohToken(Token& t)
{
    if (hatZurueck)
    {
        hatZurueck = false;
        t = zurueck;
        return;
    }
    t.text.clear();
    t.geschuetzt = false;
    t.ausKlammer = false;
    for (;;)
    {
        const int c = Zeichen();
        if (c == EBENENENDE)
            continue;
        // Zeichen may have removed a level, so oben is looked up after the read: origin and depth
        // must describe the level that supplied the character.
        const Ebene& e = *oben;
        t.ausMakro = !e.datei;
        t.tiefe = e.tiefe;
        if (c == DATEIENDE)
        {
            t.art = Art::DateiEnde;
            return;
        }
        if (t.ausMakro && c == MARKE_VERKETTUNG)
            continue; // a "##" with nothing before it
        if (t.ausMakro && c == MARKE_SCHUTZ)
        {
            // The marker in front of a name makes the token protected, and NaechstesToken then
            // returns it without looking for a macro. In front of anything else the marker is
            // dropped.
            const int d = Schau();
            if (d >= 0 && IstBuchstabe(d))
            {
                Zeichen();
                t.geschuetzt = true;
                LiesBezeichner(t, d);
                PruefeVerkettung(t);
                return;
            }
            continue;
        }
        if (c == '\n')
        {
            t.art = Art::Zeilenende;
            return;
        }
        if (IstLeerraum(c))
        {
            t.art = Art::Leerraum;
            t.text += static_cast<char>(c);
            for (;;)
            {
                const int d = Schau();
                if (d < 0 || !IstLeerraum(d))
                    break;
                Zeichen();
                t.text += static_cast<char>(d);
            }
            return;
        }
        if (IstBuchstabe(c))
            LiesBezeichner(t, c);
        else if (IstZiffer(c) || (c == '.' && IstZiffer(Schau())))
            LiesZahl(t, c);
        else if ((c == '"' || c == '\'') && !anfuehrungNormal)
            LiesLiteral(t, c);
        // Comments are gone before macros expand: a "/" and "*" meeting in an expansion stay characters.
        else if (c == '/' && !t.ausMakro && (Schau() == '*' || (zeilenKommentare && Schau() == '/')))
        {
            const bool zeilenKommentar = Zeichen() == '/';
            if (LiesKommentar(t, zeilenKommentar))
                return;
            continue;
        }
        else
        {
            t.art = Art::Sonstiges;
            t.text += static_cast<char>(c);
            t.ausKlammer = e.klammer;
        }
        if (t.ausMakro)
            PruefeVerkettung(t);
        return;
    }
}

void Quarn_PraeproLauf::LiesBezeichner(Token& t, int c)
{
    t.art = Art::Bezeichner;
    t.text += static_cast<char>(c);
    t.starter = oben->datei ? std::string() : oben->starter;
    for (;;)
    {
        Ebene& e = *oben;
        if (e.pos < e.text.size())
        {
            const unsigned char d = e.text[e.pos];
            if (IstBezeichnerZeichen(d))
            {
                ++e.pos;
                t.text += static_cast<char>(d);
                continue;
            }
            // Characters are taken straight from the loaded text as long as possible. Its end, a
            // backslash that may begin a splice, and a byte that Zeichen drops go through Schau,
            // so a name split by a spliced line is still one name.
            if (!e.datei || (d != '\\' && d != MARKE_SCHUTZ))
                return;
        }
        const int d = Schau();
        if (d < 0 || !IstBezeichnerZeichen(d))
            return;
        Zeichen();
        t.text += static_cast<char>(d);
    }
}

void Quarn_PraeproLauf::LiesZahl(Token& t, int c)
{
    t.art = Art::Zahl;
    t.text += static_cast<char>(c);
    for (;;)
    {
        const int d = Schau();
        const char vorher = t.text.back();
        // A sign belongs to the number only after an exponent letter: "1e+5" is one token, "1+5"
        // stops after the "1". The base is not considered, so "0xE+1" is one token too.
        const bool exponent =
            (d == '+' || d == '-') && (vorher == 'e' || vorher == 'E' || vorher == 'p' || vorher == 'P');
        if (d < 0 || !(IstBezeichnerZeichen(d) || d == '.' || exponent))
            return;
        Zeichen();
        t.text += static_cast<char>(d);
    }
}

// A literal ends at its closing quote; a line end or the end of the text first is an error.
void Quarn_PraeproLauf::LiesLiteral(Token& t, int quote)
{
    t.art = quote == '"' ? Art::Zeichenkette : Art::Zeichenkonstante;
    t.text += static_cast<char>(quote);
    for (;;)
    {
        int d = Zeichen();
        if (d == '\\')
        {
            t.text += '\\';
            // The character after a backslash is not compared with the quote, so an escaped quote
            // does not end the literal. A line end here still counts as an error below.
            d = Zeichen();
        }
        else if (d == quote)
        {
            t.text += static_cast<char>(d);
            return;
        }
        if (t.ausMakro && (d == MARKE_SCHUTZ || d == MARKE_VERKETTUNG))
            continue; // markers inside a broken literal of a macro text are no characters
        if (d < 0 || d == '\n')
        {
            if (!stumm)
                Meldung(26);
            // Given back so that the next token is the line end. The literal keeps its kind but
            // lacks the closing quote, which DefiniereDirektive checks for.
            if (d == '\n')
                Zurueck();
            return;
        }
        t.text += static_cast<char>(d);
    }
}

// After "/*" or "//". Returns false when the comment vanishes (a blank or line end follows it).
bool Quarn_PraeproLauf::LiesKommentar(Token& t, bool zeilenKommentar)
{
    t.text = zeilenKommentar ? "//" : "/*";
    if (zeilenKommentar)
    {
        for (;;)
        {
            const int d = Zeichen();
            if (d == '\n')
            {
                Zurueck();
                break;
            }
            if (d < 0)
                break;
            if (kommentareBehalten)
                t.text += static_cast<char>(d);
        }
    }
    else
    {
        int tiefe = 1;
        for (;;)
        {
            const int d = Zeichen();
            if (d == DATEIENDE)
            {
                Meldung(27);
                t.art = Art::DateiEnde;
                return true;
            }
            if (d < 0)
                continue;
            if (kommentareBehalten)
                t.text += static_cast<char>(d);
            if (d == '\n')
            {
                NaechsteZeile();
                neuSync = true;
            }
            else if (d == '*' && Schau() == '/')
            {
                Zeichen();
                if (kommentareBehalten)
                    t.text += '/';
                if (--tiefe == 0)
                    break;
            }
            else if (d == '/' && Schau() == '*')
            {
                Zeichen();
                if (kommentareBehalten)
                    t.text += '*';
                if (warneVerschachtelt)
                    Meldung(52);
                if (kommentareVerschachtelt)
                    ++tiefe;
            }
        }
    }
    if (kommentareBehalten)
    {
        t.art = Art::Kommentar;
        return true;
    }
    const int d = Schau();
    if (d == DATEIENDE || d == '\n' || IstLeerraum(d))
    {
        // RohToken goes on with the same token and its readers append, so the text must be empty
        // again.
        t.text.clear();
        return false;
    }
    t.art = Art::Leerraum;
    t.text = " ";
    return true;
}

// A token read from a macro text and followed by the "##" marker is joined with the next token.
void Quarn_PraeproLauf::PruefeVerkettung(Token& t)
{
    for (;;)
    {
        Ebene& e = *oben;
        if (e.datei)
            return;
        if (e.pos >= e.text.size())
        {
            if (!e.verkettung)
                return;
            // A used-up paste result is removed so that a further marker in the level below is
            // found. An ordinary used-up macro level ends the search instead.
            PopEbene();
            continue;
        }
        if (static_cast<unsigned char>(e.text[e.pos]) != MARKE_VERKETTUNG)
            return;
        while (e.pos < e.text.size() && static_cast<unsigned char>(e.text[e.pos]) == MARKE_VERKETTUNG)
            ++e.pos;
        if (e.pos >= e.text.size())
            return; // nothing on the right: the left token stands alone
        // Reading the right token can remove this level and reuse its object, which clears these
        // strings, so they are copied first.
        const std::string makro = e.makro, starter = e.starter;
        Token rechts;
        // Either way RohToken checks for a marker behind the right token too. In a chain of a, b
        // and c, therefore, b and c are joined first, then a with the result.
        if (verkettungExpandieren)
            NaechstesToken(rechts, true);
        else
            RohToken(rechts);
        if (rechts.art == Art::Bezeichner || rechts.art == Art::Zahl)
        {
            if (t.text.size() + rechts.text.size() > 512)
            {
                Meldung(63, t.text.c_str());
                Abbruch();
            }
            const int tiefe = t.tiefe;
            // The joined text becomes a level of its own and is read again, so its kind is decided
            // anew: "x" and "1" give the name x1. The new token is unprotected, so NaechstesToken
            // can expand it.
            PushMakro(t.text + rechts.text, tiefe, makro, starter);
            oben->verkettung = true;
            RohToken(t);
            return;
        }
        if (rechts.art == Art::Sonstiges || rechts.art == Art::Zeichenkette || rechts.art == Art::Zeichenkonstante)
        {
            const int c = static_cast<unsigned char>(rechts.text[0]);
            if (c > ' ' && c < 127)
                Meldung(33, c);
            else
                Meldung(34, c);
        }
        // The left token stands alone and the next read returns the right one. White space gets
        // here without a message.
        ZurueckToken(rechts);
        return;
    }
}

void Quarn_PraeproLauf::NaechstesToken(Token& t, bool expandieren)
{
    for (;;)
    {
        RohToken(t);
        if (!expandieren || t.art != Art::Bezeichner || t.geschuetzt)
            return;
        Makro* m = Finde(t.text);
        // After an expansion the replacement lies on top of the stack, so the loop reads its first
        // token and may expand that in turn. An empty replacement simply leads on to the text
        // after it.
        if (!m || !Expandiere(*m, t))
            return;
    }
}

// Levels are reused, so old values must be reset here, and a new field of Ebene needs its own
// reset. The vector holds pointers, so a reference to a level survives its growth.
Quarn_PraeproLauf::Ebene& Quarn_PraeproLauf::PushEbene()
{
    if (anzahlEbenen == ebenen.size())
        ebenen.push_back(std::make_unique<Ebene>());
    Ebene& e = *ebenen[anzahlEbenen++];
    e.datei = true;
    e.eingabe = e.ende = e.verkettung = e.klammer = false;
    e.strom = nullptr;
    e.text.clear();
    e.pos = 0;
    e.name.clear();
    e.anzeigeName.clear();
    e.zeile = e.meldeZeile = e.tiefe = 0;
    e.makro.clear();
    e.starter.clear();
    oben = &e;
    return e;
}

void Quarn_PraeproLauf::PushMakro(const std::string& text, int tiefe, const std::string& makro,
                                  const std::string& starter)
{
    // Used-up expansions below are dead; dropping them keeps chains of expansions flat.
    while (oben && !oben->datei && oben->pos >= oben->text.size())
        PopEbene();
    // An empty replacement gets no level, so oben may still be an older one. PruefeVerkettung can
    // write to oben after its call because its joined text is never empty.
    if (text.empty())
        return;
    Ebene& e = PushEbene();
    e.datei = false;
    e.text = text;
    e.tiefe = tiefe;
    e.makro = makro;
    e.starter = starter;
}

// The level owns strom from here on: PopEbene closes it, so the caller must not.
void Quarn_PraeproLauf::PushDatei(FILE* strom, const std::string& name)
{
    Ebene& e = PushEbene();
    e.strom = strom;
    e.name = name;
}

// Only the count drops; the object stays in ebenen until the next PushEbene overwrites it. oben is
// null once the last level is gone.
void Quarn_PraeproLauf::PopEbene()
{
    Ebene& e = *oben;
    if (e.strom)
    {
        std::fclose(e.strom);
        e.strom = nullptr;
    }
    --anzahlEbenen;
    oben = anzahlEbenen ? ebenen[anzahlEbenen - 1].get() : nullptr;
}

void Quarn_PraeproLauf::EntferneMakroEbenen()
{
    while (oben && !oben->datei)
        PopEbene();
}

Quarn_PraeproLauf::Ebene* Quarn_PraeproLauf::InnersteDatei() const
{
    for (std::size_t i = anzahlEbenen; i-- > 0;)
        if (ebenen[i]->datei)
            return ebenen[i].get();
    return nullptr;
}

// Line ends are not skipped, so a directive cannot run on into the next line.
void Quarn_PraeproLauf::UeberspringeLeerraum(Token& t)
{
    do
        RohToken(t);
    while (t.art == Art::Leerraum || t.art == Art::Kommentar);
}

// Reads to the line end without messages about literals and leaves the line end to be read.
void Quarn_PraeproLauf::UeberspringeZeile()
{
    // The old value is put back at the end, since messages may already have been silenced by the
    // caller.
    const bool warStumm = stumm;
    stumm = true;
    Token t;
    do
        RohToken(t);
    while (t.art != Art::Zeilenende && t.art != Art::DateiEnde);
    stumm = warStumm;
    ZurueckToken(t);
}
