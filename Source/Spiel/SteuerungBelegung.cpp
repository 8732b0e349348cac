// SteuerungBelegung.cpp -- the bindings in the current profile, the option rows and their display texts.
#include <cmath>
#include <string>

#include "AnalogChannel.h"
#include "DigitalChannel.h"
#include "InputSystem.h"
#include "Keyboard.h"
#include "Profil/ProfilVerwaltung.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Steuerung.h"

namespace Spiel
{
namespace
{
// The limit is strict: a stick at exactly 0.2 still counts as idle. It is held against positions
// for the move rows and against one frame's change for the aim rows.
constexpr float AktivSchwelle = 0.2f;

// The stored kind counts the other way round: 0 key or button, 1 axis negative, 2 axis positive.
uint32_t GespeicherteSorte(int32_t sorte) { return uint32_t(2 - sorte); }

// The index is the action number, so the order must follow the STEUER_ values. A new action needs
// its text at the same place, or the names of all later rows shift.
const char* const AktionsTexte[STEUER_AKTIONEN] = {
    "TXT_STEUERAKTION_LAUFLINKS",   "TXT_STEUERAKTION_LAUFRECHTS",   "TXT_STEUERAKTION_LAUFHOCH",
    "TXT_STEUERAKTION_LAUFRUNTER",  "TXT_STEUERAKTION_ZIELEN",       "TXT_STEUERAKTION_ZIELEN_HORIZ",
    "TXT_STEUERAKTION_ZIELEN_VERT", "TXT_STEUERAKTION_SCHUSS",       "TXT_STEUERAKTION_WURF",
    "TXT_STEUERAKTION_WAFFEWEITER", "TXT_STEUERAKTION_WAFFEZURUECK", "TXT_STEUERAKTION_WAFFE1",
    "TXT_STEUERAKTION_WAFFE2",      "TXT_STEUERAKTION_WAFFE3",       "TXT_STEUERAKTION_WAFFE4",
    "TXT_STEUERAKTION_WAFFE5",      "TXT_STEUERAKTION_WAFFE6",       "TXT_STEUERAKTION_WAFFE7",
    "TXT_STEUERAKTION_ABBRUCH",     "TXT_STEUERAKTION_LADEN",        "TXT_STEUERAKTION_SPEICHERN",
    "TXT_STEUERAKTION_SCREENSHOT",
};

struct TastenText
{
    int code;
    const char* text;
};
// Keys with a translated name of their own; a key not listed here is named by its keyboard device.
// A right-hand twin can lie 0x80 above the left one: left Ctrl 0x1D, right Ctrl 0x9D.
const TastenText TastenTexte[] = {
    {0x01, "TXT_EINGABE_TAST_ESCAPE"}, {0x0E, "TXT_EINGABE_TAST_BACKSPACE"}, {0x0F, "TXT_EINGABE_TAST_TAB"},
    {0x1C, "TXT_EINGABE_TAST_ENTER"},  {0x1D, "TXT_EINGABE_TAST_LCTRL"},     {0x2A, "TXT_EINGABE_TAST_LSHIFT"},
    {0x36, "TXT_EINGABE_TAST_RSHIFT"}, {0x38, "TXT_EINGABE_TAST_LALT"},      {0x3A, "TXT_EINGABE_TAST_CAPSLOCK"},
    {0x9D, "TXT_EINGABE_TAST_RCTRL"},  {0xB8, "TXT_EINGABE_TAST_RALT"},      {0xC7, "TXT_EINGABE_TAST_POS1"},
    {0xC9, "TXT_EINGABE_TAST_PAGEUP"}, {0xCF, "TXT_EINGABE_TAST_ENDE"},      {0xD1, "TXT_EINGABE_TAST_PAGEDOWN"},
    {0xD2, "TXT_EINGABE_TAST_EINF"},   {0xD3, "TXT_EINGABE_TAST_ENTF"},      {0xDB, "TXT_EINGABE_TAST_LRSYS"},
    {0xDC, "TXT_EINGABE_TAST_RSYS"},   {0x39, "TXT_EINGABE_TAST_LEERTASTE"}, {0xC8, "TXT_EINGABE_TAST_HOCH"},
    {0xCB, "TXT_EINGABE_TAST_LINKS"},  {0xCD, "TXT_EINGABE_TAST_RECHTS"},    {0xD0, "TXT_EINGABE_TAST_RUNTER"},
};
// Indexed by button number from 0. A fourth button has no entry and gets the general button text
// with its number.
const char* const MausKnopfTexte[] = {"TXT_EINGABE_MAUS_TASTE_LINKS", "TXT_EINGABE_MAUS_TASTE_RECHTS",
                                      "TXT_EINGABE_MAUS_TASTE_MITTE"};
const char* const PadKnopfTexte[] = {
    "TXT_EINGABE_PAD_BUTTON_A",     "TXT_EINGABE_PAD_BUTTON_B",       "TXT_EINGABE_PAD_BUTTON_X",
    "TXT_EINGABE_PAD_BUTTON_Y",     "TXT_EINGABE_PAD_BUTTON_LBUMPER", "TXT_EINGABE_PAD_BUTTON_RBUMPER",
    "TXT_EINGABE_PAD_BUTTON_START", "TXT_EINGABE_PAD_BUTTON_BACK",
};
// The sticks' axes (0, 1 left; 3, 4 right) name their direction: both axes of a stick are "Left stick" alone.
const char* StickTeil(int achse, int sorte, bool achsenAktion)
{
    // Axes 1 and 4 are the vertical ones. Anything else counts as horizontal, so the caller must
    // pass stick axes only, not the triggers 2 and 5.
    const bool senkrecht = achse == 1 || achse == 4;
    // An aim action takes the whole axis, both directions, so the sign in `sorte` says nothing
    // here.
    if (achsenAktion)
        return senkrecht ? "_VERT" : "_HORIZ";
    // Negative is up on a vertical axis, the same sense in which GetAktionsWert reads the move
    // channel.
    if (sorte == SORTE_ACHSE_NEGATIV)
        return senkrecht ? "_HOCH" : "_LINKS";
    return senkrecht ? "_RUNTER" : "_RECHTS";
}
// Indexed by axis number. The stick entries are only the front part of a text id: axis 1 negative
// becomes "TXT_EINGABE_PAD_STICK_LEFT" + "_HOCH". The trigger entries at 2 and 5 are complete ids.
const char* const PadAchsenTexte[] = {
    "TXT_EINGABE_PAD_STICK_LEFT",  "TXT_EINGABE_PAD_STICK_LEFT",  "TXT_EINGABE_PAD_BUTTON_LTRIGGER",
    "TXT_EINGABE_PAD_STICK_RIGHT", "TXT_EINGABE_PAD_STICK_RIGHT", "TXT_EINGABE_PAD_BUTTON_RTRIGGER",
};

// The table's length is deduced, so a longer table needs no change here. The index may be any
// number a profile held; outside the table the result is null, which Uebersetzt turns into an
// empty text.
template <size_t N> const char* Eintrag(const char* const (&tabelle)[N], int32_t i)
{
    return i >= 0 && size_t(i) < N ? tabelle[i] : nullptr;
}

std::string Uebersetzt(const char* id) { return id ? Quarn_Lokalisierung::Uebersetze(id) : std::string(); }

// Row 2, slot 1 under "maus_" gives "maus_C2". The row's position is thus part of the stored
// format: reordering or inserting rows makes existing profiles load their bindings into other
// actions.
std::string SlotSchluessel(const char* praefix, size_t zeile, size_t slot)
{
    return std::string(praefix) + char('A' + zeile) + char('1' + slot);
}

void SchreibeBindung(TEigenschaften& knoten, const Bindung& b)
{
    // Every slot is written, an empty one as the empty binding: a slot emptied on purpose must not get an
    // older binding back on the next start.
    knoten.Set<unsigned int>("geraet", uint32_t(b.geraet));
    // A negative number is stored as its unsigned counterpart, -1 as 4294967295; the cast back to
    // int32_t in LiesBindung restores it.
    knoten.Set<unsigned int>("geraetindex", uint32_t(b.geraetindex));
    knoten.Set<unsigned int>("sorte", GespeicherteSorte(b.sorte));
    knoten.Set<unsigned int>("taste", uint32_t(b.taste));
}

// Lays the stored values over the slot field by field. Without a node, or for a value that is
// absent, the slot keeps what it held before, which at the first read in Init is the default
// binding.
void LiesBindung(const TEigenschaften* knoten, Bindung& b)
{
    if (!knoten)
        return;
    const auto lies = [knoten](const char* name, int32_t& ziel) {
        if (const TEigenschaften* k = knoten->FindeKnoten(name); k && k->HatWert())
            ziel = int32_t(Logik::Profil::LiesUInt(*k, "", uint32_t(ziel)));
    };
    lies("geraet", b.geraet);
    lies("geraetindex", b.geraetindex);
    lies("taste", b.taste);
    if (const TEigenschaften* k = knoten->FindeKnoten("sorte"); k && k->HatWert())
    {
        // The kind is read apart from the other three because it must be turned round: stored 0
        // gives 2, stored 1 stays 1. The default 3 lies outside the valid range, so it fails the
        // test below and the slot's kind stays.
        const uint32_t sorte = Logik::Profil::LiesUInt(*k, "", 3);
        // The test has to come before the subtraction, which is unsigned: 2 - 3 would wrap round
        // instead of giving a usable kind.
        if (sorte <= 2)
            b.sorte = int32_t(2 - sorte);
    }
}

void SchreibeListe(TEigenschaften& knoten, const char* praefix, const std::vector<BindungsPaar>& liste)
{
    for (size_t r = 0; r < liste.size(); ++r)
        for (size_t s = 0; s < 2; ++s)
            SchreibeBindung(knoten.HoleKnoten(SlotSchluessel(praefix, r, s)), liste[r][s]);
}

// The length of the list in memory decides what is looked up, not the profile. The rows must
// therefore be filled before reading; an empty list would take nothing.
void LiesListe(const TEigenschaften& knoten, const char* praefix, std::vector<BindungsPaar>& liste)
{
    for (size_t r = 0; r < liste.size(); ++r)
        for (size_t s = 0; s < 2; ++s)
            LiesBindung(knoten.FindeKnoten(SlotSchluessel(praefix, r, s)), liste[r][s]);
}

// Player 0 is "steuerung_A", player 3 "steuerung_D".
std::string SpielerKnoten(size_t spieler) { return std::string("steuerung_") + char('A' + spieler); }
} // namespace

// Both lists of a player are written whatever his device kind, so switching the kind and back
// finds the earlier bindings again.
void Steuerung::SpeichereBelegung()
{
    if (Logik::Profil* profil = Logik::AktuellesProfil())
    {
        TEigenschaften& baum = profil->GetWerte();
        // Marks that the player nodes were written; LiesBelegung passes over them while this is
        // missing or 0.
        baum.Set<unsigned int>("steuer_version", 1u);
        for (size_t p = 0; p < konfigurationen.size(); ++p)
        {
            const SpielerKonfig& k = konfigurationen[p];
            TEigenschaften& knoten = baum.HoleKnoten(SpielerKnoten(p));
            knoten.Set<unsigned int>("art", uint32_t(k.art));
            knoten.Set<unsigned int>("nachBlick", k.nachBlick ? 1u : 0u);
            SchreibeListe(knoten, "maus_", k.mausBelegung);
            SchreibeListe(knoten, "pad_", k.padBelegung);
        }
        // The general rows exist once for the whole game, so they have a node beside the players'
        // and not inside one.
        SchreibeListe(baum.HoleKnoten("steuerung_allg"), "aktion_", allgemeineBelegung);
        profil->Speichere();
    }
    // Outside the profile branch, so that changed bindings take effect even when there is nowhere
    // to store them.
    BindeKanaele();
}

// Runs at the end of Init and again at every profile change. The rows must exist by then, as only
// existing slots are filled.
void Steuerung::LiesBelegung()
{
    if (const Logik::Profil* profil = Logik::AktuellesProfil())
    {
        const TEigenschaften& baum = profil->GetWerte();
        // This condition covers the player loop alone; the general list further down is read
        // whatever the version says.
        if (Logik::Profil::LiesUInt(baum, "steuer_version", 0) != 0)
            for (size_t p = 0; p < konfigurationen.size(); ++p)
            {
                const TEigenschaften* knoten = baum.FindeKnoten(SpielerKnoten(p));
                if (!knoten)
                    continue;
                SpielerKonfig& k = konfigurationen[p];
                // Unlike a binding, a missing device kind does not keep its old value: it falls
                // back to 0, keyboard and mouse, and a missing `nachBlick` to false.
                k.art = int32_t(Logik::Profil::LiesUInt(*knoten, "art", 0));
                k.nachBlick = Logik::Profil::LiesUInt(*knoten, "nachBlick", 0) > 0;
                LiesListe(*knoten, "maus_", k.mausBelegung);
                LiesListe(*knoten, "pad_", k.padBelegung);
            }
        if (const TEigenschaften* allg = baum.FindeKnoten("steuerung_allg"))
            LiesListe(*allg, "aktion_", allgemeineBelegung);
    }
    BindeKanaele();
}

// Counts the rows of the active device kind only, so the number can change when the player's
// device kind does.
int Steuerung::GetBelegungsAnzahl(int spieler) const
{
    if (spieler < 0 || size_t(spieler) >= konfigurationen.size())
        return 0;
    const size_t geraet = konfigurationen[size_t(spieler)].AktiveBelegung().size();
    return int(geraet + (spieler == 0 ? allgemeineBelegung.size() : 0));
}

// Rows are numbered through both lists: if the device list had 10 rows, row 10 of player 0 would
// be the first general one, and for any other player it would give -1. Slot splits the number in
// the same way; the two must stay in step, or a row shows one action's name with another's
// binding.
int Steuerung::GetZeilenAktion(int spieler, int zeile) const
{
    if (spieler < 0 || size_t(spieler) >= konfigurationen.size() || zeile < 0)
        return -1;
    const std::vector<int>& liste = konfigurationen[size_t(spieler)].art != ART_MAUS_TASTATUR ? padZeilen : mausZeilen;
    if (size_t(zeile) < liste.size())
        return liste[size_t(zeile)];
    // Cannot wrap round: a row below the list's size has already returned.
    const size_t allgemein = size_t(zeile) - liste.size();
    return spieler == 0 && allgemein < allgemeineZeilen.size() ? allgemeineZeilen[allgemein] : -1;
}

std::string Steuerung::GetAktionsName(int aktion) { return Uebersetzt(Eintrag(AktionsTexte, aktion)); }

// The pointer leads into the list itself, so it must not be kept across anything that resizes or
// replaces that list.
const Bindung* Steuerung::Slot(int spieler, int zeile, int slot) const
{
    if (spieler < 0 || size_t(spieler) >= konfigurationen.size() || zeile < 0 || slot < 0 || slot > 1)
        return nullptr;
    const SpielerKonfig& k = konfigurationen[size_t(spieler)];
    // AktiveBelegung takes every kind but 0 for a pad. A number from a profile that is neither
    // kind gets no slot here, so its rows show no text and cannot be emptied.
    if (k.art != ART_MAUS_TASTATUR && k.art != ART_PAD)
        return nullptr;
    const std::vector<BindungsPaar>& liste = k.AktiveBelegung();
    if (size_t(zeile) < liste.size())
        return &liste[size_t(zeile)][size_t(slot)];
    const size_t allgemein = size_t(zeile) - liste.size();
    return spieler == 0 && allgemein < allgemeineBelegung.size() ? &allgemeineBelegung[allgemein][size_t(slot)]
                                                                 : nullptr;
}

Bindung* Steuerung::Slot(int spieler, int zeile, int slot)
{
    // The cast to const picks the other overload; without it this would call itself without end.
    // Taking const away again is allowed because the object here is not const.
    return const_cast<Bindung*>(static_cast<const Steuerung*>(this)->Slot(spieler, zeile, slot));
}

// Builds the text from up to three parts: device prefix, input name and direction sign. Each
// branch below may leave the name empty, and the general text with a number then stands in.
std::string Steuerung::GetBelegungsText(int spieler, int zeile, int slot) const
{
    const Bindung* b = Slot(spieler, zeile, slot);
    const int aktion = GetZeilenAktion(spieler, zeile);
    if (!b)
        return std::string();
    const bool achsenAktion = IstAchsenAktion(aktion);
    const Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();

    const char* geraetText = nullptr;
    uint32_t anzahl = 0;
    switch (b->geraet)
    {
    case GERAET_TASTATUR:
        geraetText = "TXT_STEUERGERAET_TASTATUR";
        anzahl = system ? system->GetKeyboardCount() : 0;
        break;
    case GERAET_MAUS:
        geraetText = "TXT_STEUERGERAET_MAUS";
        anzahl = system ? system->GetMouseCount() : 0;
        break;
    case GERAET_PAD:
        geraetText = "TXT_STEUERGERAET_PAD";
        anzahl = system ? system->GetJoystickCount() : 0;
        break;
    default: return std::string();
    }
    std::string praefix;
    // Device numbers count from 0 but are shown from 1: with two mice attached, index 1 gives the
    // device's name followed directly by "2". With no input system the count is 0 and no number
    // appears.
    if (anzahl > 1)
        praefix = Uebersetzt(geraetText) + std::to_string(b->geraetindex + 1);
    // A pad's "B" in a keyboard player's table would read as the key B: a pad input there names its device.
    else if (b->geraet == GERAET_PAD && GetGeraeteArt(spieler) != ART_PAD)
        praefix = Uebersetzt(geraetText);

    std::string name;
    // Set when the name itself already tells the direction, so that no sign is added at the end.
    bool richtungGenannt = false;
    if (b->geraet == GERAET_TASTATUR)
    {
        // A keyboard has no axes: for an axis binding or an aim action the name stays empty and
        // the general text is used.
        if (!b->IstAchse() && !achsenAktion)
        {
            for (const TastenText& t : TastenTexte)
                if (t.code == b->taste)
                    name = Uebersetzt(t.text);
            // Asks the device only for keys the table does not name. GeraeteId moves an index
            // beyond the attached keyboards to the last one, so a binding to an absent keyboard
            // still gets its key's name.
            if (name.empty() && system && system->GetKeyboardCount() > 0)
            {
                const int32_t id = GeraeteId(GERAET_TASTATUR, b->geraetindex);
                if (const Orvix::Device* d = id >= 0 ? system->GetDevice(id) : nullptr)
                    d->GetButtonText(name, b->taste);
            }
        }
    }
    else if (b->geraet == GERAET_MAUS)
    {
        if (!achsenAktion)
        {
            // On a row that is no aim action, only the wheel has a name among the mouse axes. Axis
            // 0 or 1 falls through to the general axis text, such as number 1 with its sign.
            if (!b->IstAchse())
                name = Uebersetzt(Eintrag(MausKnopfTexte, b->taste));
            else if (b->taste == 2)
                name = Uebersetzt("TXT_EINGABE_MAUS_MAUSRAD");
        }
        else if (aktion == STEUER_ZIELEN && b->taste == 0)
            name = Uebersetzt("TXT_EINGABE_MAUS_BEWEGUNG");
        else
        {
            // Used by the separate horizontal and vertical aim rows, and by the combined one when
            // it is bound to something other than axis 0.
            const char* const achsen[] = {"TXT_EINGABE_MAUS_BEWEGUNG_HORIZ", "TXT_EINGABE_MAUS_BEWEGUNG_VERT",
                                          "TXT_EINGABE_MAUS_MAUSRAD"};
            name = Uebersetzt(Eintrag(achsen, b->taste));
        }
    }
    else if (b->IstAchse() && (b->taste == 0 || b->taste == 1 || b->taste == 3 || b->taste == 4))
    {
        // The condition above admits only 0, 1, 3 and 4, all inside the table, so Eintrag cannot
        // return null; a std::string must not be built from null.
        name = Uebersetzt((std::string(Eintrag(PadAchsenTexte, b->taste)) +
                           StickTeil(b->taste, b->sorte, achsenAktion)).c_str());
        richtungGenannt = true;
    }
    else
        name = Uebersetzt(b->IstAchse() ? Eintrag(PadAchsenTexte, b->taste) : Eintrag(PadKnopfTexte, b->taste));

    std::string text = praefix;
    if (!praefix.empty())
        text += ' ';
    // Numbers are shown from 1 here too: pad button 8, the first without a name, reads as the
    // general button text with 9.
    if (!name.empty())
        text += name;
    else
        text += (b->IstAchse() ? Uebersetzt("AXIS") : Uebersetzt("TXT_EINGABE_PAD_BUTTON_ALLG")) +
                std::to_string(b->taste + 1);
    // Tells the two halves of one axis apart, as with the wheel's two directions. An aim action
    // uses both halves and gets no sign.
    if (b->IstAchse() && !achsenAktion && !richtungGenannt)
        text += b->sorte == SORTE_ACHSE_NEGATIV ? "-" : "+";
    return text;
}

// Reads the logical channels and not the slot, so either slot of the row can make it active, and a
// changed binding shows only once the channels are bound again.
float Steuerung::GetAktionsWert(int spieler, int zeile) const
{
    Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    const int aktion = GetZeilenAktion(spieler, zeile);
    if (!system || aktion < 0)
        return 0.0f;
    // Player 0 starts at 256, player 1 at 512. Weapon 1 lies four actions after fire, so for
    // player 1 it is read from 512 + 4 + 4 = 520. The global channels are used without this base.
    const int32_t basis = KanalBasis(spieler);
    const auto wert = [system, basis](int32_t k) { return system->GetAnalogChannel(basis + k).value; };
    // Aim is judged by its change, because its value can be a position: Init takes it as the
    // cursor's place for mouse players, and a resting mouse would otherwise count as active.
    const auto bewegt = [system, basis](int32_t k) { return std::abs(system->GetAnalogChannel(basis + k).delta); };
    bool an = false;
    switch (aktion)
    {
    case STEUER_LAUFLINKS: an = wert(KANAL_BEWEGUNG_X) < -AktivSchwelle; break;
    case STEUER_LAUFRECHTS: an = wert(KANAL_BEWEGUNG_X) > AktivSchwelle; break;
    case STEUER_LAUFHOCH: an = wert(KANAL_BEWEGUNG_Y) < -AktivSchwelle; break;
    case STEUER_LAUFRUNTER: an = wert(KANAL_BEWEGUNG_Y) > AktivSchwelle; break;
    // The larger of the two axes counts, not the length of the movement: 0.15 on both stays below
    // the limit.
    case STEUER_ZIELEN: an = std::max(bewegt(KANAL_ZIEL_X), bewegt(KANAL_ZIEL_Y)) > AktivSchwelle; break;
    case STEUER_ZIELEN_HORIZ: an = bewegt(KANAL_ZIEL_X) > AktivSchwelle; break;
    case STEUER_ZIELEN_VERT: an = bewegt(KANAL_ZIEL_Y) > AktivSchwelle; break;
    default:
        // Fire to weapon 7 are the player's digital channels, cancel to screenshot the global ones, in
        // the order of the actions.
        if (aktion >= STEUER_SCHUSS && aktion <= STEUER_WAFFE7)
            an = system->GetDigitalChannel(basis + KANAL_SCHUSS + (aktion - STEUER_SCHUSS)).state;
        else if (aktion >= STEUER_ABBRUCH && aktion <= STEUER_SCREENSHOT)
            an = system->GetDigitalChannel(KANAL_ABBRUCH + (aktion - STEUER_ABBRUCH)).state;
        break;
    }
    return an ? 1.0f : 0.0f;
}

// The channels keep following the old binding until they are bound again, for example by
// SpeichereBelegung.
void Steuerung::LoescheBelegung(int spieler, int zeile, int slot)
{
    if (Bindung* b = Slot(spieler, zeile, slot))
        *b = Bindung{};
}

void Steuerung::SetNachBlick(int spieler, bool an)
{
    if (spieler < 0 || size_t(spieler) >= konfigurationen.size())
        return;
    konfigurationen[size_t(spieler)].nachBlick = an;
    // This also writes the profile and rebinds every channel, on each call, even when the flag had
    // this value already.
    SpeichereBelegung();
}

bool Steuerung::GetNachBlick(int spieler) const
{
    // False for a player without a configuration, which before Init is every player.
    return spieler >= 0 && size_t(spieler) < konfigurationen.size() && konfigurationen[size_t(spieler)].nachBlick;
}
}
