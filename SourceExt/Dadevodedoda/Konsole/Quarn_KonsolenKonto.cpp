// Quarn_KonsolenKonto.cpp -- a cause's lines: the kind of a line, folding, and the allowance.
#include "Konsole/Quarn_KonsolenKonto.h"

#include <algorithm>
#include <cstring>

#include "Kern/TZeit.h"
#include "Konsole/Quarn_Konsole.h"

namespace
{
// The open account of the thread, whether its lines are the cause's own text, and whether the account is deciding
// (what is written meanwhile passes).
thread_local Quarn_KonsolenKonto* tKonto = nullptr;
thread_local bool tWortlaut = false;
thread_local bool tEntscheidet = false;
// The owner thread's: whose lines the other threads' are.
Quarn_KonsolenKonto* gFuerAndere = nullptr;

bool Leer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool Ziffer(char c) { return c >= '0' && c <= '9'; }

// A line's words with each run of names as one "…": a hash of the whole, and its start as text.
struct Form
{
    uint64_t schluessel = 0xCBF29CE484222325ull;
    char muster[Quarn_KonsolenKonto::MusterLaenge];
    size_t laenge = 0;
    bool voll = false;

    void Fuege(const char* text, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
        {
            schluessel ^= static_cast<unsigned char>(text[i]);
            schluessel *= 0x100000001B3ull;
        }
        if (voll)
            return;
        size_t k = std::min(n, sizeof muster - laenge);
        if (k < n)
        {
            // Cut between characters, not inside one.
            while (k > 0 && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80)
                --k;
            voll = true;
        }
        std::memcpy(muster + laenge, text, k);
        laenge += k;
    }
};

// Where a quotation that begins at `text` ends (past its closing mark, or at `ende`), or null for none: "...", '...'
// at a word's start, and „...“.
const char* Zitat(const char* text, const char* ende, bool wortAnfang)
{
    const auto Bis = [ende](const char* von, const char* zeichen) {
        const size_t n = std::strlen(zeichen);
        for (const char* p = von; p + n <= ende; ++p)
            if (std::memcmp(p, zeichen, n) == 0)
                return p + n;
        return ende;
    };
    if (*text == '"')
        return Bis(text + 1, "\"");
    if (*text == '\'' && wortAnfang)
        return Bis(text + 1, "'");
    if (ende - text >= 3 && std::memcmp(text, "\xE2\x80\x9E", 3) == 0)
        return Bis(text + 3, "\xE2\x80\x9C");
    return nullptr;
}

Form FormVon(const char* text, size_t n)
{
    Form form;
    const char* p = text;
    const char* const ende = text + n;
    // The log's time and thread are no part of the kind, nor of what its count line shows.
    if (n > 0 && Ziffer(*p))
        for (const char* q = p; q + 3 <= ende && q < text + 40; ++q)
            if (std::memcmp(q, "): ", 3) == 0)
            {
                p = q + 3;
                break;
            }
    bool erstes = true, nachName = false;
    while (p < ende)
    {
        if (Leer(*p))
        {
            ++p;
            continue;
        }
        // A word is a name when it holds a digit, a slash, a quotation or a dot inside it (a file name).
        const char* const anfang = p;
        bool name = false;
        while (p < ende && !Leer(*p))
        {
            if (const char* zitat = Zitat(p, ende, p == anfang))
            {
                name = true;
                p = zitat;
                continue;
            }
            if (Ziffer(*p) || *p == '/' || *p == '\\' || (*p == '.' && p > anfang && p + 1 < ende && !Leer(p[1])))
                name = true;
            ++p;
        }
        if (name && nachName)
            continue;
        if (!erstes)
            form.Fuege(" ", 1);
        if (name)
            form.Fuege("\xE2\x80\xA6", 3);
        else
            form.Fuege(anfang, size_t(p - anfang));
        erstes = false;
        nachName = name;
    }
    return form;
}

// What the account writes itself passes the log's question: it has been asked of the allowance already.
struct Entscheidet
{
    bool vorher = tEntscheidet;
    Entscheidet() { tEntscheidet = true; }
    ~Entscheidet() { tEntscheidet = vorher; }
};
}

Quarn_KonsolenKonto::Quarn_KonsolenKonto(const char* wessen, Erlaubnis erlaubnis)
    : wessen(wessen), erlaubnis(std::move(erlaubnis))
{
}

Quarn_KonsolenKonto::~Quarn_KonsolenKonto()
{
    Schliesse();
    if (tKonto == this)
        tKonto = nullptr;
    if (gFuerAndere == this)
        gFuerAndere = nullptr;
}

void Quarn_KonsolenKonto::SetFuerAndere(Quarn_KonsolenKonto* konto) { gFuerAndere = konto; }

Quarn_KonsolenKonto* Quarn_KonsolenKonto::FuerAndere() { return gFuerAndere; }

Quarn_KonsolenKonto::Offen::Offen(Quarn_KonsolenKonto& konto, bool wortlaut) : vorher(tKonto), vorherWortlaut(tWortlaut)
{
    tKonto = &konto;
    tWortlaut = wortlaut;
}

Quarn_KonsolenKonto::Offen::~Offen()
{
    tKonto = vorher;
    tWortlaut = vorherWortlaut;
}

bool Quarn_KonsolenKonto::Durchlassen(const char* text, unsigned laenge)
{
    if (!tKonto || tEntscheidet)
        return true;
    const Entscheidet entscheidet;
    try
    {
        return tKonto->Nimm(text, laenge, tWortlaut);
    }
    catch (...)
    {
        // The log never fails its caller: a line the account cannot judge (no memory for its table) is written.
        return true;
    }
}

bool Quarn_KonsolenKonto::Nimm(const char* text, unsigned laenge, bool wortlaut)
{
    const int64_t jetzt = LiesZaehler();
    if (!wortlaut)
    {
        const Form form = FormVon(text, laenge);
        for (unsigned i = 0; i < belegt; ++i)
        {
            Art& art = arten[i];
            if (art.schluessel != form.schluessel)
                continue;
            // A new span says what the last one counted; a clock set back begins one rather than none.
            if (jetzt - art.beginn >= FaltSekunden * gZeitFrequenz || jetzt < art.beginn)
            {
                if (art.offen > 0)
                    Sage(art, jetzt);
                art.beginn = jetzt;
                art.ganz = 0;
            }
            if (art.ganz < ZeilenJeArt)
                return Ganz(art, jetzt, laenge);
            ++art.offen;
            ++gefaltet;
            return false;
        }
        if (belegt == MaxArten)
            return erlaubnis(jetzt, laenge) || Verwirf(laenge);
        if (!arten)
            arten = std::make_unique<Art[]>(MaxArten);
        Art& art = arten[belegt++];
        art.schluessel = form.schluessel;
        art.offen = 0;
        art.beginn = jetzt;
        art.ganz = 0;
        art.laenge = uint8_t(form.laenge);
        std::memcpy(art.muster, form.muster, form.laenge);
        // The first of its kind comes past the allowance too, while the account has room for such lines.
        if (!erlaubnis(jetzt, laenge))
        {
            if (ersteUeberGrenze == ErsteUeberGrenze)
                return Verwirf(laenge);
            ++ersteUeberGrenze;
        }
        art.ganz = 1;
        return true;
    }
    return erlaubnis(jetzt, laenge) || Verwirf(laenge);
}

bool Quarn_KonsolenKonto::Verwirf(unsigned laenge)
{
    ++verworfen;
    ++offenVerworfen;
    offenVerworfenBytes += laenge;
    return false;
}

bool Quarn_KonsolenKonto::Ganz(Art& art, int64_t jetzt, unsigned laenge)
{
    if (!erlaubnis(jetzt, laenge))
        return Verwirf(laenge);
    ++art.ganz;
    return true;
}

bool Quarn_KonsolenKonto::Sage(Art& art, int64_t jetzt)
{
    char zeile[Quarn_Konsole::ZeilenPuffer];
    const size_t laenge =
        gKonsole.Formatiere(zeile, "?... und %llu weitere Zeilen %s wie: %.*s",
                            static_cast<unsigned long long>(art.offen), wessen, int(art.laenge), art.muster);
    if (!erlaubnis(jetzt, laenge))
        return false;
    gKonsole.SchreibeZeile(zeile, unsigned(laenge));
    art.offen = 0;
    return true;
}

void Quarn_KonsolenKonto::Schliesse()
{
    const Entscheidet entscheidet;
    const int64_t jetzt = LiesZaehler();
    uint64_t ungesagt = 0;
    for (unsigned i = 0; i < belegt; ++i)
        if (arten[i].offen > 0 && !Sage(arten[i], jetzt))
            ungesagt += arten[i].offen;
    if (offenVerworfen > 0 || ungesagt > 0)
        gKonsole.Print("?Nicht ins Log geschrieben: %llu Zeilen %s über seiner Grenze (%llu Bytes) und %llu weitere "
                       "wie schon gezeigte.",
                       static_cast<unsigned long long>(offenVerworfen), wessen,
                       static_cast<unsigned long long>(offenVerworfenBytes), static_cast<unsigned long long>(ungesagt));
    belegt = 0;
    ersteUeberGrenze = 0;
    offenVerworfen = 0;
    offenVerworfenBytes = 0;
}
