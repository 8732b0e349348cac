// Quarn_KonsoleStandardAnzeige.cpp -- building and drawing the on-screen console.
#include "Konsole/Quarn_KonsoleStandardAnzeige.h"

#include <filesystem>

#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Schrift/Quarn_FontGenerator.h"

namespace
{
constexpr TAlphaFarbe Weiss{1, 1, 1, 1}, Gelb{1, 1, 0, 1}, Rot{1, 0, 0, 1}, Gruen{0, 1, 0, 1};
}

// The list is handed the atlas's address, so `panelAtlas` has to stay declared before `panelListe`
// in the class.
Quarn_KonsoleStandardAnzeige::Quarn_KonsoleStandardAnzeige(const std::string& fontPfad)
    : panelAtlas(16, 0), panelListe(&panelAtlas), panelZeichner(50)
{
    // One white tile serves the panel, the input strip and the cursor alike; each gets its look
    // from the colour passed with it. Its alpha byte 0x80 is about half.
    Quarn_Bild weiss(16, 16, PXFMT_A8R8G8B8, 1);
    for (uint32_t y = 0; y < 16; ++y)
    {
        // `pitch` counts bytes and may exceed the 64 that 16 pixels need, so each row is located
        // through it.
        auto* zeile = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(weiss.pixel) + size_t(y) * weiss.pitch);
        for (uint32_t x = 0; x < 16; ++x)
            zeile[x] = 0x80FFFFFFu;
    }
    panelAtlas.AddGrafik(0, weiss, 0, 0, 16, 16);

    // The comparison is case-sensitive: "a.FNT" takes the TrueType branch.
    if (std::filesystem::path(fontPfad).extension().string() != ".fnt")
    {
        // Raw aligned storage runs no destructor of its own, so the font built for it is moved to
        // the heap and then destroyed by hand.
        alignas(Quarn_Font3D) unsigned char speicher[sizeof(Quarn_Font3D)];
        Quarn_Font3D* temp = Quarn_FontGenerator::ErzeugeSchriftart(fontPfad, speicher, 12);
        font = std::make_unique<Quarn_Font3D>(std::move(*temp));
        temp->~Quarn_Font3D();
    }
    else
    {
        font = std::make_unique<Quarn_Font3D>();
        font->Laden(fontPfad);
    }
}

Quarn_KonsoleStandardAnzeige::~Quarn_KonsoleStandardAnzeige() = default;

void Quarn_KonsoleStandardAnzeige::Zeichne()
{
    Quarn_ZeichenKontext* kontext = GetZeichenKontext();
    if (!sichtbar || !kontext)
        return;
    // The screen's width; without a screen (drawing into a context of its own) the bound target's.
    const float w = float(gScreen.kontext == kontext ? gScreen.modus.breite : kontext->zielBreite);
    const float g = font->zeilenhoehe;
    font->skalierung = 1.0f;
    font->ausrichtungH = font->ausrichtungV = 0;
    font->winkel = 0.0f;
    font->groesse = g;
    font->farbe = Weiss;

    panelListe.AddGrafik(0, TVektor(0, 0, 0.5f), TAlphaFarbe(0.2f, 0.3f, 0.5f, 0.5f), w, PanelHoehe, 0);
    panelListe.AddGrafik(0, TVektor(0, PanelHoehe, 0.5f), TAlphaFarbe(0.5f, 0.5f, 0.5f, 0.5f), w, g + 6.0f, 0);

    // From the view line upwards until the panel is full or the oldest line is drawn. An empty font has
    // no line height and would never fill the panel: it draws no lines.
    if (!zeilen.zeilen.empty() && g > 0.0f)
    {
        // The view line is clamped to the newest: 10 with 4 lines stored starts at index 3.
        size_t i = std::min<size_t>(zeilen.sichtZeile, zeilen.zeilen.size() - 1);
        // With a line height of 16, y runs from 384 down to 0, which makes 25 lines.
        for (float y = PanelHoehe - g; y >= 0.0f; y -= g)
        {
            const std::string& zeile = zeilen.zeilen[i];
            const char* text = zeile.c_str();
            font->farbe = Weiss;
            // A leading '?' or '!' only selects the colour and is skipped; '>' stays visible.
            if (!zeile.empty() && (zeile[0] == '?' || zeile[0] == '!'))
            {
                font->farbe = zeile[0] == '?' ? Gelb : Rot;
                ++text;
            }
            else if (!zeile.empty() && zeile[0] == '>')
                font->farbe = Gruen;
            font->SchreibeText(5.0f, y, text);
            // `i` is unsigned: decrementing it at 0 would wrap far past the end.
            if (i == 0)
                break;
            --i;
        }
    }
    font->farbe = Gruen;
    font->SchreibeFormatiert(5.0f, PanelHoehe + 3.0f, ">%s", eingabe.eingabe.c_str());

    // `substr` throws if the cursor lies beyond the input's length. With "hilfe" and cursor 2, the
    // width of "hi" is measured.
    const std::string vorCursor = eingabe.eingabe.substr(0, eingabe.cursor);
    const float c = font->GetTextBreite(vorCursor.c_str());
    panelListe.AddGrafik(0, TVektor(font->GetTextBreite(">") + c + 5.0f, PanelHoehe, 0.5f), Gelb, 2.0f, g + 6.0f, 0);

    panelZeichner.Vorbereiten(panelListe);
    panelZeichner.ZeichneListe(panelListe);
    // Otherwise the next frame would draw these three rectangles again beneath its own.
    panelListe.instanzen.clear();
    font->Zeichne();
}
