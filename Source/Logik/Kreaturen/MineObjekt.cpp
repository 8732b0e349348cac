// MineObjekt.cpp -- the poison mine's life, homing, contact, explosion, drawing and record.
#include "Kreaturen/MineObjekt.h"

#include <cmath>
#include <vector>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Partikel/Partikeleffekt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
constexpr uint32_t MINE = SegmentKennung("MINE");
constexpr const char* Funktion = "Logik::MineObjekt::Lade";
}

MineObjekt::MineObjekt(Welt* welt)
    : MonsterObjekt(welt, Objekt_KollidiertMitSchuss | Objekt_HaftetFackeln | Objekt_KannBrennen)
{
    // The definition has to be set first, since every value below is looked up in it.
    def = ObjektDefNachName("giftmine");
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    LaufKollRadius = Wert(def, "kollRadius");
    form.SetzeKreis(LaufKollRadius);
    team = 6;
    anim.SetAnim(Sequenz(def, "anim"), AnimZustand::SCHLEIFE);
    zerrAnim.SetAnim(Sequenz(def, "zerr"), AnimZustand::SCHLEIFE);
    // Drawn for each mine on its own, so mines released together need not burst together.
    lebensdauer = Dauer(def, "lebensdauer") + Mal(Dauer(def, "ldauerZufall"), ZufallM11());
    erschaffen = Jetzt(welt);
}

// Target, creation time and lifetime are not taken over here: the copy keeps the lifetime drawn in
// its own constructor. From a source that is no mine, just the creature's part is copied.
void MineObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    if (const auto* m = dynamic_cast<const MineObjekt*>(&quelle))
    {
        anim = m->anim;
        zerrAnim = m->zerrAnim;
    }
}

void MineObjekt::SetAggressiv(unsigned feindId) { ziel.Setze(welt, feindId); }

void MineObjekt::SetFriedlich() { ziel.Leere(); }

bool MineObjekt::IstAggressiv() const { return ziel.IstGesetzt(); }

float MineObjekt::Wachstum(float a) const
{
    // A start size or a lifetime of 0 would divide by zero: the size then stays at the start size.
    const float start = Wert(def, "startSkal");
    if (start == 0.0f)
        return 0.0f;
    // Equal times multiply the size by equal factors: from 0.5 to 2, half the lifetime gives 0.5 *
    // 4^0.5 = 1.
    const float s = start * std::pow(Wert(def, "endSkal") / start, Teile(a, lebensdauer.Sekunden()));
    // A negative ratio of the two sizes, for instance, has no real power; the start size stands in
    // for it.
    return std::isfinite(s) ? s : start;
}

bool MineObjekt::HatKontakt(TZeit jetzt) const
{
    if (!welt || jetzt < kontaktStart)
        return false;
    // The reach grows with the mine: a "suchRadius" of 0.5 at skalierung 2 finds contacts within
    // 1. It uses the size without the swing, because Bewege calls this before the swing is
    // applied.
    const float r = Wert(def, "suchRadius") * skalierung;
    std::vector<MonsterObjekt*> nahe;
    welt->SammleMonsterImKreis(r, nahe, position, team, Objekt_IstLebendig);
    // The circle search gives candidates; a contact needs a hostile team and a hit on the
    // creature's own form.
    for (const MonsterObjekt* m : nahe)
        if (welt->IstVerfeindet(team, m->team) && m->TesteKreis(position, r).IstKontakt())
            return true;
    return false;
}

// The order matters: lifetime, size, contact, form, homing, move and last the swing. Both ways to
// explode return false at once, so a burst mine neither moves nor swings any more.
bool MineObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    if (Gesundheit <= 0.0f)
        return false;
    const float s = delta.Sekunden();
    const TZeit jetzt = Jetzt(welt);
    if (jetzt > erschaffen + lebensdauer)
    {
        // Damage as high as MaxGesundheit uses up the health, so the end of the lifetime and a
        // contact take the same way through NimmSchaden as a deadly shot.
        NimmSchaden(this, position, MaxGesundheit, TVektor(0, 0, 0), Schaden_Schuss, true);
        return false;
    }
    const float a = (jetzt - erschaffen).Sekunden();
    // Computed afresh from the age, which also removes the swing of the previous update; otherwise
    // the swings would multiply up.
    skalierung = Wachstum(a);
    if (HatKontakt(jetzt))
    {
        NimmSchaden(this, position, MaxGesundheit, TVektor(0, 0, 0), Schaden_Schuss, true);
        return false;
    }
    // The form follows the growth but not the swing.
    form.SetzeKreis(LaufKollRadius * skalierung);
    anim.Bewege(delta);
    if (MonsterObjekt* z = ziel.HoleMonster(welt))
    {
        const TVektor d = z->GetPosition() - position;
        // Within 0.5 of the target it is no longer accelerated and drifts on with the Tempo it
        // has.
        if (Laenge(d) > 0.5f)
        {
            Tempo += Einheit2(d) * (Wert(def, "beschleunigung") * s);
            // Limits the speed right after the push, so a long chase cannot build up more than
            // "maxTempo".
            Begrenze(Tempo, Wert(def, "maxTempo"));
        }
    }
    BewegeMitKollision(delta, false, false);
    SetPosition(position + Tempo * s);
    const float dauer = Dauer(def, "schwingDauer").Sekunden();
    // Applied last, so it shows in the drawing but not in this update's contact or form. A
    // "schwingSkal" of 0.1 swings between 0.9 and 1.1 times the size, and a full swing takes 2 Pi
    // times "schwingDauer". A duration of 0 switches it off.
    if (dauer != 0.0f)
        skalierung *= 1.0f + Wert(def, "schwingSkal") * std::sin(a / dauer);
    PruefeEndlich(*this);
    return true;
}

// A hit that leaves health only answers blood. The one that uses it up sets off splashes, pressure
// wave, explosion and sound before the death is reported.
SchadenReaktion MineObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor&, unsigned, bool)
{
    if (IstTotGemeldet())
        return SchadenReaktion_Stein;
    Gesundheit -= menge;
    if (Gesundheit > 0.0f)
        return SchadenReaktion_Blut;
    for (int i = 0; i < 4; ++i)
    {
        const float w = float(Zufall()) * 2.0f * Pi / 32767.0f;
        // Each splash lands at a distance of 0.2 to 1 from the centre, never right on it.
        const float r = 0.2f + 0.8f * ZufallXY(0.0f, 1.0f);
        StarteEffekt(welt, "schmWurmMatsch", 1, position + TVektor(std::cos(w), std::sin(w), 0.0f) * r, 0.0f,
                     TVektor(0, 0, 0));
    }
    if (Partikeleffekt* welle = StarteEffekt(welt, "druckwelle", 1, position, 0.0f, TVektor(0, 0, 0)))
    {
        welle->SetGroesseSkalierung(TVektor(0.6f, 0.6f, 1.0f));
        welle->SetFarbSkalierung(TAlphaFarbe(1.0f, 1.0f, 1.0f, 0.5f));
    }
    // Without a world there is no explosion, but the sound and the death still follow.
    if (welt)
        welt->zerstoerung.ErstelleExplosion(position, Wert(def, "exploRadius"), Wert(def, "exploSchaden"),
                                            Wert(def, "exploSkal"), 1, this, ExplosionsKegel{0.0f, Pi, Pi});
    SpieleSound("platzen2.ogg", 1, 1.0f);
    Sterbe(*this, taeter, 0);
    return SchadenReaktion_Blut;
}

void MineObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (!IstImBild(*this, d))
        return;
    if (d.art == ZeichenDurchgang::EFFEKT)
    {
        // A negative index means there is no graphic to draw. The distortion pass takes the bare
        // graphic from the colour atlas and scales its size itself, swing included.
        const int32_t g = zerrAnim.GetGrafik();
        if (g < 0 || !gGrafikVerwaltung || !gGrafikVerwaltung->farbAtlas)
            return;
        Quarn_ZeichenAtlas& atlas = *gGrafikVerwaltung->farbAtlas;
        d.ZeichneGrafik(position.x, position.y, atlas, uint32_t(g), TAlphaFarbe(1, 1, 1, 1),
                        float(atlas.GetGrafikBreite(uint32_t(g))) * skalierung,
                        float(atlas.GetGrafikHoehe(uint32_t(g))) * skalierung, 0.0f);
    }
    else if (d.art == ZeichenDurchgang::LICHTER)
    {
        const TAlphaFarbe f = def->GetFarbe("lichtFarbe");
        // The light hangs 1 above the mine and points down at it; the alpha of "lichtFarbe" goes
        // along as the first light parameter.
        d.AddLicht(TVektor(position.x, position.y, position.z + 1.0f), TVektor(0, 0, -1), TVektor(f.r, f.g, f.b),
                   TVektor(f.a, Pi, Pi), 0, TVektor(0, 0, 0));
    }
    else
        anim.Zeichne(d, position, TAlphaFarbe(1, 1, 1, 1), winkel, skalierung, skalierung);
}

void MineObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, MINE, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // skalierung is left out because the next update derives it from erschaffen and
        // lebensdauer. The target is stored as an id.
        schreiber << kontaktStart << lebensdauer << erschaffen << ziel.GetRecordId();
        anim.Speichere(speicher);
        zerrAnim.Speichere(speicher);
    }
    schreiber.Ende();
}

void MineObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher, MINE, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        uint32_t zielId = 0;
        leser >> kontaktStart >> lebensdauer >> erschaffen >> zielId;
        anim.Lade(speicher);
        zerrAnim.Lade(speicher);
        // Just the id is set; Bewege looks the creature up in the world when it needs it, so the
        // target need not exist yet while loading.
        ziel.SetzeId(int32_t(zielId));
    }
    leser.Ende();
}
}
