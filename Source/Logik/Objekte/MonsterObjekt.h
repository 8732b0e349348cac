// MonsterObjekt.h -- the base of everything that has health: damage, movement with collision, ground effects.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/FormKontakt.h"
#include "Objekte/KollisionsForm.h"
#include "Objekte/SchadenReaktion.h"

namespace AngelScript
{
class asIScriptFunction;
}

namespace Logik
{
// The kind of damage handed to NimmSchaden.
enum SchadenArt : unsigned
{
    Schaden_Schuss = 0,
    Schaden_Feuer = 1,
    Schaden_Explosion = 2,
    Schaden_Gift = 3,
};

// Creatures, bosses, the player character and damageable level objects. A creature class runs this base's
// Bewege first in its own, then its behaviour, then BewegeMitKollision, moves itself by Tempo and calls
// WirkeTileEffekte. Only living creatures (health above 0) block segments and are collected by the world's
// creature queries. Positions are in tiles, velocities in tiles per second, angles in radians.
class MonsterObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 261;
    // What flags 0 stands for at construction.
    static constexpr uint32_t StandardFlags =
        Objekt_IstLebendig | Objekt_KollidiertMitSchuss | Objekt_HaftetFackeln | Objekt_KannBrennen;

    // flags 0 gives StandardFlags.
    explicit MonsterObjekt(Welt* welt, unsigned flags = 0);

    void KopiereVon(const BasisObjekt& quelle) override;
    // The base update, then the activity decays by 0.2 per second.
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // Keeps the share of health under the definition's "gesundheit" of the new difficulty.
    void SchwierigkeitGeaendert(const std::string& alt, const std::string& neu) override;
    // 'MONS' around 'BOBJ'; a derived class's segment encloses this one.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    // taeter may be null (ground, anonymous damage); richtung carries the push by its length. The base takes
    // the amount off the health and answers blood; a creature that is dead already changes nothing and
    // answers stone, so no death is handled twice.
    virtual SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                        unsigned art, bool mitBluten);
    // Behaviour hooks of the creature classes: hostile toward an object by id, calm, whether hostile, walk to.
    virtual void SetAggressiv(unsigned feindId);
    virtual void SetFriedlich();
    virtual bool IstAggressiv() const;
    virtual void SetZiel(const TVektor& laufZielPos);
    // Asked by BewegeMitKollision (with mitReaktion) for each probe point blocked by a wall or another
    // creature: false lets the creature pass that point.
    virtual bool StoesstAn(const TVektor& punkt);

    // Hit tests in world coordinates against the hit shape at the creature's pose.
    virtual FormKontakt TesteStrecke(const TVektor& start, const TVektor& weg) const;
    virtual FormKontakt TestePunkt(const TVektor& punkt) const;
    FormKontakt TesteKreis(const TVektor& mitte, float radius) const;

    // Turns toward zielWinkel by at most drehTempo x sekunden the short way; the difference before turning.
    float DreheZu(float zielWinkel, float drehTempo, float sekunden);
    // Takes the part of Tempo that points into walls, other creatures and (unless ohneKarte) the map border
    // out of it for a step of delta, with 10 % of it as an outward push. Does not move the creature.
    void BewegeMitKollision(const TZeit& delta, bool mitReaktion, bool ohneKarte);
    // Step sounds, the ground's script and its damage for this frame, with the world clock's last step.
    void WirkeTileEffekte(bool mitSchrittSound);
    // The death film and the world's monster-died signal, once per creature.
    void MeldeTod(BasisObjekt* taeter);

    float GetKollisionsRadius() const { return form.GetRadius(); }
    const TVektor& GetTempo() const { return Tempo; }
    void SetTempo(const TVektor& v) { Tempo = v; }
    float GetGesundheit() const { return Gesundheit; }
    void SetGesundheit(float g) { Gesundheit = g; }
    float GetMaxGesundheit() const { return MaxGesundheit; }
    void SetMaxGesundheit(float g) { MaxGesundheit = g; }
    unsigned GetTeam() const { return team; }
    void SetTeam(unsigned t) { team = t; }
    void AddFurcht(const TVektor& mengeUndRichtung) { Furcht += mengeUndRichtung; }
    void SetAufFeindsuche(bool ja) { AufFeindsuche = ja; }
    bool IstAufFeindsuche() const { return AufFeindsuche; }
    void SetSterbeFilm(const std::string& film) { SterbeFilm = film; }
    // Raises the activity to menge, never lowers it.
    void MachAktivitaet(float menge);
    float GetAktivitaet() const { return Aktivitaet; }
    bool IstTotGemeldet() const { return totGemeldet; }

    // 0 the players, 1 ordinary monsters; which teams are hostile is the world's table.
    unsigned team = 1;
    // Zero or less is dead.
    float Gesundheit = 100.0f;
    float MaxGesundheit = 100.0f;
    // The hit shape in the creature's own frame.
    KollisionsForm form;
    TVektor Tempo{0.0f, 0.0f, 0.0f};
    // x, y the direction to flee, z the amount; the creature classes decay it.
    TVektor Furcht{0.0f, 0.0f, 0.0f};
    // Radius of the movement probes and of the neighbour query, spacing of the ground-damage probes.
    float LaufKollRadius = 0.0f;
    // World time of the next run of the ground's script; 0 while the ground has none.
    TZeit BodenSkriptZeit;
    // Walked since the last step sound; neither saved nor copied.
    float SchrittWeg = 0.0f;
    // False: hostile only through a script.
    bool AufFeindsuche = true;
    std::string SterbeFilm;
    float Aktivitaet = 0.0f;

private:
    // Through the gate of the level's runs, as the object's own script.
    void FuehreBodenSkriptAus(const TZeit& jetzt, AngelScript::asIScriptFunction* funktion);
    void LaufeBodenSkript(const TZeit& jetzt, AngelScript::asIScriptFunction* funktion);

    bool totGemeldet = false;
    // Its ground script's run came from the line of the level's runs in this frame.
    bool bodenSkriptAusDerReihe = false;
};
}
