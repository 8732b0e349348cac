// FilmTafelTest.cpp -- the panels of a spoken line and of a tutorial over the HUD, as the game lays them out at the
// window sizes players use, in English and German: the shipped fonts, catalogues, "hud" definition and pictures on
// the recording device, the HUD's place told to the films by the game's start-up. Each text stands whole in its
// panel, each panel inside the window and clear of the weapon bar, the score, the money and the frame counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../Logik/WurmTestHilfe.h"
#include "../MitschnittFenster.h"
#include "Anwendung.h"
#include "Datenlader.h"
#include "Einstieg.h"
#include "Film/FilmBild.h"
#include "Film/FilmDef.h"
#include "Film/FilmModul.h"
#include "Film/FilmSkriptKontext.h"
#include "Film/Untertitel.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Hud/PunkteAnzeige.h"
#include "Hud/SpielerAnzeige.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/Utf8.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "KonsolenVariablenSicherung.h"
#include "Logik.h"
#include "Modi/SpielDienste.h"
#include "Objekte/SpielerObjekt.h"
#include "Schrift/Quarn_Font3D.h"
#include "Schrift/Quarn_FontSammlung.h"
#include "SpielAtlas.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/Welt.h"

namespace
{
struct Rechteck
{
    float links = 1e9f, oben = 1e9f, rechts = -1e9f, unten = -1e9f;
    void Nimm(const Rechteck& r)
    {
        links = std::min(links, r.links);
        oben = std::min(oben, r.oben);
        rechts = std::max(rechts, r.rechts);
        unten = std::max(unten, r.unten);
    }
    bool Leer() const { return rechts < links; }
    bool Schneidet(const Rechteck& r) const
    {
        return links < r.rechts && r.links < rechts && oben < r.unten && r.oben < unten;
    }
    bool Enthaelt(const Rechteck& r, float rand = 0.0f) const
    {
        return r.links >= links - rand && r.rechts <= rechts + rand && r.oben >= oben - rand && r.unten <= unten + rand;
    }
};

std::ostream& operator<<(std::ostream& o, const Rechteck& r)
{
    return o << "(" << r.links << ", " << r.oben << ") - (" << r.rechts << ", " << r.unten << ")";
}

// The pixels a sprite covers, mirrored ones included.
Rechteck Flaeche(const Quarn_GrafikInstanz& s)
{
    const float x = s.zielX - s.breite * s.drehpunkt, y = s.zielY - s.hoehe * s.drehpunkt;
    return {std::min(x, x + s.breite), std::min(y, y + s.hoehe), std::max(x, x + s.breite), std::max(y, y + s.hoehe)};
}

std::vector<Rechteck> Flaechen(const MitschnittGeraet& g, const Quarn_ZeichenAtlas& a)
{
    std::vector<Rechteck> r;
    for (const auto& liste : Gezeichnet(g, a))
        for (const Quarn_GrafikInstanz& s : liste)
            r.push_back(Flaeche(s));
    return r;
}

// The characters of the text that leave a glyph (blanks do not).
size_t Glyphen(const std::string& text, const Quarn_Font3D& font)
{
    size_t n = 0;
    for (const char* p = text.c_str();;)
    {
        const uint32_t c = DekodiereUtf8(p);
        if (c == 0)
            return n;
        n += font.HatGlyphe(c);
    }
}

class FilmTafel : public MitschnittFenster
{
protected:
    void SetUp() override
    {
        MitschnittFenster::SetUp();
        grafik = std::make_unique<Logik::GrafikVerwaltung>();
        Logik::gGrafikVerwaltung = grafik.get();
        grafik->LadeXml();
        Spiel::SpielAtlas = new Quarn_ZeichenAtlas(0, 0u, 0u);
        Spiel::Datenlader::LiesGrafikenEin();
        vorherSpiel = Spiel::Spieldienste();
        Spiel::Spieldienste().spieleSound = [](const std::string&, int, float) {};
        Spiel::Spieldienste().spieleSlot = [](int, float) {};
        // As the game starts: among its registrations, where the HUD stands for the films.
        Spiel::RegistriereStart();
    }
    void TearDown() override
    {
        Logik::gHudBereiche = nullptr;
        Spiel::Spieldienste() = vorherSpiel;
        delete Spiel::SpielAtlas;
        Spiel::SpielAtlas = nullptr;
        Logik::gGrafikVerwaltung = nullptr;
        grafik.reset();
        MitschnittFenster::TearDown();
    }

    // Player 1's display with every weapon and flare, faded in, and the score with its money: what they drew.
    std::vector<Rechteck> Hud()
    {
        Logik::Welt welt;
        auto* spieler = new Logik::SpielerObjekt(&welt, 0);
        for (unsigned w = 0; w < 7; ++w)
            if (Logik::BasisWaffe* waffe = spieler->GetWaffe(w))
            {
                waffe->Vorhanden = true;
                waffe->Muni = 999;
            }
        spieler->GetWurffackel()->Vorhanden = true;
        spieler->GetWurffackel()->Muni = 9;
        spieler->SetAktWaffe(3);
        Spiel::SpielerAnzeige anzeige;
        Spiel::PunkteAnzeige punkte;
        Logik::Punktestand stand;
        stand.punkte = 8888888;
        for (int i = 0; i < 20; ++i)
        {
            gGlobaleZeit.Weiter(TZeit::AusSekunden(0.1f));
            anzeige.Zeichne(0, spieler, true, false, true);
            punkte.Zeichne(stand, true, true);
        }
        geraet->uploads.clear();
        anzeige.Zeichne(0, spieler, true, false, true);
        punkte.Zeichne(stand, true, true);
        std::vector<Rechteck> hud;
        for (const Quarn_ZeichenAtlas* atlas :
             std::initializer_list<const Quarn_ZeichenAtlas*>{Spiel::SpielAtlas, &Logik::gSchriftMittel->atlas,
                                                              &Logik::gPartikelSchrift->atlas})
            for (const Rechteck& r : Flaechen(*geraet, *atlas))
                hud.push_back(r);
        // The frame counter as the application writes it at the top in the middle, at its widest.
        gGlobaleZeit.letztesIntervall = TZeit::AusSekunden(1.0f / 999.99f);
        geraet->uploads.clear();
        Spiel::Anwendung::ZeichneFPS(*Logik::gSchriftKlein);
        const std::vector<Rechteck> zaehler = Flaechen(*geraet, Logik::gSchriftKlein->atlas);
        EXPECT_GE(zaehler.size(), 5u) << "no frame counter drawn";
        hud.insert(hud.end(), zaehler.begin(), zaehler.end());
        return hud;
    }

    std::unique_ptr<Logik::GrafikVerwaltung> grafik;

private:
    Spiel::SpielDienste vorherSpiel;
};
}

// The first level's spoken line and its first tutorial, shown together as the level shows them: the German hint
// once lost "linken Taste." behind "..." at 960 x 540 and lay over the score and the money; the spoken line's panel
// lay over the weapon bar.
TEST_P(FilmTafel, TexteGanzInIhrenTafelnUndNichtUeberDemHud)
{
    // With the frame counter on, which the panels keep clear of as of the HUD.
    zeigefps.SetBool(true);
    int geprueft = 0;
    for (const int sprache : {0, 1})
    {
        SCOPED_TRACE(sprache == 0 ? "English" : "German");
        Quarn_Lokalisierung::Wechsle(sprache);
        Logik::ErstelleFonts();
        const std::vector<Rechteck> hud = Hud();
        ASSERT_GT(hud.size(), 20u);

        Quarn_Zeit uhr;
        Logik::FilmModul modul(uhr);
        Logik::FilmDef definition("f");
        definition.AddSchritt("", "");
        Logik::LaufenderFilm* film = modul.StarteFilm(definition, 0);
        film->faellig = TZeit::AusSekunden(1.0e6f);
        {
            Logik::FilmSkriptKontext::Lauf lauf(&modul, film, nullptr);
            Logik::FilmSkript::NeueSprache(0.0f, 10.0f, "brodek", "", "TXT_STORY00_INTRO_BRODEK");
            Logik::FilmSkript::NeuesTutorial(10.0f, "TXT_STORY00_TUTORIAL", "waff_bild0.png");
        }
        uhr.Weiter(TZeit::AusSekunden(2.0f));
        modul.Bewege(false);
        geraet->uploads.clear();
        modul.ZeichneAlles();

        const Rechteck fenster{0.0f, 0.0f, float(b), float(h)};
        // Drawn in the module's order: the spoken line's panel with its text, the portrait, the tutorial's panel
        // with its picture and text.
        const std::vector<std::vector<Quarn_GrafikInstanz>> texte = Gezeichnet(*geraet, Logik::gSchriftMittel->atlas);
        ASSERT_EQ(texte.size(), 2u);
        struct Tafel
        {
            const char* element;
            const char* text;
            const std::vector<Quarn_GrafikInstanz>& glyphen;
        } const tafeln[] = {{"untitel", "TXT_STORY00_INTRO_BRODEK", texte[0]},
                            {"tuttitel", "TXT_STORY00_TUTORIAL", texte[1]}};
        for (const Tafel& t : tafeln)
        {
            SCOPED_TRACE(t.element);
            const auto* bild = dynamic_cast<const Logik::FilmBild*>(modul.FindeElement(t.element));
            ASSERT_TRUE(bild && bild->GetAtlas());
            const std::vector<Rechteck> flaechen = Flaechen(*geraet, *bild->GetAtlas());
            ASSERT_EQ(flaechen.size(), 1u);
            const Rechteck tafel = flaechen[0];
            EXPECT_TRUE(fenster.Enthaelt(tafel)) << tafel;
            for (const Rechteck& r : hud)
                EXPECT_FALSE(tafel.Schneidet(r)) << "panel " << tafel << " over the HUD at " << r;
            // Every glyph of the translation, none cut off, inside the panel; written large enough to read.
            const std::string text = Quarn_Lokalisierung::Uebersetze(t.text);
            EXPECT_EQ(t.glyphen.size(), Glyphen(text, *Logik::gSchriftMittel)) << text;
            Rechteck schrift;
            for (const Quarn_GrafikInstanz& g : t.glyphen)
                schrift.Nimm(Flaeche(g));
            EXPECT_TRUE(tafel.Enthaelt(schrift)) << "text " << schrift << " panel " << tafel;
            float hoechste = 0.0f;
            for (const Quarn_GrafikInstanz& g : t.glyphen)
                hoechste = std::max(hoechste, g.hoehe);
            EXPECT_GE(hoechste, 14.0f);
            ++geprueft;
        }
    }
    EXPECT_EQ(geprueft, 4);
}

INSTANTIATE_TEST_SUITE_P(Fenster, FilmTafel,
                         ::testing::Values(FensterGroesse{960, 540}, FensterGroesse{1280, 720},
                                           FensterGroesse{1920, 1080}),
                         MitschnittFenster::Name);
