// HudTestHilfe.h -- the HUD on the recording device: the application atlas cut from the shipped "Grafiken.png", a
// "hud" definition with known values, the shipped bitmap font as the shared fonts, the worm renderer's segments as
// they are drawn, and the texts the fonts drew read back from their glyphs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Logik/ZeichnenTestHilfe.h"
#include "Datenlader.h"
#include "Grafik/Quarn_Screen3D.h"
#include "HudSchriften.h"
#include "Kern/Quarn_Zeit.h"
#include "KonsolenVariablenSicherung.h"
#include "Logik.h"
#include "Modi/SpielDienste.h"
#include "Objekte/ObjektDef.h"
#include "Schrift/Quarn_Font3D.h"
#include "SpielAtlas.h"
#include "Zeichnen/WurmRenderer.h"

class HudTest : public ZeichnenTest
{
protected:
    void SetUp() override
    {
        ZeichnenTest::SetUp();
        vorherModus = gScreen.modus;
        gScreen.modus = {1600, 900, 0, 0};
        vorherDaten = Logik::gDatenVerzeichnis;
        Logik::gDatenVerzeichnis = std::string(TELLWICK_QUELLE) + "/Daten/";
        Spiel::SpielAtlas = new Quarn_ZeichenAtlas(0, 0u, 0u);
        Spiel::Datenlader::LiesGrafikenEin();
        schriften = std::make_unique<GeteilteTestSchriften>();
        schrift = schriften->schrift;

        hud = &grafik->aktiveDefs["hud"];
        hud->SetZeit("waffeSchaltDauer", TZeit::AusSekunden(0.2f));
        hud->SetVektor("gesundAbstand", TVektor(100, 100, 0));
        hud->SetVektor("gesundHintenOffset", TVektor(10, 20, 0));
        hud->SetVektor("muniRandAbstand", TVektor(100, 30, 0));
        hud->SetFloat("gesundRadius", 60.0f);
        hud->SetFloat("gesundDicke", 10.0f);
        hud->SetFloat("gesundWinkelStart", 90.0f);
        hud->SetFloat("gesundWinkelBreite", 180.0f);
        hud->SetVektor("waffeAbstand", TVektor(50, 0, 0));
        hud->SetVektor("waffeFackelAbstand", TVektor(10, 0, 0));
        hud->SetVektor("waffeStartPos", TVektor(300, 40, 0));
        hud->SetFloat("waffeSkalierung", 0.4f);
        hud->SetFloat("waffeSkalAktiv", 0.6f);
        hud->SetFarbe("waffeFarbeNormal", TAlphaFarbe(0.5f, 0.5f, 0.5f, 0.5f));
        hud->SetFarbe("waffeFarbeAktiv", TAlphaFarbe(1, 1, 1, 1));
        hud->SetVektor("punkteAbstand", TVektor(400, 50, 0));
        hud->SetZeit("punkteAenderDauer", TZeit::AusSekunden(0.5f));
        hud->SetFloat("punkteAenderSkal", 0.5f);

        // The worm renderer empties its queue after drawing: it is copied when it is uploaded.
        geraet->beimUpload = [this](GeraetHandle h) {
            const Logik::WurmRenderer& w = *grafik->wurmRenderer;
            if (w.instanzBuffer && h == w.instanzBuffer->geraetBuffer)
                boegen.insert(boegen.end(), w.GetWarteschlange().begin(), w.GetWarteschlange().end());
        };
        vorherSpiel = Spiel::Spieldienste();
        Spiel::Spieldienste().spieleSound = [this](const std::string& datei, int, float) { klaenge.push_back(datei); };
        Spiel::Spieldienste().spieleSlot = [this](int slot, float) {
            klaenge.push_back("slot" + std::to_string(slot));
        };
    }
    void TearDown() override
    {
        Spiel::Spieldienste() = vorherSpiel;
        geraet->beimUpload = nullptr;
        schrift.reset();
        schriften.reset();
        delete Spiel::SpielAtlas;
        Spiel::SpielAtlas = nullptr;
        Logik::gDatenVerzeichnis = vorherDaten;
        gScreen.modus = vorherModus;
        ZeichnenTest::TearDown();
    }

    // The engine clock moved on by a frame of that length.
    static void Weiter(float sekunden) { gGlobaleZeit.Weiter(TZeit::AusSekunden(sekunden)); }
    // Forgets what was drawn so far.
    void Vergiss()
    {
        geraet->uploads.clear();
        boegen.clear();
    }
    std::vector<Quarn_GrafikInstanz> Sprites() const
    {
        std::vector<Quarn_GrafikInstanz> alle;
        for (const auto& liste : Gezeichnet(*geraet, *Spiel::SpielAtlas))
            alle.insert(alle.end(), liste.begin(), liste.end());
        return alle;
    }
    // The sprites of one application graphic, in drawing order.
    std::vector<Quarn_GrafikInstanz> Sprites(uint32_t grafik) const
    {
        std::vector<Quarn_GrafikInstanz> treffer;
        for (const Quarn_GrafikInstanz& s : Sprites())
            if (GrafikId(*Spiel::SpielAtlas, s, 32) == int(grafik))
                treffer.push_back(s);
        return treffer;
    }
    // What the shared font wrote, glyph by glyph, in drawing order (blanks have no glyph and do not show).
    std::string Geschrieben() const
    {
        std::string text;
        for (const auto& liste : Gezeichnet(*geraet, schrift->atlas))
            for (const Quarn_GrafikInstanz& s : liste)
                text += char(GrafikId(schrift->atlas, s, 128));
        return text;
    }

    std::unique_ptr<GeteilteTestSchriften> schriften;
    std::shared_ptr<Quarn_Font3D> schrift;
    Logik::ObjektDef* hud = nullptr;
    std::vector<Logik::WurmInstanz> boegen;
    std::vector<std::string> klaenge;
    KonsolenVariablenSicherung variablen;

private:
    Quarn_Darstellungsmodus vorherModus;
    std::string vorherDaten;
    Spiel::SpielDienste vorherSpiel;
};
