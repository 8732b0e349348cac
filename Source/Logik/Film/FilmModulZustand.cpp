// FilmModulZustand.cpp -- a film module's saved state: the segment 'FMDL'.
#include "Film/FilmDef.h"
#include "Film/FilmModul.h"
#include "Film/FilmParamAnim.h"
#include "Film/FilmVerwaltung.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// The names are those GetTypName returns. The object comes back with default values, which its own
// Lade then fills.
std::unique_ptr<FilmParamAnimBasis> NeueAnim(const std::string& typ)
{
    if (typ == "float")
        return std::make_unique<FilmParamAnim<float>>();
    if (typ == "TVektor")
        return std::make_unique<FilmParamAnim<TVektor>>();
    return std::make_unique<FilmParamAnim<TAlphaFarbe>>();
}
}

void FilmModul::LadeZustand(TSpeicher& speicher, const FilmVerwaltung& definitionen)
{
    // The loops below append, so without this the loaded films and animations would join the ones
    // already here.
    Zuruecksetzen();
    TSegmentLeser leser(speicher, SegmentKennung("FMDL"), Version);
    // Worlds saved before films were stored wrote the segment without content.
    if (leser.GetEnde() != TSegmentLeser::EndeUnbekannt && speicher.GetPosition() + 4 >= leser.GetEnde())
    {
        // The state stays as Zuruecksetzen left it. With the segment end at 100, a position of 96
        // or more lands here.
        leser.Ende();
        return;
    }
    FilmBasis::Lade(speicher);

    // Each record and animation takes at least its name and segment head: the counts cannot outrun the buffer.
    uint32_t anzahl = 0;
    leser >> anzahl;
    std::string name;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        leser >> name;
        const FilmDef* film = definitionen.FindeFilm(name);
        if (!film)
            QUARN_WIRF(FormatiereMeldung("Unbekannter Film \"%s\" im Spielstand", name.c_str()),
                       "Logik::FilmModul::LadeZustand");
        // Built directly and not through StarteFilm, which would enter the step and apply the
        // animations; the record's own Lade follows at once.
        filme.push_back(std::make_unique<LaufenderFilm>(*this, *film, 0));
        filme.back()->Lade(speicher);
    }

    leser >> anzahl;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        // The type name comes before the animation because an object of the right type must exist
        // before its virtual Lade can be called.
        leser >> name;
        anims.push_back(NeueAnim(name));
        anims.back()->Lade(speicher);
    }

    TEigenschaften_Serialisierung::LiesBinaer(variablen, speicher);
    // No fade-in after loading.
    filmBlende = filme.empty() ? 0.0f : 1.0f;
    leser.Ende();
}

// The order is element tree, films, animations, variables, and LadeZustand relies on exactly this
// order. The two counts tell it how many records follow. The fade is not written: loading derives
// it from whether a film runs.
void FilmModul::SpeichereZustand(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FMDL"), Version);
    FilmBasis::Speichere(speicher);
    schreiber << uint32_t(filme.size());
    for (const auto& film : filme)
    {
        schreiber << film->film->name;
        film->Speichere(speicher);
    }
    schreiber << uint32_t(anims.size());
    for (const auto& anim : anims)
    {
        schreiber << std::string(anim->GetTypName());
        anim->Speichere(speicher);
    }
    TEigenschaften_Serialisierung::SchreibeBinaer(variablen, speicher);
    schreiber.Ende();
}
}
