// PraeprozessorHilfe.cpp -- runs the shader preprocessor over texts, with an in-memory file system for includes.
#include "PraeprozessorHilfe.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Drives Praeprozessiere through callbacks and gathers what it delivers. Lauf puts a Zustand on
// its stack and hands it over as user data; Eingabe serves the segments from it, while Ausgabe and
// Meldung append to the result it points to. Oeffne looks includes up in the run named by
// gAktuell, which is set just around the call, so runs must not overlap.
struct Zustand
{
    const std::vector<std::string>* segmente;
    std::size_t segment = 0, pos = 0;
    int stueckGroesse = 511;
    PraeproErgebnis* ergebnis;
};

// The file-open callback carries no user data, so the current run is known here.
PraeproTestLauf* gAktuell = nullptr;

char* Eingabe(char* puffer, int groesse, void* daten)
{
    auto* z = static_cast<Zustand*>(daten);
    // Used-up and empty segments are skipped in a loop, because a null return means the end of all
    // input.
    while (z->segment < z->segmente->size() && z->pos >= (*z->segmente)[z->segment].size())
    {
        ++z->segment;
        z->pos = 0;
    }
    if (z->segment >= z->segmente->size())
        return nullptr;
    const std::string& s = (*z->segmente)[z->segment];
    // A piece never crosses a segment border and leaves room for the final zero. With a buffer of
    // 512, a segment of 600 characters arrives as 511 and then 89.
    const std::size_t n = std::min<std::size_t>(
        {s.size() - z->pos, static_cast<std::size_t>(groesse - 1), static_cast<std::size_t>(z->stueckGroesse)});
    std::memcpy(puffer, s.data() + z->pos, n);
    puffer[n] = 0;
    z->pos += n;
    return puffer;
}

void Ausgabe(int zeichen, void* daten)
{
    static_cast<Zustand*>(daten)->ergebnis->ausgabe += static_cast<char>(zeichen);
}

void Meldung(void* daten, const char* format, va_list argumente)
{
    char text[4096];
    std::vsnprintf(text, sizeof text, format, argumente);
    auto* e = static_cast<Zustand*>(daten)->ergebnis;
    e->meldungen += text;
    e->stuecke.emplace_back(text);
}

FILE* Oeffne(const char* name, const char* modus)
{
    // Noted before the lookup, as "name:mode", so requests for files that do not exist are listed
    // too.
    gAktuell->gefragt.emplace_back(std::string(name) + ":" + modus);
    auto it = gAktuell->dateien.find(name);
    if (it == gAktuell->dateien.end())
        return nullptr;
    // The temporary file disappears by itself when it is closed. It is rewound below so that
    // reading starts at the first byte.
    FILE* f = std::tmpfile();
    if (!f)
        return nullptr;
    std::fwrite(it->second.data(), 1, it->second.size(), f);
    std::rewind(f);
    return f;
}
}

PraeproErgebnis PraeproTestLauf::Lauf(const std::string& quelle) { return Lauf(std::vector<std::string>{quelle}); }

PraeproErgebnis PraeproTestLauf::Lauf(const std::vector<std::string>& segmente)
{
    PraeproErgebnis ergebnis;
    Zustand zustand{&segmente, 0, 0, stueckGroesse, &ergebnis};
    std::vector<Quarn_PraeproTag> liste;
    if (standard)
        liste = {{PRAEPRO_EINGABENAME, "SpoeSpoe"},
                 {PRAEPRO_ZEILENMARKEN, false},
                 {PRAEPRO_VERSIONSBANNER, false},
                 {PRAEPRO_DATEI_OEFFNEN, &Oeffne}};
    liste.push_back({PRAEPRO_EINGABE, &Eingabe});
    liste.push_back({PRAEPRO_AUSGABE, &Ausgabe});
    liste.push_back({PRAEPRO_MELDUNG, &Meldung});
    liste.push_back({PRAEPRO_BENUTZERDATEN, static_cast<void*>(&zustand)});
    liste.insert(liste.end(), optionen.begin(), optionen.end());
    // The list is passed without a length, so an empty tag has to close it, after the caller's
    // options.
    liste.push_back(Quarn_PraeproTag());
    gAktuell = this;
    ergebnis.code = Praeprozessiere(liste.data());
    gAktuell = nullptr;
    return ergebnis;
}

std::string Praepro(const std::string& quelle) { return PraeproTestLauf().Lauf(quelle).ausgabe; }
