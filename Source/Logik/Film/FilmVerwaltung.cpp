// FilmVerwaltung.cpp -- film definitions by name, the film-element factory and the segment 'FMVW'.
#include "Film/FilmVerwaltung.h"

#include <cstdio>

#include "Film/FilmAnim.h"
#include "Film/FilmBild.h"
#include "Film/FilmEffekt.h"
#include "Film/FilmEntscheidung.h"
#include "Film/FilmMaske.h"
#include "Film/FilmModul.h"
#include "Film/FilmSound.h"
#include "Film/FilmText.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_FabrikHelfer.h"
#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptVerwaltung.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/PunkteZaehler.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
using ElementFabrik = Quarn_FabrikHelfer::Fabrik<FilmBasis, FilmBasis*>;

template <class T> void Registriere(const char* name)
{
    ElementFabrik::Registriere(new Quarn_FabrikHelfer::Helfer<FilmBasis, T, FilmBasis*>(name));
}

// Counts constructions over the whole run, so module names never repeat.
uint32_t naechsteModulNummer = 0;
}

void FilmVerwaltung::RegistriereElementKlassen()
{
    if (ElementFabrik::GetNamen().empty())
    {
        Registriere<FilmBild>("FilmBild");
        Registriere<FilmEffekt>("FilmEffekt");
        Registriere<FilmSound>("FilmSound");
        Registriere<FilmText>("FilmText");
        Registriere<FilmEntscheidung>("FilmEntscheidung");
        Registriere<FilmMaske>("FilmMaske");
        Registriere<FilmAnim>("FilmAnim");
    }
    // The score counter keeps a level's highest combo among the world's film variables.
    if (!gFilmVariablen)
        gFilmVariablen = [](Welt& welt) { return &welt.filmModul.GetVariablen(); };
}

FilmBasis* FilmVerwaltung::ErstelleFilmElement(const std::string& klasse, FilmBasis* vater)
{
    RegistriereElementKlassen();
    const auto* helfer = ElementFabrik::FindeNamen(klasse);
    if (!helfer)
        QUARN_WIRF(FormatiereMeldung("Unbekannte FilmElement-Klasse \"%s\"", klasse.c_str()),
                   "Logik::FilmVerwaltung::ErstelleFilmElement");
    return helfer->Erstelle(vater);
}

FilmVerwaltung::FilmVerwaltung()
{
    char puffer[16];
    std::snprintf(puffer, sizeof(puffer), "film%03u", naechsteModulNummer++);
    modulName = puffer;
    RegistriereElementKlassen();
    if (SkriptVerwaltung::GetEngine())
    {
        SkriptVerwaltung::ErzeugeModul(modulName);
        hatModul = true;
    }
}

FilmVerwaltung::~FilmVerwaltung()
{
    // A film of these definitions may still run in the global module; it must not outlive them.
    if (gFilmModul)
        gFilmModul->BeendeFilmeVon(*this);
    if (hatModul && SkriptVerwaltung::GetEngine())
    {
        try
        {
            SkriptVerwaltung::VernichteModul(modulName);
        }
        catch (const Quarn_Ausnahme& e)
        {
            // A throw out of a destructor would end the process.
            gKonsole.Print("!%s", e.meldung.c_str());
        }
    }
}

const FilmDef* FilmVerwaltung::FindeFilm(const std::string& name) const
{
    const auto it = filme.find(name);
    return it == filme.end() ? nullptr : it->second.get();
}

void FilmVerwaltung::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, SegmentKennung("FMVW"), Version);
    // Content left before the end mark; an unknown end (the older segment form) always has a count.
    const bool leer = leser.GetEnde() != TSegmentLeser::EndeUnbekannt && speicher.GetPosition() + 4 >= leser.GetEnde();
    uint32_t anzahl = 0;
    if (!leer)
        leser >> anzahl;
    // Every film takes at least its name and segment head, so the count cannot outrun the buffer.
    std::string name;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        leser >> name;
        auto film = std::make_unique<FilmDef>(name);
        film->Lade(speicher);
        filme[name] = std::move(film);
    }
    leser.Ende();
    ErzeugeSkripte();
}

void FilmVerwaltung::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FMVW"), Version);
    schreiber << uint32_t(filme.size());
    for (const auto& [name, film] : filme)
    {
        schreiber << name;
        film->Speichere(speicher);
    }
    schreiber.Ende();
}

bool FilmVerwaltung::IstBezeichner(const std::string& name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}
}
