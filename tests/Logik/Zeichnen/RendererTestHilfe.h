// RendererTestHilfe.h -- what renderer tests share: the shader and effect files in a test's data folder, objects
// that queue lights, the options of a current profile and the screen size the renderer reads.
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/Licht.h"
#include "Profil/ProfilOptionen.h"
#include "ProfilUmgebung.h"
#include "Zeichnen/BildEffektVerwaltung.h"
#include "Zeichnen/Renderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

// The renderer's shaders and picture effects as the game ships them, copied into a data folder.
inline void KopiereRendererDaten(const std::filesystem::path& ziel)
{
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TELLWICK_QUELLE) / "Daten"))
    {
        const std::string endung = e.path().extension().string();
        if (endung == ".vs" || endung == ".ps" || endung == ".effekt")
            std::filesystem::copy_file(e.path(), ziel / e.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

// A world object that queues one light in the light-collection pass, as light objects do.
class TestLicht : public Logik::BasisObjekt
{
public:
    TestLicht(Logik::Welt* welt, const Logik::Licht& licht) : BasisObjekt(welt), licht(licht) {}
    void Zeichne(Logik::ZeichenDurchgang& d) override
    {
        if (d.art != Logik::ZeichenDurchgang::LICHTER)
            return;
        if (licht.art == Logik::Licht::PARALLEL)
            d.AddParallelLicht(licht.richtung, licht.farbe, licht.schatten, licht.ausdehnung);
        else
            d.AddLicht(licht.position, licht.richtung, licht.farbe, licht.kegel, licht.schatten, licht.ausdehnung);
    }
    Logik::Licht licht;
};

// A point light without cone.
inline Logik::Licht Punktlicht(float x, float y, float hoehe, float reichweite, float helligkeit = 1.0f,
                               bool schatten = false)
{
    Logik::Licht l;
    l.position = TVektor(x, y, hoehe);
    l.farbe = TVektor(helligkeit, helligkeit, helligkeit);
    l.kegel = TVektor(reichweite, 3.14159265f, 3.14159265f);
    l.schatten = schatten ? 1 : 0;
    return l;
}

// The options the renderer reads, in a current profile; the screen size it compares with 1920.
struct RendererUmgebung
{
    ProfilUmgebung profil;
    Quarn_Darstellungsmodus alterModus = gScreen.modus;

    RendererUmgebung(int breite, int hoehe)
    {
        profil.StarteVerwaltung();
        gScreen.modus.breite = breite;
        gScreen.modus.hoehe = hoehe;
    }
    ~RendererUmgebung() { gScreen.modus = alterModus; }
    static void Schatten(float stufe) { Logik::SetKonfigFloat({"konfig.schatten", 2.0f}, stufe); }
    static void Licht(float stufe) { Logik::SetKonfigFloat({"konfig.licht", 2.0f}, stufe); }
    static void Bildeffekt(float an) { Logik::SetKonfigFloat({"konfig.bildeff", 1.0f}, an); }
};

// The recording device, noting for every draw the target, the pixel shader and the pixel constants then set.
class RenderGeraet : public Quarn_NullGeraet
{
public:
    struct Zeichnung
    {
        GeraetHandle ziel, pixelShader;
        uint32_t dreiecke;
        std::array<std::array<float, 4>, 32> konstanten;
    };
    std::vector<Zeichnung> zeichnungen;
    GeraetHandle ziel = kRueckseite, pixelShader = 0;

    GeraetErgebnis SetRenderZiel(unsigned slot, GeraetFlaeche f) override
    {
        if (slot == 0)
            ziel = f.textur;
        return Quarn_NullGeraet::SetRenderZiel(slot, f);
    }
    GeraetErgebnis SetPixelShader(GeraetHandle s) override
    {
        pixelShader = s;
        return Quarn_NullGeraet::SetPixelShader(s);
    }
    GeraetErgebnis ZeichneIndiziert(uint32_t vertices, uint32_t dreiecke) override
    {
        Zeichnung z{ziel, pixelShader, dreiecke, {}};
        for (size_t i = 0; i < z.konstanten.size(); ++i)
            std::copy(pixelKonstanten[i], pixelKonstanten[i] + 4, z.konstanten[i].begin());
        zeichnungen.push_back(z);
        return Quarn_NullGeraet::ZeichneIndiziert(vertices, dreiecke);
    }
};
