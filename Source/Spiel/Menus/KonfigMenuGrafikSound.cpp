// KonfigMenuGrafikSound.cpp -- the graphics page with its resolution list, and the sound page.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "Grafik/Quarn_Screen3D.h"
#include "GuiHSchieber.h"
#include "GuiLayout.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Menus/EinstellungsZeilen.h"
#include "Menus/KonfigMenu.h"
#include "Menus/MenuDienste.h"
#include "Profil/ProfilOptionen.h"
#include "TextFormat.h"

namespace Spiel
{
namespace
{
// Seconds between two test sounds. SetzeLautstaerke runs for every value a slider signals, so
// without this pause one drag would start a whole string of them.
constexpr float TesttonPause = 6.0f;
// Sound table slot of the shotgun, the effects' test sound.
constexpr int TesttonKrach = 4;
// The smallest window the pages are laid out for, and the window sizes offered besides the monitor's own modes.
constexpr int KleinsteBreite = 960, KleinsteHoehe = 540;
// FuelleAufloesungen filters these by the desktop size: on a 1920 x 1080 desktop 1680 x 1050
// stays, while 1920 x 1200 drops out for its height.
constexpr std::pair<int, int> FensterGroessen[] = {{960, 540},   {1024, 576},  {1152, 648},  {1280, 720},  {1280, 800},
                                                   {1366, 768},  {1440, 900},  {1600, 900},  {1680, 1050}, {1920, 1080},
                                                   {1920, 1200}, {2560, 1440}, {3840, 2160}};
}

// Every collected member starts from the setting in force, so applying after a single change hands
// on the others as they were. Controls get their value before their signal is connected: the
// handlers end in GrafikGeaendert, which needs uebernehmenKnopf, and that button is created last.
void KonfigMenu::BaueGrafikSeite()
{
    Gui::Seite* s = seiteGrafik;
    s->AddKind(NeuerText("TXT_KONFIG_GRAFIK_TITEL", Gui::Text::FESTE_HOEHE));
    s->AddKind(NeuerAbstand(10.0f, 0.5f, true));

    // The list offers window sizes or the monitor's modes, as the full-screen box below says.
    vollbild = fullscreen.boolWert;
    // Together with vollbild this must be set before FuelleAufloesungen, which reads both to
    // choose the kind of list and the entry to preselect.
    gewaehlterModus = gScreen.modus;
    aufloesungWahl = new Gui::Auswahl();
    FuelleAufloesungen();
    aufloesungWahl->auswahlSignal.connect([this](unsigned i) { AufloesungGewaehlt(i); });
    Zeile(s, "TXT_KONFIG_GRAFIK_AUFLOESUNG", aufloesungWahl);

    // These only collect their value; the apply button applies them together.
    vsync = ::vsync.boolWert;
    auto* vsyncBox = new Gui::Checkbox(Text("TXT_KONFIG_GRAFIK_VSYNC"), vsync);
    vsyncBox->aenderungsSignal.connect([this](bool an) {
        vsync = an;
        GrafikGeaendert();
    });
    Zeile(s, "TXT_KONFIG_GRAFIK_VSYNC", vsyncBox);
    auto* vollbildBox = new Gui::Checkbox(Text("TXT_KONFIG_GRAFIK_VOLLBILD"), vollbild);
    vollbildBox->aenderungsSignal.connect([this](bool an) {
        vollbild = an;
        FuelleAufloesungen();
        GrafikGeaendert();
    });
    Zeile(s, "TXT_KONFIG_GRAFIK_VOLLBILD", vollbildBox);
    s->AddKind(NeuerAbstand(10.0f, 0.5f, true));

    schattenStufe = Logik::GetKonfigSchatten();
    auto* schatten = new Gui::Auswahl();
    // The text keys count from 1, the options from 0: key 3 is option 2, and schattenStufe holds
    // the option's index, 0 to 3.
    for (int i = 1; i <= 4; ++i)
        schatten->AddOption(Text("TXT_KONFIG_GRAFIK_SCHATTEN_" + std::to_string(i)));
    schatten->SetAuswahl(schattenStufe);
    schatten->auswahlSignal.connect([this](unsigned i) {
        schattenStufe = i;
        GrafikGeaendert();
    });
    Zeile(s, "TXT_KONFIG_GRAFIK_SCHATTEN", schatten);

    lichtStufe = Logik::GetKonfigLicht();
    auto* licht = new Gui::Auswahl();
    // Again keys from 1 and options from 0, so lichtStufe runs from 0 to 2.
    for (int i = 1; i <= 3; ++i)
        licht->AddOption(Text("TXT_KONFIG_GRAFIK_LEUCHT_" + std::to_string(i)));
    licht->SetAuswahl(lichtStufe);
    licht->hinweisText = Text("TXT_KONFIG_GRAFIK_LEUCHT_TOOLTIP");
    licht->auswahlSignal.connect([this](unsigned i) {
        lichtStufe = i;
        GrafikGeaendert();
    });
    Zeile(s, "TXT_KONFIG_GRAFIK_LEUCHT", licht);

    bildeffekt = Logik::GetKonfigBildeffekt();
    auto* effektBox = new Gui::Checkbox(Text("TXT_KONFIG_GRAFIK_POSTFX"), bildeffekt);
    effektBox->aenderungsSignal.connect([this](bool an) {
        bildeffekt = an;
        GrafikGeaendert();
    });
    Zeile(s, "TXT_KONFIG_GRAFIK_POSTFX", effektBox);

    // Unlike the options above, this one is written to the configuration at once and leaves the
    // apply button alone. It is read back as a number, with everything above 0.5 shown as on.
    auto* ruettelBox = new Gui::Checkbox(Text("TXT_KONFIG_GRAFIK_SCHUETTEL"), Logik::GetKonfigRuetteln() > 0.5f);
    ruettelBox->aenderungsSignal.connect([](bool an) { Logik::SetKonfigRuetteln(an); });
    Zeile(s, "TXT_KONFIG_GRAFIK_SCHUETTEL", ruettelBox);
    s->AddKind(NeuerAbstand(10.0f, 0.5f, true));

    uebernehmenKnopf = NeuerKnopf("TXT_KONFIG_GRAFIK_UEBERNEHMEN", [this] { Uebernehmen(); });
    uebernehmenKnopf->SetAktiv(false);
    s->AddKind(uebernehmenKnopf);
    s->AddKind(NeueZeile(Gui::Layout::VERTIKAL));
}

// Works in one direction only: setting an option back to its old value leaves the button active.
void KonfigMenu::GrafikGeaendert() { uebernehmenKnopf->SetAktiv(true); }

// Rebuilds modi and the options of aufloesungWahl in the same order, so option i is modi[i];
// AufloesungGewaehlt relies on that. Runs when the page is built and again whenever the
// full-screen box changes, since the two kinds of list differ.
void KonfigMenu::FuelleAufloesungen()
{
    modi.clear();
    // Compares width and height only, so a size found both in the table and among the monitor's
    // modes gets a single entry. The two other fields are stored as 0.
    const auto dazu = [this](int b, int h) {
        for (const Quarn_Darstellungsmodus& d : modi)
            if (d.breite == b && d.hoehe == h)
                return;
        modi.push_back({b, h, 0, 0});
    };
    // Either service may be unset. Without the monitor's modes the full-screen list stays empty
    // and the choice is disabled at the end.
    const MenuDienste& d = Dienste();
    const std::vector<Quarn_Darstellungsmodus> monitor =
        d.bildschirmModi ? d.bildschirmModi() : std::vector<Quarn_Darstellungsmodus>{};
    if (vollbild)
    {
        // Full screen shows what the monitor can, in its order.
        for (const Quarn_Darstellungsmodus& m : monitor)
            if (m.breite >= KleinsteBreite && m.hoehe >= KleinsteHoehe)
                dazu(m.breite, m.hoehe);
    }
    else
    {
        // A window takes any size from the smallest the pages are laid out for up to the desktop's.
        const Quarn_Darstellungsmodus desktop = d.desktopModus ? d.desktopModus() : Quarn_Darstellungsmodus{};
        // Both sides must fit: on a 1366 x 768 desktop 1280 x 800 fails by its height, while 1366
        // x 768 itself still passes.
        const auto passt = [&desktop](int b, int h) {
            return b >= KleinsteBreite && h >= KleinsteHoehe && b <= desktop.breite && h <= desktop.hoehe;
        };
        for (const auto& [b, h] : FensterGroessen)
            if (passt(b, h))
                dazu(b, h);
        for (const Quarn_Darstellungsmodus& m : monitor)
            if (passt(m.breite, m.hoehe))
                dazu(m.breite, m.hoehe);
    }
    // The display as it is belongs in a list of its kind, also a window sized by hand: the page shows what the
    // player sees, and choosing it back is possible.
    const Quarn_Darstellungsmodus& jetzt = gScreen.modus;
    // Added without the size limits above, so a window dragged smaller than the minimum is listed
    // too. An empty list stays empty, and the current size is left out while the box differs from
    // the mode in force.
    if (!modi.empty() && vollbild == fullscreen.boolWert && jetzt.breite > 0 && jetzt.hoehe > 0)
        dazu(jetzt.breite, jetzt.hoehe);
    // The window list is gathered from several sources and needs sorting: 1280 x 720 comes before
    // 1280 x 800. The full-screen list keeps the monitor's order, with an added current size at
    // its end.
    if (!vollbild)
        std::sort(modi.begin(), modi.end(), [](const Quarn_Darstellungsmodus& a, const Quarn_Darstellungsmodus& b) {
            return a.breite != b.breite ? a.breite < b.breite : a.hoehe < b.hoehe;
        });

    // The choice stays where it was; a size the other kind of list lacks becomes the nearest one it has.
    size_t gewaehlt = modi.size();
    // modi.size() stands for "not found". Sizes are unique here, so at most one entry matches.
    for (size_t i = 0; i < modi.size(); ++i)
        if (modi[i].breite == gewaehlterModus.breite && modi[i].hoehe == gewaehlterModus.hoehe)
            gewaehlt = i;
    if (gewaehlt == modi.size() && !modi.empty())
    {
        // Sum of the differences in width and height. For 1366 x 768, the size 1280 x 720 is 86 +
        // 48 = 134 away and 1920 x 1080 is 554 + 312 = 866, so 1280 x 720 wins. On a tie the
        // earlier entry is taken.
        const auto abstand = [this](const Quarn_Darstellungsmodus& m) {
            return std::abs(m.breite - gewaehlterModus.breite) + std::abs(m.hoehe - gewaehlterModus.hoehe);
        };
        gewaehlt = size_t(std::min_element(modi.begin(), modi.end(),
                                           [&abstand](const Quarn_Darstellungsmodus& a,
                                                      const Quarn_Darstellungsmodus& b) {
                                               return abstand(a) < abstand(b);
                                           }) -
                          modi.begin());
        // The collected mode has to be one the list shows. Switching the box back therefore
        // searches from this size, not from the one chosen before.
        gewaehlterModus = modi[gewaehlt];
    }
    aufloesungWahl->LeereOptionen();
    for (const Quarn_Darstellungsmodus& m : modi)
        aufloesungWahl->AddOption(FormatiereUebersetzt("%1%x%2%", m.breite, m.hoehe));
    // With an empty list both numbers are 0 and nothing is selected.
    if (gewaehlt < modi.size())
        aufloesungWahl->SetAuswahl(unsigned(gewaehlt));
    aufloesungWahl->SetAktiv(!aufloesungWahl->optionen.empty());
}

// Selecting the size already collected changes nothing. That also covers FuelleAufloesungen, which
// sets gewaehlterModus before it selects the entry, so its own selection does not count as a
// change here.
void KonfigMenu::AufloesungGewaehlt(unsigned index)
{
    if (index >= modi.size())
        return;
    const Quarn_Darstellungsmodus& m = modi[index];
    if (m.breite == gewaehlterModus.breite && m.hoehe == gewaehlterModus.hoehe)
        return;
    gewaehlterModus = m;
    GrafikGeaendert();
}

// The sliders run from 0 to 1 and faktor turns a stored volume into a slider position;
// SetzeLautstaerke does the reverse, and the two must agree. Music stored at 0.25 shows as 0.5,
// and a slider at 0.5 stores 0.25 again.
void KonfigMenu::BaueSoundSeite()
{
    Gui::Seite* s = seiteSound;
    s->AddKind(NeuerText("TXT_KONFIG_SOUND_TITEL", Gui::Text::FESTE_HOEHE));
    s->AddKind(NeuerAbstand(40.0f, 0.0f, true));
    using Typ = Logik::SoundUntermalung::SoundTyp;
    struct Regler
    {
        const char* schluessel;
        Typ typ;
        float faktor;
    };
    // Effects and music span 0 to 0.5 over the whole slider, speech 0 to 1.
    const Regler regler[] = {{"TXT_KONFIG_SOUND_LAUT_SPRACHE", Logik::SoundUntermalung::Sprache, 1.0f},
                             {"TXT_KONFIG_SOUND_LAUT_KRACH", Logik::SoundUntermalung::Krach, 2.0f},
                             {"TXT_KONFIG_SOUND_LAUT_MUSIK", Logik::SoundUntermalung::Musik, 2.0f}};
    for (const Regler& r : regler)
    {
        auto* schieber = new Gui::HSchieber(1.0f, 0.0f);
        // Set before the signal is connected, so showing the stored volume can neither write it
        // back nor start a test sound.
        schieber->SetWert(Logik::gSoundUntermalung.GetLautstaerke(r.typ) * r.faktor);
        schieber->wertText = ProzentText;
        // The type is captured by value because r refers to a local array that is gone by the time
        // the slider moves.
        schieber->wertSignal.connect([this, typ = r.typ](float v) { SetzeLautstaerke(typ, v); });
        Zeile(s, r.schluessel, schieber);
    }
    auto* untertitel =
        new Gui::Checkbox(Text("TXT_KONFIG_SOUND_UNTERTITEL"), Logik::GetKonfigFloat(Logik::KonfigUntertitel) > 0.0f);
    untertitel->aenderungsSignal.connect(
        [](bool an) { Logik::SetKonfigFloat(Logik::KonfigUntertitel, an ? 1.0f : 0.0f); });
    Zeile(s, "TXT_KONFIG_SOUND_UNTERTITEL", untertitel);
    s->AddKind(NeueZeile(Gui::Layout::VERTIKAL));
}

void KonfigMenu::SetzeLautstaerke(Logik::SoundUntermalung::SoundTyp typ, float wert)
{
    Logik::SoundUntermalung& ton = Logik::gSoundUntermalung;
    if (typ == Logik::SoundUntermalung::Sprache)
        ton.SetLautstaerke(typ, wert);
    else
    {
        ton.SetLautstaerke(typ, 0.5f * wert);
        if (typ == Logik::SoundUntermalung::Krach)
            ton.SetLautstaerke(Logik::SoundUntermalung::Hintergrund, 0.5f * wert);
    }
    // Checked after the volume is set, so each change is heard at once and only the test sound has
    // to wait. All sliders share the one deadline.
    const TZeit jetzt = gGlobaleZeit.jetzt;
    if (jetzt < naechsterTestton)
        return;
    naechsterTestton = jetzt + TZeit::AusSekunden(TesttonPause);
    if (typ == Logik::SoundUntermalung::Krach)
        ton.SpieleAb(TesttonKrach, 1.0f, false);
    else if (typ == Logik::SoundUntermalung::Sprache)
        ton.SpieleSound("bla.ogg", Logik::SoundUntermalung::Sprache, 1.0f, false);
}
}
