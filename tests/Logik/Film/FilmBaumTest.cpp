// FilmBaumTest.cpp -- the element tree of a film module: creation by name with replacement, parents that vanish,
// destruction with parameters and animations, what ends with a film, the image cache, and the saved state 'FMDL'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Film/FilmAnim.h"
#include "Film/FilmBild.h"
#include "Film/FilmEntscheidung.h"
#include "Film/FilmMaske.h"
#include "Film/FilmParamAnim.h"
#include "Film/FilmRessourcen.h"
#include "Film/FilmSkriptBefehle.h"
#include "Film/FilmSound.h"
#include "Film/FilmText.h"
#include "Film/FilmVerwaltung.h"
#include "FilmDefHilfe.h"
#include "FilmZeichnenHilfe.h"

using namespace Logik;
using namespace Logik::FilmSkript;

namespace
{
class FilmBaumTest : public FilmZeichnenTest
{
protected:
    TEigenschaften& V() { return modul->GetVariablen(); }
    bool Da(const std::string& name) { return modul->FindeElement(name) != nullptr; }
    size_t Anims(const std::string& name)
    {
        return size_t(std::count_if(modul->GetAnims().begin(), modul->GetAnims().end(),
                                    [&](const auto& a) { return a->name == name; }));
    }
    void Anim(const std::string& name)
    {
        modul->AddAnim(
            std::make_unique<FilmParamAnim<float>>(name, Kurve_Linear, 0.0f, 1.0f, uhr.jetzt, TZeit::AusSekunden(10)));
    }
};

TEST_F(FilmBaumTest, NeuesElementErsetztUndFindetSeinenVaterDanach)
{
    NeuesBild("untitel", "", "bild.png");
    NeuerText("untitext", "untitel", "a");
    ASSERT_TRUE(Da("untitext"));
    EXPECT_EQ(film->elemente, std::vector<FilmBasis*>{modul->FindeElement("untitel")});
    Anim("untitel.farbe");
    Anim("untitext.farbe");
    // A new "untitel" below its own child: the old one goes first, with its child, so the parent is not found.
    NeuerText("untitel", "untitext", "b");
    EXPECT_FALSE(Da("untitel"));
    EXPECT_FALSE(Da("untitext"));
    EXPECT_TRUE(log->Enthaelt("!NeuesElement( \"untitel\") in f:0 gescheitert: Vater \"untitext\" nicht gefunden."));
    EXPECT_EQ(Anims("untitel.farbe") + Anims("untitext.farbe"), 0u);
    EXPECT_TRUE(film->elemente.empty());
    // The same for a name that equals its parent's.
    NeuesBild("c", "", "bild.png");
    NeuesBild("c", "c", "bild.png");
    EXPECT_FALSE(Da("c"));
    EXPECT_TRUE(log->Enthaelt("Vater \"c\" nicht gefunden."));
    // Replacing keeps one element of the name; the module is never destroyed by name.
    NeuesBild("d", "", "bild.png");
    NeuesBild("d", "", "maske.png");
    EXPECT_EQ(dynamic_cast<FilmBild*>(modul->FindeElement("d"))->GetDatei(), "maske.png");
    EXPECT_EQ(modul->GetKinder().size(), 1u);
    NeuesBild("modul", "", "bild.png");
    Vernichte("modul");
    EXPECT_EQ(modul->FindeElement("modul"), modul.get());
}

TEST_F(FilmBaumTest, VernichtenNimmtTeilbaumParameterUndAnimationen)
{
    NeuesBild("b", "", "bild.png");
    NeuerText("t", "b", "a");
    NeuesBild("bx", "", "bild.png");
    Anim("b.farbe.a");
    Anim("t.pos");
    Anim("bx.farbe");
    Anim("b");
    ASSERT_NE(V().FindeKnoten("t"), nullptr);
    Vernichte("b");
    EXPECT_FALSE(Da("b"));
    EXPECT_FALSE(Da("t"));
    EXPECT_EQ(V().FindeKnoten("b"), nullptr);
    EXPECT_EQ(V().FindeKnoten("t"), nullptr);
    EXPECT_EQ(Anims("b.farbe.a") + Anims("t.pos"), 0u);
    // Another element whose name only begins alike keeps its animations, and a variable without a dot is none of
    // the element's.
    EXPECT_EQ(Anims("bx.farbe"), 1u);
    EXPECT_EQ(Anims("b"), 1u);
    EXPECT_EQ(film->elemente, std::vector<FilmBasis*>{modul->FindeElement("bx")});
}

TEST_F(FilmBaumTest, ElementeEndenMitIhremFilmUndOhneFilmAlleAmEnde)
{
    NeuesBild("eigen", "", "bild.png");
    NeuerText("kind", "eigen", "a");
    // Created by nobody's film: left when its film ends, gone when no film runs any more.
    auto* fremd = new FilmBild("fremd", modul.get(), "bild.png");
    (void)fremd;
    FilmDef zweiter("zwei");
    zweiter.AddSchritt("", "");
    LaufenderFilm* andererFilm = modul->StarteFilm(zweiter, 0);
    andererFilm->faellig = TZeit::AusSekunden(1.0e6f);
    film->faellig = TZeit();
    Weiter(0.1);
    modul->Bewege(false);
    lauf.reset();
    EXPECT_EQ(modul->GetLaufendeFilme().size(), 1u);
    EXPECT_FALSE(Da("eigen"));
    EXPECT_FALSE(Da("kind"));
    EXPECT_TRUE(Da("fremd"));
    andererFilm->faellig = TZeit();
    Weiter(0.1);
    modul->Bewege(false);
    EXPECT_FALSE(modul->LaeuftFilm());
    EXPECT_TRUE(modul->GetKinder().empty());
}

TEST_F(FilmBaumTest, KlickBeendetFilmOhneKlickflagMitSeinenElementen)
{
    NeuesBild("b", "", "bild.png");
    lauf.reset();
    modul->SendeKlick(0);
    EXPECT_FALSE(modul->LaeuftFilm());
    EXPECT_FALSE(Da("b"));
}

TEST_F(FilmBaumTest, ElementOhneNamenUndUnbekannteKlasse)
{
    FilmBasis* leer = FilmVerwaltung::ErstelleFilmElement("FilmText", modul.get());
    EXPECT_EQ(leer->GetName(), "");
    EXPECT_EQ(leer->GetParameter(), nullptr);
    leer->SetFloat("farbe.a", 0.0f);
    EXPECT_TRUE(V().GetKinder().empty());
    EXPECT_EQ(leer->GetKlassenName(), "FilmText");
    // Loading gives it the saved name and a node.
    auto* vorlage = new FilmText("geladen", modul.get(), "x");
    TSpeicher s;
    vorlage->Speichere(s);
    s.Zurueckspulen();
    leer->Lade(s);
    EXPECT_EQ(leer->GetName(), "geladen");
    EXPECT_NE(leer->GetParameter(), nullptr);
    EXPECT_EQ(dynamic_cast<FilmText*>(leer)->GetText(), "x");

    try
    {
        FilmVerwaltung::ErstelleFilmElement("FilmFoto", modul.get());
        ADD_FAILURE();
    }
    catch (const Quarn_Ausnahme& e)
    {
        EXPECT_EQ(e.meldung, "Unbekannte FilmElement-Klasse \"FilmFoto\"");
        EXPECT_EQ(e.funktion, "Logik::FilmVerwaltung::ErstelleFilmElement");
    }
}

TEST_F(FilmBaumTest, BildspeicherLaedtEinmalUndGibtMitDemLetztenNutzerFrei)
{
    SchreibeMusterPng(daten.pfad / "film_texthintergrund.png", 32, 8, 7);
    FilmRessourcen ressourcen;
    gFilmRessourcen = &ressourcen;
    const std::shared_ptr<Quarn_ZeichenAtlas> vorrat = ressourcen.Finde("film_texthintergrund.png");
    ASSERT_NE(vorrat, nullptr);
    EXPECT_EQ(vorrat->GetGrafikBreite(0), 32u);
    EXPECT_EQ(ressourcen.Finde("Film_texthintergrund.png"), nullptr);
    EXPECT_EQ(ressourcen.Finde("linse.png"), nullptr) << "a missing preloaded file is simply absent";

    NeuesBild("a", "", "film_texthintergrund.png");
    NeuesBild("b", "", "film_texthintergrund.png");
    NeueMaske("m", "", "film_texthintergrund.png");
    for (const char* name : {"a", "b"})
    {
        auto* bild = dynamic_cast<FilmBild*>(modul->FindeElement(name));
        EXPECT_EQ(bild->GetAtlas(), vorrat.get());
        EXPECT_FALSE(bild->HatEigenenAtlas());
    }
    EXPECT_EQ(dynamic_cast<FilmMaske*>(modul->FindeElement("m"))->GetAtlas(), vorrat.get());
    Vernichte("a");
    Vernichte("b");
    EXPECT_EQ(ressourcen.Finde("film_texthintergrund.png"), vorrat);

    // Any other picture is loaded once for all who show it, and released with the last of them.
    NeuesBild("c", "", "bild.png");
    // Broken now: only a picture not loaded again shows.
    std::ofstream(daten.pfad / "bild.png") << "kaputt";
    NeuesBild("d", "", "bild.png");
    NeuesBild("kind", "d", "bild.png");
    auto* c = dynamic_cast<FilmBild*>(modul->FindeElement("c"));
    auto* d = dynamic_cast<FilmBild*>(modul->FindeElement("d"));
    auto* kind = dynamic_cast<FilmBild*>(modul->FindeElement("kind"));
    ASSERT_NE(c->GetAtlas(), nullptr);
    EXPECT_EQ(d->GetAtlas(), c->GetAtlas());
    EXPECT_EQ(kind->GetAtlas(), c->GetAtlas());
    EXPECT_TRUE(c->HatEigenenAtlas());
    EXPECT_FALSE(kind->HatEigenenAtlas()) << "a child of a picture of the same file borrows its atlas";
    std::weak_ptr<Quarn_ZeichenAtlas> geteilt = ressourcen.HoleBild("bild.png");
    Vernichte("kind");
    Vernichte("c");
    EXPECT_FALSE(geteilt.expired());
    EXPECT_EQ(EineListe(*geraet, *d->GetAtlas()).size(), 0u);
    ZeichneModul();
    EXPECT_EQ(EineListe(*geraet, *d->GetAtlas()).size(), 1u);
    Vernichte("d");
    EXPECT_TRUE(geteilt.expired());
    gFilmRessourcen = nullptr;
}

// The kept pictures are read when an element first shows one, not with the cache: a broken one is reported then,
// naming its file, and a portrait is in the atlas its first frame draws.
TEST_F(FilmBaumTest, BildspeicherLaedtEinBehaltenesBildBeimErstenZeigen)
{
    {
        std::ofstream kaputt(daten.pfad / "dia_hinten.png", std::ios::binary);
        kaputt << "kein Bild";
    }
    FilmRessourcen ressourcen;
    gFilmRessourcen = &ressourcen;
    EXPECT_FALSE(log->Enthaelt("dia_hinten.png")) << "nothing is read before a film needs it";
    // Written after the cache was made: a cache that read its pictures at once would not hold it.
    SchreibeMusterPng(daten.pfad / "sprecher_quenna.png", 24, 16, 9);

    NeuesBild("p", "", "sprecher_quenna.png");
    auto* p = dynamic_cast<FilmBild*>(modul->FindeElement("p"));
    const std::shared_ptr<Quarn_ZeichenAtlas> portrait = ressourcen.Finde("sprecher_quenna.png");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(p->GetAtlas(), portrait.get());
    EXPECT_FALSE(p->HatEigenenAtlas());
    ZeichneModul();
    EXPECT_EQ(EineListe(*geraet, *portrait).size(), 1u);
    ASSERT_NE(portrait->textur, nullptr);
    const Quarn_NullGeraet::Objekt* textur = geraet->Finde(portrait->textur->GeraeteTextur());
    ASSERT_NE(textur, nullptr);
    ASSERT_TRUE(textur->stufen.count(0));
    const std::vector<uint8_t>& pixel = textur->stufen.at(0);
    const uint32_t zeile = textur->textur.breite * 4;
    ASSERT_GE(pixel.size(), size_t(zeile) * 16);
    for (const auto& [x, y] : {std::pair{0u, 0u}, {23u, 0u}, {5u, 15u}})
    {
        uint32_t farbe = 0;
        std::memcpy(&farbe, pixel.data() + size_t(y) * zeile + size_t(x) * 4, 4);
        EXPECT_EQ(farbe, 0xFF090000u | y << 8 | x) << x << "," << y;
    }
    Vernichte("p");
    EXPECT_EQ(ressourcen.Finde("sprecher_quenna.png"), portrait) << "a kept picture outlives its elements";

    NeuesBild("d", "", "dia_hinten.png");
    EXPECT_TRUE(log->Enthaelt("dia_hinten.png"));
    EXPECT_EQ(dynamic_cast<FilmBild*>(modul->FindeElement("d"))->GetAtlas(), nullptr);
    gFilmRessourcen = nullptr;
}

// The state of a module with every element kind, a running film with its elements, animations and variables.
TEST_F(FilmBaumTest, ZustandHinUndZurueck)
{
    NeuesBild("bildelement", "", "bild.png");
    NeuerText("text", "bildelement", "Hallo");
    NeueAnim("anim", "", "grenzdunkel");
    NeueEntscheidung("wahl", "", "L", "M", "R");
    NeuerSound("ton", "", "fehlt.ogg", 2.0f, false);
    NeueMaske("maske", "", "maske.png");
    NeuerBildEffekt("effekt", "", "Kopie.effekt");
    AnimiereFloat("bildelement.farbe.a", 2.0f, Kurve_Abprallend, 0.0f, 1.0f);
    AnimiereVektorWeiter("text.pos", 1.0f, Kurve_Linear, TVektor(1, 2, 3));
    V().Set<float>("lvl.zaehler", 4.0f);
    lauf.reset();

    TSpeicher fmvw = FmvwRecord({definition});
    FilmVerwaltung filme;
    filme.Lade(fmvw);
    TSpeicher eins;
    modul->SpeichereZustand(eins);
    eins.Zurueckspulen();
    Quarn_Zeit andereUhr;
    andereUhr.jetzt = uhr.jetzt;
    FilmModul geladen(andereUhr);
    geladen.LadeZustand(eins, filme);
    EXPECT_EQ(eins.GetPosition(), eins.GetGroesse());
    ASSERT_EQ(geladen.GetLaufendeFilme().size(), 1u);
    EXPECT_EQ(geladen.GetLaufendeFilme()[0]->film, filme.FindeFilm("f"));
    EXPECT_EQ(geladen.GetLaufendeFilme()[0]->elemente.size(), 6u);
    EXPECT_EQ(geladen.GetAnims().size(), 2u);
    EXPECT_EQ(geladen.GetFilmBlende(), 1.0f) << "no fade-in after loading";
    EXPECT_EQ(geladen.GetVariablen().Get<float>("lvl.zaehler", 0), 4.0f);
    EXPECT_EQ(dynamic_cast<FilmText*>(geladen.FindeElement("text"))->GetText(), "Hallo");
    EXPECT_EQ(dynamic_cast<FilmEntscheidung*>(geladen.FindeElement("wahl"))->GetTexte()[1], "M");
    EXPECT_NE(dynamic_cast<FilmAnim*>(geladen.FindeElement("anim"))->GetAnim().sequenz, nullptr);
    EXPECT_EQ(geladen.FindeElement("text")->GetVater(), geladen.FindeElement("bildelement"));
    TSpeicher zwei;
    geladen.SpeichereZustand(zwei);
    ASSERT_EQ(zwei.GetGroesse(), eins.GetGroesse());
    EXPECT_EQ(std::memcmp(zwei.GetDaten(), eins.GetDaten(), eins.GetGroesse()), 0);

    // An element that is no longer there is left out of the film's list; the film runs on.
    std::vector<uint8_t> b(eins.GetDaten(), eins.GetDaten() + eins.GetGroesse());
    const std::string fzst = "FZST", alt = "bildelement";
    auto stelle =
        std::search(std::search(b.begin(), b.end(), fzst.begin(), fzst.end()), b.end(), alt.begin(), alt.end());
    ASSERT_NE(stelle, b.end());
    stelle[alt.size() - 1] = 'X';
    TSpeicher umbenannt;
    umbenannt.SchreibeDaten(b.data(), uint32_t(b.size()));
    umbenannt.Zurueckspulen();
    geladen.LadeZustand(umbenannt, filme);
    EXPECT_EQ(geladen.GetLaufendeFilme()[0]->elemente.size(), 5u);

    // A film the world does not know fails the load.
    eins.Zurueckspulen();
    FilmVerwaltung ohne;
    try
    {
        geladen.LadeZustand(eins, ohne);
        ADD_FAILURE();
    }
    catch (const Quarn_Ausnahme& e)
    {
        EXPECT_EQ(e.meldung, "Unbekannter Film \"f\" im Spielstand");
        EXPECT_EQ(e.funktion, "Logik::FilmModul::LadeZustand");
    }
}
}
