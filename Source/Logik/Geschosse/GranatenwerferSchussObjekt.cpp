// GranatenwerferSchussObjekt.cpp -- the grenade's roll, bounces, sticking, fuse, drawing and record.
#include "Geschosse/GranatenwerferSchussObjekt.h"

#include <algorithm>
#include <cmath>

#include "Geschosse/GeschossHilfe.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Objekte/DefWerte.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/VektorDrehung.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Rolls a grenade with strong braking until its fuse runs out or a hit sets it off. Each update
// brakes, sweeps the step and hands a hit to Pralle, which explodes, sticks to the creature,
// breaks on through a tile or bounces, and tells by its result whether the grenade still exists.
// The fuse is the time endZeit on the world's clock, set at the throw and set anew on sticking.
// Every blast goes through Explodiere, after which the update returns false.
constexpr uint32_t GRNT = SegmentKennung("GRNT");
}

GranatenwerferSchussObjekt::GranatenwerferSchussObjekt(Welt* welt) : BasisObjekt(welt, 0) {}

GranatenwerferSchussObjekt::GranatenwerferSchussObjekt(Welt* welt, MonsterObjekt* werfer, uint32_t stufe,
                                                       const TVektor& start, const TVektor& v)
    : BasisObjekt(welt, 0)
{
    Starte(werfer, StufenName("granatwerfer_", stufe), start, v);
}

GranatenwerferSchussObjekt::GranatenwerferSchussObjekt(Welt* welt, MonsterObjekt* werfer, const std::string& defName,
                                                       const TVektor& start, const TVektor& v)
    : BasisObjekt(welt, 0)
{
    Starte(werfer, defName, start, v);
}

void GranatenwerferSchussObjekt::Starte(MonsterObjekt* werfer, const std::string& defName, const TVektor& start,
                                        const TVektor& v)
{
    SetPosition(start);
    tempo = v;
    team = werfer ? int32_t(werfer->team) : -1;
    punkteZielSpieler = werfer ? werfer->GetPunkteZielSpieler() : -1;
    def = ObjektDefNachName(defName);
    anim.SetAnim(def->GetSequenz("granate"), AnimZustand::SCHLEIFE);
    // Without a world the fuse counts from time zero; Bewege then returns before it looks at it.
    endZeit = (welt ? welt->zeit.jetzt : TZeit()) + def->GetZeit("flugDauer");
}

bool GranatenwerferSchussObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    if (!welt)
        return true;
    const float dt = delta.Sekunden();
    // Leaves 0.82 to the power of 10, about 14 % of the speed, after one second, whatever the
    // update rate.
    tempo *= std::pow(0.82f, 10.0f * dt);
    // Below 0.01 tiles per second no sweep is made. This also keeps a stuck grenade, whose
    // velocity is zero, from hitting its carrier again in each update.
    if (tempo.LaengeQuad() > 0.0001f)
    {
        Treffer t;
        welt->TesteStrecke(t, position, tempo * dt, Schuss, unsigned(team), -1, -1);
        // Pralle runs only on a hit, and its false means the grenade has already exploded, so the
        // fuse below must not be reached.
        if (t.anteil < 1.0f && !Pralle(t, position + tempo * (dt * t.anteil)))
            return false;
    }
    // Uses the velocity Pralle left: after a bounce the grenade sets out from its old position,
    // while a stuck one has velocity zero and stays where Pralle put it.
    SetPosition(position + tempo * dt);
    PruefePosition(*this);
    weg += dt * tempo.Laenge();
    if (welt->zeit.jetzt >= endZeit)
    {
        Explodiere(position);
        return false;
    }
    return true;
}

// Returns false once the grenade has exploded, true while it lives on. It changes tempo, and on
// sticking also the position and the fuse, so Bewege has to read them after the call.
bool GranatenwerferSchussObjekt::Pralle(const Treffer& t, const TVektor& p)
{
    if (MonsterObjekt* m = t.objekt ? t.objekt->AlsMonster() : nullptr)
    {
        const TZeit klebe = def ? def->GetZeit("klebedauer") : TZeit();
        if (!(klebe.ticks > 0))
        {
            Explodiere(p);
            return false;
        }
        // Taken before tempo is set to zero below, since the direction is still needed for the
        // placement.
        const TVektor n = Einheit(tempo);
        SetVater(m);
        m->AddFurcht(TVektor(10.0f * n.x, 10.0f * n.y, 10.0f * n.z + 10.0f));
        // Replaces the rest of the throwing fuse, whether that was longer or shorter.
        endZeit = welt->zeit.jetzt + klebe;
        // Pushes the grenade on along its flight into the creature's outline, by a fifth of its
        // radius but at most 0.3: radius 1 gives 0.2, radius 2 gives 0.3 instead of 0.4.
        SetPosition(p + n * std::min(0.3f, 0.2f * m->LaufKollRadius));
        tempo = TVektor(0, 0, 0);
        SpieleSound("granate_kleben1.ogg", 2, 1.0f);
        return true;
    }
    if (!(DefZahl(def, "abprallen") > 0.0f))
    {
        Explodiere(p);
        return false;
    }
    bool zerbrechlich = false;
    // Only a hit on layers 4 to 7 can be on a breakable tile. The check that p lies on the map
    // comes before the casts and the cell access, which need valid coordinates.
    if (gTileVerwaltung && t.ebene >= 4 && t.ebene < 8 && welt->karte.IstInnen(p.x, p.y))
    {
        const uint32_t index = welt->karte.GetZelle(uint32_t(p.x), uint32_t(p.y)).tile[t.ebene];
        const TileDaten* tile = gTileVerwaltung->GetTile(gTileVerwaltung->KartenIndex(index));
        zerbrechlich = tile && (tile->flags & zerstoerbar);
    }
    if (zerbrechlich)
    {
        // The grenade is no creature: the tile's script sees no attacker.
        welt->zerstoerung.BeschaedigeTile(std::atan2(tempo.y, tempo.x), nullptr, p, 20.0f, 4.0f, 0);
        // A breakable tile does not turn the grenade: it keeps its direction and 80 % of its
        // speed. Off a solid wall it is reflected and keeps 70 %, so a speed of 10 becomes 8 or 7.
        tempo *= 0.8f;
    }
    else
    {
        const float wand = gTileVerwaltung ? gTileVerwaltung->GetAbprallWinkel(welt->karte, p) : 0.0f;
        tempo = ReflektiereVektor(tempo, wand) * 0.7f;
    }
    gSoundUntermalung.SpieleSound("granate_abprall.ogg", SoundUntermalung::Krach, 1.0f, false);
    return true;
}

// The caller must end the grenade afterwards by returning false; otherwise the expired fuse would
// set it off again in the next update.
void GranatenwerferSchussObjekt::Explodiere(const TVektor& wo)
{
    // The grenade itself is no creature and is deleted before the blast arrives: its score player stands in
    // as the attacker, as the world would credit the kills of a gone attacker to it anyway, and names him
    // while he has no object (waiting to come back).
    welt->zerstoerung.MachExplosion(wo, DefZahl(def, "radius"), DefZahl(def, "schaden"), 10.0f, unsigned(team),
                                    SpielerVon(welt, punkteZielSpieler), {}, punkteZielSpieler);
}

void GranatenwerferSchussObjekt::Zeichne(ZeichenDurchgang& d)
{
    // The pass number serves as an index into the atlas list, so its range is checked before the
    // access, and passes without an atlas draw nothing.
    if (!ImSichtfeld(d, position, 0.5f) || !gGrafikVerwaltung || d.art < 0 ||
        size_t(d.art) >= gGrafikVerwaltung->atlasNachDurchgang.size() ||
        !gGrafikVerwaltung->atlasNachDurchgang[size_t(d.art)])
        return;
    const TAlphaFarbe farbe = def ? def->GetFarbe("grafikFarbe", TAlphaFarbe(1, 1, 1, 1)) : TAlphaFarbe(1, 1, 1, 1);
    // The angle grows with the distance rolled, so the grenade stops turning when it stops moving.
    // The last factor stays 1 up to a speed of 5 and reaches 2 at 10.
    anim.Zeichne(d, position, farbe, 3.0f * weg, DefZahl(def, "grafikGroesse", 1.0f),
                 1.0f + std::max(0.0f, 0.2f * tempo.Laenge() - 1.0f));
}

void GranatenwerferSchussObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, GRNT, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        schreiber << team << tempo << endZeit << weg;
        anim.Speichere(speicher);
    }
    schreiber.Ende();
}

void GranatenwerferSchussObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(GRNT, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::GranatenwerferSchussObjekt::Lade");
    if (mitZustand)
    {
        leser >> team >> tempo >> endZeit;
        // weg only turns the sprite, so an older record without it loses nothing but the angle.
        // The animation comes after it in the record and must be read last.
        if (version >= 257)
            leser >> weg;
        PruefeRecordZahlen({tempo.x, tempo.y, tempo.z, weg}, "Logik::GranatenwerferSchussObjekt::Lade");
        anim.Lade(speicher);
    }
    leser.Ende();
}
}
