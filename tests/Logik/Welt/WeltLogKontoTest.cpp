// WeltLogKontoTest.cpp -- what the engine writes while it moves a level's world, outside any script run and past
// every door, is the level's: a minute of a complaint every frame grows the log by under a megabyte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "Konsole/Quarn_KonsolenKonto.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Objekte/PartikelKomponente.h"
#include "SchrittUhr.h"
#include "Skript/FassLevelHilfe.h"
#include "Skript/LevelKontingent.h"

using namespace Logik;
// Named, not anonymous: the test files of a folder are built as one unit.
namespace weltlogkontotest
{
class WeltLogKontoTest : public FassLevelTest
{
};

// The level places 200 decorations, each with a particle component that names an effect nobody defined; one barrel's
// script switches them all on again every frame. Each component then tries its effect in the world's update, where
// the particle world writes its complaint: no run is open, the component is the level's own, and no door stands
// before an effect's name. 200 lines a frame, 19 MB a minute, unless the world's frame holds them to the level's
// account: its first lines come whole, the rest is folded into counts.
TEST_F(WeltLogKontoTest, EinEffektOhneDefinitionJedesBildSchreibtHoechstensEinMegabyteJeMinute)
{
    SchrittUhr stehend(Quarn_SystemDienste::ZaehlerFrequenz / 100000, 0);
    constexpr int Deko = 200;
    FrischeWelt();
    welt->karte.SetGroesse(10, 10);
    for (int i = 0; i < Deko; ++i)
    {
        auto* d = new DekoObjekt(welt.get());
        d->SetPosition(TVektor(0.5f + float(i % 9), 0.5f + float(i / 9 % 9), 0));
        d->SetObjektDef("fass");
        d->SetEigename("p" + std::to_string(i));
        auto* k = new PartikelKomponente;
        k->effekt = "gibtsnicht";
        d->AddKomponente(k, 0);
    }
    auto* fass = new DekoObjekt(welt.get());
    fass->SetPosition(TVektor(5, 5, 0));
    fass->SetObjektDef("fass");
    fass->SetDauerSkript("for (int i = 0; i < " + std::to_string(Deko) +
                         "; ++i) GetPartikelKomp(\"p\" + i, 0).SetAktiv(true);\n  return 0.0f;");
    ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("level.lvl", {}));
    log.zeilen.clear();

    const std::filesystem::path datei = log.ordner.pfad / "spiel.log";
    const uintmax_t vorher = std::filesystem::file_size(datei);
    const Quarn_KonsolenKonto& konto = LevelKontingent::Von(*welt).LogKonto();
    // A minute of frames.
    constexpr int Bilder = 1200;
    for (int bild = 0; bild < Bilder; ++bild)
        Bild();
    const uintmax_t gewachsen = std::filesystem::file_size(datei) - vorher;
    RecordProperty("log_bytes_je_minute", std::to_string(gewachsen));
    EXPECT_LE(gewachsen, 1000000u);

    // The complaint was made in every frame by every component (folded or refused, but asked), and the first one
    // is in the log whole.
    EXPECT_GE(konto.Gefaltet() + konto.Verworfen(),
              uint64_t(Deko) * (Bilder - 1) - 2 * Quarn_KonsolenKonto::ZeilenJeArt);
    std::vector<std::string> klagen;
    for (const std::string& z : log.zeilen)
        if (z.find("Undefined particle effect") != std::string::npos)
            klagen.push_back(z);
    ASSERT_FALSE(klagen.empty());
    EXPECT_NE(klagen[0].find("Undefined particle effect -1"), std::string::npos) << klagen[0];
    EXPECT_EQ(klagen[0].rfind("?... und ", 0), std::string::npos) << klagen[0];
    EXPECT_FALSE(log.Enthaelt("es wird nicht mehr ausgeführt"));
}

// A worker's lines are queued and written by the log's owner once a frame: they went straight to the file, past the
// account of the level they were written for. A worker that writes three thousand long lines while the level runs
// grows the log by what the level's account lets through: its first lines whole, the rest folded into a count.
TEST_F(WeltLogKontoTest, ZeilenAndererThreadsGehenUeberDasKontoDesLevels)
{
    SchrittUhr stehend(Quarn_SystemDienste::ZaehlerFrequenz / 100000, 0);
    FrischeWelt();
    welt->karte.SetGroesse(10, 10);
    auto* fass = new DekoObjekt(welt.get());
    fass->SetPosition(TVektor(5, 5, 0));
    fass->SetObjektDef("fass");
    fass->SetDauerSkript("return 0.0f;");
    ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("level.lvl", {}));
    Bild();
    log.zeilen.clear();
    const std::filesystem::path datei = log.ordner.pfad / "spiel.log";
    const uintmax_t vorher = std::filesystem::file_size(datei);
    constexpr int Zeilen = 3000;
    std::thread arbeiter([] {
        std::string lang(990, 'x');
        for (int i = 0; i < Zeilen; ++i)
            gKonsole.Print("?Arbeiter %d: %s", i, lang.c_str());
    });
    arbeiter.join();
    // The main loop's turns: the queue is written, the level moves.
    for (int bild = 0; bild < 20; ++bild)
    {
        gKonsole.LeereWarteschlange();
        Bild();
    }
    const uintmax_t gewachsen = std::filesystem::file_size(datei) - vorher;
    RecordProperty("log_bytes", std::to_string(gewachsen));
    size_t gezeigt = 0;
    for (const std::string& z : log.zeilen)
        gezeigt += z.rfind("?Arbeiter ", 0) == 0;
    EXPECT_GT(gezeigt, 0u);
    EXPECT_LE(gezeigt, Quarn_KonsolenKonto::ZeilenJeArt);
    EXPECT_LE(gewachsen, 64u * 1024u);
    const Quarn_KonsolenKonto& konto = LevelKontingent::Von(*welt).LogKonto();
    EXPECT_GE(konto.Gefaltet() + konto.Verworfen(), uint64_t(Zeilen) - Quarn_KonsolenKonto::ZeilenJeArt);
}
}
