// KampagneMenuTestHilfe.cpp -- set-up of the campaign pages' fixture, its story level and its save games.
#include "KampagneMenuTestHilfe.h"

#include "Kern/Quarn_Zeit.h"
#include "Logik.h"
#include "Modi/KampagneStatistik.h"
#include "Profil/ProfilVerwaltung.h"
#include "Profil/SpielstandDatei.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"
#include "Spieler/SpielerEingabe.h"
#include "Waffen/BasisWaffe.h"
#include "Welt/Halloween.h"

// The order matters: menuDaten keeps the real data folder before gDatenVerzeichnis is turned to
// the test's own, and the level is written last because its world and player need the script
// engine and graphics manager set up before it.
void KampagneMenuTest::SetUp()
{
    MenuTest::SetUp();
    menuDaten = Logik::gDatenVerzeichnis;
    Logik::gDatenVerzeichnis = levelOrdner.pfad.string() + "/";
    Logik::SkriptVerwaltung::Init();
    Logik::SkriptHelfer::RegistriereSpielSchnittstelle();
    grafik = std::make_unique<Logik::GrafikVerwaltung>(64);
    Logik::gGrafikVerwaltung = grafik.get();
    // A fixed time keeps results from depending on the day the tests run.
    Logik::gHalloween.systemZeit = [] { return std::time_t(1700000000); };
    SetzeSpielzeitZurueck();
    for (Logik::SpielerEingabe& e : Logik::gSpielerEingabe)
        e = Logik::SpielerEingabe{};
    // A copy, since the recording lambdas set below capture this fixture and must not outlive it.
    vorherSpiel = Spiel::Spieldienste();
    Spiel::SpielDienste& d = Spiel::Spieldienste();
    d.spieleSound = [this](const std::string& datei, int, float) { klaenge.push_back(datei); };
    d.spieleSlot = [this](int slot, float) { klaenge.push_back("slot" + std::to_string(slot)); };
    SchreibeLevel();
}

void KampagneMenuTest::TearDown()
{
    // Pages first: they hold the mode as a plain pointer.
    besitzer.reset();
    host.reset();
    Spiel::Spieldienste() = vorherSpiel;
    Logik::aktuelleWelt = nullptr;
    // Cleared before the manager it points to is destroyed.
    Logik::gGrafikVerwaltung = nullptr;
    grafik.reset();
    Logik::SkriptVerwaltung::Schluss();
    SetzeSpielzeitZurueck();
    gSpielZeit.pausiert = false;
    Logik::gDatenVerzeichnis = menuDaten;
    MenuTest::TearDown();
}

void KampagneMenuTest::SchreibeLevel()
{
    Logik::Welt welt;
    welt.karte.SetGroesse(20, 12);
    welt.name = "TXT_LEVEL_STORY_00";
    auto* spieler = new Logik::SpielerObjekt(&welt, 0);
    spieler->SetPosition(TVektor(5, 5, 0));
    // Only weapons 0 and 1 are carried, with 1 in hand; the weapon upgrade tests rely on both
    // facts.
    spieler->GetWaffe(0)->Vorhanden = true;
    spieler->GetWaffe(1)->Vorhanden = true;
    spieler->SetAktWaffe(1);
    TSpeicher s;
    welt.Speichere(s);
    ASSERT_TRUE(s.SpeichereDatei(levelOrdner.pfad / Spiel::KampagneModus::LevelDatei(0), 0));
}

// The level is loaded before the owner gets the mode, so Kampagne() and Spieler() find a world and
// its player.
Spiel::KampagneModus& KampagneMenuTest::StarteKampagne()
{
    auto* modus = new Spiel::KampagneModus();
    modus->LadeLevel(0, true);
    besitzer->SetzeModus(modus);
    modus->SetAktiv(true);
    return *modus;
}

// Needs a running campaign, as Kampagne() is null without one. Waiting at the end lets a test look
// for the file at once.
void KampagneMenuTest::Speichere(const std::string& name)
{
    TSpeicher puffer(Spiel::KampagneModus::PufferGroesse);
    Kampagne()->SpeichereSpielstand(puffer);
    Logik::AktuellesProfil()->SpeichereSpielstand(name, std::move(puffer));
    Logik::AktuellesProfil()->WarteAufSchreiben();
}

// Bypasses the campaign, so a test can choose any content. The explicit length keeps zero bytes in
// the packed data.
void KampagneMenuTest::SchreibeSpielstand(const std::string& name, TSpeicher inhalt)
{
    TSpeicher datei;
    ASSERT_TRUE(Logik::PackeSpielstand(inhalt, datei, 0));
    ASSERT_TRUE(profile.Schreibe(name + ".save",
                                 std::string(reinterpret_cast<const char*>(datei.GetDaten()), datei.GetGroesse())));
}

bool KampagneMenuTest::HatSpielstand(const std::string& name) const
{
    return std::filesystem::exists(profile.Remote() / (name + ".save"));
}

// Call it after SetUp, which fills menuDaten. Subfolders are not searched, and skip_existing makes
// a repeated call harmless.
void KampagneMenuTest::NimmMenuBilder()
{
    for (const auto& e : std::filesystem::directory_iterator(menuDaten))
        if (e.path().extension() == ".png")
            std::filesystem::copy_file(e.path(), levelOrdner.pfad / e.path().filename(),
                                       std::filesystem::copy_options::skip_existing);
}
