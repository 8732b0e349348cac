// KonfigMenu.cpp -- the options menu's frame, its game page, the language switch, the way back and the apply.
#include "Menus/KonfigMenu.h"

#include <algorithm>

#include "Grafik/Quarn_Screen3D.h"
#include "GuiBildQuelle.h"
#include "GuiLayout.h"
#include "GuiTasteEreignis.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Menus/HauptMenu.h"
#include "Menus/MenuDienste.h"
#include "ModulSteuerung.h"
#include "Profil/ProfilOptionen.h"
#include "Profil/ProfilVerwaltung.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Steuerung.h"
#include "TextFormat.h"
#include "Welt/Halloween.h"

namespace Spiel
{
// Shows four option pages in a stack, with a column of buttons that picks the visible one. Choices
// on the game page take effect at once through their signals, while display and graphics choices
// wait in members until Uebernehmen sets a flag and closes the page; the destructor then applies
// them. Zurueck clears that flag and opens the page named by rueckkehr. Changing the language or
// applying graphics replaces this menu with a new one, which gets the same rueckkehr so that the
// way back survives.
KonfigMenu::KonfigMenu(Rueckkehr rueckkehr, unsigned seite) : rueckkehr(rueckkehr)
{
    SetzeLayout(Gui::Layout::HORIZONTAL);
    // Every player's mouse counts while the menu is open: the controls page may show any of them.
    gSteuerung.SetMausModus(true, 4);

    AddKind(NeuerAbstand(0.0f, 0.5f, false));
    stapel = new Gui::Stapel();
    stapel->dehnung = TVektor(2.0f, 1.0f, 0.0f);
    AddKind(stapel);
    seiteSpiel = NeueSeite();
    seiteSteuerung = NeueSeite();
    seiteGrafik = NeueSeite();
    seiteSound = NeueSeite();
    for (Gui::Seite* s : {seiteSpiel, seiteSteuerung, seiteGrafik, seiteSound})
        stapel->AddKind(s);
    // The builders fill the pages through the members, so all four must have been created before
    // this point.
    BaueSpielSeite();
    BaueSteuerungSeite();
    BaueGrafikSeite();
    BaueSoundSeite();

    Gui::Seite* knoepfe = NeueZeile(Gui::Layout::VERTIKAL);
    AddKind(knoepfe);
    knoepfe->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    const std::pair<const char*, Gui::Seite*> seiten[] = {{"TXT_KONFIG_SEITE_SPIEL", seiteSpiel},
                                                          {"TXT_KONFIG_SEITE_STEUERUNG", seiteSteuerung},
                                                          {"TXT_KONFIG_SEITE_GRAFIK", seiteGrafik},
                                                          {"TXT_KONFIG_SEITE_SOUND", seiteSound}};
    // The column's tooltips would open towards the screen's middle, over the page beside them (the controls
    // table): its buttons name their pages plainly and go without.
    for (const auto& [schluessel, ziel] : seiten)
    {
        // The page pointer is copied into the lambda under a new name: the button outlives this
        // loop, and C++17 does not allow a structured binding to be captured directly.
        Gui::Button* knopf = NeuerKnopf(schluessel, [this, z = ziel] { stapel->ZeigeKind(z); });
        knopf->hinweisText.clear();
        knoepfe->AddKind(knopf);
    }
    knoepfe->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    Gui::Button* zurueck = NeuerKnopf(
        "TXT_MENU_ZURUECK", [this] { Zurueck(); }, Gui::TASTE_ZURUECK);
    zurueck->hinweisText.clear();
    knoepfe->AddKind(zurueck);
    knoepfe->AddKind(NeuerAbstand(0.0f, 1.0f, true));

    // The callback uses this menu, so its number is kept for the destructor to stop it.
    pruefTimer = gGlobaleZeit.StarteTimer(TZeit(), [this] { PruefeEingaben(); });
    Gui::Seite* erste[] = {seiteSpiel, seiteSteuerung, seiteGrafik, seiteSound};
    // The number follows the order of the array: 2 opens the graphics page, and 4 or more falls
    // back to the game page.
    stapel->ZeigeKind(seite < 4 ? erste[seite] : seiteSpiel);
}

KonfigMenu::~KonfigMenu()
{
    // Stopped before any early return, since the callback would otherwise run on a destroyed menu;
    // -1 means no timer is running.
    if (pruefTimer != -1)
        gGlobaleZeit.StoppeTimer(pruefTimer);
    pruefTimer = -1;
    if (!uebernehmen || !AktionenErlaubt())
        return;
    const Quarn_Darstellungsmodus& jetzt = gScreen.modus;
    // The display is switched only if size, full screen or vsync really differ, so a change of the
    // shadows alone skips it. The leading :: names the console variable, not this menu's member of
    // the same name.
    if (gewaehlterModus.breite != jetzt.breite || gewaehlterModus.hoehe != jetzt.hoehe ||
        vollbild != fullscreen.boolWert || vsync != ::vsync.boolWert)
    {
        Dienste().aendereDarstellung({gewaehlterModus.breite, gewaehlterModus.hoehe, 0, 0}, vollbild, vsync);
        // Kept at once, not only at a clean exit: a crash or a killed session would bring the old size back.
        if (Dienste().einstellungenSchreiben)
            Dienste().einstellungenSchreiben();
    }
    // Without a profile these three choices are not stored, but the reload below still happens.
    if (Logik::Profil* profil = Logik::AktuellesProfil())
    {
        TEigenschaften& werte = profil->GetWerte();
        werte.Set<float>("konfig.schatten", float(schattenStufe));
        werte.Set<float>("konfig.licht", float(lichtStufe));
        werte.Set<float>("konfig.bildeff", bildeffekt ? 1.0f : 0.0f);
        profil->Speichere();
    }
    // Runs after every apply, even when the display mode stayed the same, and after the new values
    // are in the profile.
    Dienste().grafikNeuLaden();
    // This menu is already being destroyed, so the player gets a fresh one, opened at the graphics
    // page he came from.
    ZeigeMenu(new KonfigMenu(rueckkehr, SeiteGrafik));
}

Gui::Seite* KonfigMenu::NeueSeite() { return NeueZeile(Gui::Layout::VERTIKAL); }

Gui::Seite* KonfigMenu::Zeile(Gui::Seite* seite, const std::string& schluessel, Gui::Basis* element)
{
    Gui::Seite* zeile = NeueZeile(Gui::Layout::HORIZONTAL);
    seite->AddKind(zeile);
    Gui::Text* text = NeuerText(schluessel, Gui::Text::FESTE_HOEHE);
    text->thema.Set<float>("richt_horiz", 0.0f);
    zeile->AddKind(text);
    // The label names the check box beside it: its own caption would say the same again.
    if (auto* box = dynamic_cast<Gui::Checkbox*>(element))
        box->beschriftung.clear();
    zeile->AddKind(element);
    return zeile;
}

void KonfigMenu::BaueSpielSeite()
{
    Gui::Seite* s = seiteSpiel;
    s->AddKind(NeuerText("TXT_KONFIG_SPIEL_TITEL", Gui::Text::FESTE_HOEHE));
    s->AddKind(NeuerAbstand(40.0f, 0.0f, true));

    const Logik::Profil* profil = Logik::AktuellesProfil();
    auto* schwierigkeit = new Gui::Auswahl();
    for (const char* t : {"TXT_STORYSTART_SCHWER1_NAME", "TXT_STORYSTART_SCHWER2_NAME", "TXT_STORYSTART_SCHWER3_NAME"})
        schwierigkeit->AddOption(Text(t));
    // The fourth difficulty is offered only once the profile records a finished story. It has to
    // stay last: the handler below passes the option's position on as the difficulty itself.
    if (profil && profil->GetFloat("hatStoryFertig", 0.0f) > 0.0f)
        schwierigkeit->AddOption(Text("TXT_STORYSTART_SCHWER4_NAME"));
    schwierigkeit->SetAuswahl(Dienste().schwierigkeit());
    schwierigkeit->auswahlSignal.connect([](unsigned i) { Dienste().setzeSchwierigkeit(i); });
    Zeile(s, "TXT_KONFIG_SPIEL_SCHWIERIGKEIT", schwierigkeit);

    auto* tutorial =
        new Gui::Checkbox(Text("TXT_STORYSTART_TUTORIAL"), Logik::GetKonfigFloat(Logik::KonfigTutorial) > 0.0f);
    tutorial->aenderungsSignal.connect([](bool an) { Logik::SetKonfigFloat(Logik::KonfigTutorial, an ? 1.0f : 0.0f); });
    Zeile(s, "TXT_STORYSTART_TUTORIAL", tutorial);

    // Only the languages the game has texts for are offered (and the current one, whatever it is): a language
    // without its catalogue would show English under its own name.
    auto* sprache = new Gui::Auswahl();
    // This list translates an option's position into a language index, as languages without a
    // catalogue leave gaps. With 0, 2 and 5 on offer, option 2 means language 5.
    sprachen.clear();
    for (int i = 0; i < Quarn_Lokalisierung::AnzahlSprachen; ++i)
        if (Quarn_Lokalisierung::HatKatalog(i) || i == Quarn_Lokalisierung::GetIndex())
        {
            sprachen.push_back(i);
            sprache->AddOption(Text(Quarn_Lokalisierung::GetNamensSchluessel(i)));
        }
    // The loop let the current language in, so it is found here: language 2 among 0, 2 and 5
    // presets option 1.
    sprache->SetAuswahl(unsigned(
        std::find(sprachen.begin(), sprachen.end(), Quarn_Lokalisierung::GetIndex()) - sprachen.begin()));
    // Connected after the preset, so that building the page cannot itself count as a choice and
    // rebuild the menu again.
    sprache->auswahlSignal.connect([this](unsigned i) {
        if (i < sprachen.size())
            SpracheGewaehlt(unsigned(sprachen[i]));
    });
    Zeile(s, "TXT_KONFIG_SPIEL_SPRACHE", sprache);

    auto* onlineBox = new Gui::Checkbox(Text("TXT_KONFIG_SPIEL_ONLINE"), online.boolWert);
    onlineBox->hinweisText = Text("TXT_KONFIG_SPIEL_ONLINE_HINWEIS");
    onlineBox->aenderungsSignal.connect([](bool an) { Logik::SetKonfigOnline(an); });
    Zeile(s, "TXT_KONFIG_SPIEL_ONLINE", onlineBox);

    auto* pfeil = new Gui::Auswahl();
    for (int i = 0; i < 3; ++i)
        pfeil->AddOption(Text("TXT_KONFIG_SPIEL_RPFEIL_" + std::to_string(i)));
    pfeil->SetAuswahl(Logik::GetKonfigPfeil());
    pfeil->auswahlSignal.connect([](unsigned i) { Logik::SetKonfigPfeil(i); });
    Zeile(s, "TXT_KONFIG_SPIEL_RPFEIL", pfeil);

    if (Logik::IstHalloweenZeit())
    {
        auto* kuerbis = new Gui::Auswahl();
        kuerbis->AddOption("+++", Gui::BildQuelle(Logik::gDatenVerzeichnis + "kuerb_an.png"));
        kuerbis->AddOption("---", Gui::BildQuelle(Logik::gDatenVerzeichnis + "kuerb_aus.png"));
        // Option 0 is the picture for on and option 1 the one for off, so a set flag presets 0.
        kuerbis->SetAuswahl(Logik::GetKonfigHalloween() ? 0 : 1);
        kuerbis->auswahlSignal.connect([](unsigned i) { Logik::SetKonfigHalloween(i); });
        Zeile(s, "", kuerbis);
    }
    s->AddKind(NeuerAbstand(0.0f, 1.0f, true));
}

void KonfigMenu::SpracheGewaehlt(unsigned index)
{
    // The language changes first, then the fonts, then the menu: captions are translated while a
    // page is built, so the existing widgets would keep the old language.
    Quarn_Lokalisierung::Wechsle(int(index));
    Dienste().erstelleFonts();
    // Has to come before the new menu is made, whose constructor sets the number to 4 again.
    gSteuerung.SetMausModus(true, 1);
    Schliessen();
    ZeigeMenu(new KonfigMenu(rueckkehr, SeiteSpiel));
}

void KonfigMenu::Uebernehmen()
{
    // Nothing is applied here: the flag must stand before the page closes, because the destructor
    // does the work.
    uebernehmen = true;
    Schliessen();
}

void KonfigMenu::Zurueck()
{
    if (Logik::Profil* profil = Logik::AktuellesProfil())
        profil->Speichere();
    // Drops display and graphics choices that were not applied, as the destructor then returns
    // early.
    uebernehmen = false;
    // Set before the return page is built, which may set its own number of players.
    gSteuerung.SetMausModus(true, 1);
    Schliessen();
    BasisMenu* seite = nullptr;
    // A return page needs its service to be set, and the pause page also an owner to take the mode
    // from. If either is missing, or the service returns null, the main menu below steps in, so
    // the player never ends up without a page.
    if (rueckkehr == Mehrspieler && Dienste().mehrspielerStart)
        seite = Dienste().mehrspielerStart();
    else if (rueckkehr == SpielPause && Dienste().spielPause && besitzer)
        seite = Dienste().spielPause(besitzer->GetModus());
    if (!seite)
    {
        // The main menu is the normal way back for Hauptmenu, so only the other cases are logged.
        if (rueckkehr != Hauptmenu)
            gKonsole.Print(
                "?Spiel::KonfigMenu::Zurueck(): die Rückkehrseite gibt es noch nicht, zurück ins Hauptmenü.");
        seite = new HauptMenu();
    }
    ZeigeMenu(seite);
}

void KonfigMenu::Taste(Gui::TasteEreignis& ereignis)
{
    Gui::Seite::Taste(ereignis);
    // Goes on only for a press of the delete key, not its release, and only while the bindings
    // table exists and has the focus.
    if (ereignis.taste != Gui::TASTE_LOESCHEN_NACH || !ereignis.IstGedrueckt() || !belegung || !belegung->fokus)
        return;
    const int c = belegung->gewaehlteSpalte, r = belegung->gewaehlteZeile;
    // Row 0 and column 0 hold no bindings, so both are counted from 1 here and shifted down for
    // the call: row 3, column 2 clears slot 1 of action 2. A selection outside the table is
    // ignored.
    if ((c != 1 && c != 2) || r < 1 || r >= belegung->GetZeilenAnzahl())
        return;
    // Not saved here: the next change on this page or a capture writes the bindings.
    gSteuerung.LoescheBelegung(int(spieler), r - 1, c - 1);
    AktualisiereSteuerung();
}
}
