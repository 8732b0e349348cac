// MehrspielerStartMenu.cpp -- building the multiplayer hub, its preview's characters and lights, and where its
// buttons lead.
#include "Menus/MehrspielerStartMenu.h"

#include "GuiLayout.h"
#include "Hud/WeltAnzeigeKomponente.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Logik.h"
#include "Menus/DeathMatchStartMenu.h"
#include "Menus/FussballStartMenu.h"
#include "Menus/HauptMenu.h"
#include "Menus/KonfigMenu.h"
#include "Menus/MultiSurvivalStartMenu.h"
#include "Modi/DeathMatchModus.h"
#include "Modi/MultiSurvivalModus.h"
#include "Objekte/SpielerObjekt.h"
#include "Spieler/SpielerEingabe.h"
#include "Steuerung.h"
#include "TextFormat.h"
#include "Waffen/BasisWaffe.h"
#include "Welt/Welt.h"

namespace Spiel
{
namespace
{
// Indexed by the number each button passes to ZeigeBeschreibung, so the order here must match the
// calls of knopf in the constructor: 0 deathmatch up to 4 back.
constexpr const char* Beschreibungen[] = {"TXT_MEHRSPIELER_TEXT_DEATHMATCH", "TXT_MEHRSPIELER_TEXT_SURVIVAL",
                                          "TXT_MEHRSPIELER_TEXT_FUSSBALL", "TXT_MEHRSPIELER_TEXT_OPTIONEN",
                                          "TXT_MEHRSPIELER_TEXT_ZURUECK"};

// The level names its lights from 1 while players count from 0, so player 0 owns "l1". If the
// level has no such object, or it is no light, the cast gives null and nothing happens.
void SetzeLicht(Logik::Welt& welt, unsigned spieler, float radius)
{
    if (auto* licht = dynamic_cast<Logik::LichtObjekt*>(welt.FindeObjekt("l" + std::to_string(spieler + 1))))
        licht->SetRadius(radius);
}
}

// Builds the left column (description, player counts, preview) and then the right one with the
// mode buttons. The order matters at the end: focusing a button writes to the description, and
// SetSpielerAnzahl fills the preview, so both must exist by then.
MehrspielerStartMenu::MehrspielerStartMenu()
{
    SetzeLayout(Gui::Layout::HORIZONTAL);
    Gui::Seite* links = NeueZeile(Gui::Layout::VERTIKAL);
    AddKind(links);
    beschreibung = new Gui::Text("Text", 0);
    links->AddKind(beschreibung);
    Gui::Seite* zahlen = NeueZeile(Gui::Layout::HORIZONTAL);
    links->AddKind(zahlen);
    const char* zahlTexte[] = {"TXT_MEHRSPIELER_SPIELERZAHL_ZWEI", "TXT_MEHRSPIELER_SPIELERZAHL_DREI",
                               "TXT_MEHRSPIELER_SPIELERZAHL_VIER"};
    // Button i stands for i + 2 players; i is captured by value because the click comes long after
    // the loop has ended.
    for (unsigned i = 0; i < 3; ++i)
    {
        Gui::Button* knopf = NeuerKnopf(zahlTexte[i], [this, i] { SetSpielerAnzahl(i + 2); });
        knopf->SetGroesse(TVektor(150.0f, 40.0f, 0.0f), false);
        zahlen->AddKind(knopf);
    }
    // When loading throws, vorschau stays null, which SetSpielerAnzahl checks for. The spacer
    // stretches by the same 2.0 as the preview would, so the rest of the column keeps its place.
    try
    {
        vorschau = new WeltAnzeigeKomponente(Logik::gDatenVerzeichnis + "multitest.lvl");
        vorschau->dehnung = TVektor(2.0f, 2.0f, 0.0f);
        links->AddKind(vorschau);
    }
    catch (const Quarn_Ausnahme& a)
    {
        gKonsole.Print("!Spiel::MehrspielerStartMenu: keine Vorschau: %s", a.meldung.c_str());
        links->AddKind(NeuerAbstand(0.0f, 2.0f, true));
    }
    links->AddKind(NeuerText("TXT_MEHRSPIELER_STEUERUNG_TESTEN", Gui::Text::FESTE_HOEHE));

    Gui::Seite* rechts = NeueZeile(Gui::Layout::VERTIKAL);
    AddKind(rechts);
    rechts->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    // Creates one button of the right column and ties its focus to description number index. The
    // captures in the signal are this and a copy of index, since the lambda's own parameters are
    // gone when the signal fires.
    const auto knopf = [this, rechts](const char* text, unsigned index, std::function<void()> klick,
                                      int taste = Gui::TASTE_KEINE) {
        Gui::Button* b = NeuerKnopf(text, std::move(klick), taste);
        b->fokusSignal.connect([this, index](bool f) { ZeigeBeschreibung(index, f); });
        rechts->AddKind(b);
        return b;
    };
    Gui::Button* deathMatch = knopf("TXT_MEHRSPIELER_MODUS_DEATHMATCH", 0, [this] { OeffneDeathMatch(); });
    knopf("TXT_MEHRSPIELER_MODUS_SURVIVAL", 1, [this] { OeffneSurvival(); });
    knopf("TXT_MEHRSPIELER_MODUS_FUSSBALL", 2, [this] { OeffneFussball(); });
    rechts->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    knopf("TXT_MENU_OPTIONEN", 3, [this] { OeffneOptionen(); });
    knopf(
        "TXT_MENU_ZURUECK", 4, [this] { Zurueck(); }, Gui::TASTE_ZURUECK);
    rechts->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    // Focused only after its signal is connected, so that gaining the focus can replace the
    // placeholder description.
    deathMatch->Fokussiere();
    SetSpielerAnzahl(2);
}

// Brings the preview in line with the count by comparing each of the four slots with it. Going
// from 4 to 2 deletes the characters of slots 2 and 3 and leaves 0 and 1 untouched; setting the
// same count again changes no character.
void MehrspielerStartMenu::SetSpielerAnzahl(unsigned anzahl)
{
    // Stored before the preview is checked, because the start pages need the count even when there
    // is no preview.
    spielerAnzahl = anzahl;
    gSteuerung.SetMausModus(true, int(anzahl));
    if (!vorschau || !vorschau->welt)
        return;
    Logik::Welt& welt = *vorschau->welt;
    for (unsigned i = 0; i < 4; ++i)
    {
        // The slots are only read here: the code relies on a new character entering itself in
        // welt.spieler and on a deleted one leaving it. Otherwise the next call would create or
        // delete it twice.
        Logik::BasisObjekt* slot = welt.spieler[i];
        if (!slot && i < anzahl)
        {
            auto* spieler = new Logik::SpielerObjekt(&welt, i);
            // Places the four characters on a two by two grid: slot 0 at (2.3, 2.3), slot 1 at
            // (7.7, 2.3), slot 2 at (2.3, 7.7) and slot 3 at (7.7, 7.7).
            spieler->SetPosition(TVektor(2.3f + 5.4f * float(i % 2), 2.3f + 5.4f * float(i / 2), 0.0f));
            Logik::BasisWaffe* pistole = spieler->GetWaffe(0);
            if (pistole && !pistole->Vorhanden)
            {
                pistole->Vorhanden = true;
                // The pistol is not selected while this player's fire input is held; he still owns
                // it.
                if (!Logik::gSpielerEingabe[i].IstGehalten(Logik::SPIELER_SCHUSS))
                    spieler->SetAktWaffe(0);
            }
            spieler->MitSpielerFarbe = true;
            // Player 1 steers the menu: his character only aims.
            spieler->SetModus(i == 0 ? Logik::Aktion_Drehen : Logik::Aktion_Alles);
            SetzeLicht(welt, i, 6.0f);
        }
        else if (slot && i >= anzahl)
        {
            delete slot;
            SetzeLicht(welt, i, 0.0f);
        }
    }
}

void MehrspielerStartMenu::ZeigeBeschreibung(unsigned index, bool fokussiert)
{
    // Losing the focus is ignored, so the last description stays until another button gains it.
    if (fokussiert && index < std::size(Beschreibungen))
        beschreibung->text = Text(Beschreibungen[index]);
}

// Like the other two mode buttons, hands the chosen count on in the settings and leaves the
// controls set to that many players. Options and back reset them to one instead.
void MehrspielerStartMenu::OeffneDeathMatch()
{
    if (IstGeschlossen())
        return;
    Schliessen();
    DeathMatchEinstellungen einstellungen;
    einstellungen.spielerAnzahl = spielerAnzahl;
    ZeigeMenu(new DeathMatchStartMenu(einstellungen));
}

void MehrspielerStartMenu::OeffneSurvival()
{
    if (IstGeschlossen())
        return;
    Schliessen();
    MultiSurvivalEinstellungen einstellungen;
    einstellungen.zufallsKarte = true;
    einstellungen.kartenIndex = -1;
    einstellungen.spielerAnzahl = spielerAnzahl;
    ZeigeMenu(new MultiSurvivalStartMenu(einstellungen));
}

void MehrspielerStartMenu::OeffneFussball()
{
    if (IstGeschlossen())
        return;
    Schliessen();
    FussballEinstellungen einstellungen;
    einstellungen.spielerAnzahl = spielerAnzahl;
    ZeigeMenu(new FussballStartMenu(einstellungen));
}

void MehrspielerStartMenu::OeffneOptionen()
{
    if (IstGeschlossen())
        return;
    gSteuerung.SetMausModus(true, 1);
    Schliessen();
    ZeigeMenu(new KonfigMenu(KonfigMenu::Mehrspieler, 1));
}

void MehrspielerStartMenu::Zurueck()
{
    if (IstGeschlossen())
        return;
    gSteuerung.SetMausModus(true, 1);
    Schliessen();
    ZeigeMenu(new HauptMenu());
}
}
