// SkriptSammeln.cpp -- the scripts' area queries and the two lists their results wait in.
#include <vector>

#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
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

// The lists outlive the calls and are only replaced by the next query of their kind. An entry remembers its
// object's world, id and registration number, so that an object destroyed since the query (or one that took
// over its id or its memory) reads as null instead of as a dangling handle.
template <class T> class SammelListe
{
public:
    // Replaces the whole list. Each object is dereferenced here to read its id, so this has to run
    // while the query's results are still alive; later reads work from the stored id instead.
    void Fuelle(Welt* welt, const std::vector<T*>& objekte)
    {
        eintraege.clear();
        for (T* o : objekte)
            eintraege.push_back({o, welt, o->GetId(), welt->GetRegistrierNummer(o->GetId())});
    }
    void Leere() { eintraege.clear(); }
    // Counts entries as they were at the query, including those whose object is gone by now. After
    // a query that found 3 objects, destroying the second leaves the count at 3: index 1 gives
    // null and index 2 still gives the third.
    uint32_t Anzahl() const { return uint32_t(eintraege.size()); }
    T* Get(uint32_t index) const
    {
        if (index >= eintraege.size())
            return nullptr;
        const Eintrag& e = eintraege[index];
        Welt* welt = AktWelt();
        // The world comparison comes first because it also covers a missing current world: stored
        // worlds are never null, so a null one ends the test before it is dereferenced. The stored
        // object pointer is only compared, never followed, as it may already dangle.
        if (e.welt != welt || welt->GetObjekt(e.id) != e.objekt || welt->GetRegistrierNummer(e.id) != e.nummer)
            return nullptr;
        return e.objekt;
    }

private:
    struct Eintrag
    {
        T* objekt;
        Welt* welt;
        int id;
        // Tells apart two objects that had the same id and the same address one after the other,
        // which the pointer comparison alone would accept.
        uint64_t nummer;
    };
    std::vector<Eintrag> eintraege;
};

SammelListe<BasisObjekt> gSammelObjekte;
SammelListe<MonsterObjekt> gSammelMonster;
// Raw pointers with no check on their lifetime. They are read only right after the query that
// wrote them; anything later goes through the lists.
std::vector<BasisObjekt*> gObjektPuffer;
std::vector<MonsterObjekt*> gMonsterPuffer;

// The callback has to write into the same buffer that is passed as puffer, because the list is
// filled from that one afterwards.
template <class T, class Abfrage> void Sammle(SammelListe<T>& liste, std::vector<T*>& puffer, Abfrage abfrage)
{
    // The buffers are shared by every script and kept for the next query.
    const FuerDieWelt fuerDieWelt;
    Welt* welt = AktWelt();
    if (!welt)
    {
        // Without a world the old results are dropped too, so a script sees a count of 0 and not
        // the previous query's hits.
        liste.Leere();
        return;
    }
    abfrage(*welt);
    liste.Fuelle(welt, puffer);
}

// Circle and rectangle queries for objects fill the same list, so a second query inside a loop
// over the first changes what the remaining indices return. Monster queries use their own list and
// do not disturb it.
void SammleObjekteImKreisVon(const TVektor& zentrum, float radius, const std::string& klasse)
{
    Sammle(gSammelObjekte, gObjektPuffer,
           [&](Welt& w) { w.SammleObjekteImKreis(radius, gObjektPuffer, zentrum, klasse); });
}
void SammleObjekteImKreis(const TVektor& zentrum, float radius) { SammleObjekteImKreisVon(zentrum, radius, ""); }

void SammleObjekteImRechteckVon(const TVektor& linksOben, const TVektor& rechtsUnten, const std::string& klasse)
{
    Sammle(gSammelObjekte, gObjektPuffer,
           [&](Welt& w) { w.SammleObjekteImRechteck(gObjektPuffer, linksOben, rechtsUnten, klasse); });
}
void SammleObjekteImRechteck(const TVektor& linksOben, const TVektor& rechtsUnten)
{
    SammleObjekteImRechteckVon(linksOben, rechtsUnten, "");
}

void SammleMonsterImKreisOhne(const TVektor& zentrum, float radius, uint32_t nichtTeam, uint32_t flags)
{
    Sammle(gSammelMonster, gMonsterPuffer,
           [&](Welt& w) { w.SammleMonsterImKreis(radius, gMonsterPuffer, zentrum, nichtTeam, flags); });
}
void SammleMonsterImKreis(const TVektor& zentrum, float radius)
{
    // Same result as calling the long form with both values set to 0xFFFFFFFF.
    SammleMonsterImKreisOhne(zentrum, radius, 0xFFFFFFFFu, 0xFFFFFFFFu);
}

void SammleMonsterImRechteckOhne(const TVektor& linksOben, const TVektor& rechtsUnten, uint32_t nichtTeam,
                                 uint32_t flags)
{
    Sammle(gSammelMonster, gMonsterPuffer,
           [&](Welt& w) { w.SammleMonsterImRechteck(gMonsterPuffer, linksOben, rechtsUnten, nichtTeam, flags); });
}
void SammleMonsterImRechteck(const TVektor& linksOben, const TVektor& rechtsUnten)
{
    SammleMonsterImRechteckOhne(linksOben, rechtsUnten, 0xFFFFFFFFu, 0xFFFFFFFFu);
}

uint32_t GetSammelObjektAnzahl() { return gSammelObjekte.Anzahl(); }
BasisObjekt* GetSammelObjekt(uint32_t index) { return gSammelObjekte.Get(index); }
uint32_t GetSammelMonsterAnzahl() { return gSammelMonster.Anzahl(); }
MonsterObjekt* GetSammelMonster(uint32_t index) { return gSammelMonster.Get(index); }
}

void SkriptHelfer::RegistriereSammeln()
{
    // Scripts see overloads of one name, chosen by their parameters. The C++ functions have
    // different names so that each address is unambiguous as a template argument.
    Global<&SammleObjekteImKreis>("void SammleObjekte( const TVektor& in KreisZentrum, float Radius)");
    Global<&SammleObjekteImKreisVon>(
        "void SammleObjekte( const TVektor& in KreisZentrum, float Radius, const string& in Klasse)");
    Global<&SammleMonsterImKreis>("void SammleMonster( const TVektor& in KreisZentrum, float Radius)");
    Global<&SammleMonsterImKreisOhne>(
        "void SammleMonster( const TVektor& in KreisZentrum, float Radius, uint NichtTeam, uint Flags)");
    Global<&SammleObjekteImRechteck>("void SammleObjekte( const TVektor& in LinksOben, const TVektor& in RechtsUnten)");
    Global<&SammleObjekteImRechteckVon>(
        "void SammleObjekte( const TVektor& in LinksOben, const TVektor& in RechtsUnten, const string& in Klasse)");
    Global<&SammleMonsterImRechteck>("void SammleMonster( const TVektor& in LinksOben, const TVektor& in RechtsUnten)");
    Global<&SammleMonsterImRechteckOhne>(
        "void SammleMonster( const TVektor& in LinksOben, const TVektor& in RechtsUnten, uint NichtTeam, uint "
        "Flags)");
    Global<&GetSammelObjektAnzahl>("uint GetSammelObjektAnzahl()");
    // Scripts must test the handle for null even when the index is below the count.
    Global<&GetSammelObjekt>("BasisObjekt@ GetSammelObjekt( uint Index)");
    Global<&GetSammelMonsterAnzahl>("uint GetSammelMonsterAnzahl()");
    Global<&GetSammelMonster>("MonsterObjekt@ GetSammelMonster( uint Index)");
}
}
