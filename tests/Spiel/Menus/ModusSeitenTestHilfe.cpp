// ModusSeitenTestHilfe.cpp -- the maps, the leaderboard service and the lookups of the mode pages' fixture.
#include "ModusSeitenTestHilfe.h"

#include "GuiText.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Modi/ModusHilfe.h"

// Swaps the leaderboard service for one answering from the shared Bestenliste, writes small levels
// for the mode pages, and reads captions and texts back from the widget tree. A fetch records
// itself, then blocks until GibFrei opens the gate, which TearDown does too.
void ModusSeitenTest::SetUp()
{
    KampagneMenuTest::SetUp();
    online.SetBool(false);
    // The service captures this shared pointer, not the fixture, so a fetch outliving the test
    // keeps its mutex, signal and answer.
    std::shared_ptr<Bestenliste> b = bestenliste;
    Spiel::Dienste().holeBestenliste = [b](const std::string& brett, unsigned anzahl) {
        std::unique_lock<std::mutex> lock(b->sperre);
        // Recorded before the wait, so a held fetch already shows; board "x" with 10 entries gives
        // "x/10".
        b->abrufe.push_back(brett + "/" + std::to_string(anzahl));
        b->signal.wait(lock, [&b] { return b->freigabe; });
        return b->antwort;
    };
}

void ModusSeitenTest::TearDown()
{
    // First, since a fetch still held would otherwise wait forever.
    GibFrei();
    KampagneMenuTest::TearDown();
}

void ModusSeitenTest::GibFrei()
{
    {
        std::lock_guard<std::mutex> lock(bestenliste->sperre);
        // Set under the mutex, or a waiter could miss the notify between its check and its sleep.
        bestenliste->freigabe = true;
    }
    bestenliste->signal.notify_all();
}

void SchreibeModusKarte(const std::filesystem::path& ordner, const std::string& datei)
{
    ModiTest::LevelPlan plan;
    plan.spieler = {TVektor(3, 3, 0), TVektor(16, 3, 0), TVektor(3, 9, 0), TVektor(16, 9, 0)};
    plan.objekte = {{"spawn1", TVektor(4, 4, 0)},
                    {"spawn2", TVektor(15, 4, 0)},
                    {"spawn3", TVektor(4, 8, 0)},
                    {"spawn4", TVektor(15, 8, 0)}};
    ModiTest::SchreibeLevel(ordner / datei, plan);
}

void SchreibeMultitest(const std::filesystem::path& ordner)
{
    Logik::Welt welt;
    welt.karte.SetGroesse(12, 12);
    welt.name = "multitest.lvl";
    for (int i = 1; i <= 4; ++i)
    {
        auto* licht = new Logik::LichtObjekt(&welt);
        licht->SetPosition(TVektor(2.0f * float(i), 1.0f, 0.0f));
        licht->SetRadius(3.0f);
        licht->SetEigename("l" + std::to_string(i));
    }
    auto* keinLicht = new Logik::BasisObjekt(&welt, 0);
    keinLicht->SetEigename("l5");
    TSpeicher s;
    welt.Speichere(s);
    // A failed assertion leaves only this function; the calling test runs on unless it checks.
    ASSERT_TRUE(s.SpeichereDatei(ordner / "multitest.lvl", 0));
}

std::vector<std::string> ModusSeitenTest::Karten(const std::string& praefix) { return Spiel::ListeModusLevel(praefix); }

std::vector<std::string> ModusSeitenTest::Beschriftungen(Gui::Basis& seite)
{
    std::vector<std::string> texte;
    for (Gui::Button* b : Finde<Gui::Button>(seite))
        texte.push_back(b->beschriftung);
    return texte;
}

std::vector<std::string> ModusSeitenTest::Texte(Gui::Basis& seite)
{
    std::vector<std::string> texte;
    for (Gui::Text* t : Finde<Gui::Text>(seite))
        texte.push_back(t->text);
    return texte;
}

void ModusSeitenTest::RaeumeAuf()
{
    // Seiten() returns a copy of the list, so closing pages cannot disturb the loop.
    for (Spiel::BasisMenu* s : Seiten())
        s->Schliessen();
    Warte(1.0f);
}
