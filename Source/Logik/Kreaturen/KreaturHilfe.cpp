// KreaturHilfe.cpp -- the shared helpers of the creature classes.
#include "Kreaturen/KreaturHilfe.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "Geschosse/GeschossHilfe.h"
#include "Inhalte/AnimSequenz.h"
#include "Inhalte/TileFlags.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Geometrie.h"
#include "Kern/Zufall.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/ObjektVerweis.h"
#include "Partikel/PartikelWelt.h"
#include "Speicher/TSpeicher.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik::Kreatur
{
// Does the small calculations and world queries that creatures need while they idle, search, get
// hit, die, draw and load. The helpers keep no state of their own apart from the shared values
// here, which the first reader fills and VergissEinmalWerte resets. Everything else goes back as a
// return value or through references into the caller's speeds, timers and idle fields. In an enemy
// search, SucheFeind collects candidates from the world, weighs them with the caller's function
// and lets FreieSicht decide whether a lighter one may win.
EinmalWert gZombieSuchRadius, gKaeferSuchRadius, gHugoSuchRadius;
int32_t gLeuchtsternGrafik = -1;

float EinmalWert::Hole(const ObjektDef* def, const char* name)
{
    // A missing key counts as read too: the default 0 then sticks until Vergiss drops the flag.
    if (!gelesen)
    {
        wert = Wert(def, name);
        gelesen = true;
    }
    return wert;
}

// A further shared value has to be reset here as well, or it outlives a reload. The -1 makes the
// next firefly look its graphic up again.
void VergissEinmalWerte()
{
    gZombieSuchRadius.Vergiss();
    gKaeferSuchRadius.Vergiss();
    gHugoSuchRadius.Vergiss();
    gLeuchtsternGrafik = -1;
}

TZeit Mal(TZeit dauer, float faktor)
{
    const double t = double(dauer.ticks) * double(faktor);
    if (std::isnan(t))
        return TZeit();
    // The bounds lie just inside the int64_t range (about 9.223e18), because converting a double
    // beyond that range is undefined behaviour. NaN passes neither comparison, so it has to be
    // caught before them.
    if (t >= 9.2e18)
        return TZeit(INT64_MAX);
    if (t <= -9.2e18)
        return TZeit(INT64_MIN);
    return TZeit(int64_t(t));
}

TZeit ZufallsDauer(float a, float b) { return TZeit::AusSekunden(ZufallXY(a, b)); }

void IdleSound(MonsterObjekt& kreatur, TZeit& naechster, TZeit jetzt, const char* datei, uint32_t varianten)
{
    // Nothing changes until the time is strictly past. After that the next sound is 7 to 13
    // seconds away, counted from now and not from the missed time.
    if (!(jetzt > naechster))
        return;
    naechster = jetzt + TZeit::AusSekunden(7.0f + 6.0f * ZufallXY(0.0f, 1.0f));
    kreatur.SpieleSound(datei, varianten, 1.0f);
}

bool SetzeFeindNachId(Welt* welt, unsigned feindId, ObjektVerweis& feind)
{
    // The world looks objects up by int, so an id above 0x7FFFFFFF would turn negative and is
    // treated as not found.
    BasisObjekt* o = welt && feindId <= 0x7FFFFFFFu ? welt->GetObjekt(int(feindId)) : nullptr;
    if (!o || !o->AlsMonster())
    {
        // A failed lookup also drops the previous enemy, so the reference never keeps a target the
        // caller did not ask for.
        feind.Leere();
        return false;
    }
    feind.Setze(o);
    return true;
}

TZeit Jetzt(const Welt* welt) { return welt ? welt->zeit.jetzt : TZeit(); }

float Trefferfaktor(float winkel, const TVektor& richtung, float steigung)
{
    // With steigung 1, an angle of 0.25 gives 1.75, and everything from 1 radian on gives 1. A
    // larger steigung narrows the cone that earns extra damage.
    const float d = std::fabs(WinkelDiff(winkel, std::atan2(richtung.y, richtung.x)));
    const float k = 1.0f + std::max(0.0f, 1.0f - steigung * d);
    return std::isfinite(k) ? k : 1.0f;
}

void Schubse(TVektor& tempo, const TVektor& richtung, float menge, float staerke)
{
    const float w = menge == 0.0f ? 80.0f : menge;
    tempo += richtung * (w * staerke);
    Begrenze(tempo, 10.0f);
}

void Begrenze(TVektor& tempo, float hoechstens)
{
    const float l = Laenge(tempo);
    // An infinite or NaN length cannot be scaled back, since the product would again be no number,
    // so the velocity is set to zero. This keeps the condition that PruefeEndlich asserts.
    if (!std::isfinite(l))
        tempo = TVektor(0, 0, 0);
    else if (l > hoechstens)
        tempo *= hoechstens / l;
}

float Laenge(const TVektor& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TVektor Einheit2(const TVektor& v)
{
    // All three components count toward the length. A vector so long that its square overflows
    // also gives zero.
    const float l = Laenge(v);
    return l > 0.0f && std::isfinite(l) ? v * (1.0f / l) : TVektor(0, 0, 0);
}

float Wert(const ObjektDef* def, const char* name, float standard) { return DefZahl(def, name, standard); }

TZeit Dauer(const ObjektDef* def, const char* name) { return def ? def->GetZeit(name) : TZeit(); }

const AnimSequenz* Sequenz(const ObjektDef* def, const char* name)
{
    // A missing definition is not answered with a default here, unlike in Dauer: the sequence is
    // asked of the definition found under the empty name.
    return def ? def->GetSequenz(name) : ObjektDefNachName("")->GetSequenz(name);
}

TAlphaFarbe ZufallsFarbe(const ObjektDef* def)
{
    const TAlphaFarbe f = def ? def->GetFarbe("farbe") : TAlphaFarbe(0, 0, 0, 1);
    const TAlphaFarbe z = def ? def->GetFarbe("farbeZufall") : TAlphaFarbe(0, 0, 0, 1);
    // Separate statements fix the order of the draws as r, g, b, a. As constructor arguments their
    // order would be unspecified, and the same random sequence could give other colours.
    const float r = f.r + ZufallM11() * z.r;
    const float g = f.g + ZufallM11() * z.g;
    const float b = f.b + ZufallM11() * z.b;
    const float a = f.a + ZufallM11() * z.a;
    return TAlphaFarbe(r, g, b, a);
}

void SpieleEinmal(AnimZustand& anim, const AnimSequenz* sequenz)
{
    anim.SetAnim(sequenz, AnimZustand::SCHLEIFE);
    anim.SpieleZurueck();
}

TZeit Gesamtdauer(const AnimSequenz* sequenz) { return sequenz ? sequenz->gesamt : TZeit(); }

bool FreieSicht(const Welt& welt, const TVektor& von, const TVektor& nach, unsigned ohneTeam, int ohneId1, int ohneId2)
{
    // The world's query takes a start and an offset, hence the difference and not the end point.
    return welt.IstStreckeFrei(von, nach - von, Sicht, ohneTeam, ohneId1, ohneId2);
}

float Drehgewicht(float winkel, const TVektor& d, float faktor)
{
    // At distance 5 with faktor 1, a candidate straight ahead weighs 25, one that needs a turn of
    // 1 radian weighs 50, and from 2 radians on it stays at 75. Height does not count.
    const float a = std::fabs(WinkelDiff(winkel, std::atan2(d.y, d.x)));
    return (d.x * d.x + d.y * d.y) * std::min(3.0f, 1.0f + faktor * a);
}

MonsterObjekt* SucheFeind(MonsterObjekt& sucher, const Suche& suche)
{
    Welt* welt = sucher.GetWelt();
    // Written as a negation so that a NaN radius ends the search as well.
    if (!welt || !(suche.radius > 0.0f))
        return nullptr;
    std::vector<MonsterObjekt*> kandidaten;
    const TVektor& p = sucher.GetPosition();
    welt->SammleMonsterImKreis(suche.radius, kandidaten, p, sucher.team, Objekt_IstLebendig);
    MonsterObjekt* bester = nullptr;
    float bestesGewicht = suche.grenze;
    for (MonsterObjekt* k : kandidaten)
    {
        if (k == &sucher || !welt->IstVerfeindet(sucher.team, k->team))
            continue;
        // Calls the caller's function for each hostile candidate, so gewicht must be set before
        // the search; an empty std::function throws.
        const float g = suche.gewicht(*k, k->GetPosition() - p);
        // Only a strictly lighter candidate goes on, so the first of two equal ones stays and a
        // NaN weight is refused.
        if (!(g < bestesGewicht))
            continue;
        // The sight line is tested last, only for candidates that would win. A blocked one leaves
        // the bound as it was, so a heavier candidate in view can still be taken.
        if (suche.mitSicht && !FreieSicht(*welt, p, k->GetPosition(), suche.sichtOhneTeam, sucher.GetId(), k->GetId()))
            continue;
        bester = k;
        bestesGewicht = g;
    }
    return bester;
}

Partikeleffekt* StarteEffekt(Welt* welt, const std::string& name, uint32_t varianten, const TVektor& position,
                             float winkel, const TVektor& tempo)
{
    if (!welt)
        return nullptr;
    const uint32_t id =
        StarteEffektNachName(welt->partikelWelt, name, varianten, position.x, position.y, winkel, tempo);
    return id == PartikelWelt::KeinEffekt ? nullptr : welt->partikelWelt.GetEffekt(id);
}

void SkaliereEffekt(Partikeleffekt* effekt, float groesse, const TAlphaFarbe& farbe)
{
    // Accepts null, so the result of StarteEffekt can be passed on without a check.
    if (!effekt)
        return;
    effekt->SetGroesseSkalierung(TVektor(groesse, groesse, 1.0f));
    effekt->SetFarbSkalierung(farbe);
}

bool IstWand(const Welt* welt, const TVektor& punkt)
{
    return welt && gTileVerwaltung && gTileVerwaltung->TestePunkt(welt->karte, punkt, blockiertLauf) != 0;
}

void GibKampfAuf(const MonsterObjekt& m, TZeit jetzt, const IdleFelder& felder, float idleRadius)
{
    felder.naechsteSuche = jetzt + TZeit::AusSekunden(1.0f + 0.5f * ZufallXY(0.0f, 1.0f));
    felder.naechsteWanderung = jetzt + TZeit::AusSekunden(0.2f + 0.3f * ZufallXY(0.0f, 1.0f));
    felder.laufPunkt = m.GetPosition();
    const TVektor d = m.GetPosition() - felder.idleZentrum;
    const float abstand = Laenge(d);
    // With a distance of 10 and an idle radius of 6, the excess is 4 and the centre moves by half
    // of it, 2, leaving a distance of 8. For a radius of 0 or more the branch implies a distance
    // above 0, so the division holds.
    if (abstand > idleRadius)
        felder.idleZentrum += d * ((abstand - idleRadius) * 0.5f / abstand);
}

void Sterbe(MonsterObjekt& opfer, BasisObjekt* taeter, int32_t punkte)
{
    opfer.MeldeTod(taeter);
    if (taeter && punkte > 0)
        GibPunkte(taeter, punkte, true);
}

bool IstImBild(const MonsterObjekt& m, const ZeichenDurchgang& d)
{
    // The lower limit of 0 keeps a negative radius from shrinking the visible area.
    return ImSichtfeld(d, m.GetPosition(), 2.0f * std::max(m.form.GetRadius(), 0.0f));
}

void PruefeRecordVektoren(std::initializer_list<TVektor> werte, const char* funktion)
{
    for (const TVektor& v : werte)
        PruefeRecordZahlen({v.x, v.y, v.z}, funktion);
}

void PruefeKreaturRecord(const MonsterObjekt& m, const char* funktion)
{
    // Angle and collision radius travel as a vector, so they get the same check as the rest. Call
    // this after the base class has loaded, since it tests the values just read.
    PruefeRecordVektoren({m.GetPosition(), m.Tempo, m.Furcht, TVektor(m.GetWinkel(), m.LaufKollRadius, 0)}, funktion);
}

// The product stays within 64 bits as long as bytesJe fits into 32 bits too.
void PruefeAnzahl(const TSpeicher& speicher, uint64_t anzahl, uint64_t bytesJe)
{
    // A count beyond 32 bits is more than any buffer holds; below that the product cannot overflow.
    speicher.PruefeRest(anzahl > 0xFFFFFFFFu ? UINT64_MAX : anzahl * bytesJe);
}

void PruefeEndlich([[maybe_unused]] const MonsterObjekt& m)
{
    assert(std::isfinite(m.GetPosition().x) && std::isfinite(m.GetPosition().y) && std::isfinite(m.GetPosition().z));
    assert(std::isfinite(m.Tempo.x) && std::isfinite(m.Tempo.y) && std::isfinite(m.Tempo.z));
}
}
