// GeraeuschKomponente.cpp -- the positional sound: distance to the camera or the nearest tile of a type, volume,
// pan and frequency every frame, its record 'GERK' and its editor properties.
#include "Objekte/GeraeuschKomponente.h"

#include <algorithm>
#include <cmath>

#include "Objekte/BasisObjekt.h"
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
// Plays one looping sound whose volume and pan follow a measured distance. Each Bewege lets Messe
// find distance and direction, Lautstaerke turn the distance into a volume, and Seite turn the
// direction into a pan; a volume of 0 stops the channel, a greater one starts it if needed. Slot
// keeps the sound table's answer between frames, so a running or refused sound does not ask again.
// The calls that end the sound early share Stoppe, and the next audible Bewege starts it anew.
constexpr uint32_t GERK = SegmentKennung("GERK");

// The whole part of v, held to 0 .. grenze; NaN gives 0.
uint32_t Spalte(float v, uint32_t grenze)
{
    if (!(v > 0.0f))
        return 0;
    // The limit is tested before the cast, since casting a float beyond uint32_t's range is
    // undefined. With grenze 10, 12.7 gives 10 and 7.9 gives 7.
    return v >= float(grenze) ? grenze : uint32_t(v);
}

bool HatTile(const Zelle& zelle, int32_t typ)
{
    // Both sides are widened to 64 bits: compared directly, a typ of -1 would turn into 4294967295
    // and could match a tile of that number.
    for (uint32_t t : zelle.tile)
        if (int64_t(t) == int64_t(typ))
            return true;
    return false;
}
}

// The slot cache is left at its defaults along with the channel, so the copy asks the table for
// itself, with its own carrier's world.
GeraeuschKomponente::GeraeuschKomponente(const GeraeuschKomponente& q)
    : BasisKomponente(q), soundDatei(q.soundDatei), maxEntfernung(q.maxEntfernung), frequenz(q.frequenz),
      tileTyp(q.tileTyp), halbeBreite(q.halbeBreite), halbeHoehe(q.halbeHoehe), aktiv(q.aktiv),
      relLautstaerke(q.relLautstaerke)
{
}

GeraeuschKomponente::~GeraeuschKomponente() { Stoppe(); }

void GeraeuschKomponente::Stoppe()
{
    if (kanal.IstAktiv())
        kanal.Stopp();
}

void GeraeuschKomponente::Deaktiviere() { Stoppe(); }

void GeraeuschKomponente::SetWelt(Welt*) { Stoppe(); }

void GeraeuschKomponente::TrenneVomTraeger()
{
    Stoppe();
    BasisKomponente::TrenneVomTraeger();
}

void GeraeuschKomponente::SetSoundDatei(const std::string& datei)
{
    // The slot cache needs no reset here: Slot sees that gefragt differs from the new name.
    // Setting the same name again still stops the sound, but does not lift a refusal.
    soundDatei = datei;
    Stoppe();
}

int GeraeuschKomponente::Slot()
{
    const auto& tabelle = gSoundUntermalung.GetTabelle();
    if (gefragt == soundDatei)
    {
        if (verweigert)
            return SoundUntermalung::Verweigert;
        // A remembered slot counts only while the table still holds the same file there. If slot 3
        // was kept and the table now has two entries, or another file at 3, the name is asked for
        // again. A negative answer other than Verweigert also falls through, so it is retried on
        // the next call.
        if (slot >= 0 && size_t(slot) < tabelle.size() && tabelle[size_t(slot)].datei == slotDatei)
            return slot;
    }
    gefragt = soundDatei;
    slot = gSoundUntermalung.HoleLevelSound(soundDatei, SoundUntermalung::Hintergrund,
                                            traeger ? traeger->GetWelt() : nullptr);
    verweigert = slot == SoundUntermalung::Verweigert;
    slotDatei = slot >= 0 ? tabelle[size_t(slot)].datei : std::string();
    return slot;
}

void GeraeuschKomponente::Messe(const TVektor& kamera, float& abstand, TVektor& richtung) const
{
    // These defaults mean silence: at abstand == maxEntfernung, Lautstaerke gives 0. They stand
    // when the component is inactive, has no carrier or map to search, or finds no tile nearer.
    abstand = maxEntfernung;
    richtung = TVektor(0, 0, 0);
    if (!aktiv || !traeger)
        return;
    const TVektor p = traeger->GetPosition();
    // Only -1 measures to the camera; with any other value kamera is not used and the tiles around
    // the carrier decide.
    if (tileTyp == -1)
    {
        const TVektor d = p - kamera;
        // Distance to the edge of the area, 0 inside it. With halbeBreite 2, d.x = 5 gives 3, d.x
        // = -5 gives -3 and d.x = 1 gives 0. The height difference d.z is not reduced, so it still
        // counts above the area.
        const float ex = std::min(d.x + halbeBreite, 0.0f) + std::max(d.x - halbeBreite, 0.0f);
        const float ey = std::min(d.y + halbeHoehe, 0.0f) + std::max(d.y - halbeHoehe, 0.0f);
        richtung = TVektor(ex, ey, d.z);
        abstand = richtung.Laenge();
        return;
    }
    const Welt* welt = traeger->GetWelt();
    if (!welt)
        return;
    const Karte& karte = welt->karte;
    const float d = maxEntfernung;
    // The window is half open and takes the columns whose centres can lie within d. For p.x = 10.5
    // and d = 3 it runs from 7 up to but not including 14: centres 7.5 to 13.5, each at most 3
    // away.
    const uint32_t x0 = Spalte(p.x - d, karte.breite),
                   x1 = Spalte(std::min(float(karte.breite), p.x + d + 0.5f), karte.breite);
    const uint32_t y0 = Spalte(p.y - d, karte.hoehe),
                   y1 = Spalte(std::min(float(karte.hoehe), p.y + d + 0.5f), karte.hoehe);
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x)
        {
            if (!HatTile(karte.GetZelle(x, y), tileTyp))
                continue;
            // Measured from the carrier to the tile's centre, with the tile at height 0.
            const TVektor v(float(x) + 0.5f - p.x, float(y) + 0.5f - p.y, -p.z);
            const float l = v.Laenge();
            // The nearest tile alone sets the volume, while the direction adds a unit vector for
            // each matching tile, so tiles on opposite sides cancel out and the sound moves to the
            // middle.
            abstand = std::min(abstand, l);
            // A tile right under the sound gives no side to turn to.
            if (l >= MinAbstand)
                richtung += v * (1.0f / l);
        }
}

float GeraeuschKomponente::Lautstaerke(float abstand) const
{
    // Also keeps the division below from a zero or NaN range.
    if (!(maxEntfernung > 0.0f))
        return 0.0f;
    // The factor 1.5 holds full volume over the first third of the range. With maxEntfernung 10, a
    // distance of 3 gives 1.05, cut to 1; 5 gives 0.75; 10 gives 0.
    const float v = std::max(std::min((1.0f - abstand / maxEntfernung) * 1.5f, 1.0f), 0.0f);
    return v * relLautstaerke;
}

float GeraeuschKomponente::Seite(const TVektor& richtung)
{
    // Within one tile to either side the sound stays centred, so it does not jump across when
    // passed. Beyond that the rest is divided by the full length: (5, 0, 0) gives 4 / 5 = 0.8. The
    // result stays inside -1 .. +1, because a length of 1 or less means x lies in the centred
    // range.
    float p = std::min(richtung.x + 1.0f, 0.0f) + std::max(richtung.x - 1.0f, 0.0f);
    const float laenge = richtung.Laenge();
    if (laenge > 1.0f)
        p /= laenge;
    return p;
}

void GeraeuschKomponente::Bewege(const TZeit&, const ZeichenDurchgang& ansicht)
{
    float abstand;
    TVektor richtung;
    Messe(ansicht.zentrum, abstand, richtung);
    const float lautstaerke = Lautstaerke(abstand);
    // Written as a negation so that a NaN volume stops the sound too.
    if (!(lautstaerke > 0.0f) || !aktiv)
    {
        Stoppe();
        return;
    }
    // A negative slot leaves the channel inactive, and the next frame tries again.
    if (!kanal.IstAktiv())
        if (const int s = Slot(); s >= 0)
            kanal = gSoundUntermalung.SpieleAb(s, lautstaerke, true);
    kanal.SetLautstaerke(lautstaerke);
    if (!kanal.IstAktiv())
        return;
    kanal.SetFrequenz(frequenz);
    kanal.SetSeite(Seite(richtung));
}

void GeraeuschKomponente::Speichere(TSpeicher& speicher, bool mitZustand)
{
    // The base record is written inside this segment, ahead of the own fields; Lade reads in the
    // same order. frequenz is not stored.
    TSegmentSchreiber schreiber(speicher, GERK, Version);
    BasisKomponente::Speichere(speicher, mitZustand);
    schreiber << soundDatei << maxEntfernung << tileTyp << aktiv << relLautstaerke << halbeBreite << halbeHoehe;
    schreiber.Ende();
}

void GeraeuschKomponente::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher, GERK, Version);
    BasisKomponente::Lade(speicher, mitZustand);
    leser >> soundDatei >> maxEntfernung;
    // Fields were appended with rising versions, so a new one belongs at the end with its own
    // check. A record of version 258 brings tileTyp, aktiv and relLautstaerke but leaves the
    // area's size alone.
    if (leser.GetVersion() >= 257)
        leser >> tileTyp;
    if (leser.GetVersion() >= 258)
        leser >> aktiv >> relLautstaerke;
    if (leser.GetVersion() >= 259)
        leser >> halbeBreite >> halbeHoehe;
    leser.Ende();
}

void GeraeuschKomponente::GetEigenschaften(EigenschaftsListe& liste) const
{
    BasisKomponente::GetEigenschaften(liste);
    // Hands the property back so that SetBeschreibung can be chained onto it.
    const auto bereich = [](ObjektFloatEigenschaft* e, float min, float max) {
        e->hatMin = e->hatMax = true;
        e->min = min;
        e->max = max;
        return e;
    };
    liste.FuegeEigenschaftAn(new ObjektStringEigenschaft("Sounddatei", traeger, soundDatei, false))
        ->SetBeschreibung("Die abzuspielende Sounddatei, als Pfad relativ zum Sound-Verzeichnis.");
    bereich(liste.FuegeEigenschaftAn(new ObjektFloatEigenschaft("Max. Entfernung", traeger, maxEntfernung)), 0.1f,
            30.0f)
        ->SetBeschreibung("Maximale Entfernung, bei der der Sound gerade so noch hörbar ist. In Tiles.");
    liste.FuegeEigenschaftAn(new ObjektIntEigenschaft("Tile-Abstand", traeger, tileTyp, false))
        ->SetBeschreibung("Falls größer 0, dann wird die Entfernung zum nächsten dieser Tiles genommen anstatt die "
                          "zur Kameraposition.");
    liste.FuegeEigenschaftAn(new ObjektBoolEigenschaft("Aktiv ab Start", traeger, aktiv))
        ->SetBeschreibung("Soll das Geräusch sofort aktiv sein? Wenn nicht, muss es erst per Skript aktiviert "
                          "werden, bevor es hörbar ist.");
    bereich(liste.FuegeEigenschaftAn(new ObjektFloatEigenschaft("Rel. Lautstärke", traeger, relLautstaerke)), 0.0f,
            1.0f)
        ->SetBeschreibung("Lautstärke des Geräuschs relativ zum Orginal-Geräusch. Lautstärke ist außerdem abhängig "
                          "von Entfernung.");
    bereich(liste.FuegeEigenschaftAn(new ObjektFloatEigenschaft("Gebietbreite", traeger, halbeBreite)), 0.0f, 10.0f)
        ->SetBeschreibung("Symmetrische Breite des Geräusch-Ausstrahlungsgebiets. Innerhalb dieses Gebiets hat das "
                          "Geräusch immer volle Lautstärke.");
    bereich(liste.FuegeEigenschaftAn(new ObjektFloatEigenschaft("Gebiethöhe", traeger, halbeHoehe)), 0.0f, 10.0f)
        ->SetBeschreibung("Symmetrische Höhe des Geräusch-Ausstrahlungsgebiets. Innerhalb dieses Gebiets hat das "
                          "Geräusch immer volle Lautstärke.");
}

// A value is taken only when both its type and its name fit, so the names must match those in
// GetEigenschaften letter for letter. The file goes through SetSoundDatei, which stops the old
// sound; the other values show at the next Bewege. Negative tile types all become -1, the value
// Messe tests for.
void GeraeuschKomponente::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    if (const auto* s = dynamic_cast<const ObjektStringEigenschaft*>(&e); s && e.name == "Sounddatei")
        SetSoundDatei(s->wert);
    else if (const auto* f = dynamic_cast<const ObjektFloatEigenschaft*>(&e))
    {
        if (e.name == "Max. Entfernung")
            maxEntfernung = f->wert;
        else if (e.name == "Rel. Lautstärke")
            relLautstaerke = f->wert;
        else if (e.name == "Gebietbreite")
            halbeBreite = f->wert;
        else if (e.name == "Gebiethöhe")
            halbeHoehe = f->wert;
    }
    else if (const auto* i = dynamic_cast<const ObjektIntEigenschaft*>(&e); i && e.name == "Tile-Abstand")
        tileTyp = i->wert < 0 ? -1 : i->wert;
    else if (const auto* b = dynamic_cast<const ObjektBoolEigenschaft*>(&e); b && e.name == "Aktiv ab Start")
        aktiv = b->wert;
}
}
