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

namespace
{
// An area effect deletes its children with it. A broken record that named an object of the world as its child is
// refused; deleting the refused object must not take that object with it.
TEST_F(LevelobjektMutation, ARefusedAreaEffectLetsGoOfTheObjectsItClaimed)
{
    Bytes record;
    {
        LadeWelt welt;
        auto* kind = new BasisObjekt(&welt);
        BasisObjekt* o = ObjekteHelfer::ErstelleObjekt("WirkObjekt", &welt);
        kind->SetVater(o);
        TSpeicher s;
        o->Speichere(s, false);
        kind->LoeseVomVater();
        delete o;
        delete kind;
        record = Von(s);
    }
    // The radius follows the nested base record and the duration: NaN there is refused after the children were read.
    size_t basis = 0;
    for (size_t i = 24; i < 32; ++i)
        basis = basis << 8 | record[i];
    const size_t radius = 16 + basis + 8 + 16;
    ASSERT_LT(radius + 4, record.size());
    for (size_t i = 0; i < 4; ++i)
        record[radius + i] = 0xFF;
    LadeWelt welt;
    auto* kind = new BasisObjekt(&welt);
    BasisObjekt* o = ObjekteHelfer::ErstelleObjekt("WirkObjekt", &welt);
    TSpeicher s = Speicher(record);
    EXPECT_THROW(o->Lade(s, false), Quarn_Ausnahme);
    delete o;
    ASSERT_EQ(welt.GetObjekt(0), kind);
    EXPECT_EQ(kind->GetVater(), nullptr);
    delete kind;
}
}
