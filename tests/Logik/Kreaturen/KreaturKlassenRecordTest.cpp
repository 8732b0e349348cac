// KreaturKlassenRecordTest.cpp -- every creature class by its factory name, its records written, read and written
// back byte for byte in both forms, and damaged records refused cleanly or read without broken numbers.
#include <gtest/gtest.h>

#include <algorithm>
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
struct RecordKlasse
{
    const char* name; // empty: made by code only, not through the factory
    const char* def;
    std::function<BasisObjekt*(Welt&)> neu;
    const std::type_info& typ;
};

template <class T> RecordKlasse RecordKlasseVon(const char* name, const char* def)
{
    return {name, def, [](Welt& welt) -> BasisObjekt* { return new T(&welt); }, typeid(T)};
}

const std::vector<RecordKlasse>& Klassen()
{
    static const std::vector<RecordKlasse> klassen = {
        RecordKlasseVon<CyborgObjekt>("CyborgObjekt", "cyborg"),
        RecordKlasseVon<FroschObjekt>("FroschObjekt", "frosch"),
        RecordKlasseVon<GluehwuermchenObjekt>("GluehwuermchenObjekt", "gluehwuermchen"),
        RecordKlasseVon<HugoObjekt>("HugoObjekt", "hugo"),
        RecordKlasseVon<ImpObjekt>("ImpObjekt", "imp"),
        RecordKlasseVon<KaeferGrossObjekt>("KaeferGrossObjekt", "kaefer_gross"),
        RecordKlasseVon<KaeferObjekt>("KaeferObjekt", "kaefer"),
        RecordKlasseVon<MenschObjekt>("MenschObjekt", "mann_blau"),
        RecordKlasseVon<MineObjekt>("MineObjekt", "giftmine"),
        RecordKlasseVon<PhasenspringerObjekt>("PhasenspringerObjekt", "phaser"),
        RecordKlasseVon<WurmObjekt>("WurmObjekt", "steinwurm"),
        RecordKlasseVon<ZombieObjekt>("ZombieObjekt", "zombie"),
        RecordKlasseVon<ZominbieObjekt>("ZominbieObjekt", "minbie"),
        RecordKlasseVon<ZumboObjekt>("ZumboObjekt", "zumbo"),
        RecordKlasseVon<KuerbisObjekt>("KuerbisObjekt", "kuerbismine"),
        RecordKlasseVon<FussballObjekt>("", "fussball"),
    };
    return klassen;
}

TEST(KreaturKlassen, EachFactoryNameMakesItsClassAndTheBallStaysOut)
{
    ObjekteHelfer::FuelleFabrik();
    Welt welt;
    for (const RecordKlasse& k : Klassen())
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

// The good record of a fresh creature: turned, named, hurt, moving, and (for the base's mutation check) hanging on
// a neighbour with id 0.
Bytes GuterRecord(const RecordKlasse& k, bool mitZustand)
{
    LadeWelt welt;
    auto* nachbar = new BasisObjekt(&welt);
    BasisObjekt* o = k.neu(welt);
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
    const RecordKlasse& K() const { return Klassen().at(GetParam()); }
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
        const Bytes gut = GuterRecord(K(), mitZustand);
        PruefeFeindlicheObjekte(gut, mitZustand, "kreatur", [&](Welt& welt) { return K().neu(welt); });
    }
    // Numbers that are not a number or far too big, read into a running creature: it keeps a finite position.
    LogMitschnitt log;
    FuehreMutationenAus(GuterRecord(K(), true), {0x7FC00000u, 0x7F800000u, 0x49742400u}, [&](const Bytes& b, size_t n) {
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

uint64_t Laenge64(const Bytes& b, size_t stelle)
{
    uint64_t n = 0;
    for (size_t i = 0; i < 8; ++i)
        n = n << 8 | b[stelle + i];
    return n;
}
void SetzeLaenge64(Bytes& b, size_t stelle, uint64_t n)
{
    for (size_t i = 0; i < 8; ++i)
        b[stelle + 7 - i] = uint8_t(n >> (8 * i));
}

// An older form made from the newest state record: the field at `stelle` bytes after the base record changed by
// `aenderung` bytes (negative: removed; positive: a copy of the time just before it put in), and the trailing blood
// record cut out where the old form had none.
struct AlteForm
{
    const char* klasse;
    uint32_t version;
    size_t stelle;
    int aenderung;
    bool ohneBlut;
};

Bytes MachAlt(Bytes b, const AlteForm& f)
{
    const size_t ende = b.size() - 4;
    if (f.ohneBlut)
    {
        size_t p = ende;
        while (p-- > 0)
            if (std::equal(b.begin() + p, b.begin() + p + 4, "SMPF") && p + 8 + Laenge64(b, p + 8) == ende)
                break;
        EXPECT_LT(p, ende) << "no trailing blood record";
        b.erase(b.begin() + p, b.begin() + ende);
    }
    const size_t felder = 16 + 8 + Laenge64(b, 24) + f.stelle;
    if (f.aenderung < 0)
        b.erase(b.begin() + felder, b.begin() + felder - f.aenderung);
    else if (f.aenderung > 0)
        b.insert(b.begin() + felder, b.begin() + felder - f.aenderung, b.begin() + felder);
    SetzeLaenge64(b, 8, b.size() - 8);
    const uint32_t v = f.version | 0x80000000u;
    for (int i = 0; i < 4; ++i)
        b[4 + i] = uint8_t(v >> (24 - 8 * i));
    return b;
}

// Each older form reads into the state the newest form holds, and is written back in the newest form.
TEST(KreaturAlteRecords, EveryOlderVersionReadsAndIsWrittenBackInTheNewestForm)
{
    kreaturtest::TestGrafik grafik;
    // Reading applies the human's definition, health included: the good record's health is the definition's.
    grafik.Def("mann_blau").SetFloat("gesundheit", 7.5f);
    const AlteForm formen[] = {
        {"KaeferObjekt", 256, 0, 0, true},
        {"ImpObjekt", 256, 0, 0, true},
        {"HugoObjekt", 256, 0, 0, true},
        {"PhasenspringerObjekt", 256, 0, 0, true},
        // Before blood: a time after the last pain that nothing reads.
        {"FroschObjekt", 256, 72, 16, true},
        {"ZombieObjekt", 258, 100, 16, true},
        // Before the step sounds' time.
        {"CyborgObjekt", 256, 137, -16, false},
        // Before the leader, colour and size were kept with the level: after "mann_blau" (12 + 9 bytes) and the mode.
        {"MenschObjekt", 261, 25, -24, false},
        // Before the flag of a laid-out body, which then follows from the body points.
        {"WurmObjekt", 256, 152, -1, false},
    };
    for (const AlteForm& f : formen)
    {
        SCOPED_TRACE(f.klasse);
        const RecordKlasse& k = *std::find_if(Klassen().begin(), Klassen().end(),
                                              [&](const RecordKlasse& x) { return std::string(x.name) == f.klasse; });
        const Bytes neu = GuterRecord(k, true);
        const Bytes alt = MachAlt(neu, f);
        ASSERT_NE(alt, neu);
        LadeWelt welt;
        BasisObjekt nachbar(&welt);
        BasisObjekt* o = k.neu(welt);
        TSpeicher s = Speicher(alt);
        EXPECT_NO_THROW(o->Lade(s, true));
        EXPECT_EQ(s.GetRest(), 0u);
        TSpeicher zurueck;
        o->Speichere(zurueck, true);
        EXPECT_EQ(recordtest::Von(zurueck), neu);
        delete o;
    }
}

INSTANTIATE_TEST_SUITE_P(JedeKlasse, KreaturKlassenRecord, ::testing::Range(size_t(0), size_t(16)));
}
