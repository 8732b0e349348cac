// Steuerung.h -- the controls: turn the input library's channels and events into the four player
// records, the menu action words and the players' cursors.
#pragma once

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Bindung.h"
#include "Erfassung.h"
#include "InputHandler.h"
#include "Kern/TVektor.h"
#include "Spieler/SpielerEingabe.h"
#include "SpielerKonfig.h"

namespace Spiel
{
// Menu action words (action state words like the records'); the GUI host turns them into GUI keys.
enum MenuAktion : int
{
    MENU_LINKS = 0,
    MENU_RECHTS = 1,
    MENU_HOCH = 2,
    MENU_RUNTER = 3,
    MENU_BESTAETIGEN = 4,
    MENU_ZWEITE = 5,
    MENU_ENTER = 6,
    MENU_ZURUECK = 7,
    MENU_LOESCHEN = 8,    // Backspace
    MENU_MODIFIKATOR = 9, // Shift or Ctrl
    MENU_RAD_VOR = 10,
    MENU_RAD_ZURUECK = 11,
    MENU_ENTFERNEN = 12, // Delete
    MENU_AKTIONEN = 13,
};

// Logical channel ids of the input library: player p's are KanalBasis(p) + offset.
constexpr int32_t KanalBasis(int spieler) { return (spieler + 1) * 256; }
enum SteuerKanal : int32_t
{
    KANAL_BEWEGUNG_X = 0, // analog
    KANAL_BEWEGUNG_Y = 1, // analog
    KANAL_ZIEL_X = 2,     // analog
    KANAL_ZIEL_Y = 3,     // analog
    KANAL_SCHUSS = 4,     // digital, up to KANAL_WAFFE7
    KANAL_WURF = 5,
    KANAL_WAFFEWEITER = 6,
    KANAL_WAFFEZURUECK = 7,
    KANAL_WAFFE1 = 8,
    KANAL_WAFFE7 = 14,
    // Global digital channels, not offset by a player base.
    KANAL_ABBRUCH = 15,
    KANAL_LADEN = 16,
    KANAL_SPEICHERN = 17,
    KANAL_SCREENSHOT = 18,
};

class Steuerung : public Orvix::InputHandler
{
public:
    Steuerung() = default;
    ~Steuerung() override;
    Steuerung(const Steuerung&) = delete;
    Steuerung& operator=(const Steuerung&) = delete;

    // Starts the input library on the screen's window (or takes the one already running), becomes its
    // handler, builds the default configurations and binds every channel. Throws "Eingabe gescheitert".
    void Init();
    // Drops the profile connection and the input library's log callback.
    void Schluss();

    // The per-frame step, first in every pump step.
    void Aktualisiere();
    // Queues and draws the cursors of the mouse players (and the menu pointer).
    void ZeichneZeiger();
    // Releases the move sticks and action words of every configured player.
    void SetzeEingabenZurueck();
    void SetMenuAktion(int index, bool gedrueckt);
    int32_t GetMenuAktion(int index) const;
    // The presses that began behind the menu word in this frame: a slow frame can span several quick taps, which the
    // word's bits would show as one.
    int GetMenuDruecke(int index) const;
    // Whether the newest press behind the confirm and second menu words came from a mouse: the menus then act
    // on what lies under the pointer, for a key or pad button on the focus.
    bool IstZeigerKlick() const { return zeigerKlick; }

    // art: 0 keyboard and mouse, 1 pad. A change resets the records, rebinds and saves.
    void SetGeraeteArt(int spieler, int art);
    int GetGeraeteArt(int spieler) const;
    // spielerAnzahl -1 keeps the number of active players. Multi-mouse mode is on while two or more
    // active players use keyboard and mouse.
    void SetMausModus(bool menuZeiger, int spielerAnzahl);
    int GetSpielerAnzahl() const { return spielerAnzahl; }
    bool IstMenuZeiger() const { return menuZeiger; }
    // Screen pixels, z 0; (0, 0, 0) for an index outside 0..3.
    TVektor GetZeiger(int spieler) const;

    void BindeKanaele();
    // Reads the configurations stored in the current profile and binds the channels; a key that is
    // missing keeps the slot's value (SteuerungBelegung.cpp).
    void LiesBelegung();
    // Writes every configuration into the current profile (empty slots as explicit empty bindings), saves
    // the profile and binds the channels again. Without a profile it only binds.
    void SpeichereBelegung();

    // The option rows of a player: the rows of his device kind, then for player 0 the general rows.
    int GetBelegungsAnzahl(int spieler) const;
    // The control action of a row, -1 outside the player's rows.
    int GetZeilenAktion(int spieler, int zeile) const;
    // The translated name of an action (TXT_STEUERAKTION_*), empty outside 0..21.
    static std::string GetAktionsName(int aktion);
    // The translated display text of a slot: device prefix when several devices of its kind exist, then the
    // key, button or axis name; empty for an empty slot or a row outside the player's rows.
    std::string GetBelegungsText(int spieler, int zeile, int slot) const;
    // 1.0 while the input bound to the row is active (axes beyond 0.2, aim moving by more than 0.2 this
    // frame, buttons held), else 0.0.
    float GetAktionsWert(int spieler, int zeile) const;
    // Empties one slot; no rebinding, no saving. Nothing outside the player's rows.
    void LoescheBelegung(int spieler, int zeile, int slot);
    // Stores the flag and saves.
    void SetNachBlick(int spieler, bool an);
    bool GetNachBlick(int spieler) const;

    // Capturing the next input as the binding of a slot (SteuerungErfassung.cpp): accepted from 0.2 s after
    // the start; the callback runs once when an input was taken, then the bindings are saved.
    void StarteErfassung(int spieler, int zeile, int slot, std::function<void()> rueckruf);
    // Cancels a running capture: its callbacks are dropped and the binding stays as it was.
    void BrecheErfassungAb();
    bool IstErfassungAktiv() const { return erfassung.aktiv; }
    const Erfassung& GetErfassung() const { return erfassung; }
    // The player options as the profile stores them (device kind, move relative to the view); taken
    // without saving and without rebinding: LiesBelegung binds afterwards.
    void UebernimmSpielerOptionen(int spieler, int art, bool nachBlick);
    // Re-reads the configurations whenever the current profile changes; Schluss disconnects.
    void VerbindeProfilWechsel(boost::signals2::signal<void()>& profilGewechselt);
    // The screen's display changed: cursor visibility and mouse grab follow full screen.
    void AnzeigeGeaendert();

    // The aim actions, bound as raw axes.
    static bool IstAchsenAktion(int aktion);
    // The input library's log lines go into the game log.
    static void EingabeLog(const char* zeile);
    // The input system's id of device number geraetindex of a kind (clamped to the last one of the
    // kind); -1 without such a device or input system.
    static int32_t GeraeteId(int geraet, int geraetindex);

    // Characters typed this frame while text input is on; emptied at the start of every frame.
    const std::vector<char16_t>& GetZeichen() const { return zeichen; }
    // Set every frame by the GUI host while its focused element takes text: Space is then no menu key.
    void SetTextEingabe(bool an) { textEingabe = an; }
    bool IstTextEingabe() const { return textEingabe; }

    // Empty before Init; four configurations afterwards.
    const std::vector<SpielerKonfig>& GetKonfigurationen() const { return konfigurationen; }
    const std::vector<BindungsPaar>& GetAllgemeineBelegung() const { return allgemeineBelegung; }
    // Action of each row of the keyboard-and-mouse, pad and general lists.
    const std::vector<int>& GetMausZeilen() const { return mausZeilen; }
    const std::vector<int>& GetPadZeilen() const { return padZeilen; }
    const std::vector<int>& GetAllgemeineZeilen() const { return allgemeineZeilen; }

    // Emitted on every pad button and every pad axis event of at least 0.5 that no capture takes.
    boost::signals2::signal<void()> padAktivitaet;

    // Input library events.
    bool OnKeyboardButton(Orvix::Keyboard* tastatur, int taste, bool runter) override;
    bool OnMouseMoved(Orvix::Mouse* maus, float x, float y) override;
    bool OnMouseButton(Orvix::Mouse* maus, int knopf, bool runter) override;
    bool OnMouseWheel(Orvix::Mouse* maus, float delta) override;
    bool OnJoystickButton(Orvix::Joystick* pad, int knopf, bool runter) override;
    bool OnJoystickAxis(Orvix::Joystick* pad, int achse, float wert) override;
    bool OnUnicode(Orvix::Keyboard* tastatur, char16_t zeichen) override;
    void OnDigitalChannelChanged(const Orvix::DigitalChannel& kanal) override;

private:
    void FuelleZeilen();
    void FuelleVorgaben();
    void ErzeugeKanaele();
    void BindeSpieler(int spieler);
    void BindeDigital(int32_t kanal, const BindungsPaar& zeile);
    void BindeAchse(int32_t kanal, const BindungsPaar& zeile, int versatz);
    void BindeAchsenPaar(int32_t kanal, const BindungsPaar& negativ, const BindungsPaar& positiv);
    // The row of an action in the player's active list, null when the list has none.
    const BindungsPaar* Zeile(const SpielerKonfig& konfig, int aktion) const;
    // Keys and mouse buttons of the first devices act on menu words, but not right after a capture.
    bool MenuTastenGesperrt() const;
    // The slot of a player's row (device rows, then for player 0 the general rows); null outside.
    Bindung* Slot(int spieler, int zeile, int slot);
    const Bindung* Slot(int spieler, int zeile, int slot) const;
    // Whether a running capture takes input now (0.2 s after its start).
    bool ErfassungNimmt() const;
    // Completes the capture with that binding: stores it, runs the callbacks, saves. Always true.
    bool Erfasse(const Bindung& bindung);
    void AktualisiereSpieler(int spieler);
    void AktualisiereMenuRichtungen();
    // An edge of a menu word from an input event; a press is counted.
    void MenuEreignis(int index, bool an);

    std::vector<int> mausZeilen, padZeilen, allgemeineZeilen;
    std::vector<SpielerKonfig> konfigurationen;
    std::vector<BindungsPaar> allgemeineBelegung;
    boost::signals2::scoped_connection profilVerbindung;
    boost::signals2::scoped_connection anzeigeVerbindung;
    int32_t menuAktionen[MENU_AKTIONEN] = {};
    int menuDruecke[MENU_AKTIONEN] = {};
    TVektor zeiger[Logik::SpielerAnzahlMax];
    int spielerAnzahl = 1;
    bool menuZeiger = false;
    std::vector<char16_t> zeichen;
    Erfassung erfassung;
    bool textEingabe = false;
    bool zeigerKlick = false;
    // The Return of left Alt+Return, which switches the display, is down: until it is let go it is no one's here.
    bool enterDerAnzeige = false;
};

// The one controls object of the game.
extern Steuerung gSteuerung;
}
