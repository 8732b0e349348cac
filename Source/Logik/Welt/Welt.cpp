// Welt.cpp -- construction and destruction of a world, its registry and names, teams, clock and update.
#include "Welt/Welt.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenKonto.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Partikel/Partikeleffekt.h"
#include "Profil/Bosskampf.h"
#include "Profil/Errungenschaft.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptVerwaltung.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
Welt* aktuelleWelt = nullptr;

namespace
{
// Module names must differ between live worlds; a counter never repeats within a run.
uint32_t naechsteWeltNummer = 0;
}

Welt::Welt() : wegenetz(*this), zielAnzeige(*this)
{
    zeichenSchritte.wegenetz = [this](ZeichenDurchgang& d) { wegenetz.Zeichne(d); };
    zeichenSchritte.ziele = [this](ZeichenDurchgang& d) { zielAnzeige.Zeichne(d); };
    // Destroyed tiles mark the path grid, which the next update rebuilds around them.
    zerstoerung.folgen.tileGeaendert = [this](uint32_t x, uint32_t y) { wegenetz.MarkiereGeaendert(x, y); };
    // Explosions, muzzles, impacts and scripts light the scene with lights that fade out and end themselves.
    zerstoerung.folgen.starteLicht = [this](float radius, const TVektor& p, const TFarbe& farbe, float sekunden,
                                            bool schatten) {
        LichtObjekt::StarteZeitlicht(this, radius, p, farbe, sekunden, schatten);
    };
    zerstoerung.folgen.starteEffekt = [this](const std::string& name, float x, float y) {
        const uint32_t id = partikelWelt.StarteEffektNachName(name, 1, x, y, 0.0f, TVektor(0.0f, 0.0f, 0.0f));
        return id == PartikelWelt::KeinEffekt ? -1 : int(id);
    };
    zerstoerung.folgen.passeEffektAn = [this](int effekt, const TVektor& groesse, const TAlphaFarbe& farbe) {
        if (effekt < 0)
            return;
        if (Partikeleffekt* e = partikelWelt.GetEffekt(uint32_t(effekt)))
        {
            e->SetGroesseSkalierung(groesse);
            e->SetFarbSkalierung(farbe);
        }
    };
    zerstoerung.folgen.druckwelle = [this](const TVektor& zentrum, float radius, float skal,
                                           const ExplosionsKegel& kegel) {
        partikelWelt.WendeDruckwelleAn(radius, skal, zentrum, kegel.richtung, kegel.innen, kegel.aussen);
    };
    zerstoerung.folgen.gibErrungenschaft = [](const std::string& errungenschaft) { GibErrungenschaft(errungenschaft); };
    zeit.SetMaxSchritt(TZeit::AusSekunden(0.05f));
    filmModul.skriptTor = &skriptTor;
    char puffer[16];
    std::snprintf(puffer, sizeof(puffer), "welt%08x", naechsteWeltNummer++);
    modulName = puffer;
    // A world without a running script engine (a tool, a test of the registry) has no module; compiling
    // its object scripts then fails with the usual log lines.
    if (SkriptVerwaltung::GetEngine())
        SkriptVerwaltung::ErzeugeModul(modulName);
    for (int i = 0; i < AnzahlTeams; ++i)
        feindschaft[size_t(i)] = ~(1u << i);
}

Welt::~Welt()
{
    // Its runs that wait for their turn go first: they hold handles of its objects.
    skriptTor.Ende();
    if (SkriptVerwaltung::GetEngine())
    {
        try
        {
            SkriptVerwaltung::VernichteModul(modulName);
        }
        catch (const Quarn_Ausnahme& e)
        {
            // A throw out of a destructor would end the process.
            gKonsole.Print("!%s", e.meldung.c_str());
        }
    }
    // Each destructor unregisters itself; one may delete others, so the slots are read afresh.
    for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
        if (objekte.IstBelegt(i))
            delete objekte[i];
    // What was destroyed but not yet deleted.
    VernichteAufgeschobene();
    LevelKontingent::Vergiss(*this);
}

int Welt::RegistriereObjekt(BasisObjekt* objekt)
{
    const int neueId = int(objekte.Einfuegen(objekt));
    // What may fail comes before the object is told its world: an allocation the system cannot make gives the slot
    // back.
    try
    {
        if (registrierNummern.size() <= size_t(neueId))
            registrierNummern.resize(size_t(neueId) + 1, 0);
        raster.Einfuegen(neueId, objekt, objekt->GetPosition());
        if (!objekt->GetVater())
            freieObjekte.Einfuegen(neueId, objekt, objekt->GetPosition());
    }
    catch (...)
    {
        raster.Entferne(neueId);
        freieObjekte.Entferne(neueId);
        objekte.Entferne(uint32_t(neueId));
        throw;
    }
    registrierNummern[size_t(neueId)] = naechsteRegistrierNummer++;
    // A creature made elsewhere brings its shape along without growing it here.
    if (const MonsterObjekt* m = objekt->AlsMonster(); m && std::fabs(m->GetKollisionsRadius()) > kreaturRadiusGrenze)
        kreaturRadiusGrenze = std::fabs(m->GetKollisionsRadius());
    objekt->SetWelt(this, neueId);
    // Made while a script runs, by whatever native or game code, it is the level's scripts': counted here, where every
    // object enters, and marked, so that a save keeps it theirs.
    if (SkriptVerwaltung::LaeuftEinSkript())
    {
        objekt->MarkiereVomSkript();
        LevelKontingent::Zaehle(*this, LevelKontingent::Art::Objekt);
    }
    // Inside a script run every new object counts against the run's bounds; every slot below the new one is taken.
    SkriptVerwaltung::ObjektErzeugt(size_t(neueId) + 1);
    return neueId;
}

void Welt::EntferneObjekt(int id, BasisObjekt* objekt)
{
    if (id >= 0 && objekte.IstBelegt(uint32_t(id)) && objekte[uint32_t(id)] == objekt)
    {
        objekte.Entferne(uint32_t(id));
        raster.Entferne(id);
        freieObjekte.Entferne(id);
        // Markers must not follow whatever object takes the id next.
        zielAnzeige.ObjektEntfernt(id);
        LevelKontingent::Geht(*this, *objekt);
    }
    // A destroyed object gave its name up already; the name may belong to a newer object by now.
    if (!objekt->IstVernichtet() && !objekt->GetEigename().empty())
        eigennamen.erase(objekt->GetEigename());
    // A queued object deleted by other means must not be deleted a second time at the end of the update.
    if (const auto eintrag = spaeterIndex.find(objekt); eintrag != spaeterIndex.end())
    {
        spaeterVernichten[eintrag->second] = nullptr;
        spaeterIndex.erase(eintrag);
    }
    objekt->SetWelt(nullptr, -1);
}

void Welt::Vernichte(BasisObjekt* objekt)
{
    if (!objekt)
        return;
    const int id = objekt->GetId();
    if (id >= 0 && objekte.IstBelegt(uint32_t(id)) && objekte[uint32_t(id)] == objekt)
    {
        objekte.Entferne(uint32_t(id));
        raster.Entferne(id);
        freieObjekte.Entferne(id);
        zielAnzeige.ObjektEntfernt(id);
        LevelKontingent::Geht(*this, *objekt);
        if (!objekt->GetEigename().empty())
            eigennamen.erase(objekt->GetEigename());
        objekt->LegeStill();
        // Its parent no longer lists it; its own children stay with it, which may own them.
        objekt->LoeseVomVater();
    }
    VernichteObjektSpaeter(objekt);
}

void Welt::ObjektVersetzt(const BasisObjekt& objekt)
{
    raster.Versetze(objekt.GetId(), &objekt, objekt.GetPosition());
    freieObjekte.Versetze(objekt.GetId(), &objekt, objekt.GetPosition());
}

void Welt::VaterGeaendert(const BasisObjekt& objekt)
{
    const int id = objekt.GetId();
    if (id < 0 || !objekte.IstBelegt(uint32_t(id)) || objekte[uint32_t(id)] != &objekt)
        return;
    if (objekt.GetVater())
    {
        freieObjekte.Entferne(id);
        return;
    }
    // Called from destructors too (an object lets its children go): memory that runs out leaves the object unfiled,
    // carried by no platform, rather than ending the process.
    try
    {
        freieObjekte.Einfuegen(id, objekte[uint32_t(id)], objekt.GetPosition());
    }
    catch (const std::bad_alloc&)
    {
        freieObjekte.Entferne(id);
    }
}

BasisObjekt* Welt::GetObjekt(int id) const
{
    if (id < 0 || !objekte.IstBelegt(uint32_t(id)))
        return nullptr;
    return objekte[uint32_t(id)];
}

uint64_t Welt::GetRegistrierNummer(int id) const { return GetObjekt(id) ? registrierNummern[size_t(id)] : 0; }

BasisObjekt* Welt::FindeObjekt(const std::string& gesucht) const
{
    const auto it = eigennamen.find(gesucht);
    return it == eigennamen.end() ? nullptr : it->second;
}

void Welt::SetzeEigenname(BasisObjekt* objekt, const std::string& neu)
{
    // A destroyed object is found by no name again.
    if (objekt->IstVernichtet())
        return;
    // The new name first: a copy refused leaves the index as it was.
    if (!neu.empty())
        eigennamen.insert_or_assign(neu, objekt);
    if (!objekt->GetEigename().empty() && objekt->GetEigename() != neu)
        eigennamen.erase(objekt->GetEigename());
}

void Welt::Bewege(const ZeichenDurchgang& ansicht)
{
    // The script runs of one frame share one budget; this world's first is its level's load.
    struct Bild
    {
        explicit Bild(SkriptTor& tor) : tor(tor) { tor.BeginneBild(); }
        ~Bild() { tor.BeendeBild(); }
        SkriptTor& tor;
    } bild(skriptTor);
    LevelKontingent& kontingent = LevelKontingent::Von(*this);
    kontingent.NeuesBild();
    // What the engine logs while it moves the level is the level's: a component that names a missing file anew every
    // frame writes no more than the level may.
    const Quarn_KonsolenKonto::Offen zeilen(kontingent.LogKonto());
    // So are the lines a worker writes for it meanwhile.
    LevelKontingent::NimmZeilenAndererThreads(*this);
    BewegeSchritte(ansicht);
    // 12. Deferred deletions in queue order.
    VernichteAufgeschobene();
}

void Welt::BewegeSchritte(const ZeichenDurchgang& ansicht)
{
    // 1. The clock; while paused its step is 0 and objects are updated with a zero step.
    zeit.Aktualisiere();
    // The frame begins with the runs of the level's scripts that waited for their turn, in line (and the rebuild of
    // the world's module for texts new since the last).
    skriptTor.FuehreWartende();
    // 2. Score counters get the world time and end expired combos.
    for (PunkteZaehler& zaehler : punkteZaehler)
        zaehler.SetZeit(zeit.jetzt);
    // 3. The path grid rebuilds what changed since the last frame.
    wegenetz.AktualisiereGeaendertes();
    // 4. The world's film module advances; clicks do not skip its films.
    filmModul.Bewege(false);
    // 5. An exclusive film has ended when the global film module runs none any more: the world goes on.
    if (globalerFilm && (!gFilmModul || !gFilmModul->LaeuftFilm()))
    {
        globalerFilm = false;
        zeit.pausiert = false;
    }

    // 6. Objects in slot order. The capacity and occupancy are read afresh for every slot: an object
    // deleted or destroyed during the walk is not visited, one created in a later slot is visited this frame.
    const float xmin = ansicht.linksOben.x - DeaktivierRand, ymin = ansicht.linksOben.y - DeaktivierRand;
    const float xmax = ansicht.rechtsUnten.x + DeaktivierRand, ymax = ansicht.rechtsUnten.y + DeaktivierRand;
    for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
    {
        if (!objekte.IstBelegt(i))
            continue;
        BasisObjekt* objekt = objekte[i];
        const TVektor& p = objekt->GetPosition();
        if (!(objekt->GetFlags() & Objekt_IstAllzeitAktiv) && (p.x < xmin || p.y < ymin || p.x > xmax || p.y > ymax))
        {
            if (objekt->IstAktiv())
                objekt->Deaktiviere();
            continue;
        }
        // An object destroyed during its own update is deleted here at once: nothing but this walk holds it.
        if (!objekt->Bewege(zeit.letzterSchritt, ansicht))
            delete objekt;
    }

    // 7. Delayed explosion damage.
    zerstoerung.Bewege();
    // 8. Particle world.
    partikelWelt.Bewege();
    // 9. Objective markers follow their objects and fade.
    zielAnzeige.Bewege();

    // 10. The shake halves every 0.1 s of world time.
    const float s = zeit.letzterSchritt.Sekunden();
    bildGewackel *= std::pow(0.5f, s * 10.0f);
    if (bildGewackel < 0.1f)
        bildGewackel = 0.0f;

    // 11. Boss-fight honour marks of player 1's ammunition.
    BewegeBosskampfEhre(*this);
}

void Welt::VernichteAufgeschobene()
{
    // Deleting an object nulls its later entry (EntferneObjekt), and a destructor may queue more (a script it
    // runs destroys objects), so the length is read afresh.
    for (size_t i = 0; i < spaeterVernichten.size(); ++i)
    {
        BasisObjekt* objekt = spaeterVernichten[i];
        if (!objekt)
            continue;
        spaeterVernichten[i] = nullptr;
        spaeterIndex.erase(objekt);
        delete objekt;
    }
    spaeterVernichten.clear();
}

void Welt::VernichteObjektSpaeter(BasisObjekt* objekt)
{
    if (objekt && spaeterIndex.try_emplace(objekt, spaeterVernichten.size()).second)
        spaeterVernichten.push_back(objekt);
}

void Welt::SetZeitSkalierung(float faktor) { zeit.tempo = double(faktor); }

void Welt::SetPausiert(bool pausiert)
{
    if (pausiert)
        zeit.pausiert = true;
    else if (!globalerFilm)
        zeit.pausiert = false;
}

void Welt::SetzeFort()
{
    globalerFilm = false;
    zeit.pausiert = false;
}

void Welt::StarteFilm(const std::string& filmName, bool exklusiv, uint32_t startSchritt)
{
    const FilmDef* film = filmVerwaltung.FindeFilm(filmName);
    if (!film)
    {
        SkriptKontingent::Melde("!Welt::StarteFilm( \"%s\"): kein Film diesen Namens gefunden.", filmName.c_str());
        return;
    }
    // Without a global film module (tools, tests of the world alone) an exclusive film runs here.
    if (!exklusiv || !gFilmModul)
    {
        filmModul.StarteFilm(*film, startSchritt);
        return;
    }
    // The world holds still while the global module plays; a film joining one already there changes nothing.
    if (!gFilmModul->LaeuftFilm())
    {
        zeit.pausiert = true;
        globalerFilm = true;
    }
    gFilmModul->StarteFilm(*film, startSchritt);
}

void Welt::SetVerfeindet(unsigned team, unsigned anderesTeam, bool ja)
{
    if (team >= unsigned(AnzahlTeams) || anderesTeam >= unsigned(AnzahlTeams))
        return;
    if (ja)
    {
        feindschaft[team] |= 1u << anderesTeam;
        feindschaft[anderesTeam] |= 1u << team;
    }
    else
    {
        feindschaft[team] &= ~(1u << anderesTeam);
        feindschaft[anderesTeam] &= ~(1u << team);
    }
}

bool Welt::IstVerfeindet(unsigned team, unsigned anderesTeam) const
{
    if (team >= unsigned(AnzahlTeams) || anderesTeam >= unsigned(AnzahlTeams))
        return false;
    return (feindschaft[team] >> anderesTeam) & 1u;
}

void Welt::AddBildGewackel(float menge) { bildGewackel = std::max(bildGewackel + menge, 15.0f); }
}
