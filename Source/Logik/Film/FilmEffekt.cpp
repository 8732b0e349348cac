// FilmEffekt.cpp -- the effect element: its render texture, its effect's parameters and the segment 'FEFF'.
#include "Film/FilmEffekt.h"

#include "Bild/Quarn_Pixelformat.h"
#include "DatenNamen.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Logik.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Zeichnen/BildEffektVerwaltung.h"

namespace Logik
{
namespace
{
// The names the effect declares; none for an index without effect.
const std::vector<std::string>* EffektParameter(int32_t index)
{
    // The negative test stands before the cast to size_t, which would turn -1 into a huge index.
    if (!gBildEffektVerwaltung || index < 0 || size_t(index) >= gBildEffektVerwaltung->GetEintraege().size())
        return nullptr;
    const auto& eintrag = gBildEffektVerwaltung->GetEintraege()[size_t(index)];
    // An entry can exist without its effect. The pointer leads into the manager's own list, so
    // callers fetch it anew for each use and do not keep it.
    return eintrag.effekt ? &eintrag.effekt->parameter : nullptr;
}
}

FilmEffekt::FilmEffekt(FilmBasis* vater) : FilmBasis("", vater) {}

FilmEffekt::FilmEffekt(const std::string& name, FilmBasis* vater, const std::string& datei) : FilmBasis(name, vater)
{
    ErzeugeStandardParameter();
    // Zeichne clears the texture with this colour; alpha 0 leaves the places no child covers
    // transparent.
    if (TEigenschaften* knoten = GetParameter())
        knoten->SetAlphaFarbe("leerfarbe", TAlphaFarbe(0.0f, 0.0f, 0.0f, 0.0f));
    SetEffekt(datei);
}

FilmEffekt::~FilmEffekt() { GibZielFrei(); }

// Can be called repeatedly: the handles are dropped in either case, but the texture is destroyed
// only while its own context is still the current one.
void FilmEffekt::GibZielFrei()
{
    if (zielKontext && zielKontext == GetZeichenKontext())
        VernichteZielTextur(ziel);
    ziel = {};
    zielKontext = nullptr;
}

void FilmEffekt::SetEffekt(const std::string& neu)
{
    datei = neu;
    // The effect manager keeps what it loaded for the whole run, by path: through the door, a file is one entry
    // however the level spells it, and nothing outside the data folder is read.
    const std::optional<std::string> name =
        datei.empty() ? std::nullopt : DatenNamen::Pruefe(DatenOrdner::Daten, datei, aktuelleWelt);
    // An empty or refused name gives -1, for which EffektParameter returns null, so no colour
    // parameters are set up.
    effektIndex = gBildEffektVerwaltung && name ? gBildEffektVerwaltung->GetEffektIndex(gDatenVerzeichnis + *name) : -1;
    TEigenschaften* knoten = GetParameter();
    if (const auto* namen = EffektParameter(effektIndex); namen && knoten)
        for (const std::string& name : *namen)
            knoten->SetAlphaFarbe(name, TAlphaFarbe(0.0f, 0.0f, 0.0f, 1.0f));
}

// Works in two passes: the children go into the element's texture, then the effect draws that
// texture onto the target that was bound on entry.
void FilmEffekt::Zeichne(const TVektor& position, float rotation, const TVektor& skalierung)
{
    Quarn_ZeichenKontext* kontext = GetZeichenKontext();
    // Alpha 0 ends the call before a texture is made, and the children are skipped as well.
    const TAlphaFarbe farbe = LiesFarbe("farbe", TAlphaFarbe(1, 1, 1, 1));
    if (!kontext || farbe.a <= 0.0f)
        return;
    const int32_t w = kontext->viewport.breite, h = kontext->viewport.hoehe;
    if (w <= 0 || h <= 0)
        return;
    // A texture is reused from frame to frame while context and size stay the same. If the
    // viewport goes from 1920 x 1080 to 1280 x 720, the old one is freed here and a new one made
    // just below.
    if (zielKontext != kontext ||
        (ziel.textur && (int32_t(ziel.textur->breite) != w || int32_t(ziel.textur->hoehe) != h)))
        GibZielFrei();
    if (!ziel.textur)
    {
        ziel = ErzeugeZielTextur(w, h, PXFMT_A8R8G8B8);
        zielKontext = kontext;
    }
    // Fetched before the own target is bound: it is needed again as the effect's destination, and
    // an effect nested in another one has to hand back the outer one's texture.
    Quarn_Renderziel* vorher = kontext->GetRenderZiel();
    kontext->SetRenderZiel(ziel.ziel);
    kontext->Leeren(1, LiesFarbe("leerfarbe", TAlphaFarbe(0, 0, 0, 0)));
    // The children are not placed by the effect: its placement goes to the effect instead.
    ZeichneKinder(TVektor(0.0f, 0.0f, 0.0f), 0.0f, TVektor(1.0f, 1.0f, 1.0f));
    // The texture must no longer be the render target when the effect reads from it.
    kontext->SetRenderZiel(vorher);

    const FilmPlatzierung p = Platziere(position, rotation, skalierung);
    BildEffektParameter parameter;
    // The values are read by name on each draw, so a changed colour parameter shows in the next
    // frame. One the element lacks falls back to opaque black.
    if (const auto* namen = EffektParameter(effektIndex))
        for (const std::string& name : *namen)
        {
            const TAlphaFarbe f = LiesFarbe(name.c_str(), TAlphaFarbe(0, 0, 0, 1));
            parameter[name] = {f.r, f.g, f.b, f.a};
        }
    // These three are entered after the declared parameters, so a declared one of the same name is
    // replaced by the element's placement or colour.
    parameter["gPosSkal"] = {p.position.x, p.position.y, p.skalierung.x, p.skalierung.y};
    parameter["gRotation"] = {p.rotation, 0.0f, 0.0f, 1.0f};
    parameter["gFarbe"] = {farbe.r, farbe.g, farbe.b, farbe.a};
    if (gBildEffektVerwaltung)
        gBildEffektVerwaltung->WendeAn(effektIndex, {ziel.textur}, Sichtfenster{vorher, 0, 0, 0, 0}, parameter);
}

void FilmEffekt::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, SegmentKennung("FEFF"), Version);
    FilmBasis::Lade(speicher);
    std::string neu;
    leser >> neu;
    SetEffekt(neu);
    leser.Ende();
}

void FilmEffekt::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FEFF"), Version);
    FilmBasis::Speichere(speicher);
    // The index is not stored, because it is a position in the manager's list of this run; Lade
    // finds it again from the name through SetEffekt.
    schreiber << datei;
    schreiber.Ende();
}
}
