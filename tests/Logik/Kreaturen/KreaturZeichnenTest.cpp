// KreaturZeichnenTest.cpp -- what each creature class queues per render pass on the recording null device: its
// sprite where it stands, lights only in the light pass and only from the light-giving ones, nothing out of view.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Kreaturen/CyborgObjekt.h"
#include "Kreaturen/FroschObjekt.h"
#include "Kreaturen/FussballObjekt.h"
#include "Kreaturen/GluehwuermchenObjekt.h"
#include "Kreaturen/HugoObjekt.h"
#include "Kreaturen/ImpObjekt.h"
#include "Kreaturen/KaeferGrossObjekt.h"
#include "Kreaturen/KuerbisObjekt.h"
#include "Kreaturen/MenschObjekt.h"
#include "Kreaturen/MineObjekt.h"
#include "Kreaturen/PhasenspringerObjekt.h"
#include "Kreaturen/WurmObjekt.h"
#include "Kreaturen/ZominbieObjekt.h"
#include "Kreaturen/ZumboObjekt.h"
#include "Welt/Welt.h"
#include "ZeichnenTestHilfe.h"

using namespace Logik;

namespace
{
// What the drawing test expects of one class. The maker returns a MonsterObjekt, and the two last
// fields are compared with what the creature queues in each pass.
struct ZeichenKlasse
{
    const char* def;
    std::function<MonsterObjekt*(Welt&)> neu;
    int sichtbarIn; // the pass that shows its sprite
    size_t lichter; // lights it adds in the light pass when made
};
template <class T> ZeichenKlasse ZeichenKlasseVon(const char* def, int sichtbarIn, size_t lichter)
{
    return {def, [](Welt& welt) -> MonsterObjekt* { return new T(&welt); }, sichtbarIn, lichter};
}
constexpr int kFarbe = ZeichenDurchgang::FARBE;
// Most classes show their sprite in the colour pass; the phaser is looked for in the normal pass
// and the firefly in the overlay. Only the mine, the football and the firefly are expected to give
// a light.
const std::vector<ZeichenKlasse> kZeichenKlassen =
    {ZeichenKlasseVon<CyborgObjekt>("cyborg", kFarbe, 0),
     ZeichenKlasseVon<FroschObjekt>("frosch", kFarbe, 0),
     ZeichenKlasseVon<HugoObjekt>("hugo", kFarbe, 0),
     ZeichenKlasseVon<ImpObjekt>("imp", kFarbe, 0),
     ZeichenKlasseVon<KaeferGrossObjekt>("kaefer_gross", kFarbe, 0),
     ZeichenKlasseVon<KaeferObjekt>("kaefer", kFarbe, 0),
     ZeichenKlasseVon<MenschObjekt>("mann_blau", kFarbe, 0),
     ZeichenKlasseVon<MineObjekt>("giftmine", kFarbe, 1),
     ZeichenKlasseVon<PhasenspringerObjekt>("phaser", ZeichenDurchgang::NORMALE, 0),
     ZeichenKlasseVon<ZombieObjekt>("zombie", kFarbe, 0),
     ZeichenKlasseVon<ZominbieObjekt>("minbie", kFarbe, 0),
     ZeichenKlasseVon<ZumboObjekt>("zumbo", kFarbe, 0),
     ZeichenKlasseVon<KuerbisObjekt>("kuerbismine", kFarbe, 0),
     ZeichenKlasseVon<FussballObjekt>("fussball", kFarbe, 1),
     ZeichenKlasseVon<GluehwuermchenObjekt>("gluehwuermchen", ZeichenDurchgang::UEBERLAGE, 1)};

class KreaturZeichnen : public ZeichnenTest
{
protected:
    void SetUp() override
    {
        // Comes first because the lines below add to the grafik object that the base fixture
        // provides.
        ZeichnenTest::SetUp();
        // The normal pass draws from its own atlas: the figure is there too.
        grafik->normalAtlas->AddGrafik(34, Quarn_Bild(16, 16, PXFMT_A8R8G8B8, 1), 0, 0, 12, 10);
        // One sequence with the single frame 34 serves every animation name below. Whichever
        // animation a creature picks, its sprite can then be found by that one id.
        AnimSequenz& bild = grafik->sequenzen["figur"];
        bild.AddFrame(34, TZeit::AusSekunden(0.1f));
        for (const ZeichenKlasse& k : kZeichenKlassen)
        {
            ObjektDef& d = grafik->aktiveDefs[k.def];
            for (const char* name : {"angriff", "anim", "drehen", "gehen", "kloppe", "laufen", "schlurfen", "schmerz",
                                     "schmerz1", "schuss", "sprung", "starr", "stehen", "zerr"})
                d.SetSequenz(name, &bild);
            d.SetFloat("gesundheit", 10.0f);
            d.SetFloat("kollRadius", 0.4f);
            d.SetFloat("skalierung", 1.0f);
            // Start and end size are equal, so a creature that changes its size over its life
            // still draws at scale 1.
            d.SetFloat("startSkal", 1.0f);
            d.SetFloat("endSkal", 1.0f);
            d.SetFloat("lichtStaerke", 1.0f);
            d.SetFloat("lichtRadius", 2.0f);
            d.SetZeit("lebensdauer", TZeit::AusSekunden(100.0f));
            d.SetFarbe("farbe", TAlphaFarbe(1, 1, 1, 1));
            d.SetFarbe("lichtFarbe", TAlphaFarbe(1, 1, 1, 2));
        }
    }
    // Sums the sprites over all three atlases, so one queued into the wrong atlas is counted as
    // well. Lights are not in it; they are collected in the pass itself.
    size_t Gequeut() const
    {
        return grafik->farbAtlas->liste.instanzen.size() + grafik->normalAtlas->liste.instanzen.size() +
               grafik->reliefAtlas->liste.instanzen.size();
    }
    // Drops only the queued instances and keeps the atlases' graphics. Without it, sprites from
    // one pass would still be counted in the next and break the checks for zero.
    void Leere()
    {
        for (Quarn_ZeichenAtlas* a : {grafik->farbAtlas.get(), grafik->normalAtlas.get(), grafik->reliefAtlas.get()})
            a->liste.instanzen.clear();
    }
};

// Draws each creature just as it was made, without a step of the world, so that it still stands
// exactly where it was put. Each pass gets its own ZeichenDurchgang and empty queues.
TEST_F(KreaturZeichnen, EachCreatureQueuesItsSpriteWhereItStandsAndItsLightOnlyInTheLightPass)
{
    for (const ZeichenKlasse& k : kZeichenKlassen)
    {
        SCOPED_TRACE(k.def);
        Welt welt;
        MonsterObjekt* o = k.neu(welt);
        o->SetPosition(TVektor(5, 6, 0));
        // Fireflies glow only some of the time; this one is lit.
        if (auto* g = dynamic_cast<GluehwuermchenObjekt*>(o))
            g->helligkeit = 1.0f;
        for (int art : {ZeichenDurchgang::FARBE, ZeichenDurchgang::NORMALE, ZeichenDurchgang::LICHTER,
                        ZeichenDurchgang::RELIEF, ZeichenDurchgang::UEBERLAGE, ZeichenDurchgang::EFFEKT})
        {
            SCOPED_TRACE(art);
            Leere();
            // The view covers (0, 0) to (20, 12) at scale 0.5, with the creature at (5, 6) well
            // inside it.
            ZeichenDurchgang d = Durchgang(art, 0, 0, 20, 12, 0.5f);
            o->Zeichne(d);
            EXPECT_EQ(d.lichter.size(), art == ZeichenDurchgang::LICHTER ? k.lichter : 0u);
            if (art == ZeichenDurchgang::LICHTER)
            {
                EXPECT_EQ(Gequeut(), 0u);
            }
            // For the other passes only the lights are checked, and in the light pass also that no
            // sprite is queued. What else a class may add there is left open.
            if (art != k.sichtbarIn)
                continue;
            // The figure's copies (the phase jumper's shimmer is a row of them centred on it) stand where it stands
            // on average; a firefly's star may join them.
            const Quarn_ZeichenAtlas& atlas =
                art == ZeichenDurchgang::NORMALE ? *grafik->normalAtlas : *grafik->farbAtlas;
            std::vector<Quarn_GrafikInstanz> figuren;
            // Keeps only the figure's own instances, because a further graphic such as the
            // firefly's star would shift the average.
            for (const Quarn_GrafikInstanz& s : atlas.liste.instanzen)
                if (GrafikId(atlas, s) == 34)
                    figuren.push_back(s);
            ASSERT_FALSE(figuren.empty());
            float x = 0.0f, y = 0.0f;
            for (const Quarn_GrafikInstanz& s : figuren)
            {
                // Each copy adds its share of the mean: three copies at 150, 160 and 170 give 160,
                // the same as one copy standing at 160.
                x += s.zielX / float(figuren.size());
                y += s.zielY / float(figuren.size());
            }
            // World units become pixels by 64 times the scale: 5 * 64 * 0.5 = 160 across and 6 *
            // 64 * 0.5 = 192 down. The tolerance takes up the rounding of the summed shares.
            EXPECT_NEAR(x, 5 * 64 * 0.5f, 1e-2f);
            EXPECT_NEAR(y, 6 * 64 * 0.5f, 1e-2f);
        }
        // Far out of view no pass queues a sprite.
        for (int art : {ZeichenDurchgang::FARBE, ZeichenDurchgang::NORMALE, ZeichenDurchgang::RELIEF,
                        ZeichenDurchgang::UEBERLAGE, ZeichenDurchgang::EFFEKT})
        {
            Leere();
            // A view of the same 20 by 12 units, but starting at (40, 40). The creature at (5, 6)
            // lies 35 units left of it and 34 above, too far for its size to reach in.
            ZeichenDurchgang d = Durchgang(art, 40, 40, 60, 52);
            o->Zeichne(d);
            EXPECT_EQ(Gequeut(), 0u) << art;
        }
        Leere();
    }
}
}
