// KreaturKlassenRecordTest.cpp -- every creature class by its factory name, its records written, read and written
// back byte for byte in both forms, and damaged records refused cleanly or read without broken numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "Kreaturen/CyborgObjekt.h"
#include "Kreaturen/FroschObjekt.h"
#include "Kreaturen/FussballObjekt.h"
#include "Kreaturen/GluehwuermchenObjekt.h"
#include "Kreaturen/HugoObjekt.h"
#include "Kreaturen/ImpObjekt.h"
#include "Kreaturen/KaeferGrossObjekt.h"
#include "Kreaturen/KreaturenTestHilfe.h"
#include "Kreaturen/KuerbisObjekt.h"
#include "Kreaturen/MenschObjekt.h"
#include "Kreaturen/MineObjekt.h"
#include "Kreaturen/PhasenspringerObjekt.h"
#include "Kreaturen/WurmObjekt.h"
#include "Kreaturen/ZominbieObjekt.h"
#include "Kreaturen/ZumboObjekt.h"
#include "Objekte/FeindlicheRecords.h"
#include "Objekte/ObjekteHelfer.h"

using namespace Logik;
using namespace recordtest;
using namespace kreaturentest;

namespace
{
struct Klasse
{
    const char* name; // empty: made by code only, not through the factory
    const char* def;
    std::function<BasisObjekt*(Welt&)> neu;
    const std::type_info& typ;
};

template <class T> Klasse Von(const char* name, const char* def)
{
    return {name, def, [](Welt& welt) -> BasisObjekt* { return new T(&welt); }, typeid(T)};
}

const std::vector<Klasse>& Klassen()
{
    static const std::vector<Klasse> klassen = {
        Von<CyborgObjekt>("CyborgObjekt", "cyborg"),
        Von<FroschObjekt>("FroschObjekt", "frosch"),
        Von<GluehwuermchenObjekt>("GluehwuermchenObjekt", "gluehwuermchen"),
        Von<HugoObjekt>("HugoObjekt", "hugo"),
        Von<ImpObjekt>("ImpObjekt", "imp"),
        Von<KaeferGrossObjekt>("KaeferGrossObjekt", "kaefer_gross"),
        Von<KaeferObjekt>("KaeferObjekt", "kaefer"),
        Von<MenschObjekt>("MenschObjekt", "mann_blau"),
        Von<MineObjekt>("MineObjekt", "giftmine"),
        Von<PhasenspringerObjekt>("PhasenspringerObjekt", "phaser"),
        Von<WurmObjekt>("WurmObjekt", "steinwurm"),
        Von<ZombieObjekt>("ZombieObjekt", "zombie"),
        Von<ZominbieObjekt>("ZominbieObjekt", "minbie"),
        Von<ZumboObjekt>("ZumboObjekt", "zumbo"),
        Von<KuerbisObjekt>("KuerbisObjekt", "kuerbismine"),
        Von<FussballObjekt>("", "fussball"),
    };
    return klassen;
}

TEST(KreaturKlassen, EachFactoryNameMakesItsClassAndTheBallStaysOut)
{
    ObjekteHelfer::FuelleFabrik();
    Welt welt;
    for (const Klasse& k : Klassen())
    {
        if (!*k.name)
        {
            EXPECT_EQ(ObjektFabrik::GetNamen().count("FussballObjekt"), 0u);
            continue;
        }
        BasisObjekt* o = ObjekteHelfer::ErstelleObjekt(k.name, &welt);
        EXPECT_EQ(typeid(*o), k.typ) << k.name;
        EXPECT_STREQ(ObjekteHelfer::GetKlassenName(o), k.name);
        delete o;
    }
}

class KreaturKlassenRecord : public Gehege, public ::testing::WithParamInterface<size_t>
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        // Enough health and life that no creature ends in its first second.
        ObjektDef& d = KreaturDef(K().def, {"stehen", "laufen"});
        d.SetFloat("gesundheit", 1000.0f);
        d.SetFloat("kollRadius", 0.3f);
        d.SetZeit("lebensdauer", TZeit::AusSekunden(100.0f));
    }
    const Klasse& K() const { return Klassen().at(GetParam()); }

    // The good record of a creature that has lived a second in the enclosure: turned, named, hurt, moving, and
    // (for the base's mutation check) hanging on a neighbour with id 0.
    Bytes GuterRecord(bool mitZustand)
    {
        LadeWelt welt;
        auto* nachbar = new BasisObjekt(&welt);
        BasisObjekt* o = K().neu(welt);
        o->SetPosition(TVektor(3.5f, 4.25f, 0.0f));
        o->SetWinkel(0.75f);
        o->SetVater(nachbar);
        o->SetEigename("kreatur");
        auto* m = static_cast<MonsterObjekt*>(o);
        m->Gesundheit = 7.5f;
        m->Tempo = TVektor(0.5f, -0.25f, 0.0f);
        TSpeicher s;
        o->Speichere(s, mitZustand);
        delete o;
        return recordtest::Von(s);
    }
};

TEST_P(KreaturKlassenRecord, ReadsBackWhatItWroteByteForByte)
{
    SCOPED_TRACE(K().name);
    for (bool mitZustand : {false, true})
    {
        SCOPED_TRACE(mitZustand);
        // A creature with a second of its own life behind it, so that its running state is not the default.
        BasisObjekt* o = K().neu(w.welt);
        o->SetPosition(TVektor(10.0f, 10.0f, 0.0f));
        o->SetWinkel(0.5f);
        Schuetze(TVektor(16.0f, 10.0f, 0.0f))->Gesundheit = 100000.0f;
        const int id = o->GetId();
        LaufFuer(1.0f);
        ASSERT_EQ(w.welt.GetObjekt(id), o);
        TSpeicher erst;
        o->Speichere(erst, mitZustand);
        const Bytes a = recordtest::Von(erst);

        LadeWelt welt;
        BasisObjekt* kopie = K().neu(welt);
        TSpeicher s = Speicher(a);
        kopie->Lade(s, mitZustand);
        EXPECT_EQ(s.GetRest(), 0u);
        EXPECT_EQ(kopie->GetPosition(), o->GetPosition());
        TSpeicher zweit;
        kopie->Speichere(zweit, mitZustand);
        EXPECT_EQ(recordtest::Von(zweit), a);
        delete kopie;
    }
}

TEST_P(KreaturKlassenRecord, DamagedRecordsAreRefusedOrReadWithoutBrokenNumbers)
{
    SCOPED_TRACE(K().name);
    for (bool mitZustand : {false, true})
    {
        const Bytes gut = GuterRecord(mitZustand);
        PruefeFeindlicheObjekte(gut, mitZustand, "kreatur", [&](Welt& welt) { return K().neu(welt); });
    }
    // Numbers that are not a number or far too big, read into a running creature: it keeps a finite position.
    LogMitschnitt log;
    FuehreMutationenAus(GuterRecord(true), {0x7FC00000u, 0x7F800000u, 0x49742400u}, [&](const Bytes& b, size_t n) {
        BasisObjekt* o = K().neu(w.welt);
        TSpeicher s = Speicher(b, n);
        try
        {
            o->Lade(s, true);
        }
        catch (const Quarn_Ausnahme&)
        {
            delete o;
            return;
        }
        const int id = o->GetId();
        for (int i = 0; i < 3 && w.welt.GetObjekt(id) == o; ++i)
        {
            Lauf(0.1f);
            if (w.welt.GetObjekt(id) != o)
                break;
            const TVektor p = o->GetPosition();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
        if (w.welt.GetObjekt(id) == o)
            delete o;
    });
}

INSTANTIATE_TEST_SUITE_P(JedeKlasse, KreaturKlassenRecord, ::testing::Range(size_t(0), size_t(16)));
}
