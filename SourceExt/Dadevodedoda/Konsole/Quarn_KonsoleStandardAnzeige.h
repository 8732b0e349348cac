// Quarn_KonsoleStandardAnzeige.h -- the on-screen console: recent log lines and a command line over the game.
#pragma once

#include <memory>
#include <string>

#include "Grafik/Quarn_GrafikListe.h"
#include "Grafik/Quarn_GrafikZeichner.h"
#include "Grafik/Quarn_TexturAtlas.h"
#include "InputHandler.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenEingabe.h"
#include "Konsole/Quarn_KonsolenZeilen.h"
#include "Schrift/Quarn_Font3D.h"

// Receives every log line written on the main thread from construction on. The owner opens it by setting
// `sichtbar` and `aktiv` and making it the input system's receiver, and closes it the other way round.
class Quarn_KonsoleStandardAnzeige : public Quarn_KonsoleBasisAnzeige, public Orvix::InputHandler
{
public:
    static constexpr float PanelHoehe = 400.0f;

    // A ".fnt" path is read as a bitmap font (an unreadable one leaves the console without text); any
    // other path is a TrueType file rendered at 12 pixels, whose failure throws the generator's exception.
    explicit Quarn_KonsoleStandardAnzeige(const std::string& fontPfad);
    ~Quarn_KonsoleStandardAnzeige() override;

    void NeueZeile(const char* text, unsigned laenge) override { zeilen.NeueZeile(text, laenge); }
    bool IstAktiv() override { return aktiv; }
    // Draws panel, lines, input and cursor while shown; text over the panel.
    void Zeichne();

    bool OnKeyboardButton(Orvix::Keyboard*, int taste, bool gedrueckt) override
    {
        return eingabe.DrueckeTaste(uint32_t(taste), gedrueckt, zeilen);
    }
    bool OnUnicode(Orvix::Keyboard*, char16_t zeichen) override { return eingabe.Tippe(zeichen, *font); }

    // Lines first: they outlive the graphics, so a line logged while those are torn down is still stored.
    Quarn_KonsolenZeilen zeilen;
    bool sichtbar = false;
    bool aktiv = false;
    Quarn_KonsolenEingabe eingabe;
    Quarn_TexturAtlas panelAtlas;
    Quarn_GrafikListe panelListe;
    Quarn_GrafikZeichner panelZeichner;
    std::unique_ptr<Quarn_Font3D> font;
};
