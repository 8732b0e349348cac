// SkriptEffekte.cpp -- scripts start and steer particle effects, set off explosions and set the ambient light.
#include "Inhalte/PartikelVerwaltung.h"
#include "Objekte/MonsterObjekt.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptLevelobjekte.h"
#include "Skript/SkriptMonsterWerte.h"
#include "Skript/SkriptNatives.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using namespace SkriptNatives;

// Effects outlive the run that starts them and each costs every frame it lasts: the script's allowance, then its
// level's.
bool EffektErlaubt(Welt& welt, LevelKontingent::Art art = LevelKontingent::Art::Effekt)
{
    return SkriptKontingent::Erlaube(SkriptKontingent::Art::Effekt, welt.zeit.jetzt) &&
           LevelKontingent::Einlass(welt, {art});
}

uint32_t StarteEffekt(const std::string& name, float x, float y, float winkel, const TVektor& tempoBonus)
{
    Welt* welt = AktWelt();
    const int32_t definition = PartikelVerwaltung::FindeDefinition(name);
    if (!welt || definition < 0 || !EffektErlaubt(*welt))
        return PartikelWelt::KeinEffekt;
    return welt->partikelWelt.StarteEffekt(uint32_t(definition), x, y, winkel, tempoBonus);
}

uint32_t StarteEffektVariante(const std::string& name, uint32_t varianten, float x, float y, float winkel,
                              const TVektor& tempoBonus)
{
    Welt* welt = AktWelt();
    return welt && EffektErlaubt(*welt)
               ? welt->partikelWelt.StarteEffektNachName(name, varianten, x, y, winkel, tempoBonus)
               : PartikelWelt::KeinEffekt;
}

// An id with no running effect ends the run with the particle world's message; so does a call without a world,
// whose result the script never gets to use. The definition's handle is its effect run's (SkriptPartikelTypen.cpp).
EffektGriff& AendereEffekt(uint32_t id)
{
    if (Welt* welt = AktWelt())
    {
        welt->partikelWelt.AendereEffektDef(id);
        return *GriffFuer(id, welt->partikelWelt.GetEffekt(id));
    }
    static EffektGriff niemand{PartikelWelt::KeinEffekt, 0};
    WirfImSkript("AendereEffekt(): keine Welt");
    return niemand;
}

// A handle, not the address: the effect store moves its effects when it grows.
EffektGriff* GetEffekt(uint32_t id)
{
    Welt* welt = AktWelt();
    return welt ? GriffFuer(id, welt->partikelWelt.GetEffekt(id)) : nullptr;
}

void StoppeEffekt(uint32_t id)
{
    if (Welt* welt = AktWelt())
        welt->partikelWelt.StoppeEffekt(id);
}

// Every direction, and the attacker's team spared (none without an attacker).
template <bool mitEffekten>
void Explodiere(const TVektor& position, float radius, float schaden, float skal, MonsterObjekt* taeter)
{
    Welt* welt = AktWelt();
    if (!welt || !EffektErlaubt(*welt, LevelKontingent::Art::Explosion))
        return;
    const unsigned team = taeter ? SkriptMonsterWerte::GetTeam(taeter) : 0xFFFFFFFFu;
    if (mitEffekten)
        welt->zerstoerung.MachExplosion(position, radius, schaden, skal, team, taeter, ExplosionsKegel{});
    else
        welt->zerstoerung.ErstelleExplosion(position, radius, schaden, skal, team, taeter, ExplosionsKegel{});
}

const TFarbe& GetWeltUmlicht()
{
    static const TFarbe keins(0.0f, 0.0f, 0.0f);
    Welt* welt = AktWelt();
    return welt ? welt->karte.umlicht : keins;
}

void SetWeltUmlicht(const TFarbe& farbe)
{
    if (Welt* welt = AktWelt())
        welt->karte.umlicht = farbe;
}
}

void SkriptHelfer::RegistriereEffekte()
{
    Global<&StarteEffekt>(
        "uint StarteEffekt( const string& in EffektName, float X, float Y, float Winkel, const TVektor& in "
        "TempoBonus)");
    Global<&StarteEffektVariante>(
        "uint StarteEffekt( const string& in EffektName, uint AnzVarianten, float X, float Y, float Winkel, const "
        "TVektor& in TempoBonus)");
    Global<&AendereEffekt>("Partikeleffektdefinition& AendereEffekt( uint Id)");
    Global<&GetEffekt>("Partikeleffekt@ GetEffekt( uint Id)");
    Global<&StoppeEffekt>("void StoppeEffekt( uint Id)");
    Global<&Explodiere<true>>(
        "void MachExplosion( const TVektor& in Position, float Radius, float Schaden, float Skal, MonsterObjekt@ "
        "Taeter)");
    Global<&Explodiere<false>>(
        "void ErstelleExplosion( const TVektor& in Position, float Radius, float Schaden, float Skal, "
        "MonsterObjekt@ Taeter)");
    SkriptLevelobjekte::RegistriereLichtFunktionen();
    Global<&GetWeltUmlicht>("const TFarbe& GetWeltUmlicht()");
    Global<&SetWeltUmlicht>("void SetWeltUmlicht( const TFarbe& in)");
}
}
