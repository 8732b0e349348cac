// ModiTestHilfe.h -- the arcade and multiplayer modes without screen or sound: generated "surv_" and "dm_" levels,
// the pages they open recorded by name, the random generator at its start state, and frames that also run the
// online services' pump.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "KampagneTestHilfe.h"
#include "Kern/Zufall.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Modi/ModusHilfe.h"
#include "Modi/MultiSurvivalModus.h"
#include "OnlineDienst.h"

namespace ModiTest
{
// What a generated level holds: a floor of tile 1 everywhere, walls in layer 4, players by index and named
// objects.
struct LevelPlan
{
    uint32_t breite = 20, hoehe = 12;
    std::vector<TVektor> spieler;
    std::vector<std::pair<std::string, TVektor>> objekte;
    std::vector<std::pair<uint32_t, uint32_t>> waende;
    std::vector<std::pair<uint32_t, uint32_t>> loecher;
};

// The plan's level with the world's own writer, named after its file.
inline void SchreibeLevel(const std::filesystem::path& pfad, const LevelPlan& plan)
{
    Logik::Welt welt;
    welt.karte.SetGroesse(plan.breite, plan.hoehe);
    welt.name = pfad.filename().string();
    for (uint32_t y = 0; y < plan.hoehe; ++y)
        for (uint32_t x = 0; x < plan.breite; ++x)
            welt.karte.GetZelle(x, y).tile[0] = 1;
    for (auto [x, y] : plan.waende)
        welt.karte.GetZelle(x, y).tile[4] = 7;
    for (auto [x, y] : plan.loecher)
        welt.karte.GetZelle(x, y).tile[0] = 0;
    for (size_t i = 0; i < plan.spieler.size(); ++i)
    {
        auto* s = new Logik::SpielerObjekt(&welt, unsigned(i));
        s->SetPosition(plan.spieler[i]);
    }
    for (const auto& [name, wo] : plan.objekte)
    {
        auto* o = new Logik::BasisObjekt(&welt, 0);
        o->SetPosition(wo);
        o->SetEigename(name);
    }
    TSpeicher s;
    welt.Speichere(s);
    ASSERT_TRUE(s.SpeichereDatei(pfad, 0));
}

class ModiTest : public KampagneTest::KampagneTest
{
protected:
    void SetUp() override
    {
        KampagneTest::SetUp();
        SetzeZufallsZustand(1);
        Spiel::MenuDienste& m = Spiel::Dienste();
        m.arcadeStart = [this](const std::string& karte) {
            startKarte = karte;
            return new ::KampagneTest::TestSeite("ArcadeStart");
        };
        m.arcadePause = [](Spiel::SpielModus*) { return new ::KampagneTest::TestSeite("ArcadePause"); };
        m.deathMatchPause = [](Spiel::SpielModus*, bool ende) {
            return new ::KampagneTest::TestSeite(ende ? "DeathMatchErgebnis" : "DeathMatchPause");
        };
        m.coopStart = [this](const Spiel::MultiSurvivalEinstellungen& e) {
            coopEinstellungen = e;
            return new ::KampagneTest::TestSeite("CoopStart");
        };
        m.coopPause = [](Spiel::SpielModus*) { return new ::KampagneTest::TestSeite("CoopPause"); };
        m.fussballPause = [](Spiel::SpielModus*, bool ende) {
            return new ::KampagneTest::TestSeite(ende ? "FussballErgebnis" : "FussballPause");
        };
    }
    void TearDown() override
    {
        KampagneTest::TearDown();
        SetzeZufallsZustand(1);
    }

    // The level with the world's own writer into the data folder, under its file name.
    void SchreibeModusLevel(const std::string& datei, const LevelPlan& plan)
    {
        ::ModiTest::SchreibeLevel(daten.pfad / datei, plan);
    }

    // Hands a new mode to the owner as a start page does.
    template <class M, class... A> M& Starte(A&&... argumente)
    {
        besitzer = std::make_unique<::KampagneTest::Besitzer>();
        auto* modus = new M(std::forward<A>(argumente)...);
        besitzer->SetzeModus(modus);
        return *modus;
    }
    // A frame of the main loop with the online services' pump, as the application runs it.
    void OnlineFrame(double sekunden = 0.02)
    {
        OnlineDienst::RunCallbacks();
        Frame(sekunden);
    }
    // Frames until the world's clock has passed the time.
    void BisWeltzeit(const Logik::Welt& welt, float sekunden)
    {
        for (int i = 0; i < 100000 && welt.zeit.jetzt.Sekunden() <= sekunden; ++i)
            OnlineFrame();
    }
    static void Toete(Logik::BasisObjekt* opfer, Logik::BasisObjekt* taeter)
    {
        auto* monster = opfer ? opfer->AlsMonster() : nullptr;
        ASSERT_NE(monster, nullptr);
        monster->NimmSchaden(taeter, monster->GetPosition(), 100000.0f, TVektor(), 0, false);
    }
    size_t Seiten(const std::string& name) const
    {
        return size_t(std::count(besitzer->seiten.begin(), besitzer->seiten.end(), name));
    }

    std::string startKarte;
    Spiel::MultiSurvivalEinstellungen coopEinstellungen;
};
}
