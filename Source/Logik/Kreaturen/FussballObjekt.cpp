// FussballObjekt.cpp -- the football's pick-up, carrying, throw, rolling with bounces, light and record.
#include "Kreaturen/FussballObjekt.h"

#include <cmath>
#include <vector>

#include "Kern/Geometrie.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/SpielerObjekt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Spieler/SpielerEingabe.h"
#include "Spieler/SpielerFarbe.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
constexpr uint32_t FBAL = SegmentKennung("FBAL");
constexpr const char* Funktion = "Logik::FussballObjekt::Lade";
}

// def has to be set first, because the radius and the animation are read through it. The one
// radius serves the collision circle, the probe starts in Rolle and the gap kept to a carrier.
// Health is a plain 100 that NimmSchaden leaves untouched.
FussballObjekt::FussballObjekt(Welt* welt) : MonsterObjekt(welt, Objekt_KollidiertMitSchuss | Objekt_HaftetFackeln)
{
    def = ObjektDefNachName("fussball");
    MaxGesundheit = Gesundheit = 100.0f;
    LaufKollRadius = Wert(def, "kollRadius");
    form.SetzeKreis(LaufKollRadius);
    team = 6;
    anim.SetAnim(Sequenz(def, "anim"), AnimZustand::SCHLEIFE);
}

void FussballObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    if (const auto* b = dynamic_cast<const FussballObjekt*>(&quelle))
        anim = b->anim;
}

// Each update either slides the ball along with its carrier or lets it roll, and the throw is
// checked last. A thrown ball therefore gets its speed here and covers its first stretch in the
// next update's Rolle.
bool FussballObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    const float s = delta.Sekunden();
    const TZeit jetzt = Jetzt(welt);
    if (jetzt >= aufnahmeZeit && !vater)
        NimmAuf(jetzt);
    // vater is read again after NimmAuf, so a ball caught in this update already slides toward its
    // place instead of rolling once more.
    if (const MonsterObjekt* traeger = vater ? vater->AlsMonster() : nullptr)
    {
        // Moves to its place in front of the carrier.
        const TVektor platz(traeger->LaufKollRadius + LaufKollRadius, 0.0f, 0.0f);
        // Covers a share of the remaining way, so the ball closes in quickly at first and then
        // ever more slowly. With "heftTempo" at 5 and a frame of 0.02 s it would close a tenth of
        // the gap.
        SetSubPosition(subPosition + (platz - subPosition) * (Wert(def, "heftTempo") * s));
    }
    else
        Rolle(s);
    anim.Bewege(delta);
    // Monsters can carry the ball too, but the cast lets just a player throw it. The mask keeps
    // the input index within 0 to 3.
    if (const auto* spieler = dynamic_cast<const SpielerObjekt*>(vater))
        if (gSpielerEingabe[spieler->GetSpielerIndex() & 3].IstRunter(SPIELER_SCHUSS))
        {
            // The old speed is replaced, not added to, and the direction is the carrier's view
            // angle at this moment.
            Tempo = TVektor(std::cos(spieler->GetWinkel()), std::sin(spieler->GetWinkel()), 0.0f) *
                    Wert(def, "wurfTempo");
            LoeseVomTraeger();
        }
    return true;
}

void FussballObjekt::NimmAuf(TZeit jetzt)
{
    if (!welt)
        return;
    std::vector<MonsterObjekt*> nahe;
    welt->SammleMonsterImKreis(Wert(def, "suchRadius"), nahe, position, team, Objekt_IstLebendig);
    // During the pause just the first entry is compared with the last carrier. If it matches, it
    // is dropped and the next creature in the list may take the ball.
    if (!nahe.empty() && jetzt < wiederEnde && letzterTraeger.HoleMonster(welt) == nahe.front())
        nahe.erase(nahe.begin());
    if (nahe.empty())
        return;
    MonsterObjekt* traeger = nahe.front();
    SetVater(traeger);
    if (auto* spieler = dynamic_cast<SpielerObjekt*>(traeger))
    {
        // The weapon has to be noted before KeineWaffe replaces it, since LoeseVomTraeger hands
        // back exactly this number.
        traegerWaffe = int32_t(spieler->GetAktWaffe());
        spieler->SetModus(Aktion_Drehen | Aktion_Laufen);
        spieler->SetAktWaffe(SpielerObjekt::KeineWaffe);
    }
}

void FussballObjekt::Rolle(float s)
{
    const float tempo = Laenge(Tempo);
    // Written as a negated comparison so that a speed that is not a number also ends at rest.
    if (!(tempo > Wert(def, "minTempo")))
    {
        Tempo = TVektor(0, 0, 0);
        return;
    }
    // The ten probes start on the ball's rim, 20 degrees apart, from 90 degrees right of the
    // motion to 90 degrees left, and each runs the whole step of this frame.
    const TVektor schritt = Tempo * s;
    const float phi = std::atan2(Tempo.y, Tempo.x);
    float anteil = 1.0f;
    TVektor normale(0, 0, 0);
    bool prallt = false;
    if (welt)
        for (int i = 0; i < 10; ++i)
        {
            // From the right of the motion to its left; the last probe that hits decides.
            const float a = phi - Pi / 2.0f + float(i) * 0.34906587f;
            const TVektor start(position.x + LaufKollRadius * std::cos(a), position.y + LaufKollRadius * std::sin(a),
                                position.z);
            Treffer t;
            welt->TesteStrecke(t, start, schritt, Schuss, team, -1, -1);
            // The negative product means that the surface faces the motion. Without this test a
            // ball leaving a wall could be caught by the same wall again.
            if (t.anteil < 1.0f && t.normale * Tempo < 0.0f)
            {
                anteil = t.anteil;
                normale = t.normale;
                prallt = true;
            }
        }
    if (prallt)
    {
        // Goes up to the contact and drops the rest of the step: with a step of 0.4 and anteil
        // 0.25 the ball moves 0.1.
        SetPosition(position + schritt * anteil);
        const float n = std::atan2(normale.y, normale.x);
        // The new angle is built around the normal. In a head-on hit, phi 0 against a normal of
        // Pi, the difference is zero and the ball returns at Pi.
        const float neu = n - WinkelDiff(n + Pi, phi);
        Tempo = TVektor(std::cos(neu), std::sin(neu), 0.0f) * (Wert(def, "abprallStaerke") * tempo);
    }
    else
        SetPosition(position + schritt);
    // The power makes the braking independent of the frame rate: a "bremse" of 0.25 leaves half
    // the speed after 0.5 s, however many frames that took.
    Tempo *= std::pow(Wert(def, "bremse"), s);
}

void FussballObjekt::LoeseVomTraeger()
{
    if (!vater)
        return;
    if (auto* spieler = dynamic_cast<SpielerObjekt*>(vater))
    {
        spieler->SetModus(Aktion_Alles);
        spieler->SetAktWaffe(uint32_t(traegerWaffe));
    }
    // Must come before SetVater(nullptr), which takes away the pointer that names the last
    // carrier.
    letzterTraeger.Setze(vater);
    SetVater(nullptr);
    traegerWaffe = -1;
    wiederEnde = Jetzt(welt) + Dauer(def, "heftPause");
}

SchadenReaktion FussballObjekt::NimmSchaden(BasisObjekt*, const TVektor&, float menge, const TVektor& richtung, unsigned,
                                            bool)
{
    if (vater)
        return SchadenReaktion_Stein;
    // Hits add up, so several in one frame push together; the limit is applied to the sum.
    Tempo += richtung * (menge * Wert(def, "schubsStaerke"));
    Begrenze(Tempo, Wert(def, "maxTempo"));
    return SchadenReaktion_Stein;
}

void FussballObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (d.art == ZeichenDurchgang::LICHTER)
    {
        const TAlphaFarbe f = def->GetFarbe("lichtFarbe");
        TAlphaFarbe spieler(1, 1, 1, 1);
        if (const auto* traeger = dynamic_cast<const SpielerObjekt*>(vater))
            spieler = SpielerFarbe(int(traeger->GetSpielerIndex()));
        // The light takes on the carrying player's colour and keeps its own with any other carrier
        // or none. The alpha of "lichtFarbe" is no opacity here: it goes where the firefly passes
        // its "lichtRadius".
        d.AddLicht(TVektor(position.x, position.y, position.z + hoehe + 0.3f), TVektor(0, 0, -1),
                   TVektor(f.r * spieler.r, f.g * spieler.g, f.b * spieler.b), TVektor(f.a, Pi, Pi), 1,
                   TVektor(0, 0, LaufKollRadius));
        return;
    }
    if (IstImBild(*this, d))
        anim.Zeichne(d, position, TAlphaFarbe(1, 1, 1, 1), winkel, 1.0f, hoehe);
}

void FussballObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, FBAL, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // Lade has to read in this same order: the base record, the two times, then the animation.
        schreiber << aufnahmeZeit << wiederEnde;
        anim.Speichere(speicher);
    }
    schreiber.Ende();
}

void FussballObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher, FBAL, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        leser >> aufnahmeZeit >> wiederEnde;
        anim.Lade(speicher);
    }
    leser.Ende();
}
}
