// LevelobjektMutationTest.cpp -- damaged records of every level object class: each copy is read or refused with a
// logged error, never read past its end, and a refused object leaves no trace in its world.
#include <gtest/gtest.h>

#include <functional>

#include "LevelobjektTestHilfe.h"
#include "Levelobjekte/BlitzObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Objekte/FeindlicheRecords.h"
#include "Objekte/ObjekteHelfer.h"

using namespace Logik;
using namespace recordtest;
using namespace levelobjekttest;

namespace
{
class LevelobjektMutation : public Levelstand
{
protected:
    // The model's record, named "lo" and hanging on a neighbour with id 0, as the mutation check expects.
    static Bytes GuterRecord(const char* klasse, bool mitZustand, const std::function<void(BasisObjekt&)>& richte)
    {
        LadeWelt welt;
        auto* nachbar = new BasisObjekt(&welt);
        BasisObjekt* o = ObjekteHelfer::ErstelleObjekt(klasse, &welt);
        o->SetVater(nachbar);
        o->SetEigename("lo");
        o->SetPosition(TVektor(3, 4, 0));
        if (richte)
            richte(*o);
        TSpeicher s;
        o->Speichere(s, mitZustand);
        delete o;
        delete nachbar;
        return Von(s);
    }
};

TEST_F(LevelobjektMutation, EveryClassRefusesDamagedRecordsCleanly)
{
    struct Fall
    {
        const char* klasse;
        std::function<void(BasisObjekt&)> richte; // fills the fields an empty model would leave out
    };
    const std::vector<Fall> faelle = {
        {"BlitzObjekt",
         [](BasisObjekt& o) {
             auto& b = dynamic_cast<BlitzObjekt&>(o);
             b.punkte = {TVektor(1, 2, 0), TVektor(3, 4, 0), TVektor(5, 6, 0)};
         }},
        {"BlockerObjekt", nullptr},
        {"BrrzlObjekt", nullptr},
        {"DekoObjekt", nullptr},
        {"FahrbarObjekt", nullptr},
        {"FahrzeugAnhangObjekt", nullptr},
        {"FahrzeugObjekt", nullptr},
        {"FleckObjekt", nullptr},
        {"GeschuetzObjekt", nullptr},
        {"LichtObjekt", [](BasisObjekt& o) { dynamic_cast<LichtObjekt&>(o).SetAnimTyp(LichtObjekt::FLACKERND); }},
        {"NebelObjekt", nullptr},
        {"NebelPustObjekt", nullptr},
        {"PartikelObjekt", nullptr},
        {"TriggerObjekt", nullptr},
        {"WirkObjekt", nullptr},
    };
    for (const Fall& f : faelle)
        for (bool mitZustand : {false, true})
        {
            SCOPED_TRACE(std::string(f.klasse) + (mitZustand ? " with state" : " level form"));
            const std::string klasse = f.klasse;
            PruefeFeindlicheObjekte(GuterRecord(f.klasse, mitZustand, f.richte), mitZustand, "lo",
                                    [&](Welt& welt) { return ObjekteHelfer::ErstelleObjekt(klasse, &welt); });
        }
}
}
