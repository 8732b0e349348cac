// UntertitelTest.cpp -- spoken lines and tutorial panels: the elements they create, their fades over time, the
// wait they give the film, the removal of the previous line and the two profile options.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "Film/FilmBild.h"
#include "Film/FilmSound.h"
#include "Film/FilmText.h"
#include "Film/Untertitel.h"
#include "FilmZeichnenHilfe.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Profil/ProfilOptionen.h"
#include "Welt/Welt.h"

using namespace Logik;
using namespace Logik::FilmSkript;

namespace
{
class UntertitelTest : public FilmZeichnenTest
{
protected:
    void SetUp() override
    {
        FilmZeichnenTest::SetUp();
        profil.StarteVerwaltung();
    }
    void TearDown() override
    {
        profil.BeendeVerwaltung();
        FilmZeichnenTest::TearDown();
    }
    std::vector<std::string> Namen(const FilmBasis& e)
    {
        std::vector<std::string> n;
        for (const FilmBasis* k : e.GetKinder())
            n.push_back(k->GetName());
        return n;
    }
    size_t Anims(const std::string& name)
    {
        return size_t(std::count_if(modul->GetAnims().begin(), modul->GetAnims().end(),
                                    [&](const auto& a) { return a->name == name && a->dauer.ticks >= 0; }));
    }
    float Wartet() { return (film->faellig - uhr.jetzt).Sekunden(); }
    ProfilUmgebung profil;
};

TEST_F(UntertitelTest, SpracheMitTafelTextUndSprecher)
{
    const TZeit start = uhr.jetzt;
    NeueSprache(1.0f, 3.0f, "quenna", "egal.ogg", "TXT_HALLO_WELT");
    EXPECT_EQ(Namen(*modul), (std::vector<std::string>{"unbla", "untitel", "unsprecher"}));
    EXPECT_EQ(Namen(*modul->FindeElement("untitel")), std::vector<std::string>{"untitext"});
    auto* bla = dynamic_cast<FilmSound*>(modul->FindeElement("unbla"));
    ASSERT_NE(bla, nullptr);
    EXPECT_EQ(bla->GetDatei(), "Sprache/hallo_welt.ogg");
    EXPECT_FALSE(bla->IstKrach());
    EXPECT_EQ(bla->GetStart().ticks, (start + TZeit::AusSekunden(1.0f)).ticks);
    EXPECT_EQ(dynamic_cast<FilmBild*>(modul->FindeElement("untitel"))->GetDatei(), "film_texthintergrund.png");
    EXPECT_EQ(dynamic_cast<FilmBild*>(modul->FindeElement("unsprecher"))->GetDatei(), "sprecher_quenna.png");
    EXPECT_EQ(dynamic_cast<FilmText*>(modul->FindeElement("untitext"))->GetText(), "TXT_HALLO_WELT");
    TEigenschaften& v = modul->GetVariablen();
    EXPECT_FLOAT_EQ(v.Get<float>("untitel.pos.y", 0), 0.8f);
    EXPECT_FLOAT_EQ(v.Get<float>("untitel.gr.x", 0), 0.7f);
    EXPECT_FLOAT_EQ(v.Get<float>("untitel.gr.y", 0), 0.2f);
    const float p = 230.0f / 1280.0f;
    EXPECT_FLOAT_EQ(v.Get<float>("unsprecher.pos.x", 0), -0.7f - 0.55f * p);
    EXPECT_FLOAT_EQ(v.Get<float>("unsprecher.gr.y", 0), p);
    EXPECT_EQ(Anims("untitel.farbe"), 4u);
    EXPECT_EQ(Anims("untitext.farbe"), 4u);
    EXPECT_EQ(Anims("unsprecher.farbe.a"), 4u);
    EXPECT_NEAR(Wartet(), 4.0f, 1e-5f);
    // Invisible for the start time, 0.5 s fading in, shown, faded out d seconds after it began to appear.
    struct Punkt
    {
        double t;
        float alpha;
    };
    for (const Punkt& pt : {Punkt{0.5, 0.0f}, Punkt{1.25, 0.5f}, Punkt{2.0, 1.0f}, Punkt{3.75, 0.5f}, Punkt{4.0, 0.0f}})
    {
        uhr.jetzt = start + TZeit(int64_t(pt.t * gZeitFrequenzD));
        modul->Bewege(false);
        EXPECT_NEAR(v.Get<float>("untitel.farbe.a", -1), pt.alpha, 1e-5f) << pt.t;
        EXPECT_NEAR(v.Get<float>("untitext.farbe.a", -1), pt.alpha, 1e-5f) << pt.t;
        EXPECT_NEAR(v.Get<float>("unsprecher.farbe.a", -1), pt.alpha, 1e-5f) << pt.t;
    }
}

TEST_F(UntertitelTest, TextBleibtInDerTafelUndNebenDemSprecher)
{
    // In film units across the picture (-1 .. 1): the text box of a child is its parent's scale times its own.
    const Quarn_Darstellungsmodus vorher = gScreen.modus;
    for (const auto& [breite, hoehe] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}})
        for (const char* sprecher : {"quenna", ""})
        {
            SCOPED_TRACE(std::to_string(breite) + " " + sprecher);
            gScreen.modus.breite = breite;
            gScreen.modus.hoehe = hoehe;
            NeueSprache(0.0f, 2.0f, sprecher, "", "TXT_HALLO_WELT");
            TEigenschaften& v = modul->GetVariablen();
            const float s = v.Get<float>("untitel.gr.x", 0);
            const float mitte = s * v.Get<float>("untitext.pos.x", 0), halb = s * v.Get<float>("untitext.gr.x", 1);
            // Inside the panel with room for its rounded rim on both sides.
            EXPECT_GE(mitte - halb, -s + 0.05f * s);
            EXPECT_LE(mitte + halb, s - 0.05f * s);
            if (*sprecher)
            {
                const float bild = v.Get<float>("unsprecher.pos.x", 0) + v.Get<float>("unsprecher.gr.x", 0);
                EXPECT_GT(mitte - halb, bild);
            }
            // Most of the panel is still the text's.
            EXPECT_GT(halb, 0.75f * s);
        }
    gScreen.modus = vorher;
}

TEST_F(UntertitelTest, SprecherbildEndetAmUnterenBildrand)
{
    // The portrait is square and 230 pixels wide (its width is gr.x of the picture's width); in pixels its
    // lower edge stays on the picture, and it stands as low as it can.
    const Quarn_Darstellungsmodus vorher = gScreen.modus;
    for (const auto& [breite, hoehe] :
         {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{1280, 1024}})
    {
        SCOPED_TRACE(std::to_string(breite) + "x" + std::to_string(hoehe));
        gScreen.modus.breite = breite;
        gScreen.modus.hoehe = hoehe;
        NeueSprache(0.0f, 2.0f, "quenna", "", "TXT_HALLO_WELT");
        TEigenschaften& v = modul->GetVariablen();
        const float w = float(breite), h = float(hoehe);
        const float seite = v.Get<float>("unsprecher.gr.x", 0) * w;
        EXPECT_NEAR(seite, 230.0f, 1e-3f);
        const float mitte = FilmRaumZuPixel(TVektor(0, v.Get<float>("unsprecher.pos.y", 0), 0), w, h).y;
        const float unten = FilmRaumZuPixel(TVektor(0, 1, 0), w, h).y;
        EXPECT_LE(mitte + seite / 2.0f, unten + 0.01f);
        EXPECT_GE(mitte + seite / 2.0f, unten - 1.0f);
    }
    gScreen.modus = vorher;
}

TEST_F(UntertitelTest, NeueZeileRaeumtDieAlteInBeidenModulenWeg)
{
    Welt welt;
    aktuelleWelt = &welt;
    gFilmModul = modul.get();
    new FilmBild("unsprecher", &welt.filmModul, "");
    new FilmBild("blaC", &welt.filmModul, "");
    new FilmBild("bleibt", &welt.filmModul, "");
    new FilmBild("blaJ", modul.get(), "");
    new FilmBild("blaK", modul.get(), "");
    NeueSprache(0.0f, 2.0f, "", "", "Kein Schluessel");
    EXPECT_EQ(Namen(welt.filmModul), std::vector<std::string>{"bleibt"});
    // No "TXT_" key: no recording; no speaker: no portrait.
    EXPECT_EQ(Namen(*modul), (std::vector<std::string>{"blaK", "untitel"}));
    EXPECT_NEAR(Wartet(), 2.0f, 1e-5f);
    aktuelleWelt = nullptr;
    gFilmModul = nullptr;
}

TEST_F(UntertitelTest, AbgeschalteteUntertitelUndKurzeZeilen)
{
    SetKonfigFloat(KonfigUntertitel, 0.0f);
    NeueSprache(0.5f, 2.0f, "vell", "", "TXT_A");
    EXPECT_EQ(Namen(*modul), std::vector<std::string>{"unbla"});
    EXPECT_NEAR(Wartet(), 2.5f, 1e-5f);

    // A line shorter than its fades keeps no negative durations.
    SetKonfigFloat(KonfigUntertitel, 1.0f);
    NeueSprache(0.0f, 0.5f, "vell", "", "TXT_A");
    for (const auto& a : modul->GetAnims())
        EXPECT_GE(a->dauer.ticks, 0) << a->name;
    EXPECT_NEAR(Wartet(), 1.0f, 1e-5f);
}

TEST_F(UntertitelTest, TutorialTafelUndIhrSchalter)
{
    // The panel's fades make a film that has no wait of its own wait their length.
    film->faellig = uhr.jetzt;
    NeuesTutorial(3.0f, "TXT_TIPP", "bild.png");
    EXPECT_EQ(Namen(*modul), std::vector<std::string>{"tuttitel"});
    EXPECT_EQ(Namen(*modul->FindeElement("tuttitel")), (std::vector<std::string>{"tutbild", "tuttext"}));
    TEigenschaften& v = modul->GetVariablen();
    EXPECT_FLOAT_EQ(v.Get<float>("tuttitel.pos.y", 0), -0.7f);
    EXPECT_FLOAT_EQ(v.Get<float>("tutbild.pos.x", 0), -0.8f);
    EXPECT_FLOAT_EQ(v.Get<float>("tuttext.gr.x", 0), 0.75f);
    EXPECT_EQ(v.Get<float>("tuttext.farbe.a", -1), 0.0f);
    EXPECT_EQ(Anims("tutbild.farbe.a"), 3u);
    EXPECT_NEAR(Wartet(), 3.0f, 1e-5f);
    const TZeit start = uhr.jetzt;
    uhr.jetzt = start + TZeit::AusSekunden(0.25f);
    modul->Bewege(false);
    EXPECT_NEAR(v.Get<float>("tuttitel.farbe.a", -1), 0.5f, 1e-5f);

    modul->Zuruecksetzen();
    film = modul->StarteFilm(definition, 0);
    // The context is restored in the order it was set: the old run ends before the new one begins, or the new
    // one would hand back the old film, gone by then, to every later test.
    lauf.reset();
    lauf = std::make_unique<FilmSkriptKontext::Lauf>(modul.get(), film, nullptr);
    SetKonfigFloat(KonfigTutorial, 0.0f);
    NeuesTutorial(3.0f, "TXT_TIPP", "bild.png");
    EXPECT_TRUE(modul->GetKinder().empty());
}
}
