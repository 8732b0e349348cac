// SystemDiensteTest.cpp -- the engine on the null system services: no file is lost silently, the folders
// wait for the services, and the debugger stop and the language come from whatever is plugged in.
#include <gtest/gtest.h>

#include <filesystem>

#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_NullSystemDienste.h"
#include "Kern/Quarn_System.h"
#include "LogMitschnitt.h"
#include "Speicher/TSpeicher.h"
#include "TestOrdner.h"

namespace
{
// Plugs services in while it lives and puts back what was plugged in before.
class Eingesteckt
{
public:
    explicit Eingesteckt(Quarn_SystemDienste* dienste) : vorher(SystemDiensteEingesteckt() ? &SystemDienste() : nullptr)
    {
        SetSystemDienste(dienste);
    }
    ~Eingesteckt() { SetSystemDienste(vorher); }

private:
    Quarn_SystemDienste* vorher;
};
} // namespace

TEST(SystemDienste, OhneDiensteGehtKeineDateiStillVerloren)
{
    TestOrdner ordner;
    const auto pfad = ordner.pfad / "profil.sav";
    TSpeicher daten;
    daten.SchreibeDaten("abc", 3);
    {
        const Eingesteckt keine(nullptr);
        LogMitschnitt log;
        EXPECT_FALSE(daten.SpeichereDatei(pfad, 0));
        EXPECT_FALSE(std::filesystem::exists(pfad));
        ASSERT_EQ(log.zeilen.size(), 1u);
        EXPECT_EQ(log.zeilen[0], "!Datei \"" + pfad.string() + "\" nicht geschrieben: \"" + pfad.string() +
                                     "\" not written: no system services plugged in");
    }
    Quarn_NullSystemDienste zwilling;
    zwilling.imSpeicher = true;
    zwilling.schreibFehler[ordner.pfad / "voll.sav"] = "disk full";
    {
        const Eingesteckt twin(&zwilling);
        LogMitschnitt log;
        EXPECT_TRUE(daten.SpeichereDatei(pfad, 0));
        EXPECT_FALSE(daten.SpeichereDatei(ordner.pfad / "voll.sav", 0));
        EXPECT_EQ(log.zeilen, std::vector<std::string>{"!Datei \"" + (ordner.pfad / "voll.sav").string() +
                                                       "\" nicht geschrieben: disk full"});
    }
    EXPECT_EQ(zwilling.dateien, (std::map<std::filesystem::path, std::string>{{pfad, "abc"}}));
    EXPECT_FALSE(std::filesystem::exists(pfad));
}

TEST(SystemDienste, OrdnerWartenAufDieDienste)
{
    TestOrdner ordner;
    Quarn_NullSystemDienste zwilling;
    zwilling.exePfad = ordner.pfad / "spiel" / "bin64" / "tellwick";
    zwilling.datenBasis = ordner.pfad / "daten";
    {
        // A static object built before the application plugged anything in: no folders, no throw.
        const Eingesteckt keine(nullptr);
        Quarn_System frueh;
        EXPECT_TRUE(frueh.anwendungsOrdner.empty());
        EXPECT_TRUE(frueh.benutzerOrdner.empty());
        SetSystemDienste(&zwilling);
        frueh.FindeOrdner();
        EXPECT_EQ(frueh.anwendungsOrdner, ordner.pfad / "spiel");
        EXPECT_EQ(frueh.benutzerOrdner, ordner.pfad / "daten" / "Tellwick");
        EXPECT_TRUE(std::filesystem::is_directory(frueh.benutzerOrdner));
        // Plugged in already, the object finds them itself; services without an executable path end the start.
        Quarn_System spaet;
        EXPECT_EQ(spaet.benutzerOrdner, frueh.benutzerOrdner);
        zwilling.exePfad.reset();
        LogMitschnitt log;
        EXPECT_THROW(Quarn_System ohnePfad, Quarn_Ausnahme);
    }
}

TEST(SystemDienste, DebuggerStoppGehtAnDieEingestecktenDienste)
{
    Quarn_NullSystemDienste zwilling;
    const Eingesteckt twin(&zwilling);
    LogMitschnitt log;
    QUARN_INTERNER_FEHLER("kaputt", "Test");
    EXPECT_THROW(QUARN_MELDE_UND_WIRF("kaputter", "Test"), Quarn_Ausnahme);
    EXPECT_EQ(zwilling.debuggerStopps, 2);
}
