// SkriptKomponenten.cpp -- the component types of the script interface and the functions that find and add them.
#include "Objekte/BasisObjekt.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/PartikelKomponente.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptNatives.h"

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

// Into the first free slot of the object's table, which owns it from then on.
template <class K> K* AddKomp(BasisObjekt* objekt)
{
    if (!HandleGesetzt(objekt))
        return nullptr;
    K* neu = new K;
    objekt->AddKomponente(neu, -1);
    return neu;
}
}

void SkriptHelfer::RegistriereKomponenten()
{
    using G = GeraeuschKomponente;
    const char* geraeusch = "GeraeuschKomponente";
    SkriptVerwaltung::RegistriereKlasse(geraeusch, 0, RefTypFlags);
    Mitglied(geraeusch, "void SetAktiv( bool)", asMETHOD(G, SetAktiv));
    Mitglied(geraeusch, "bool IstAktiv()", asMETHOD(G, IstAktiv));
    Mitglied(geraeusch, "void SetLautstaerke( float)", asMETHOD(G, SetLautstaerke));
    Mitglied(geraeusch, "float GetLautstaerke()", asMETHOD(G, GetLautstaerke));
    Mitglied(geraeusch, "void SetMaxEntfernung( float)", asMETHOD(G, SetMaxEntfernung));
    Mitglied(geraeusch, "void SetSoundDatei( const string& in)", asMETHOD(G, SetSoundDatei));
    Mitglied(geraeusch, "void SetFrequenz( float)", asMETHOD(G, SetFrequenz));

    const char* typ = "PartikelKomponente";
    SkriptVerwaltung::RegistriereKlasse(typ, 0, RefTypFlags);
    Methode(typ, "void SetAktiv( bool)", asFUNCTION(PartikelSetAktiv));
    Methode(typ, "bool IstAktiv()", asFUNCTION(PartikelIstAktiv));
    Methode(typ, "void SetEffekt( const string& in)", asFUNCTION(PartikelSetEffekt));
    Global("GeraeuschKomponente@ GetGeraeuschKomp( const BasisObjekt@, uint)", asFUNCTION(GetKomp<G>));
    Global("GeraeuschKomponente@ GetGeraeuschKomp( const string& in, uint)", asFUNCTION(GetKompName<G>));
    Global("GeraeuschKomponente@ AddGeraeuschKomp( BasisObjekt@)", asFUNCTION(AddKomp<G>));
    Global("PartikelKomponente@ GetPartikelKomp( const BasisObjekt@, uint)", asFUNCTION(GetKomp<PartikelKomponente>));
    Global("PartikelKomponente@ GetPartikelKomp( const string& in, uint)", asFUNCTION(GetKompName<PartikelKomponente>));
    Global("PartikelKomponente@ AddPartikelKomp( BasisObjekt@)", asFUNCTION(AddKomp<PartikelKomponente>));
}
}
