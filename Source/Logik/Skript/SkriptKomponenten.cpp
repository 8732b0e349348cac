// SkriptKomponenten.cpp -- the component types of the script interface and the functions that find and add them.
#include "Objekte/BasisObjekt.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/PartikelKomponente.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptNatives.h"
#include "Skript/SkriptSpeicher.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using namespace SkriptNatives;

void PartikelSetAktiv(bool ja, PartikelKomponente* k) { k->aktivAbStart = ja; }
bool PartikelIstAktiv(PartikelKomponente* k) { return k->aktivAbStart; }
// The component starts the new effect by itself on its next update.
void PartikelSetEffekt(const std::string& effekt, PartikelKomponente* k)
{
    k->effekt = effekt;
    k->StoppeEffekt();
}

// The n-th component of class K in slot order; null for a null object and when it has fewer.
template <class K> K* GetKomp(const BasisObjekt* objekt, uint32_t n)
{
    if (!objekt)
        return nullptr;
    for (BasisKomponente* komponente : objekt->GetKomponenten())
        if (K* k = dynamic_cast<K*>(komponente))
        {
            if (n == 0)
                return k;
            --n;
        }
    return nullptr;
}

template <class K> K* GetKompName(const std::string& name, uint32_t n)
{
    return GetKomp<K>(FindeObjektAnhandId(name), n);
}

// Into the first free slot of the object's table, which owns it from then on; a part of the world's object, so the
// world's. Every component is updated every frame: the level's scripts keep only so many.
template <class K> K* AddKomp(BasisObjekt* objekt)
{
    if (!HandleGesetzt(objekt))
        return nullptr;
    Welt* welt = objekt->GetWelt();
    if (welt && !LevelKontingent::Einlass(*welt, {LevelKontingent::Art::Komponente}))
        return nullptr;
    const FuerDieWelt fuerDieWelt;
    K* neu = new K;
    // Marked, it stays counted among the scripts' components in a save game.
    neu->vomSkript = true;
    objekt->AddKomponente(neu, -1);
    return neu;
}
}

void SkriptHelfer::RegistriereKomponenten()
{
    using G = GeraeuschKomponente;
    const char* geraeusch = "GeraeuschKomponente";
    RegistriereGriffKlasse(geraeusch);
    Mitglied<&G::SetAktiv>(geraeusch, "void SetAktiv( bool)");
    Mitglied<&G::IstAktiv>(geraeusch, "bool IstAktiv()");
    Mitglied<&G::SetLautstaerke>(geraeusch, "void SetLautstaerke( float)");
    Mitglied<&G::GetLautstaerke>(geraeusch, "float GetLautstaerke()");
    Mitglied<&G::SetMaxEntfernung>(geraeusch, "void SetMaxEntfernung( float)");
    Mitglied<&G::SetSoundDatei>(geraeusch, "void SetSoundDatei( const string& in)");
    Mitglied<&G::SetFrequenz>(geraeusch, "void SetFrequenz( float)");

    const char* typ = "PartikelKomponente";
    RegistriereGriffKlasse(typ);
    Methode<&PartikelSetAktiv>(typ, "void SetAktiv( bool)");
    Methode<&PartikelIstAktiv>(typ, "bool IstAktiv()");
    Methode<&PartikelSetEffekt>(typ, "void SetEffekt( const string& in)");
    Global<&GetKomp<G>>("GeraeuschKomponente@ GetGeraeuschKomp( const BasisObjekt@, uint)");
    Global<&GetKompName<G>>("GeraeuschKomponente@ GetGeraeuschKomp( const string& in, uint)");
    Global<&AddKomp<G>>("GeraeuschKomponente@ AddGeraeuschKomp( BasisObjekt@)");
    Global<&GetKomp<PartikelKomponente>>("PartikelKomponente@ GetPartikelKomp( const BasisObjekt@, uint)");
    Global<&GetKompName<PartikelKomponente>>("PartikelKomponente@ GetPartikelKomp( const string& in, uint)");
    Global<&AddKomp<PartikelKomponente>>("PartikelKomponente@ AddPartikelKomp( BasisObjekt@)");
}
}
