// KampagneSpielstandZahlenTest.cpp -- a save holds player 1 as a loaded game takes him: a script's endless maximum
// never reaches a save, and a save whose player 1 is dead or has numbers no game goes on with is refused by its
// reader with its line, the running level kept.
#include "KampagneTestHilfe.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "Objekte/SpielerObjekt.h"
#include "Speicher/TSpeicher.h"

using namespace KampagneTest;
using Spiel::KampagneModus;

namespace
{
class SpielstandZahlenTest : public KampagneTest::KampagneTest
{
protected:
    void SetUp() override
    {
        KampagneTest::SetUp();
        SchreibeLevel(0, [](Logik::Welt& w) { Spieler(w, TVektor(5, 5, 0)); });
    }

    // Runs the lines in the running level as a level script runs them; the script exception's text, if any.
    std::string Skript(const std::string& koerper)
    {
        Logik::SkriptVerwaltung::ErzeugeModul("zahlen");
        Logik::SkriptVerwaltung::Kompiliere("zahlen", "void f()\n{\n" + koerper + "\n}\n");
        AngelScript::asIScriptFunction* f = Logik::SkriptVerwaltung::GetModul("zahlen")->GetFunctionByDecl("void f()");
        EXPECT_NE(f, nullptr);
        if (!f)
            return "nicht gebaut";
        AngelScript::asIScriptContext* k = Logik::SkriptVerwaltung::GibKontext();
        std::string ausnahme;
        if (k->Prepare(f) >= 0 && k->Execute() == AngelScript::asEXECUTION_EXCEPTION)
            ausnahme = k->GetExceptionString();
        k->Unprepare();
        Logik::SkriptVerwaltung::GibKontextFrei(k);
        return ausnahme;
    }
};

// A number's four bytes as a save stores them: big-endian.
std::array<uint8_t, 4> Bytes(uint32_t wert)
{
    return {uint8_t(wert >> 24), uint8_t(wert >> 16), uint8_t(wert >> 8), uint8_t(wert)};
}
std::array<uint8_t, 4> Bytes(float wert) { return Bytes(std::bit_cast<uint32_t>(wert)); }

// Replaces every copy of the float's bytes in the save; how many there were.
size_t ErsetzeFloat(TSpeicher& s, float alt, float neu)
{
    const auto a = Bytes(alt), n = Bytes(neu);
    size_t anzahl = 0;
    for (uint32_t i = 0; i + 4 <= s.GetGroesse(); ++i)
        if (std::memcmp(s.GetDaten() + i, a.data(), 4) == 0)
        {
            std::memcpy(s.GetDaten() + i, n.data(), 4);
            ++anzahl;
        }
    return anzahl;
}

TEST_F(SpielstandZahlenTest, EinEndlosesMaximumAusDemSkriptErreichtKeinenSpielstand)
{
    KampagneModus& k = StarteStory();
    Frames(60);
    ASSERT_NE(k.Spieler1(), nullptr);
    const std::string ausnahme = Skript("GetSpieler().SetMaxGesundheit(1e39);");
    EXPECT_NE(ausnahme.find("SetMaxGesundheit(inf) abgewiesen"), std::string::npos) << ausnahme;
    EXPECT_TRUE(std::isfinite(k.Spieler1()->GetMaxGesundheit()));
    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    Profil().WarteAufSchreiben();
    ASSERT_TRUE(k.LadeSpielstand("_quicksave0"));
    // Past the game's two seconds before it judges a dead player 1.
    Frames(150);
    const Logik::SpielerObjekt* spieler = Modus().Spieler1();
    ASSERT_NE(spieler, nullptr);
    EXPECT_TRUE(std::isfinite(spieler->GetGesundheit()));
    EXPECT_GT(spieler->GetGesundheit(), 0.0f);
    EXPECT_TRUE(std::isfinite(spieler->GetMaxGesundheit()));
    EXPECT_GT(spieler->GetMaxGesundheit(), 0.0f);
    EXPECT_FALSE(Modus().spielVorbei);
}

TEST_F(SpielstandZahlenTest, EinSpielstandOhneLebendenSpieler1WirdBeimLesenAbgewiesen)
{
    KampagneModus& k = StarteStory();
    Frames(60);
    // Numbers of player 1 found nowhere else in the save, so that a save can be made by hand from it.
    constexpr float Gesundheit = 77.125f, Maximum = 123.5f, Aktivitaet = 0.3125f;
    k.Spieler1()->SetGesundheit(Gesundheit);
    k.Spieler1()->SetMaxGesundheit(Maximum);
    // The last field of the creature record: the player's index follows its end mark.
    k.Spieler1()->MachAktivitaet(Aktivitaet);
    TSpeicher gut;
    ASSERT_TRUE(k.SpeichereSpielstand(gut));
    const Logik::Welt* welt = k.GetWelt();
    const struct
    {
        const char* was;
        float alt, neu;
        const char* grund;
    } faelle[] = {
        {"tot", Gesundheit, 0.0f, "Spieler 1 lebt nicht (Gesundheit 0)"},
        {"tot, unter 0", Gesundheit, -3.0f, "Spieler 1 lebt nicht (Gesundheit -3)"},
        {"Gesundheit NaN", Gesundheit, NAN, "ungültige Gesundheit nan"},
        {"Maximum endlos", Maximum, INFINITY, "maximale Gesundheit inf"},
        {"Maximum NaN", Maximum, NAN, "maximale Gesundheit nan"},
        {"Maximum 0", Maximum, 0.0f, "Spieler 1 hat die maximale Gesundheit 0"},
    };
    const auto Kopie = [&] {
        TSpeicher hand(gut.GetGroesse());
        std::memcpy(hand.GetDaten(), gut.GetDaten(), gut.GetGroesse());
        hand.SetGroesse(gut.GetGroesse());
        return hand;
    };
    for (const auto& f : faelle)
    {
        SCOPED_TRACE(f.was);
        TSpeicher hand = Kopie();
        ASSERT_EQ(ErsetzeFloat(hand, f.alt, f.neu), 1u);
        hand.Zurueckspulen();
        LogMitschnitt log;
        EXPECT_FALSE(k.LadeSpielstandAusSpeicher(hand, "handgemacht"));
        EXPECT_TRUE(log.Enthaelt("!Laden des Spielstands \"handgemacht\"")) << ::testing::PrintToString(log.zeilen);
        EXPECT_TRUE(log.Enthaelt(f.grund)) << ::testing::PrintToString(log.zeilen);
        EXPECT_EQ(k.GetWelt(), welt);
    }
    {
        SCOPED_TRACE("nur Spieler 2");
        TSpeicher hand = Kopie();
        const auto aktivitaet = Bytes(Aktivitaet);
        uint32_t stelle = 0;
        for (uint32_t i = 0; i + 12 <= hand.GetGroesse(); ++i)
            if (std::memcmp(hand.GetDaten() + i, aktivitaet.data(), 4) == 0)
                stelle = stelle ? UINT32_MAX : i + 8;
        ASSERT_NE(stelle, 0u);
        ASSERT_NE(stelle, UINT32_MAX);
        ASSERT_EQ(std::memcmp(hand.GetDaten() + stelle, Bytes(0u).data(), 4), 0);
        std::memcpy(hand.GetDaten() + stelle, Bytes(1u).data(), 4);
        hand.Zurueckspulen();
        LogMitschnitt log;
        EXPECT_FALSE(k.LadeSpielstandAusSpeicher(hand, "handgemacht"));
        EXPECT_TRUE(log.Enthaelt("handgemacht.save\": kein Spieler 1")) << ::testing::PrintToString(log.zeilen);
        EXPECT_EQ(k.GetWelt(), welt);
    }
    // The save as written reads.
    gut.Zurueckspulen();
    EXPECT_TRUE(k.LadeSpielstandAusSpeicher(gut, "gut"));
    ASSERT_NE(k.Spieler1(), nullptr);
    EXPECT_NEAR(k.Spieler1()->GetGesundheit(), Gesundheit, 1e-3f);
}
}
