// BlitzObjekt.cpp -- the bolt's target, its zigzag, its strike, its drawing and its record.
#include "Levelobjekte/BlitzObjekt.h"

#include <algorithm>
#include <cmath>

#include "Geschosse/GeschossHilfe.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/AnimSequenz.h"
#include "Kern/Zufall.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Waffen/StarteLicht.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Runs a lightning bolt from its position to a target point. Each update follows the target
// object, if there is one, rebuilds the zigzag when due and sets the brightness; once the end time
// is reached the bolt strikes and Bewege returns false. punkte links the parts: BaueForm fills it,
// Zeichne turns it into lights and sprites, and the record stores it. zielPunkt stays valid after
// the target object is gone, so the bolt can still finish.
constexpr uint32_t BRRZ = SegmentKennung("BRRZ");
// cos(pi / 2) in single precision: the turned direction keeps this trace of the rounding.
constexpr float CosHalbPi = -4.371139e-8f;

// A random value in [-a, a].
float Zufall(float a) { return float(::Zufall()) * 2.0f * a / 32767.0f - a; }
float Zufall01() { return float(::Zufall()) / 32767.0f; }

// Without a world the time is the default value, so the constructors also work with a null world.
TZeit Jetzt(const Welt* welt) { return welt ? welt->zeit.jetzt : TZeit(); }
}

BlitzObjekt::BlitzObjekt(Welt* welt) : BasisObjekt(welt, 0) { def = ObjektDefNachName("blitz"); }

BlitzObjekt::BlitzObjekt(Welt* welt, const TVektor& punkt, TZeit dauer, float neuerSchaden)
    : BasisObjekt(welt, 0), zielPunkt(punkt), endZeit(Jetzt(welt) + dauer), schaden(neuerSchaden)
{
    def = ObjektDefNachName("blitz");
}

BlitzObjekt::BlitzObjekt(Welt* welt, BasisObjekt* zielObjekt, float laenge, TZeit dauer, float neuerSchaden)
    : BasisObjekt(welt, 0), endZeit(Jetzt(welt) + dauer), schaden(neuerSchaden), maxLaenge(laenge)
{
    def = ObjektDefNachName("blitz");
    ziel.Setze(zielObjekt);
    // Taken at once, so that the point is right even before the first update.
    if (zielObjekt)
        zielPunkt = zielObjekt->GetPosition();
}

BasisObjekt* BlitzObjekt::HoleZiel()
{
    BasisObjekt* o = ziel.Hole(welt);
    // A target that is gone (or whose id passed on) is given up; the point stays where it was.
    if (!o)
        ziel.Leere();
    return o;
}

bool BlitzObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    if (const BasisObjekt* o = HoleZiel())
        zielPunkt = o->GetPosition();
    // Comes after the target has moved and before the strike, so a bolt stretched too far ends
    // without damage even when its time is up in the same update.
    if (maxLaenge > 0.0f && (zielPunkt - position).Laenge() > maxLaenge)
        return false;
    const TZeit jetzt = Jetzt(welt);
    // A step without length leaves the zigzag as it is, so the bolt doesn't jump about while the
    // world's time stands still.
    if (jetzt > naechsteForm && welt && welt->zeit.letzterSchritt.ticks > 0)
        BaueForm(jetzt);
    const float rest = (endZeit - jetzt).Sekunden();
    // A random factor from 0.5 to 1.5 flickers around the fade. With 0.5 s or more left the root
    // is 1, with 0.125 s it is 0.5; the clamp also keeps a negative rest out of the root.
    intensitaet = (0.5f + Zufall01()) * std::sqrt(std::clamp(2.0f * rest, 0.0f, 1.0f));
    if (jetzt < endZeit)
        return true;
    SchlageEin();
    return false;
}

void BlitzObjekt::BaueForm(TZeit jetzt)
{
    punkte.clear();
    const TVektor d = zielPunkt - position;
    const float laenge = d.Laenge();
    const float segment = DefZahl(def, "grafiklaenge");
    // At least one segment and at most MaxSegmente, also for a definition without a positive length.
    uint32_t n = 1;
    // Clamped as a float before the conversion, since a value too large for uint32_t would be
    // undefined. Length 5 with segments of 2 gives 2.5, cut to n = 2, and s then stretches each
    // segment to 2.5.
    if (segment > 0.0f && laenge > 0.0f)
        n = uint32_t(std::clamp(laenge / segment, 1.0f, float(MaxSegmente)));
    if (n > 1)
    {
        const TVektor u = d * (1.0f / laenge);
        // The direction turned by 90 degrees in the plane, for the sideways offset.
        const float px = CosHalbPi * u.x - u.y, py = u.x + CosHalbPi * u.y;
        const float s = laenge / float(n);
        for (uint32_t i = 1; i < n; ++i)
        {
            const float t = float(i) * s;
            // Along the bolt a corner moves by at most 0.3 s, sideways by at most 0.5 s. Two
            // neighbours can thus approach by 0.6 s at most and never swap their order. For s =
            // 2.5 that is 0.75 along and 1.25 sideways.
            const float a = Zufall(s) * 0.3f;
            const float b = Zufall(s) * 0.5f;
            punkte.emplace_back(position.x + (t + a) * u.x + b * px, position.y + (t + a) * u.y + b * py,
                                position.z + (t + a + b) * u.z);
        }
    }
    // The end is exact, without an offset. With at most n - 1 corners before it the list never
    // exceeds MaxSegmente, the limit Lade passes when reading it.
    punkte.push_back(zielPunkt);
    const TZeit minimum = def->GetZeit("segdauermin"), maximum = def->GetZeit("segdauermax");
    // The next rebuild falls at a random time between the two limits of the definition.
    naechsteForm = jetzt + minimum + Skaliere(maximum - minimum, double(Zufall01()));
}

// Called once, from the update that ends the bolt. HoleZiel decides anew who is hit: a creature
// takes the damage itself, while a lost target or an object that isn't a creature sends it to the
// tiles at zielPunkt.
void BlitzObjekt::SchlageEin()
{
    if (schaden == 0.0f || !welt)
        return;
    const BasisObjekt* o = HoleZiel();
    if (MonsterObjekt* m = o ? o->AlsMonster() : nullptr)
    {
        m->NimmSchaden(this, position, schaden, Einheit(m->GetPosition() - position), Schaden_Explosion, true);
        StarteEffektNachName(welt->partikelWelt, "funkenregen", 1, zielPunkt.x, zielPunkt.y, 0.0f,
                             (zielPunkt - position) * 0.5f);
        // Light and colour grow with the root of the damage, so strong bolts don't outshine
        // everything: damage 25 gives 5, hence 2.5 for the light and 2.0 per colour channel. The
        // max keeps a negative damage out of the root.
        const float wurzel = std::sqrt(std::max(schaden, 0.0f));
        StarteLicht(welt, 0.5f * wurzel, TVektor(zielPunkt.x, zielPunkt.y, zielPunkt.z + 0.7f),
                    TFarbe(0.4f * wurzel, 0.4f * wurzel, 0.4f * wurzel), 0.4f, true);
    }
    else
        welt->zerstoerung.BeschaedigeTile(std::atan2(zielPunkt.y - position.y, zielPunkt.x - position.x), nullptr,
                                          zielPunkt, schaden, 5.0f, 0);
    const uint32_t fleck =
        StarteEffektNachName(welt->partikelWelt, "schmExploFleck", 1, zielPunkt.x, zielPunkt.y, 0.0f, TVektor(0, 0, 0));
    // The effect may be missing, so the scaling depends on the lookup.
    if (Partikeleffekt* e = welt->partikelWelt.GetEffekt(fleck))
        e->SetGroesseSkalierung(TVektor(0.5f, 0.5f, 0.5f));
}

void BlitzObjekt::Zeichne(ZeichenDurchgang& d)
{
    // The length of the bolt serves as the radius of the view test, as its position is only one
    // end. Before the first BaueForm there is nothing to draw.
    if (!ImSichtfeld(d, position, (zielPunkt - position).Laenge()) || punkte.empty())
        return;
    const float n = float(punkte.size());
    if (d.art == ZeichenDurchgang::LICHTER)
    {
        for (size_t i = 0; i < punkte.size(); ++i)
        {
            // The lights weaken towards the target: with four points the factor falls from 1 to
            // 0.625. The sprites below narrow by the same rule.
            const float c = (1.0f - (0.5f / n) * float(i)) * 2.0f * intensitaet;
            const TVektor& p = punkte[i];
            d.AddLicht(TVektor(p.x, p.y, p.z + 0.5f), TVektor(0.0f, 0.0f, -1.0f), TVektor(c, c, c),
                       TVektor(2.0f, 3.14159265f, 3.14159265f), 0, TVektor(0.0f, 0.0f, 0.2f));
        }
        return;
    }
    Quarn_ZeichenAtlas* atlas = OverlayAtlas();
    const AnimSequenz* sequenz = def->GetSequenz("anim");
    if (d.art != ZeichenDurchgang::UEBERLAGE || !atlas || !sequenz || sequenz->frames.empty())
        return;
    const float h = float(atlas->GetGrafikHoehe(uint32_t(sequenz->frames.front().grafik)));
    TVektor vorher = position;
    for (size_t i = 0; i < punkte.size(); ++i)
    {
        const TVektor& p = punkte[i];
        const TVektor s = p - vorher;
        // A frame is drawn by lot for each segment and each drawing, so the bolt crackles even
        // between two rebuilds.
        const int32_t grafik = sequenz->frames[::Zufall() % sequenz->frames.size()].grafik;
        // Each sprite is centred between two corners, stretched to their distance and turned along
        // the segment.
        d.ZeichneGrafik((p.x + vorher.x) / 2.0f, (p.y + vorher.y) / 2.0f, *atlas, uint32_t(grafik),
                        TAlphaFarbe(1.0f, 1.0f, 1.0f, intensitaet), 128.0f * s.Laenge(),
                        (1.0f - (0.5f / n) * float(i)) * h * std::sqrt(intensitaet), std::atan2(s.y, s.x));
        vorher = p;
    }
}

void BlitzObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber s(speicher, BRRZ, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // The order must match Lade. intensitaet is left out because each update computes it anew.
        s << zielPunkt << ziel.GetId() << endZeit << schaden;
        SchreibeTVektorListe(speicher, punkte);
        s << naechsteForm << maxLaenge;
    }
    s.Ende();
}

void BlitzObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(BRRZ, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::BlitzObjekt::Lade");
    // Before version 257 only the base record is read, and the bolt's fields keep the values they
    // had.
    if (mitZustand && version >= 257)
    {
        int32_t zielId = -1;
        leser >> zielPunkt >> zielId >> endZeit >> schaden;
        LiesTVektorListe(speicher, punkte, MaxSegmente, "Logik::BlitzObjekt::Lade");
        leser >> naechsteForm >> maxLaenge;
        PruefeRecordZahlen({zielPunkt.x, zielPunkt.y, zielPunkt.z, schaden, maxLaenge}, "Logik::BlitzObjekt::Lade");
        // Resolved again by the id at the next update.
        ziel.SetzeId(zielId);
    }
    leser.Ende();
}
}
