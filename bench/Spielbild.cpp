// Spielbild.cpp -- whole frames of the shipped levels as the game plays them, headless: the game's own start-up on
// the null device, each story level in the campaign at its busiest point, and the survival map with 100, 400 and
// 1,600 zombies hunting the player; CPU time per frame of the mode's update and drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Kern/Quarn_System.h"
#include "Kern/TZeit.h"
#include "Kern/Zufall.h"
#include "Logik.h"
#include "Modi/ArcadeSurvivalModus.h"
#include "Modi/KampagneModus.h"
#include "ModulSteuerung.h"
#include "Menus/BasisMenu.h"
#include "Objekte/ObjekteHelfer.h"
#include "Objekte/SpielerObjekt.h"
#include "Datenlader.h"
#include "SpielAtlas.h"
#include "Spieler/SpielerEingabe.h"
#include "TestOrdner.h"
#include "Welt/Welt.h"

namespace
{
constexpr int Breite = 1280, Hoehe = 720;
constexpr double Schritt = 1.0 / 60.0;

// The game clock runs on a counter the benchmark moves: every frame is one 60th of a second of game time, however
// long it took to compute.
int64_t gZaehler = 0;
int64_t LiesZaehler() { return gZaehler; }
// Draw calls that reached the device in the last frame.
uint32_t gZeichenaufrufe = 0;

// The application's side of the modes: a page a mode opens (a level's end, a dialog) is closed at once, so the
// mode plays on; the number of pages is reported.
class Besitzer : public Spiel::ModulSteuerung
{
public:
    ~Besitzer() override { delete modus; }
    void ZeigeMenu(Spiel::BasisMenu* seite) override
    {
        delete seite;
        ++seiten;
    }
    void SetzeModus(Spiel::SpielModus* neu) override
    {
        Spiel::SpielModus* alt = modus;
        modus = nullptr;
        delete alt;
        modus = neu;
        if (modus)
        {
            modus->owner = this;
            modus->SetAktiv(true);
        }
    }
    Spiel::SpielModus* GetModus() override { return modus; }

    Spiel::SpielModus* modus = nullptr;
    int seiten = 0;
};

// The application folder: the shipped languages and sounds, and a data folder of links to Daten/ into which the
// start-up writes its caches; the user folder is empty.
void BaueAnwendungsOrdner(const std::filesystem::path& ordner)
{
    const std::filesystem::path quelle = TELLWICK_QUELLE;
    std::filesystem::create_directory_symlink(quelle / "Sprachen", ordner / "Sprachen");
    std::filesystem::create_directory_symlink(quelle / "Sound", ordner / "Sound");
    std::filesystem::create_directory(ordner / "Daten");
    for (const auto& eintrag : std::filesystem::directory_iterator(quelle / "Daten"))
        if (eintrag.is_directory())
            std::filesystem::create_directory_symlink(eintrag.path(), ordner / "Daten" / eintrag.path().filename());
        else
            std::filesystem::create_symlink(eintrag.path(), ordner / "Daten" / eintrag.path().filename());
}

// The game brought up once per process as the application does it, on the null device: the logic layer's start-up
// (fonts, scripts, contents, renderer) and the application's sprite atlas.
class SpielUmgebung
{
public:
    static SpielUmgebung& Hole()
    {
        static SpielUmgebung spiel;
        return spiel;
    }
    Quarn_ZeichenKontext& Kontext() { return *kontext; }

private:
    SpielUmgebung()
    {
        gZaehlerQuelle = LiesZaehler;
        BaueAnwendungsOrdner(anwendung.pfad);
        gSystem.anwendungsOrdner = anwendung.pfad;
        gSystem.benutzerOrdner = benutzer.pfad;
        gScreen.modus.breite = Breite;
        gScreen.modus.hoehe = Hoehe;
        auto geraet = std::make_unique<Quarn_NullGeraet>();
        geraet->aufzeichnen = false;
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(geraet),
                                                         Quarn_Darstellungsmodus{Breite, Hoehe, 0, 0}, 0);
        SetZeichenKontext(kontext.get());
        gScreen.kontext = kontext.get();
        Logik::Init();
        atlas = std::make_unique<Quarn_ZeichenAtlas>(0, 0u, 0u);
        Spiel::SpielAtlas = atlas.get();
        Spiel::Datenlader::LiesGrafikenEin();
    }
    ~SpielUmgebung()
    {
        Spiel::SpielAtlas = nullptr;
        atlas.reset();
        Logik::Schluss();
        gScreen.kontext = nullptr;
        SetZeichenKontext(nullptr);
        kontext.reset();
    }

    TestOrdner anwendung, benutzer;
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    std::unique_ptr<Quarn_ZeichenAtlas> atlas;
};

// One turn of the main loop for the mode: the clocks move on by a frame, the one-frame input bits go, player 1
// presses fire every half second (which also clicks through films), then the mode's update and picture.
void Bild(Besitzer& besitzer, Quarn_ZeichenKontext& kontext, int nummer)
{
    gZaehler += int64_t(Schritt * double(gZeitFrequenz));
    gGlobaleZeit.Aktualisiere();
    gSpielZeit.Aktualisiere();
    for (Logik::SpielerEingabe& e : Logik::gSpielerEingabe)
        for (int32_t& wort : e.aktionen)
            Logik::LoescheFlanken(wort);
    int32_t& schuss = Logik::gSpielerEingabe[0].aktionen[Logik::SPIELER_SCHUSS];
    schuss = nummer % 30 == 0 ? Logik::AKTION_RUNTER | Logik::AKTION_GEHALTEN : 0;
    if (!besitzer.modus)
        return;
    besitzer.modus->Bewege();
    besitzer.modus->Zeichne();
    const uint32_t* z = kontext.statistik;
    gZeichenaufrufe = z[Quarn_ZeichenKontext::ST_INDEX_ZEICHNEN] + z[Quarn_ZeichenKontext::ST_INSTANZ_ZEICHNEN];
    kontext.Praesentiere();
}

// What the last frame showed and how far the world's clock has run.
void Zaehle(benchmark::State& state, const Logik::Welt* welt)
{
    state.counters["Zeichenaufrufe"] = gZeichenaufrufe;
    state.counters["Weltzeit"] = welt ? double(welt->zeit.jetzt.Sekunden()) : 0.0;
}

size_t Objekte(const Logik::Welt* welt)
{
    size_t n = 0;
    if (welt)
        for (const Logik::BasisObjekt* o : welt->GetObjekte())
            n += o != nullptr;
    return n;
}

Logik::Welt* StoryWelt(Besitzer& b) { return static_cast<Spiel::KampagneModus*>(b.modus)->GetWelt(); }

void StarteStory(Besitzer& besitzer, uint32_t level)
{
    SetzeZufallsZustand(1);
    auto* modus = new Spiel::KampagneModus();
    modus->owner = &besitzer;
    modus->LadeLevel(level, true);
    besitzer.SetzeModus(modus);
}

// Player 1 cannot die, so that no game-over interrupts the frames.
void Unverwundbar(Logik::SpielerObjekt* spieler)
{
    if (spieler)
        spieler->SetUnverwundbarFuer(TZeit::AusSekunden(3600.0f));
}

constexpr int SuchBilder = 30 * 60;

// A story level's busiest point: of its first 30 s with player 1 standing and firing, the frame with the most
// objects in the world. The level is started again and played to that frame, then frames are timed from there.
void BM_StoryLevel(benchmark::State& state)
{
    SpielUmgebung& spiel = SpielUmgebung::Hole();
    const uint32_t level = uint32_t(state.range(0));
    int spitze = 0;
    size_t meiste = 0;
    {
        Besitzer suche;
        StarteStory(suche, level);
        for (int i = 0; i < SuchBilder; ++i)
        {
            Unverwundbar(static_cast<Spiel::KampagneModus*>(suche.modus)->Spieler1());
            Bild(suche, spiel.Kontext(), i);
            if (const size_t n = Objekte(StoryWelt(suche)); n > meiste)
                meiste = n, spitze = i;
        }
    }
    Besitzer besitzer;
    StarteStory(besitzer, level);
    int nummer = 0;
    for (; nummer <= spitze; ++nummer)
    {
        Unverwundbar(static_cast<Spiel::KampagneModus*>(besitzer.modus)->Spieler1());
        Bild(besitzer, spiel.Kontext(), nummer);
    }
    for (auto _ : state)
        Bild(besitzer, spiel.Kontext(), nummer++);
    Zaehle(state, StoryWelt(besitzer));
    state.counters["Sekunde"] = double(spitze) * Schritt;
    state.counters["Objekte"] = double(Objekte(StoryWelt(besitzer)));
    state.counters["Seiten"] = double(besitzer.seiten);
}
BENCHMARK(BM_StoryLevel)->DenseRange(0, 5)->Iterations(120)->Unit(benchmark::kMillisecond);

// The survival map with zombies made by the object factory as a level file names them, spread over its free floor
// away from the player; they hunt him from the first frame. Two seconds pass before the frames are timed.
void BM_SurvivalZombies(benchmark::State& state)
{
    SpielUmgebung& spiel = SpielUmgebung::Hole();
    SetzeZufallsZustand(1);
    Besitzer besitzer;
    auto* modus = new Spiel::ArcadeSurvivalModus("surv_hof");
    besitzer.SetzeModus(modus);
    Logik::Welt* welt = modus->GetWelt();
    Logik::SpielerObjekt* spieler = modus->Spieler1();
    if (!welt || !spieler)
    {
        state.SkipWithError("survival map without world or player");
        return;
    }
    Unverwundbar(spieler);
    const Logik::Karte& karte = welt->karte;
    const TVektor mitte = spieler->GetPosition();
    // Cells of free floor at least 6 tiles from the player, visited in a fixed scattered order, a zombie on each
    // until there are enough; a full round places the next ones a quarter tile aside.
    const int64_t anzahl = state.range(0);
    const uint32_t zellen = karte.breite * karte.hoehe;
    int64_t gesetzt = 0;
    for (uint32_t runde = 0; runde < 16 && gesetzt < anzahl; ++runde)
        for (uint32_t k = 0; k < zellen && gesetzt < anzahl; ++k)
        {
            const uint32_t i = uint32_t((uint64_t(k) * 7919u) % zellen);
            const uint32_t x = i % karte.breite, y = i / karte.breite;
            const auto& zelle = const_cast<Logik::Karte&>(karte).GetZelle(x, y);
            if (zelle.tile[0] == 0 || zelle.tile[4] != 0)
                continue;
            const TVektor wo(float(x) + 0.25f + 0.125f * float(runde % 4), float(y) + 0.25f + 0.125f * float(runde / 4),
                             0.0f);
            if ((wo - mitte).Laenge() < 6.0f)
                continue;
            Logik::ObjekteHelfer::ErstelleObjekt("ZombieObjekt", welt)->SetPosition(wo);
            ++gesetzt;
        }
    int nummer = 0;
    for (; nummer < 120; ++nummer)
    {
        Unverwundbar(modus->Spieler1());
        Bild(besitzer, spiel.Kontext(), nummer);
    }
    for (auto _ : state)
        Bild(besitzer, spiel.Kontext(), nummer++);
    Zaehle(state, welt);
    size_t zombies = 0;
    for (const Logik::BasisObjekt* o : welt->GetObjekte())
        if (const char* klasse = o ? Logik::ObjekteHelfer::GetKlassenName(o) : nullptr)
            zombies += std::string(klasse) == "ZombieObjekt";
    state.counters["Zombies"] = double(zombies);
    state.counters["Objekte"] = double(Objekte(welt));
    state.counters["Seiten"] = double(besitzer.seiten);
}
BENCHMARK(BM_SurvivalZombies)->Arg(100)->Arg(400)->Arg(1600)->Iterations(120)->Unit(benchmark::kMillisecond);
}
