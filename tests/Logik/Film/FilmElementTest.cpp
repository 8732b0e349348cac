// FilmElementTest.cpp -- film elements created as film scripts create them, drawn on the recording device and
// destroyed: film space and placement, pictures with clipping, texts, animations, decisions, effects, masks,
// sounds without audio, the letterbox bars and the click hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "Film/FilmAnim.h"
#include "Film/FilmBild.h"
#include "Film/FilmEffekt.h"
#include "Film/FilmEntscheidung.h"
#include "Film/FilmMaske.h"
#include "Film/FilmSkriptBefehle.h"
#include "Film/FilmSound.h"
#include "Film/FilmText.h"
#include "Film/FilmVerwaltung.h"
#include "FilmZeichnenHilfe.h"
#include "Spieler/SpielerEingabe.h"

using namespace Logik;
using namespace Logik::FilmSkript;

namespace
{
TEST(FilmRaum, PixelUndPlatzierungDerKinder)
{
    struct Fall
    {
        float x, y, breite, hoehe, px, py;
    };
    for (const Fall& f : {Fall{0, 0, 1280, 720, 640, 360}, Fall{-1, -1, 1280, 720, 0, 0},
                          Fall{1, 1, 1280, 720, 1280, 720}, Fall{-1, -1, 1280, 1024, 0, 152},
                          Fall{1, 1, 1280, 1024, 1280, 872}, Fall{0.5f, -0.5f, 1920, 1080, 1440, 270}})
    {
        const TVektor p = FilmRaumZuPixel(TVektor(f.x, f.y, 0), f.breite, f.hoehe);
        EXPECT_FLOAT_EQ(p.x, f.px);
        EXPECT_FLOAT_EQ(p.y, f.py);
        EXPECT_FLOAT_EQ(p.z, 0.5f);
    }
    Quarn_Zeit uhr;
    FilmModul modul(uhr);
    auto* vater = new FilmBild("vater", &modul, "");
    auto* kind = new FilmBild("kind", vater, "");
    modul.GetVariablen().Set<float>("vater.rot", std::numbers::pi_v<float> / 2);
    modul.GetVariablen().SetVektor("vater.gr", TVektor(2, 2, 1));
    modul.GetVariablen().SetVektor("kind.pos", TVektor(0.5f, 0, 0));
    const FilmPlatzierung pv = vater->Platziere(TVektor(0, 0, 0), 0, TVektor(1, 1, 1));
    const FilmPlatzierung pk = kind->Platziere(pv.position, pv.rotation, pv.skalierung);
    EXPECT_NEAR(pk.position.x, 0.0f, 1e-6f);
    EXPECT_NEAR(pk.position.y, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(pk.rotation, std::numbers::pi_v<float> / 2);
    EXPECT_FLOAT_EQ(pk.skalierung.x, 2.0f);
}

TEST_F(FilmZeichnenTest, BildBehaeltSeinSeitenverhaeltnisUndVerbirgtSichBeiAlphaNull)
{
    NeuesBild("b", "", "bild.png");
    NeuesBild("kind", "b", "maske.png");
    auto* b = dynamic_cast<FilmBild*>(modul->FindeElement("b"));
    auto* kind = dynamic_cast<FilmBild*>(modul->FindeElement("kind"));
    ASSERT_TRUE(b && kind && b->GetAtlas());
    TEigenschaften& v = modul->GetVariablen();
    v.SetVektor("b.pos", TVektor(0.5f, 0, 0));
    v.SetVektor("b.gr", TVektor(0.25f, 5, 1));
    v.SetAlphaFarbe("b.farbe", TAlphaFarbe(1, 0.5f, 0.5f, 0.8f));
    v.Set<float>("b.rot", 0.3f);
    ZeichneModul();
    const auto sprites = EineListe(*geraet, *b->GetAtlas());
    ASSERT_EQ(sprites.size(), 1u);
    const Quarn_GrafikInstanz& s = sprites[0];
    EXPECT_FLOAT_EQ(s.zielX, 960);
    EXPECT_FLOAT_EQ(s.zielY, 360);
    // 0.25 of the width; "gr" y does not squash it: the picture's 2:1 decides.
    EXPECT_FLOAT_EQ(s.breite, 320);
    EXPECT_FLOAT_EQ(s.hoehe, 160);
    EXPECT_FLOAT_EQ(s.g, 0.5f);
    EXPECT_FLOAT_EQ(s.a, 0.8f);
    EXPECT_FLOAT_EQ(s.winkel, 0.3f);
    EXPECT_FLOAT_EQ(s.drehpunkt, 0.5f);
    // Children are drawn after their parent: a later child covers the earlier one.
    const auto& uploads = geraet->uploads;
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].buffer, b->GetAtlas()->zeichner.instanzBuffer->geraetBuffer);
    EXPECT_EQ(uploads[1].buffer, kind->GetAtlas()->zeichner.instanzBuffer->geraetBuffer);

    v.Set<float>("b.farbe.a", 0.0f);
    ZeichneModul();
    EXPECT_TRUE(geraet->uploads.empty()) << "alpha 0 hides the picture and its children";
}

TEST_F(FilmZeichnenTest, GrenzeSchneidetKinderNurUngedrehtZu)
{
    NeuesBild("b", "", "bild.png");
    NeuerText("t", "b", "Hallo");
    TEigenschaften& v = modul->GetVariablen();
    v.SetVektor("b.pos", TVektor(0.5f, 0, 0));
    v.SetVektor("b.gr", TVektor(0.25f, 1, 1));
    v.Set<float>("b.grenze", 1.0f);
    ZeichneModul();
    auto viewports = Aufrufe(Quarn_NullGeraet::Op::SetViewport);
    // 960 +- 160 by 360 +- 80, then the whole screen again.
    ASSERT_GE(viewports.size(), 2u);
    const auto& eng = viewports[viewports.size() - 2];
    EXPECT_EQ(std::vector<uint32_t>({eng.a, eng.b, eng.c, eng.d}), std::vector<uint32_t>({800, 280, 320, 160}));
    const auto& weit = viewports.back();
    EXPECT_EQ(std::vector<uint32_t>({weit.a, weit.b, weit.c, weit.d}), std::vector<uint32_t>({0, 0, 1280, 720}));

    v.Set<float>("b.rot", 0.1f);
    ZeichneModul();
    for (const auto& a : Aufrufe(Quarn_NullGeraet::Op::SetViewport))
        EXPECT_NE(a.c, 320u) << "a rotated picture never clips";
}

TEST_F(FilmZeichnenTest, FehlendesBildZeichnetNichtsUndWirdGeloggt)
{
    NeuesBild("fehlt", "", "fehlt.png");
    NeuesBild("kind", "fehlt", "bild.png");
    auto* b = dynamic_cast<FilmBild*>(modul->FindeElement("fehlt"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetAtlas(), nullptr);
    EXPECT_TRUE(log->Enthaelt("fehlt.png"));
    ZeichneModul();
    EXPECT_TRUE(geraet->uploads.empty());
    // An empty file name is the graphics manager's plain block.
    NeuesBild("block", "", "");
    auto* block = dynamic_cast<FilmBild*>(modul->FindeElement("block"));
    EXPECT_EQ(block->GetAtlas(), grafik->farbAtlas.get());
    EXPECT_FALSE(block->HatEigenenAtlas());
}

TEST_F(FilmZeichnenTest, TextInSeinemKastenUndAnimationInEigenerGroesse)
{
    NeuerText("t", "", "Hallo Welt");
    TEigenschaften& v = modul->GetVariablen();
    v.SetVektor("t.gr", TVektor(0.5f, 0.2f, 1));
    v.SetAlphaFarbe("t.farbe", TAlphaFarbe(0, 1, 0, 1));
    NeueAnim("a", "", "grenzdunkel");
    v.SetVektor("a.pos", TVektor(-0.5f, 0, 0));
    v.SetVektor("a.gr", TVektor(2, 7, 1));
    ZeichneModul();
    // The box: 640 x 144 pixels around the centre.
    const auto glyphen = AlleSprites(*geraet, font->atlas);
    ASSERT_FALSE(glyphen.empty());
    for (const auto& g : glyphen)
    {
        EXPECT_GE(g.zielX, 320.0f);
        EXPECT_LE(g.zielX + g.breite, 960.0f);
        EXPECT_GE(g.zielY, 288.0f);
        EXPECT_LE(g.zielY + g.hoehe, 432.0f);
        EXPECT_EQ(g.g, 1.0f);
        EXPECT_EQ(g.r, 0.0f);
    }
    // Graphic 40 is 8 x 4; its scale is the x scale of its own size.
    const auto anim = EineListe(*geraet, *grafik->farbAtlas);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(GrafikId(*grafik->farbAtlas, anim[0]), 40);
    EXPECT_FLOAT_EQ(anim[0].breite, 16);
    EXPECT_FLOAT_EQ(anim[0].hoehe, 8);
    EXPECT_FLOAT_EQ(anim[0].zielX, 320);
    EXPECT_EQ(dynamic_cast<FilmAnim*>(modul->FindeElement("a"))->GetAnim().modus, AnimZustand::SCHLEIFE);
}

TEST_F(FilmZeichnenTest, TexteUndTafelnSetzenIhreAbstaendeWelcheGroesseDieSchriftAuchZuletztHatte)
{
    // The fonts are shared with the menus, which leave their own size and scale behind: the gaps between words
    // ("Walkwith") and letters ("D r i v e") must not follow what the last menu text set.
    NeuerText("t", "", "Walk with the movement keys");
    NeueEntscheidung("e", "", "TXT_LINKS", "", "TXT_RECHTS");
    std::vector<std::vector<float>> laeufe;
    for (const float alt : {font->zeilenhoehe, 4.0f, 128.0f})
    {
        SCOPED_TRACE(alt);
        font->groesse = alt;
        font->skalierung = alt / font->zeilenhoehe;
        ZeichneModul();
        std::vector<float> xs;
        for (const auto& g : AlleSprites(*geraet, font->atlas))
            xs.push_back(g.zielX);
        laeufe.push_back(xs);
    }
    // "Walk with the movement keys" without its spaces, and the two panels' ids without their underscores.
    ASSERT_GE(laeufe[0].size(), 23u + 14u);
    EXPECT_EQ(laeufe[1], laeufe[0]);
    EXPECT_EQ(laeufe[2], laeufe[0]);
    // The space is wider than the gap between two letters of a word (at the text's own size, a space is 0.3 of
    // the line height, a letter's extra gap 0.1).
    const std::vector<float>& xs = laeufe[0];
    EXPECT_GT(xs[4] - xs[3], xs[3] - xs[2] + 0.15f * font->zeilenhoehe) << "the gap after \"Walk\"";
}

TEST_F(FilmZeichnenTest, EntscheidungTafelnSymbolUndHervorhebung)
{
    NeueEntscheidung("e", "", "TXT_LINKS", "", "TXT_RECHTS");
    auto* e = dynamic_cast<FilmEntscheidung*>(modul->FindeElement("e"));
    ASSERT_NE(e, nullptr);
    for (const bool pad : {true, false})
    {
        SCOPED_TRACE(pad);
        gSpielerEingabe[0].zielPerStick = pad;
        ZeichneModul();
        const auto sprites = EineListe(*geraet, *e->GetAtlas());
        // Two panels with four border strips each, and the symbol.
        ASSERT_EQ(sprites.size(), 11u);
        std::vector<float> tafeln;
        for (const auto& s : sprites)
            if (GrafikId(*e->GetAtlas(), s) == 1)
            {
                tafeln.push_back(s.zielX);
                EXPECT_NEAR(s.zielY, 460.8f, 1e-3f);
                EXPECT_NEAR(s.hoehe, 129.6f, 1e-3f);
            }
        const float a = 0.333f * 1280;
        EXPECT_EQ(tafeln.size(), 2u);
        EXPECT_NEAR(tafeln[0], 0.1f * a, 1e-3f);
        EXPECT_NEAR(tafeln[1], 1280 - a + 0.1f * a, 1e-3f);
        EXPECT_EQ(GrafikId(*e->GetAtlas(), sprites.back()), pad ? 3 : 2);
        EXPECT_FALSE(AlleSprites(*geraet, font->atlas).empty());
    }
    gSpielerEingabe[0].zielPerStick = true;

    // The highlight follows the cursor into the middle zone too; 0.33 is still the middle.
    struct Fall
    {
        float x;
        int seite;
    };
    for (const Fall& f : {Fall{0.33f, FilmEntscheidung::MITTE}, Fall{0.34f, FilmEntscheidung::RECHTS},
                          Fall{-0.5f, FilmEntscheidung::LINKS}})
    {
        SCOPED_TRACE(f.x);
        modul->SetAuswahlCursor(f.x, 0);
        for (int i = 0; i < 4; ++i)
        {
            Weiter(0.1);
            modul->Bewege(false);
        }
        for (int s = 0; s < 3; ++s)
            EXPECT_NEAR(e->GetHervorhebung()[size_t(s)], s == f.seite ? 1.0f : 0.0f, 1e-5f) << s;
    }
    // A click flashes and the flash fades out in a third of a second.
    gSpielerEingabe[0].aktionen[SPIELER_SCHUSS] = AKTION_RUNTER;
    Weiter(0.1);
    modul->Bewege(false);
    EXPECT_EQ(e->GetBlitz(), 1.0f);
    gSpielerEingabe[0].aktionen[SPIELER_SCHUSS] = 0;
    Weiter(0.1);
    modul->Bewege(false);
    EXPECT_NEAR(e->GetBlitz(), 0.7f, 1e-5f);
}

TEST_F(FilmZeichnenTest, EffektUndMaskeZeichnenIhreKinderInEigeneZiele)
{
    std::ofstream(daten.pfad / "Ton.effekt") << R"(<shader>
  <quelle name="Bild" konstante="gBildGroesse"/>
  <param name="gTon"/>
  <stufe>
    <quelle id="Bild"/>
    <pixel><![CDATA[
$rein float2 psTexKoords;
$raus float4 erg;
DEF_SAMPLER_2D( Bild);
float4 gTon;
$main()
{
    erg = SAMPLE_2D( Bild, psTexKoords) * gTon;
}
]]></pixel>
  </stufe>
</shader>)";
    NeuerBildEffekt("fx", "", "Ton.effekt");
    NeuesBild("fxkind", "fx", "bild.png");
    auto* fx = dynamic_cast<FilmEffekt*>(modul->FindeElement("fx"));
    ASSERT_GE(fx->GetEffektIndex(), 0);
    TEigenschaften& v = modul->GetVariablen();
    EXPECT_EQ(v.Get<float>("fx.gTon.a", 0.0f), 1.0f) << "a declared parameter becomes a colour parameter";
    v.SetVektor("fx.pos", TVektor(0.5f, 0, 0));
    ZeichneModul();
    ASSERT_NE(fx->GetZiel().textur, nullptr);
    EXPECT_EQ(fx->GetZiel().textur->breite, 1280u);
    EXPECT_EQ(fx->GetZiel().textur->hoehe, 720u);
    // The child is drawn into the effect's texture, unplaced by the effect; then the effect draws to the screen.
    auto* kind = dynamic_cast<FilmBild*>(modul->FindeElement("fxkind"));
    const auto sprites = EineListe(*geraet, *kind->GetAtlas());
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_FLOAT_EQ(sprites[0].zielX, 640);
    const auto ziele = Aufrufe(Quarn_NullGeraet::Op::SetRenderZiel);
    ASSERT_FALSE(ziele.empty());
    EXPECT_EQ(ziele.back().b, kRueckseite);
    EXPECT_FALSE(Aufrufe(Quarn_NullGeraet::Op::ZeichneIndiziert).empty());

    Vernichte("fx");
    EXPECT_EQ(v.FindeKnoten("fx"), nullptr);
    NeueMaske("mk", "", "maske.png");
    NeuesBild("mkkind", "mk", "bild.png");
    v.SetVektor("mk.pos", TVektor(0.5f, 0, 0));
    modul->Bewege(false);
    auto* mk = dynamic_cast<FilmMaske*>(modul->FindeElement("mk"));
    ASSERT_NE(mk->GetZiel().textur, nullptr);
    ZeichneModul();
    // The children take the mask's own position; the mask's picture writes alpha only.
    const auto kinder = EineListe(*geraet, *dynamic_cast<FilmBild*>(modul->FindeElement("mkkind"))->GetAtlas());
    ASSERT_EQ(kinder.size(), 1u);
    EXPECT_FLOAT_EQ(kinder[0].zielX, 960);
    EXPECT_EQ(EineListe(*geraet, *mk->GetAtlas()).size(), 1u);
    bool nurAlpha = false;
    for (const auto& a : Aufrufe(Quarn_NullGeraet::Op::SetZustand))
        nurAlpha |= a.a == uint32_t(GeraetZustand::Farbmaske) && a.b == 8;
    EXPECT_TRUE(nurAlpha);
    EXPECT_EQ(Aufrufe(Quarn_NullGeraet::Op::SetRenderZiel).back().b, kRueckseite);

    // A mask whose picture is missing draws neither itself nor its children.
    NeueMaske("mk", "", "fehlt.png");
    NeuesBild("mkkind", "mk", "bild.png");
    modul->Bewege(false);
    ZeichneModul();
    EXPECT_TRUE(geraet->uploads.empty());
}

TEST_F(FilmZeichnenTest, SoundStartetNachSeinerVerzoegerungOhneAudioausgabe)
{
    NeuerSound("s", "", "fehlt.ogg", 0.5f, true);
    NeuerSound("sprache", "", "fehlt.ogg", 0.0f, false);
    auto* s = dynamic_cast<FilmSound*>(modul->FindeElement("s"));
    auto* sprache = dynamic_cast<FilmSound*>(modul->FindeElement("sprache"));
    EXPECT_TRUE(s->IstKrach());
    EXPECT_FALSE(sprache->IstKrach());
    EXPECT_EQ(modul->GetVariablen().Get<float>("s.laut", 0.0f), 1.0f);
    // Delay 0 starts in the first update in which the clock has moved on.
    modul->Bewege(false);
    EXPECT_FALSE(sprache->IstGestartet());
    Weiter(0.4);
    modul->Bewege(false);
    EXPECT_TRUE(sprache->IstGestartet());
    EXPECT_FALSE(s->IstGestartet());
    Weiter(0.2);
    modul->Bewege(false);
    EXPECT_TRUE(s->IstGestartet());
    EXPECT_TRUE(s->GetSound().IstLeer()) << "without audio output nothing plays";
    ZeichneModul();
    EXPECT_TRUE(geraet->uploads.empty());
}

TEST_F(FilmZeichnenTest, BalkenNurImGlobalenModulUndNurUeber16Zu9)
{
    struct Fall
    {
        int breite, hoehe;
        bool global;
        size_t balken;
    };
    for (const Fall& f :
         {Fall{1280, 1024, true, 2}, Fall{1920, 1080, true, 0}, Fall{2560, 1080, true, 0}, Fall{1280, 1024, false, 0}})
    {
        SCOPED_TRACE(testing::Message() << f.breite << "x" << f.hoehe << " " << f.global);
        gScreen.modus.breite = f.breite;
        gScreen.modus.hoehe = f.hoehe;
        gFilmModul = f.global ? modul.get() : nullptr;
        // A clock younger than 0.5 s takes the fade's target at once.
        modul->Bewege(false);
        EXPECT_EQ(modul->GetFilmBlende(), 1.0f);
        ZeichneModul();
        const auto balken = EineListe(*geraet, *grafik->farbAtlas);
        ASSERT_EQ(balken.size(), f.balken);
        if (f.balken == 2)
        {
            const float b = (1024 - 720) / 2.0f;
            EXPECT_FLOAT_EQ(balken[0].zielY, 0);
            EXPECT_FLOAT_EQ(balken[1].zielY, b + 720);
            for (const auto& s : balken)
            {
                EXPECT_FLOAT_EQ(s.zielX, 0);
                EXPECT_FLOAT_EQ(s.breite, 1280);
                EXPECT_FLOAT_EQ(s.hoehe, b);
                EXPECT_EQ(s.a, 1.0f);
                EXPECT_EQ(s.r, 0.0f);
                EXPECT_EQ(s.drehpunkt, 0.0f);
            }
        }
    }
    gFilmModul = nullptr;
}

TEST_F(FilmZeichnenTest, KlickHinweisUndFilmBlende)
{
    FilmDef klickFilm("k"), lauscht("l");
    klickFilm.klick = lauscht.klick = true;
    klickFilm.AddSchritt("", "if (signal == \"elm\") WechsleZu(1);");
    lauscht.AddSchritt("", "if (signal == \"lm\") WechsleZu(1);");
    struct Fall
    {
        const FilmDef* film; // null: the module's non-click film alone
        bool klicks;
        float hinweis;
    };
    for (const Fall& f : {Fall{nullptr, true, 0.2f}, Fall{nullptr, false, 0.0f}, Fall{&klickFilm, true, 0.0f},
                          Fall{&lauscht, true, 0.2f}})
    {
        SCOPED_TRACE(f.film ? f.film->name : "ohne Klick");
        Quarn_Zeit u;
        FilmModul m(u);
        LaufenderFilm* l = m.StarteFilm(f.film ? *f.film : definition, 0);
        l->faellig = TZeit::AusSekunden(1.0e6f);
        u.Weiter(TZeit::AusSekunden(1.0f));
        m.Bewege(false);
        u.Weiter(TZeit::AusSekunden(0.1f));
        m.Bewege(f.klicks);
        EXPECT_NEAR(m.GetKlickHinweis(), f.hinweis, 1e-5f);
    }

    // Drawn at the top right corner by the global module, clear of player 1's weapon bar at the bottom right.
    gFilmModul = modul.get();
    Weiter(1.0);
    modul->Bewege(true);
    ZeichneModul();
    const auto glyphen = AlleSprites(*geraet, font->atlas);
    ASSERT_FALSE(glyphen.empty());
    for (const auto& g : glyphen)
    {
        EXPECT_GE(g.zielX, 640.0f);
        EXPECT_LE(g.zielX + g.breite, 1280.5f);
        EXPECT_GE(g.zielY, 0.0f);
        EXPECT_LE(g.zielY + g.hoehe, 60.0f);
        EXPECT_FLOAT_EQ(g.r, 0.8f);
    }
    // Without films the fade runs down at 2 per second, no faster.
    modul->SendeKlick(0);
    EXPECT_FALSE(modul->LaeuftFilm());
    Weiter(0.1);
    modul->Bewege(false);
    EXPECT_NEAR(modul->GetFilmBlende(), 0.8f, 1e-5f);
    gFilmModul = nullptr;
}
}
