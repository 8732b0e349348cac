// LevelobjekteImSpielTest.cpp -- the level objects the shipped story levels place, doing in a running campaign what
// their sources say: the fence crackles, the tram carries what stands on it, the lamp falls with its wall, the
// storm's bolts seek a player who stands still or stands in the flood.
#include <set>

#include "DurchspielHilfe.h"
#include "Levelobjekte/BlitzObjekt.h"
#include "Levelobjekte/BrrzlObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Objekte/ObjekteHelfer.h"

namespace
{
using namespace Inhalt;

class LevelobjekteImSpiel : public Durchspiel
{
protected:
    Logik::Welt* Starte(uint32_t nummer)
    {
        if (!StarteStoryLevel(nummer))
            return nullptr;
        KlickeFilmeWeg();
        return AktuelleWelt();
    }
    void Laufe(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame(0.02);
    }
};

TEST_F(LevelobjekteImSpiel, DerZaunKnistert)
{
    Logik::Welt* welt = Starte(3);
    ASSERT_NE(welt, nullptr);
    welt->spieler[0]->SetPosition(TVektor(16.0f, 19.5f, 0.0f));
    Laufe(50);
    auto* zaun = dynamic_cast<Logik::BrrzlObjekt*>(welt->FindeObjekt("zaun"));
    ASSERT_NE(zaun, nullptr);
    EXPECT_GT(zaun->GetAktivNiveau(), 0.5f);
}

TEST_F(LevelobjekteImSpiel, DieBahnNimmtMitWasAufIhrSteht)
{
    Logik::Welt* welt = Starte(4);
    ASSERT_NE(welt, nullptr);
    Logik::BasisObjekt* bahn = welt->FindeObjekt("ubahn");
    ASSERT_NE(bahn, nullptr);
    // A barrel on the deck, then the tram drives on.
    Logik::BasisObjekt* fass = Logik::ObjekteHelfer::ErstelleObjekt("DekoObjekt", welt);
    fass->SetPosition(bahn->GetPosition());
    const TVektor bahnVorher = bahn->GetPosition();
    const TVektor abstand = fass->GetPosition() - bahnVorher;
    Laufe(100);
    ASSERT_GT(Abstand(bahn->GetPosition(), bahnVorher), 2.0f) << "the tram does not drive";
    const TVektor jetzt = fass->GetPosition() - bahn->GetPosition();
    EXPECT_LT(Abstand(jetzt, abstand), 0.6f) << "the barrel stayed behind at " << Ort(fass->GetPosition());
}

TEST_F(LevelobjekteImSpiel, DieLampeFaelltMitIhrerWand)
{
    Logik::Welt* welt = Starte(4);
    ASSERT_NE(welt, nullptr);
    Laufe(5);
    ASSERT_NE(welt->FindeObjekt("wandlampe"), nullptr);
    // The partition's planks under the lamp break.
    for (int i = 0; i < 20 && welt->karte.GetZelle(33, 10).tile[4] != 0; ++i)
    {
        welt->zerstoerung.BeschaedigeTile(0.0f, nullptr, TVektor(33.5f, 10.5f, 0.0f), 50.0f, 50.0f, 0);
        Laufe(2);
    }
    ASSERT_EQ(welt->karte.GetZelle(33, 10).tile[4], 0u) << "the wall did not break";
    Laufe(5);
    EXPECT_EQ(welt->FindeObjekt("wandlampe"), nullptr);
}

TEST_F(LevelobjekteImSpiel, DerSturmTrifftWerStillstehtUndWerImWasserSteht)
{
    Logik::Welt* welt = Starte(5);
    ASSERT_NE(welt, nullptr);
    auto* ich = dynamic_cast<Logik::SpielerObjekt*>(welt->spieler[0]);
    ASSERT_NE(ich, nullptr);
    // The bolts that fly within twelve seconds of play, and how many of them seek him: he stands where he is put,
    // or walks to and fro from there, a second each way.
    auto Blitze = [&](const TVektor& ort, bool geht) {
        std::pair<int, int> blitze{0, 0};
        std::set<Logik::BasisObjekt*> gesehen;
        ich->SetPosition(ort);
        for (int i = 0; i < 600; ++i)
        {
            // Kept alive: what is measured is where the bolts go.
            if (!geht)
                ich->SetPosition(ort);
            ich->SetGesundheit(ich->GetMaxGesundheit());
            Frame(0.02, [&](Logik::SpielerEingabe& e) {
                e.bewegung = {};
                if (geht)
                    e.bewegung.x = (i / 50) % 2 ? -1.0f : 1.0f;
            });
            for (Logik::BasisObjekt* o : welt->GetObjekte())
                if (auto* b = dynamic_cast<Logik::BlitzObjekt*>(o); b && gesehen.insert(b).second)
                {
                    ++blitze.first;
                    blitze.second += b->HoleZiel() == ich;
                }
        }
        return blitze;
    };
    // Into the fight's trigger, then on dry ground.
    ich->SetPosition(TVektor(15.0f, 17.0f, 0.0f));
    Laufe(5);
    const auto still = Blitze(TVektor(15.0f, 24.0f, 0.0f), false);
    EXPECT_GT(still.first, 0) << "no bolt within twelve seconds of the fight";
    EXPECT_EQ(still.second, still.first) << "a bolt missed the player standing still on dry ground";
    // On the move he draws them to the floor behind him.
    const auto unterwegs = Blitze(TVektor(15.0f, 24.0f, 0.0f), true);
    EXPECT_GT(unterwegs.first, 0);
    EXPECT_EQ(unterwegs.second, 0) << "a bolt sought the player walking on dry ground";
    // The flood carries them to him even on the move.
    const auto wasser = Blitze(TVektor(15.0f, 13.0f, 0.0f), true);
    EXPECT_GT(wasser.second, 0) << "no bolt sought the player walking in the flood";
}
}
