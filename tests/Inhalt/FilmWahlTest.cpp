// FilmWahlTest.cpp -- the shipped choice by the harvester as a player makes it: the marked spot starts the click
// film, and the panel under the cursor decides which machine runs for the player.
#include "DurchspielHilfe.h"
#include "Levelobjekte/FahrbarObjekt.h"
#include "Levelobjekte/GeschuetzObjekt.h"

namespace
{
using namespace Inhalt;

class FilmWahl : public Durchspiel
{
};

TEST_F(FilmWahl, DieWahlAmDrescherBestimmtWasFolgt)
{
    // Cursor x on the stick scale (-15 left .. 15 right), and the modes of harvester and turret that follow.
    const struct
    {
        float zeiger;
        uint32_t drescher, turm;
    } faelle[] = {{-15.0f, Logik::FahrbarObjekt::GEFAHREN, 0},
                  {0.0f, Logik::FahrbarObjekt::STEHEN, 1},
                  {15.0f, Logik::FahrbarObjekt::BOSSKAMPF, 2}};
    for (const auto& f : faelle)
    {
        SCOPED_TRACE(f.zeiger);
        ASSERT_NE(StarteStoryLevel(3), nullptr);
        KlickeFilmeWeg();
        Logik::Welt* welt = AktuelleWelt();
        auto* drescher = dynamic_cast<Logik::FahrbarObjekt*>(welt->FindeObjekt("drescher"));
        auto* turm = dynamic_cast<Logik::GeschuetzObjekt*>(welt->FindeObjekt("turm"));
        const Logik::BasisObjekt* punkt = welt->FindeObjekt("wahlpunkt");
        ASSERT_TRUE(drescher && turm && punkt);
        welt->spieler[0]->SetPosition(punkt->GetPosition());
        for (int i = 0; i < 10 && !filme->HatKlickFilm(); ++i)
            Frame(0.02);
        ASSERT_TRUE(filme->HatKlickFilm()) << "the marked spot started no click film";
        EXPECT_TRUE(welt->IstPausiert()) << "the choice does not hold the level";
        for (bool unten : {true, false})
            Frame(0.02, [&](Logik::SpielerEingabe& e) {
                e.bewegung = {};
                e.zielPerStick = true;
                e.ziel = TVektor(f.zeiger, 0.0f, 0.0f);
                Logik::AktualisiereAktion(e.aktionen[Logik::SPIELER_SCHUSS], unten);
            });
        for (int i = 0; i < 5; ++i)
            Frame(0.02);
        EXPECT_EQ(drescher->modus, f.drescher);
        EXPECT_EQ(turm->modus, f.turm);
        // The film ends by itself and the level goes on.
        for (int i = 0; i < 400 && filme->LaeuftFilm(); ++i)
            Frame(0.02);
        EXPECT_FALSE(filme->LaeuftFilm());
        EXPECT_FALSE(welt->IstPausiert());
        besitzer.reset();
    }
}
}
