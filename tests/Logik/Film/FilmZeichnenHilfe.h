// FilmZeichnenHilfe.h -- film elements on the recording device: a film module on a clock of the test's own with a
// running film to create elements for, a data folder with small pictures, fonts and the picture-effect manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../Zeichnen/RendererTestHilfe.h"
#include "Film/FilmDef.h"
#include "Film/FilmModul.h"
#include "Film/FilmSkriptKontext.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_Textur.h"
#include "GrafikTestHilfe.h"
#include "Logik.h"
#include "Schrift/Quarn_Font3D.h"
#include "ZeichnenTestHilfe.h"

// The sprites the atlas drew, all lists together.
inline std::vector<Quarn_GrafikInstanz> AlleSprites(const MitschnittGeraet& g, const Quarn_ZeichenAtlas& a)
{
    std::vector<Quarn_GrafikInstanz> alle;
    for (const auto& liste : Gezeichnet(g, a))
        alle.insert(alle.end(), liste.begin(), liste.end());
    return alle;
}

class FilmZeichnenTest : public ZeichnenTest
{
protected:
    void SetUp() override
    {
        ZeichnenTest::SetUp();
        log = std::make_unique<LogMitschnitt>();
        altesVerzeichnis = Logik::gDatenVerzeichnis;
        Logik::gDatenVerzeichnis = daten.pfad.string() + "/";
        altModus = gScreen.modus;
        gScreen.modus.breite = 1280;
        gScreen.modus.hoehe = 720;
        // Graphic 0 of the colour atlas is the plain block films draw bars and borders with.
        Quarn_Bild block(4, 4, PXFMT_A8R8G8B8, 1);
        grafik->farbAtlas->AddGrafik(0, block, 0, 0, 4, 4);
        SchreibeMusterPng(daten.pfad / "bild.png", 40, 20, 1);
        SchreibeMusterPng(daten.pfad / "maske.png", 16, 16, 2);
        SchreibeMusterPng(daten.pfad / "entscheidung_hinten.png", 32, 16, 3);
        SchreibeMusterPng(daten.pfad / "entscheidung_maus.png", 12, 6, 4);
        SchreibeMusterPng(daten.pfad / "entscheidung_pad.png", 6, 12, 5);
        KopiereRendererDaten(daten.pfad);
        schriften[0] = Logik::gSchriftKlein;
        schriften[1] = Logik::gSchriftMittel;
        schriften[2] = Logik::gSchriftGross;
        font = std::make_shared<Quarn_Font3D>();
        ASSERT_TRUE(font->Laden(std::string(TELLWICK_QUELLE) + "/Daten/font16.fnt"));
        Logik::gSchriftKlein = Logik::gSchriftMittel = Logik::gSchriftGross = font;
        effekte = std::make_unique<Logik::BildEffektVerwaltung>();
        Logik::gBildEffektVerwaltung = effekte.get();
        modul = std::make_unique<Logik::FilmModul>(uhr);
        definition.AddSchritt("", "");
        film = modul->StarteFilm(definition, 0);
        // It waits for good: its elements stay while the module updates.
        film->faellig = TZeit::AusSekunden(1.0e6f);
        lauf = std::make_unique<Logik::FilmSkriptKontext::Lauf>(modul.get(), film, nullptr);
    }
    void TearDown() override
    {
        lauf.reset();
        if (Logik::gFilmModul == modul.get())
            Logik::gFilmModul = nullptr;
        modul.reset();
        Logik::gBildEffektVerwaltung = nullptr;
        effekte.reset();
        Logik::gSchriftKlein = schriften[0];
        Logik::gSchriftMittel = schriften[1];
        Logik::gSchriftGross = schriften[2];
        font.reset();
        gScreen.modus = altModus;
        Logik::gDatenVerzeichnis = altesVerzeichnis;
        log.reset();
        ZeichnenTest::TearDown();
    }

    // Draws the module as a frame does and returns what its elements' atlas drew.
    void ZeichneModul()
    {
        geraet->uploads.clear();
        geraet->aufrufe.clear();
        modul->ZeichneAlles();
    }
    // The recorded calls of one kind.
    std::vector<Quarn_NullGeraet::Aufruf> Aufrufe(Quarn_NullGeraet::Op op) const
    {
        std::vector<Quarn_NullGeraet::Aufruf> a;
        for (const auto& aufruf : geraet->aufrufe)
            if (aufruf.op == op)
                a.push_back(aufruf);
        return a;
    }
    void Weiter(double sekunden) { uhr.Weiter(TZeit(int64_t(sekunden * gZeitFrequenzD))); }

    std::unique_ptr<LogMitschnitt> log;
    TestOrdner daten;
    std::string altesVerzeichnis;
    Quarn_Darstellungsmodus altModus;
    std::shared_ptr<Quarn_Font3D> font;
    std::shared_ptr<Quarn_Font3D> schriften[3];
    std::unique_ptr<Logik::BildEffektVerwaltung> effekte;
    Quarn_Zeit uhr;
    Logik::FilmDef definition{"f"};
    std::unique_ptr<Logik::FilmModul> modul;
    Logik::LaufenderFilm* film = nullptr;
    // The film whose "script" the test is: element creations and animations act on it.
    std::unique_ptr<Logik::FilmSkriptKontext::Lauf> lauf;
};
