// ZeichnenTestHilfe.h -- a recording device that keeps every uploaded sprite list, with tiles and graphics to draw.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "TileTestUmgebung.h"
#include "WurmTestHilfe.h"
#include "Zeichnen/ZeichenDurchgang.h"

// The null device, keeping a copy of every buffer upload: a sprite drawer uploads each list it draws in
// one piece, so the uploads to an atlas's instance buffer are the lists that atlas drew, in order.
class MitschnittGeraet : public Quarn_NullGeraet
{
public:
    struct Upload
    {
        GeraetHandle buffer;
        std::vector<Quarn_GrafikInstanz> sprites;
    };
    std::vector<Upload> uploads;
    // Called with every upload; tests interleave it with their own events.
    std::function<void(GeraetHandle)> beimUpload;

    GeraetErgebnis SchreibeBuffer(GeraetHandle buffer, const void* daten, uint32_t bytes, bool verwerfen) override
    {
        Upload u{buffer, {}};
        if (daten && bytes % sizeof(Quarn_GrafikInstanz) == 0)
        {
            u.sprites.resize(bytes / sizeof(Quarn_GrafikInstanz));
            std::memcpy(u.sprites.data(), daten, bytes);
        }
        uploads.push_back(std::move(u));
        if (beimUpload)
            beimUpload(buffer);
        return Quarn_NullGeraet::SchreibeBuffer(buffer, daten, bytes, verwerfen);
    }
};

// The sprite lists the atlas drew since the device last forgot its uploads.
inline std::vector<std::vector<Quarn_GrafikInstanz>> Gezeichnet(const MitschnittGeraet& g, const Quarn_ZeichenAtlas& a)
{
    std::vector<std::vector<Quarn_GrafikInstanz>> listen;
    if (!a.zeichner.instanzBuffer)
        return listen;
    for (const auto& u : g.uploads)
        if (u.buffer == a.zeichner.instanzBuffer->geraetBuffer)
            listen.push_back(u.sprites);
    return listen;
}

// The sprites of the one list the atlas drew (none when it drew nothing; a test failure when it drew more).
inline std::vector<Quarn_GrafikInstanz> EineListe(const MitschnittGeraet& g, const Quarn_ZeichenAtlas& a)
{
    const auto listen = Gezeichnet(g, a);
    EXPECT_LE(listen.size(), 1u);
    return listen.empty() ? std::vector<Quarn_GrafikInstanz>{} : listen.front();
}

// The graphic id under which the atlas holds the sprite's source rectangle; -1 when none does.
inline int GrafikId(const Quarn_GfxAtlas& atlas, const Quarn_GrafikInstanz& s, uint32_t bis = 256)
{
    for (uint32_t id = 0; id < bis; ++id)
        if (const Quarn_GfxAtlas::Eintrag* e = atlas.GetEintrag(id))
            if (float(e->x) == s.quelleX && float(e->y) == s.quelleY && float(e->breite) == s.quelleBreite &&
                float(e->hoehe) == s.quelleHoehe)
                return int(id);
    return -1;
}

// A 1280 x 720 screen on the recording device, a graphics manager with the highlight graphic 34 (12 x 10)
// and "grenzdunkel" as graphic 40 (8 x 4), and a tile data folder.
class ZeichnenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto g = std::make_unique<MitschnittGeraet>();
        geraet = g.get();
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(g), Quarn_Darstellungsmodus{1280, 720, 0, 0}, 8);
        SetZeichenKontext(kontext.get());
        grafik = std::make_unique<Logik::GrafikVerwaltung>(64);
        Logik::gGrafikVerwaltung = grafik.get();
        Quarn_Bild bild(16, 16, PXFMT_A8R8G8B8, 1);
        grafik->farbAtlas->AddGrafik(34, bild, 0, 0, 12, 10);
        grafik->farbAtlas->AddGrafik(40, bild, 0, 0, 8, 4);
        grafik->sequenzen["grenzdunkel"].AddFrame(40, TZeit::AusSekunden(0.1f));
    }
    void TearDown() override
    {
        // GPU objects go before the context they live in.
        grafik.reset();
        if (Logik::gTileVerwaltung == tiles.verwaltung.get())
            Logik::gTileVerwaltung = nullptr;
        tiles.verwaltung.reset();
        SetZeichenKontext(nullptr);
        kontext.reset();
    }
    // A pass of the kind over a visible rectangle, set directly.
    static Logik::ZeichenDurchgang Durchgang(int art, float x0, float y0, float x1, float y1, float zoom = 1.0f)
    {
        Logik::ZeichenDurchgang d(zoom, art, TVektor(0, 0, 0));
        d.linksOben = TVektor(x0, y0, 0);
        d.rechtsUnten = TVektor(x1, y1, 0);
        return d;
    }

    AnwendungsOrdner anwendung;
    TileTestUmgebung tiles;
    MitschnittGeraet* geraet = nullptr;
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    std::unique_ptr<Logik::GrafikVerwaltung> grafik;
};
