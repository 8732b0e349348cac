// TriggerObjekt.cpp -- the trigger's entry test, its film start, its marker, record and editor entries.
#include "Levelobjekte/TriggerObjekt.h"

#include <cmath>

#include "Film/FilmModul.h"
#include "Geschosse/GeschossHilfe.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Watches a turned rectangle for players and starts a film at the step from outside to inside. The
// flag drin carries that state from one update to the next: Bewege sets and clears it, Zeichne
// hides the marker while it is set, and the running state in the record includes it. The film name
// may be empty, in which case only the flag is kept up to date.
constexpr uint32_t TRIG = SegmentKennung("TRIG");
// Limits for the half sizes, so the largest area is 20 by 20 tiles.
constexpr Bereich Ausdehnung = Zwischen(0.0, 10.0);
}

TriggerObjekt::TriggerObjekt(Welt* welt) : BasisObjekt(welt, 0) {}

void TriggerObjekt::KopiereVon(const BasisObjekt& quelle)
{
    BasisObjekt::KopiereVon(quelle);
    // A source of another type passes on only its base part.
    const auto* t = dynamic_cast<const TriggerObjekt*>(&quelle);
    if (!t)
        return;
    ausdehnung = t->ausdehnung;
    film = t->film;
    einmalig = t->einmalig;
    exklusiv = t->exklusiv;
    sichtbar = t->sichtbar;
}

bool TriggerObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    // Scripts ask every trigger whether a player stands in it (the level exits have no film), so the area is
    // watched whether or not a film hangs on it.
    if (!welt)
        return true;
    // Turning the offset back by the object's angle lets the test work along the rectangle's own
    // axes. At an angle of 90 degrees an offset of (0, 2) becomes lx = 2, ly = 0.
    const float c = std::cos(-winkel), s = std::sin(-winkel);
    // One player inside is enough. drin stays unchanged during the loop, so all players are tested
    // against the same widening.
    bool spielerDrin = false;
    for (const BasisObjekt* spieler : welt->spieler)
    {
        if (!spieler)
            continue;
        const TVektor d = spieler->GetPosition() - position;
        const float lx = c * d.x - s * d.y, ly = s * d.x + c * d.y;
        // Once inside, the area grows, so that a player on its edge does not fire it again and again.
        const float r =
            (spieler->AlsMonster() ? spieler->AlsMonster()->GetKollisionsRadius() : 0.0f) + (drin ? 0.4f : 0.0f);
        // The player's radius widens the rectangle on each side. With a half width of 1 and a
        // radius of 0.3 a player enters below 1.3 and leaves at 1.7. A player exactly on the
        // border counts as outside.
        const float w = ausdehnung.x + r, h = ausdehnung.y + r;
        spielerDrin = spielerDrin || (-w < lx && lx < w && -h < ly && ly < h);
    }
    // While the flag is set no film can start; this update at most clears it, and a new entry is
    // noticed at a later one.
    if (drin)
    {
        drin = spielerDrin;
        return true;
    }
    if (!spielerDrin)
        return true;
    // Set before the film test, because IstSpielerDrin has to answer for triggers without a film
    // as well.
    drin = true;
    // Without a film a once-only trigger is not used up and stays.
    if (film.empty())
        return true;
    welt->StarteFilm(film, exklusiv, 0);
    // False removes the object, so a once-only trigger goes as soon as its film has been started.
    return !einmalig;
}

void TriggerObjekt::Zeichne(ZeichenDurchgang& d)
{
    // The marker belongs to the overlay pass and is left out while a player is inside or any film
    // runs.
    Quarn_ZeichenAtlas* atlas = OverlayAtlas();
    if (!ImSichtfeld(d, position, 1.0f) || d.art != ZeichenDurchgang::UEBERLAGE || !sichtbar || drin || !atlas ||
        (gFilmModul && gFilmModul->LaeuftFilm()))
        return;
    const int32_t grafik = ErsteGrafik(nullptr, "kreisel");
    if (grafik < 0)
        return;
    const TZeit periode = TZeit::AusSekunden(1.5f);
    // Without a world the time is 0, which gives the marker its plain size.
    const int64_t jetzt = welt ? welt->zeit.jetzt.ticks : 0;
    // The phase runs from 0 to 1 in each 1.5 seconds: 3.75 seconds leave 0.75 and give 0.5. The
    // added period keeps negative times in range.
    const float phase = float(((jetzt % periode.ticks) + periode.ticks) % periode.ticks) / float(periode.ticks);
    // The size swings between 0.88 and 1.12 of the sprite's width, with the peak at phase 0.25.
    const float groesse =
        float(atlas->GetGrafikBreite(uint32_t(grafik))) * (1.0f + 0.12f * std::sin(6.2831855f * phase));
    d.ZeichneGrafik(position.x, position.y, *atlas, uint32_t(grafik), TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f), groesse,
                    groesse, 0.0f);
}

void TriggerObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber s(speicher, TRIG, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    // Only x and y of the extent are stored. New fields have to keep their place in this order, as
    // Lade depends on it.
    s << film << ausdehnung.x << ausdehnung.y << einmalig << exklusiv << sichtbar;
    if (mitZustand)
        s << drin;
    s.Ende();
}

void TriggerObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(TRIG, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::TriggerObjekt::Lade");
    leser >> film >> ausdehnung.x >> ausdehnung.y >> einmalig >> exklusiv;
    PruefeRecordZahlen({ausdehnung.x, ausdehnung.y}, "Logik::TriggerObjekt::Lade");
    // Records of version 256 lack this field, and sichtbar then keeps its present value. It stands
    // before drin in the record, so it must be read first.
    if (version >= 257)
        leser >> sichtbar;
    if (mitZustand)
        leser >> drin;
    leser.Ende();
}

void TriggerObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    BasisObjekt::GetEigenschaften(liste);
    StringEintrag(liste, this, "Trigger-Film", film,
                  "Name des Films, der bei Spieler-Kontakt mit dem Trigger gestartet werden soll.");
    // Shown as the half size without conversion: 1.0 means one tile to each side.
    FloatEintrag(liste, this, "Breite", ausdehnung.x, Ausdehnung,
                 "Breite des Aktivierungsbereichs in Tiles in jeweils beide Richtungen.");
    FloatEintrag(liste, this, "Höhe", ausdehnung.y, Ausdehnung,
                 "Höhe des Aktivierungsbereichs in Tiles in jeweils beide Richtungen.");
    BoolEintrag(liste, this, "Einmalig", einmalig, "Soll der Trigger nach dem ersten Auslösen verschwinden?");
    BoolEintrag(liste, this, "Film exklusiv", exklusiv, "Soll der Trigger-Film exklusiv ausgeführt werden?");
    BoolEintrag(liste, this, "Sichtbar", sichtbar,
                "Soll der Trigger im Level als Interaktionspunkt dargestellt werden?");
}

void TriggerObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    BasisObjekt::SetEigenschaft(e);
    (void)(LiesString(e, "Trigger-Film", film) || LiesFloat(e, "Breite", Ausdehnung, ausdehnung.x) ||
           LiesFloat(e, "Höhe", Ausdehnung, ausdehnung.y) || LiesBool(e, "Einmalig", einmalig) ||
           LiesBool(e, "Film exklusiv", exklusiv) || LiesBool(e, "Sichtbar", sichtbar));
}
}
