// BrrzlObjekt.cpp -- the emitter's countdown, its choice of target, its hum, drawing, record and editor entries.
#include "Levelobjekte/BrrzlObjekt.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "Geschosse/GeschossHilfe.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Kern/Zufall.h"
#include "Levelobjekte/BlitzObjekt.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Each update wears down a countdown weighted by the activity level; when it runs out, a bolt goes
// to the nearest fitting creature or, failing that, to a random point. The new bolt becomes a
// child of the emitter, and the next search reads those children to leave their targets alone. The
// same update sets the hum and a random glow value, which the drawing code uses for the light and
// the overlay sprite. The activity level ties it together: it scales time, hunting area, volume
// and brightness. The constructor needs the definition before it can draw the first countdown,
// because the time limits come from there.
constexpr uint32_t BRRZ = SegmentKennung("BRRZ");
constexpr Bereich Gebiet = Zwischen(0.0, 10.0);

float Zufall01() { return float(Zufall()) / 32767.0f; }
}

BrrzlObjekt::BrrzlObjekt(Welt* welt) : BasisObjekt(welt, 0)
{
    def = ObjektDefNachName(objektDefName);
    countdown = NeuerCountdown();
}

float BrrzlObjekt::NeuerCountdown() const
{
    const float minimum = def->GetZeit("zeitblitzmin").Sekunden(), maximum = def->GetZeit("zeitblitzmax").Sekunden();
    // Linear between the two limits: with 1 s and 3 s, a draw of 0.5 gives 2 s.
    return minimum + Zufall01() * (maximum - minimum);
}

// The comparison comes first because it is false for NaN, which std::min could pass on; NaN thus
// lands in the zero branch together with negative values.
void BrrzlObjekt::SetAktivNiveau(float niveau) { aktivNiveau = niveau > 0.0f ? std::min(niveau, 1.0f) : 0.0f; }

bool BrrzlObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    // Without a world there is no clock and no creature search, but the object stays alive.
    if (!welt)
        return true;
    // At level 0.5 a step of 0.1 s uses up only 0.05 s, so a weaker emitter fires less often; at
    // level 0 the countdown stands still.
    countdown -= aktivNiveau * welt->zeit.letzterSchritt.Sekunden();
    // Switched off it fires nothing, whatever its countdown says.
    if (countdown <= 0.0f && aktivNiveau > 0.0f)
    {
        // The countdown is replaced, not added to, so an overshoot is dropped and one update fires
        // at most one bolt.
        countdown = NeuerCountdown();
        FeuereBlitz();
    }
    Summe();
    // Drawn anew in each update, from 0.5 to 1.5 times the level, which makes light and sprite
    // flicker.
    glimmen = (0.5f + Zufall01()) * aktivNiveau;
    return true;
}

BlitzObjekt* BrrzlObjekt::BlitzAufKreatur()
{
    // Half the diagonal, so the circle encloses the rectangle however it is turned: 4 by 6 gives
    // about 7.2 tiles. The exact test follows below.
    const float reichweite = std::sqrt(breite * breite + hoehe * hoehe);
    std::vector<MonsterObjekt*> kandidaten;
    welt->SammleMonsterImKreis(reichweite, kandidaten, position, 0xFFFFFFFFu, 0xFFFFFFFFu);
    // Every target one of its bolts still aims at is left to that bolt.
    std::set<const BasisObjekt*> beschossen;
    for (BasisObjekt* kind : kinder)
        if (auto* blitz = dynamic_cast<BlitzObjekt*>(kind))
            beschossen.insert(blitz->HoleZiel());
    // Turning by the negative angle brings an offset into the emitter's own axes. With the emitter
    // at 90 degrees, a creature at offset (0, 3) gets lx = 3 and ly = 0, so it is measured against
    // the width.
    const float c = std::cos(-winkel), s = std::sin(-winkel);
    MonsterObjekt* bester = nullptr;
    float besterAbstand = 1000000.0f;
    for (MonsterObjekt* m : kandidaten)
    {
        const TVektor d = m->GetPosition() - position;
        const float lx = c * d.x - s * d.y, ly = s * d.x + c * d.y;
        const auto* deko = dynamic_cast<const DekoObjekt*>(m);
        const bool ziel = (m->GetFlags() & Objekt_IstLebendig) || (deko && !deko->schadenSkriptText.empty());
        // The squared distance spares a root, and the strict comparison keeps the earlier of two
        // equally near candidates.
        if (!ziel || std::fabs(lx) > breite * aktivNiveau || std::fabs(ly) > hoehe * aktivNiveau ||
            beschossen.count(m) || !(d.LaengeQuad() < besterAbstand))
            continue;
        bester = m;
        besterAbstand = d.LaengeQuad();
    }
    if (!bester)
        return nullptr;
    // Capped at the target's full health, and the duration follows the capped value: 30 damage
    // against a maximum of 10 gives 10, and with a factor of 0.02 a bolt of 0.2 s.
    const float schaden = std::min(DefZahl(def, "blitzschaden"), bester->MaxGesundheit);
    return new BlitzObjekt(welt, bester, (breite + hoehe) * 0.65f * aktivNiveau,
                           TZeit::AusSekunden(DefZahl(def, "blitzdauerfak") * schaden), schaden);
}

void BrrzlObjekt::FeuereBlitz()
{
    BlitzObjekt* blitz = BlitzAufKreatur();
    if (!blitz)
    {
        // Anywhere in the full area, whatever the activity level.
        const float ly = (float(Zufall()) * 2.0f / 32767.0f - 1.0f) * hoehe;
        const float lx = (float(Zufall()) * 2.0f / 32767.0f - 1.0f) * breite;
        // The opposite turn to the one in BlitzAufKreatur: from the emitter's axes back into the
        // world.
        const float c = std::cos(winkel), s = std::sin(winkel);
        const TVektor punkt(position.x + c * lx - s * ly, position.y + s * lx + c * ly, position.z);
        blitz =
            new BlitzObjekt(welt, punkt, TZeit::AusSekunden(0.5f + Zufall01() * 1.5f), DefZahl(def, "blitzschaden"));
    }
    blitz->SetPosition(position);
    blitz->SetVater(this);
    const float nah = GetSoundLautstaerke();
    const float groesser = std::max(breite, hoehe);
    // Longer bolts are louder: in an area of 4 by 6 a target 3 tiles away gets half the volume. An
    // area without extent would divide by zero and takes full volume instead.
    const float lang = groesser > 0.0f ? std::min((blitz->zielPunkt - position).Laenge() / groesser, 1.0f) : 1.0f;
    if (nah > 0.0f)
        gSoundUntermalung.SpieleSound("brrzl_blitz.ogg", SoundUntermalung::Krach, nah * lang, false);
}

void BrrzlObjekt::Summe()
{
    // The hum is made when the emitter is first on; later it is only switched off and on, so slot
    // 0 is filled once. It starts at volume 0 and gets its real volume just below.
    if (aktivNiveau > 0.0f && !GetKomponente(0))
    {
        auto* summen = new GeraeuschKomponente;
        summen->SetSoundDatei("brrzl_loop.ogg");
        summen->SetMaxEntfernung(20.0f);
        summen->SetLautstaerke(0.0f);
        summen->SetAktiv(true);
        AddKomponente(summen, 0);
    }
    // Another kind of component in slot 0 keeps the emitter silent.
    if (auto* summen = dynamic_cast<GeraeuschKomponente*>(GetKomponente(0)))
    {
        summen->SetAktiv(aktivNiveau > 0.0f);
        if (aktivNiveau > 0.0f)
            summen->SetLautstaerke(aktivNiveau);
    }
}

void BrrzlObjekt::Zeichne(ZeichenDurchgang& d)
{
    // The half diagonal serves as radius for the visibility test and as base for the light's range
    // and the sprite's size.
    const float e = std::sqrt(breite * breite + hoehe * hoehe);
    if (aktivNiveau <= 0.0f || !ImSichtfeld(d, position, e))
        return;
    if (d.art == ZeichenDurchgang::LICHTER)
    {
        const float c = 4.0f * glimmen;
        d.AddLicht(TVektor(position.x, position.y, position.z + 0.7f), TVektor(0.0f, 0.0f, -1.0f), TVektor(c, c, c),
                   TVektor(1.2f * e, 3.14159265f, 3.14159265f), 1, TVektor(0.0f, 0.0f, 0.5f));
        return;
    }
    Quarn_ZeichenAtlas* atlas = OverlayAtlas();
    const int32_t grafik = ErsteGrafik(def, "anim");
    if (d.art != ZeichenDurchgang::UEBERLAGE || !atlas || grafik < 0)
        return;
    const float groesse = e * aktivNiveau * 32.0f;
    // A new random angle in each drawing, between minus and plus half a turn.
    const float drehung = float(Zufall()) * 2.0f * 3.14159265f / 32767.0f - 3.14159265f;
    d.ZeichneGrafik(position.x, position.y, *atlas, uint32_t(grafik), TAlphaFarbe(1.0f, 1.0f, 1.0f, 2.0f * glimmen),
                    groesse, groesse, drehung);
}

void BrrzlObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber s(speicher, BRRZ, Version);
    // The base record lies inside this segment and before the own fields; Lade must read in the
    // same order.
    BasisObjekt::Speichere(speicher, mitZustand);
    s << breite << hoehe << objektDefName;
    if (mitZustand)
        s << aktivNiveau << countdown;
    s.Ende();
}

void BrrzlObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(BRRZ, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::BrrzlObjekt::Lade");
    // Older records carry only the base part, so the area and the running state keep the values
    // the object already has.
    if (version >= 257)
    {
        leser >> breite >> hoehe >> objektDefName;
        if (mitZustand)
            leser >> aktivNiveau >> countdown;
        PruefeRecordZahlen({breite, hoehe, aktivNiveau, countdown}, "Logik::BrrzlObjekt::Lade");
    }
    leser.Ende();
}

void BrrzlObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    BasisObjekt::GetEigenschaften(liste);
    StringEintrag(liste, this, "ObjektDef", objektDefName, "Die ObjektDef, die die Eigenschaften des Objekts vorgibt.");
    FloatEintrag(liste, this, "Gebietbreite", breite, Gebiet,
                 "Symmetrische Breite des Gebietes, das von Blitzen erreicht wird.");
    FloatEintrag(liste, this, "Gebiethoehe", hoehe, Gebiet,
                 "Symmetrische Höhe des Gebietes, das von Blitzen erreicht wird.");
}

void BrrzlObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    BasisObjekt::SetEigenschaft(e);
    // A new definition counts at once for damage and graphic, while its time limits count from the
    // next draw; the running countdown is kept.
    if (LiesString(e, "ObjektDef", objektDefName))
        def = ObjektDefNachName(objektDefName);
    else
        (void)(LiesFloat(e, "Gebietbreite", Gebiet, breite) || LiesFloat(e, "Gebiethoehe", Gebiet, hoehe));
}
}
