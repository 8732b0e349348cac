// ProfilBefehleTest.cpp -- "listprofil" and "setprofil".
#include <gtest/gtest.h>

#include "LogMitschnitt.h"
#include "Profil/ProfilBefehle.h"
#include "ProfilUmgebung.h"

using namespace Logik;

// Runs setprofil through the console with two, one, zero and three arguments: two write the value,
// one only prints it, and the other counts print the usage line.
TEST(ProfilBefehle, SetprofilNeuAendernUndBenutzung)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    Profil& p = *AktuellesProfil();
    LogMitschnitt log;
    RegistriereProfilBefehle();

    gKonsole.FuehreAus("setprofil a.b 5");
    EXPECT_EQ(log.zeilen.back(), "Neue Profilvar a.b angelegt mit Wert 5");
    ASSERT_NE(p.GetWerte().FindeKnoten("a.b")->GetWert<float>(), nullptr);
    EXPECT_EQ(p.GetFloat("a.b", 0.0f), 5.0f);
    // Saved at once.
    Profil gespeichert("x", "profil_x/");
    // The second Profil loads its own tree from profil.pff, so it finds 5 only if the command has
    // already written the file.
    EXPECT_EQ(gespeichert.GetFloat("a.b", 0.0f), 5.0f);

    gKonsole.FuehreAus("setprofil a.b wort");
    EXPECT_EQ(log.zeilen.back(), "Profilvar a.b geändert auf wort");
    // The node is fetched again because the new value changed its type: "5" was stored as a float,
    // "wort" as a string.
    const std::string* text = p.GetWerte().FindeKnoten("a.b")->GetWert<std::string>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "wort");

    gKonsole.FuehreAus("setprofil a.b");
    EXPECT_EQ(log.zeilen.back(), "Profilvar a.b = wort");
    gKonsole.FuehreAus("setprofil fehlt");
    EXPECT_EQ(log.zeilen.back(), "Profilvar fehlt = ---");
    EXPECT_EQ(p.GetWerte().FindeKnoten("fehlt"), nullptr);

    for (const char* zeile : {"setprofil", "setprofil a b c"})
    {
        // Without this count the second pass could succeed on the usage line left over from the
        // first.
        const size_t vorher = log.zeilen.size();
        gKonsole.FuehreAus(zeile);
        ASSERT_GT(log.zeilen.size(), vorher);
        EXPECT_EQ(log.zeilen.back(), "Benutzung: setprofil pfad wert") << zeile;
    }
}

TEST(ProfilBefehle, ListprofilBaumTeilbaumUndUnbekannt)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    TEigenschaften& werte = AktuellesProfil()->GetWerte();
    werte.Set<float>("waffe.pistole", 2.0f);
    werte.Set<unsigned int>("stats.kills", 12u);
    LogMitschnitt log;

    Konsolenbefehl_listprofil("");
    // The root prints its empty name first, and each level below adds two spaces. Although waffe
    // was set before stats, stats is listed first.
    const std::vector<std::string> ganz = {"", "  geld: 125", "  stats", "    kills: 12", "  waffe", "    pistole: 2"};
    EXPECT_EQ(log.zeilen, ganz);

    log.zeilen.clear();
    Konsolenbefehl_listprofil("waffe");
    // A subtree starts again at depth zero, so pistole is indented by two spaces here instead of
    // four.
    EXPECT_EQ(log.zeilen, (std::vector<std::string>{"waffe", "  pistole: 2"}));

    log.zeilen.clear();
    Konsolenbefehl_listprofil("gibts.nicht");
    EXPECT_EQ(log.zeilen, (std::vector<std::string>{"Unbekannter Profileigenschaften-Pfad \"gibts.nicht\""}));

    // Two arguments list the whole tree.
    log.zeilen.clear();
    Konsolenbefehl_listprofil("waffe stats");
    EXPECT_EQ(log.zeilen, ganz);
}
