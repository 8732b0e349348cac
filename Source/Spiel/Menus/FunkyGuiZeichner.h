// FunkyGuiZeichner.h -- the game's GUI renderer: the menu background and frame, clip areas and every widget.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "Grafik/Quarn_GrafikListe.h"
#include "Grafik/Quarn_GrafikZeichner.h"
#include "Grafik/Quarn_TexturAtlas.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "GuiRenderer.h"
#include "Kern/TAlphaFarbe.h"
#include "Kern/TZeit.h"

class Quarn_Font3D;
class Quarn_Renderziel;
class Quarn_Textur;

namespace Gui
{
class BildQuelle;
class Oberflaeche;
}

namespace Logik
{
class PartikelWelt;
}

namespace Spiel
{
// Everything between BeginneFrame and BeendeFrame goes into a composition picture of the screen's size:
// the noise effect ("Rausch.effekt"), the background picture and the swaying silhouette, the drifting ash,
// then the pages and the rising fire. BeendeFrame passes that picture through the GUI effect ("Gui.effekt",
// which also shows the idle glow) and puts the result onto the screen with the GUI's opacity, which follows
// the fading of the pages, so menus fade in and out as a whole over whatever the game mode drew; the maker's
// logo, the turning portal and the version text go on top.
//
// Positions are absolute screen pixels; sprites are queued in the GUI atlas and drawn relative to the
// current clip area, flushed before every change of clip area and at the end of the frame.
class FunkyGuiZeichner : public Gui::Renderer
{
public:
    // Graphic ids of the GUI atlas.
    enum Grafik : uint32_t
    {
        GRAFIK_FUELLUNG = 0, // plain fill: lines, caret, flashes
        GRAFIK_LEISTE = 1,   // 1..3: strip caps and middle
        GRAFIK_RAHMEN = 4,   // 4..12: the nine-piece frame, row by row
        GRAFIK_HINTERGRUND = 13,
        GRAFIK_LOGO_KLEIN = 14,
        GRAFIK_PORTAL = 15,
        GRAFIK_SILHOUETTE = 16,
        GRAFIK_KAESTCHEN = 30,
        GRAFIK_HAKEN = 31,
        GRAFIK_PFEIL = 32,
        GRAFIK_GRIFF = 33, // 33..35: slider handle strip
        GRAFIK_KASTEN = 36,
    };
    static constexpr int BuildNummer = 5;

    // Loads "GuiGrafik.png" and the menu pictures from the data folder into the GUI atlas. Throws
    // Quarn_Ausnahme "Gui-Grafik nicht gefunden" without "GuiGrafik.png"; a missing picture only stays empty.
    FunkyGuiZeichner();
    ~FunkyGuiZeichner() override;
    FunkyGuiZeichner(const FunkyGuiZeichner&) = delete;
    FunkyGuiZeichner& operator=(const FunkyGuiZeichner&) = delete;

    void BeginneFrame() override;
    void BeginneSeite(Gui::Basis& element, const TVektor& position, const TVektor& groesse) override;
    void BeendeSeite(Gui::Basis& element) override;
    void BeendeFrame() override;
    void ZeichneScrollBereich(Gui::ScrollBereich& element) override;
    void ZeichneSchieber(Gui::Schieber& element) override;
    void ZeichneTabelle(Gui::Tabelle& element) override;
    void ZeichneEingabeZeile(Gui::EingabeZeile& element) override;
    void ZeichneAuswahl(Gui::Auswahl& element) override;
    void ZeichneCheckbox(Gui::Checkbox& element) override;
    void ZeichneHinweis(Gui::Hinweis& element) override;
    void ZeichneButton(Gui::Button& element) override;
    void ZeichneBild(Gui::Bild& element) override;
    void ZeichneText(Gui::Text& element) override;
    // Pages get their background; the surface is remembered for this frame and moves the idle glow.
    void ZeichneElement(Gui::Basis& element) override;

    // The drawing routines the widgets are made of; positions absolute, in screen pixels.
    void ZeichneKasten(const Gui::Basis& element, bool aktiv);
    void ZeichneEcken(float staerke, float x, float y, float breite, float hoehe);
    void ZeichneFokusEcken(const Gui::Basis& element);
    // A three-piece strip of the graphics erste, erste + 1, erste + 2 along x (or downwards when vertical).
    void ZeichneLeiste(float x, float y, float laenge, float dicke, const TAlphaFarbe& farbe, uint32_t erste,
                       bool vertikal);
    void ZeichneRahmen(float x, float y, float breite, float hoehe, const TAlphaFarbe& farbe);
    // Picture (shrunk to the height, never grown) and caption; ausrichtungH 0/1/2, ausrichtungV 0/4/8.
    // A caption too wide is written smaller, at most at `schrift` pixels (0: the menu font's size).
    void ZeichneInhalt(const TVektor& position, const TVektor& groesse, const Gui::BildQuelle* bild,
                       const std::string& text, const TAlphaFarbe& farbe, bool aktiv, int ausrichtungH,
                       int ausrichtungV, float schrift = 0.0f);
    // The size every button of the button's page writes its caption at: the largest at which each fits its box, so
    // that one long caption is not written smaller than the others beside it.
    float KnopfSchrift(const Gui::Button& knopf);
    void SchreibeText(float x, float y, float breite, float hoehe, const std::string& text, const TAlphaFarbe& farbe,
                      float groesse, int ausrichtungH, int ausrichtungV);
    void ZeichneGrafik(uint32_t id, float x, float y, float breite, float hoehe, const TAlphaFarbe& farbe,
                       float winkel = 0.0f);
    // Draws what is queued in the GUI atlas and in the font.
    void Leere();

    // The text colour of an enabled or disabled element.
    static TAlphaFarbe TextFarbe(bool aktiv);

    Quarn_ZeichenAtlas& GetAtlas() { return atlas; }
    Quarn_Font3D* GetSchrift() const { return schrift.get(); }
    // The box width in which a caption is written whole at `groesse` (with the room kept free at its ends): a page
    // whose buttons should all keep the full size makes them this wide. Sets the font's scale.
    static float KnopfBreiteFuer(Quarn_Font3D& schrift, const std::string& text, float groesse);
    const TVektor& GetUrsprung() const { return ursprung; }
    size_t GetClipTiefe() const { return clips.size(); }
    // The GUI opacity of the last frame, and when the next idle glow starts.
    float GetDeckkraft() const { return deckkraft; }
    TZeit GetGlanzZeit() const { return glanzZeit; }

private:
    struct Clip
    {
        TVektor ursprung;
        TVektor groesse;
        Gui::Basis* element;
    };

    static void LadeGrafiken(Quarn_GfxAtlas& ziel);
    // Copies the graphics the menu's effects show from the game's colour atlas, once.
    void FuellePartikelAtlas();
    // The menu atlas's pixels, read again into its image; false (logged) when the pictures cannot be read or
    // no longer land where they were.
    bool ZeichneGrafikenNeu(Quarn_Bild& bild) const;
    // The draw factor of a boxed widget; its box is drawn when it shows at all.
    float BeginneKastenWidget(const Gui::Basis& element, bool aktiv);
    void Surface(Gui::Oberflaeche& neu);
    void ZeichneSeitenHintergrund(Gui::Basis& seite);
    void SetzeClip(const TVektor& ursprung, const TVektor& groesse);
    // The composition picture: made or re-made when the screen's size changed or the device lost it.
    bool PruefeKomposition();
    // A texture of the size that is drawn into, entered as graphic 0 of the atlas; its target, or null.
    static Quarn_Renderziel* ErzeugeBild(Quarn_TexturAtlas& bild, int breite, int hoehe);
    void GibKompositionFrei();
    void ZeichneRauschen(float t);
    void ZeichneFremd(Quarn_TexturAtlas& fremd, int index, const TVektor& mitte, float breite, float hoehe,
                      const TAlphaFarbe& farbe);
    float Schriftgroesse() const;
    // The size at which the text is at most `breite` wide: `groesse`, or smaller.
    float EinpassGroesse(const std::string& text, float groesse, float breite) const;

    Quarn_ZeichenAtlas atlas;
    std::shared_ptr<Quarn_Font3D> schrift;
    TVektor ursprung;
    std::deque<Clip> clips;
    Gui::Oberflaeche* oberflaeche = nullptr;
    TZeit glanzZeit;
    TZeit letzteEingabe;
    float deckkraft = 1.0f;

    Quarn_TexturAtlas rausch;
    int32_t rauschEffekt = -1;
    int32_t guiEffekt = -1;
    Quarn_TexturAtlas komposition;
    Quarn_Renderziel* kompositionsZiel = nullptr;
    // What the GUI effect made of the composition, when drawing the long way.
    Quarn_TexturAtlas effektBild;
    Quarn_Renderziel* effektZiel = nullptr;
    Quarn_GrafikZeichner kompositionsZeichner;
    Quarn_GrafikZeichner fremdZeichner;
    int kompositionBreite = 0;
    int kompositionHoehe = 0;
    bool kompositionAktiv = false;

    std::unique_ptr<Logik::PartikelWelt> asche;
    std::unique_ptr<Logik::PartikelWelt> feuer;
    // The few graphics of ash and fire, under the graphics manager's ids: the menu makes no texture of the game's
    // whole colour atlas.
    Quarn_ZeichenAtlas partikelAtlas;
    bool partikelAtlasGefuellt = false;
    // KnopfSchrift of each page this frame.
    std::map<const Gui::Basis*, float> knopfSchriften;
};
}
