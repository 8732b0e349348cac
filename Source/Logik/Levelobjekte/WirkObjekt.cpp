// WirkObjekt.cpp -- an area effect: construction, causer, damage pulses, the burning tile, record and editor.
#include "Levelobjekte/WirkObjekt.h"

#include <algorithm>
#include <vector>

#include "Geschosse/GeschossHilfe.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Deals damage in pulses to the creatures around it and can strike one map tile once after a
// delay. The constructor sets the first pulse and the end, SetVerursacher the damage and the team
// to spare, and SetTileZiel the tile; Bewege then compares these times with the world clock. The
// times are absolute, so they are stored only with the running state.
constexpr uint32_t WIRK = SegmentKennung("WIRK");
// The largest uint32_t is not below any map size, so the range test in Bewege also skips an effect
// without a target.
constexpr uint32_t KeinTile = 0xFFFFFFFFu;

TZeit Jetzt(const Welt* welt) { return welt ? welt->zeit.jetzt : TZeit(); }
}

WirkObjekt::WirkObjekt(Welt* welt) : BasisObjekt(welt, 0) {}

WirkObjekt::WirkObjekt(Welt* welt, const TVektor& p, TZeit dauer, TZeit zeitAbstand, float radius)
    : BasisObjekt(welt, 0), dauer(dauer), Wirkradius(radius), Zeitabstand(zeitAbstand)
{
    BasisObjekt::SetPosition(p);
    // The first pulse is due at once, at the first update.
    naechsteWirkung = Jetzt(welt);
    // A duration of 0 leaves the end at 0, which Bewege takes as no end. A start at 10 seconds
    // with a duration of 3 ends at 13.
    endZeit = dauer.ticks == 0 ? TZeit() : naechsteWirkung + dauer;
}

WirkObjekt::~WirkObjekt()
{
    // The loop relies on each deleted child taking itself out of kinder; otherwise front would
    // give the same child again.
    while (!kinder.empty())
        delete kinder.front();
}

void WirkObjekt::SetVerursacher(const BasisObjekt* verursacher, float schaden)
{
    verursacherId = verursacher ? verursacher->GetId() : -1;
    this->verursacher.Setze(verursacher);
    // Each call resets the kind of damage to fire, so another kind has to be set afterwards.
    Schadensart = Schaden_Feuer;
    Schadensmenge = schaden;
    punkteZielSpieler = verursacher ? verursacher->GetPunkteZielSpieler() : -1;
    // A creature spares its own team. For any other causer the player it scores for decides: 0 to
    // 3 spare team 0, anything else, also no causer, gives -1.
    if (const auto* m = dynamic_cast<const MonsterObjekt*>(verursacher))
        verschontesTeam = int32_t(m->team);
    else
        verschontesTeam = punkteZielSpieler >= 0 && punkteZielSpieler < 4 ? 0 : -1;
}

void WirkObjekt::SetTileZiel(uint32_t x, uint32_t y, TZeit verzoegerung)
{
    tileX = x;
    tileY = y;
    // Kept as a point in time: a delay of 0.5 set at 8 seconds falls due at 8.5. A second call
    // replaces a target still waiting.
    tileZeit = Jetzt(welt) + verzoegerung;
}

void WirkObjekt::KopiereVon(const BasisObjekt& quelle)
{
    BasisObjekt::KopiereVon(quelle);
    const auto* w = dynamic_cast<const WirkObjekt*>(&quelle);
    if (!w)
        return;
    dauer = w->dauer;
    Wirkradius = w->Wirkradius;
    Zeitabstand = w->Zeitabstand;
    verursacherId = w->verursacherId;
    verursacher = w->verursacher;
    Schadensart = w->Schadensart;
    Schadensmenge = w->Schadensmenge;
    tileX = w->tileX;
    tileY = w->tileY;
    // Copied as an absolute time, so the copy's tile falls due at the same moment. The pulse and
    // end times stay the copy's own.
    tileZeit = w->tileZeit;
}

bool WirkObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    if (!welt)
        return true;
    const TZeit jetzt = welt->zeit.jetzt;
    // Tested before the pulse and the tile, so at the end time neither takes effect any more.
    if (endZeit.ticks != 0 && jetzt >= endZeit)
        return false;
    // At most one pulse per update: due at 10.0, reached at 10.7 with an interval of 0.5, the next
    // is due at 11.2. An interval of 0 gives a pulse at every update.
    if (jetzt >= naechsteWirkung)
    {
        // Pulses missed while the object was not updated are not made up.
        naechsteWirkung = jetzt + Zeitabstand;
        std::vector<MonsterObjekt*> opfer;
        welt->SammleMonsterImKreis(Wirkradius, opfer, position, unsigned(verschontesTeam), Objekt_IstLebendig);
        // Nearest first, because the supply below can run out before all are served. Squared
        // lengths are enough for the order, and equal distances keep the order of collection.
        std::stable_sort(opfer.begin(), opfer.end(), [this](const MonsterObjekt* a, const MonsterObjekt* b) {
            return (a->GetPosition() - position).LaengeQuad() < (b->GetPosition() - position).LaengeQuad();
        });
        // One pulse deals at most five full hits in total. With a damage of 10 and victims of 30,
        // 4, 20, 50, 50 and 50 health it deals 10, 4, 10, 10, 10 and 6, and then the supply of 50
        // is used up.
        float vorrat = 5.0f * Schadensmenge;
        for (MonsterObjekt* m : opfer)
        {
            // A victim's damage script or death film may have destroyed this one.
            if (m->IstVernichtet())
                continue;
            const TVektor d = m->GetPosition() - position;
            const float l = d.Laenge();
            // A victim exactly at the centre has no direction; a fixed one avoids dividing by 0.
            const TVektor richtung = l > 0.0f ? d * (1.0f / l) : TVektor(1.0f, 0.0f, 0.0f);
            // Limited by the victim's health, so a weak one draws no more than it has and leaves
            // the rest to those farther out.
            const float schaden = std::min({Schadensmenge, m->Gesundheit, vorrat});
            m->NimmSchaden(this, position + richtung * 0.5f, schaden, richtung, Schadensart, true);
            vorrat -= schaden;
            if (vorrat <= 0.0f)
                break;
        }
    }
    // A target outside the map stays armed without effect.
    if (jetzt >= tileZeit && tileX < welt->karte.breite && tileY < welt->karte.hoehe)
    {
        // The tile's scripts take a creature as attacker; the area effect is none, so the creature that set it
        // stands in for it (none when it is gone or there was none).
        welt->zerstoerung.BeschaedigeTile(0.0f, verursacher.HoleMonster(welt), TVektor(float(tileX) + 0.5f, float(tileY) + 0.5f, 0.0f),
                                          100.0f, 0.0f, 0);
        // Disarms the tile so that it is struck once. The effect itself goes on with its pulses.
        tileX = tileY = KeinTile;
    }
    return true;
}

void WirkObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber s(speicher, WIRK, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    s << dauer << Wirkradius << Zeitabstand << Schadensart << Schadensmenge;
    if (mitZustand)
        s << naechsteWirkung << endZeit << tileZeit << tileX << tileY;
    s.Ende();
}

void WirkObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    // The reading itself is in LadeFelder and runs inside the helper, which also gets this object.
    LadeUndLoeseBeiFehler(*this, [&] { LadeFelder(speicher, mitZustand); });
}

void WirkObjekt::LadeFelder(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(WIRK, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::WirkObjekt::Lade");
    // Must follow the order in Speichere.
    leser >> dauer >> Wirkradius >> Zeitabstand >> Schadensart >> Schadensmenge;
    PruefeRecordZahlen({Wirkradius, Schadensmenge}, "Logik::WirkObjekt::Lade");
    // Without the running state the times and the tile keep what the object already holds.
    if (mitZustand)
        leser >> naechsteWirkung >> endZeit >> tileZeit >> tileX >> tileY;
    leser.Ende();
}

void WirkObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    BasisObjekt::GetEigenschaften(liste);
    FloatEintrag(liste, this, "Wirkradius", Wirkradius, AbMin(0.0), "Radius der Wirkung in Tiles");
    // Shown in seconds, while the field is a TZeit; SetEigenschaft converts it back.
    FloatEintrag(liste, this, "Zeitabstand", Zeitabstand.Sekunden(), Zwischen(0.0, 2.0),
                 "Zeitlicher Abstand zwischen zwei Wirkungen.");
    IntEintrag(liste, this, "Schadensart", int32_t(Schadensart), Zwischen(0.0, 3.0),
               "Art des ausgeteilten Schadens: 0 == Schuss, 1 == Feuer, 2 == Explosion, 3 == Gift");
    FloatEintrag(liste, this, "Schadensmenge", Schadensmenge, AbMin(0.0),
                 "Schadensmenge, die pro Wirkintervall ausgeteilt wird");
}

void WirkObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    BasisObjekt::SetEigenschaft(e);
    float sekunden = 0.0f;
    int32_t art = 0;
    // The interval and the kind of damage go through locals because their fields have other types.
    // The remaining two are read straight into the members.
    if (LiesFloat(e, "Zeitabstand", Zwischen(0.0, 2.0), sekunden))
        Zeitabstand = TZeit::AusSekunden(sekunden);
    else if (LiesInt(e, "Schadensart", Zwischen(0.0, 3.0), art))
        Schadensart = uint32_t(art);
    else
        (void)(LiesFloat(e, "Wirkradius", AbMin(0.0), Wirkradius) ||
               LiesFloat(e, "Schadensmenge", AbMin(0.0), Schadensmenge));
}
}
