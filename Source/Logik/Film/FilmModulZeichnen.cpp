// FilmModulZeichnen.cpp -- drawing a film module: its elements and, for the global module, the letterbox bars and
// the click hint.
#include "Film/FilmModul.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Logik.h"
#include "Schrift/Quarn_Font3D.h"
#include "Sprache/Quarn_Lokalisierung.h"

namespace Logik
{
void FilmModul::ZeichneAlles()
{
    Quarn_ZeichenKontext* kontext = GetZeichenKontext();
    if (!kontext)
        return;
    kontext->SetRenderZiel(nullptr);
    kontext->SetRenderBereich(0, 0, ~0u, ~0u);
    if (kontext->viewport.breite > 0 && kontext->viewport.hoehe > 0)
        Zeichne(TVektor(0.0f, 0.0f, 0.0f), 0.0f, TVektor(1.0f, 1.0f, 1.0f));
}

void FilmModul::Zeichne(const TVektor& position, float rotation, const TVektor& skalierung)
{
    ZeichneKinder(position, rotation, skalierung);
    if (IstGlobal())
        ZeichneBalkenUndHinweis();
}

void FilmModul::ZeichneBalkenUndHinweis()
{
    const float w = float(gScreen.modus.breite), h = float(gScreen.modus.hoehe);
    // Bars only where the screen is taller than 16:9: they frame the centred 16:9 strip films are laid out in.
    Quarn_ZeichenAtlas* atlas = gGrafikVerwaltung ? gGrafikVerwaltung->farbAtlas.get() : nullptr;
    if (atlas && filmBlende > 0.0f && h > 0.5625f * w)
    {
        const float balken = (h - 0.5625f * w) / 2.0f;
        const bool zentriert = atlas->liste.zentriert;
        atlas->liste.zentriert = false;
        const TAlphaFarbe schwarz(0.0f, 0.0f, 0.0f, filmBlende);
        atlas->ZeichneGrafik(0, TVektor(0.0f, 0.0f, 0.5f), schwarz, w, balken, 0.0f);
        atlas->ZeichneGrafik(0, TVektor(0.0f, balken + 0.5625f * w, 0.5f), schwarz, w, balken, 0.0f);
        atlas->liste.zentriert = zentriert;
        atlas->Zeichne();
    }
    if (klickHinweis > 0.0f && gSchriftKlein)
    {
        Quarn_Font3D& font = *gSchriftKlein;
        font.farbe = TAlphaFarbe(0.8f, 0.6f, 0.3f, klickHinweis);
        font.SetSkalierung(1.0f);
        font.winkel = 0.0f;
        // The top right corner: the bottom right one holds player 1's weapon bar, which shows while a film waits.
        font.ausrichtungH = Quarn_Font3D::RECHTS;
        font.ausrichtungV = Quarn_Font3D::OBEN;
        font.SchreibeAusgerichtet(w - 10.0f, 10.0f, Quarn_Lokalisierung::Uebersetze("TXT_SPIEL_ABKLICKEN").c_str());
        font.Zeichne();
    }
}
}
