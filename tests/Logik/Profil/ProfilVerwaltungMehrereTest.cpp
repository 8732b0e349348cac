// ProfilVerwaltungMehrereTest.cpp -- further profiles beside the user's own: each in a file of its own, found
// again at the next start, renamed and removed; names that cannot be file names are refused.
#include <gtest/gtest.h>

#include "LogMitschnitt.h"
#include "ProfilUmgebung.h"

using Logik::gProfilVerwaltung;

namespace
{
std::string Persona() { return OnlineDienst::Freunde()->GetPersonaName(); }

TEST(ProfilVerwaltungMehrere, EigeneDateiUndNeustart)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    const std::string eigenes = u.Lies("profil.pff");
    ASSERT_TRUE(gProfilVerwaltung->ErstelleProfil("Zweiter Spieler"));
    EXPECT_FALSE(gProfilVerwaltung->ErstelleProfil("Zweiter Spieler"));
    // The new profile has its own file with the starting money; the user's profile file is untouched.
    EXPECT_EQ(u.Lies("profil.pff"), eigenes);
    auto zweiter = gProfilVerwaltung->LadeProfil("Zweiter Spieler");
    ASSERT_NE(zweiter, nullptr);
    EXPECT_EQ(zweiter->GetDatei(), "profil_Zweiter Spieler.pff");
    EXPECT_EQ(zweiter->GetFloat("geld", 0.0f), 125.0f);

    gProfilVerwaltung->WechsleProfil("Zweiter Spieler");
    Logik::AktuellesProfil()->GetWerte().Set<float>("geld", 7.0f);
    Logik::AktuellesProfil()->Speichere();
    EXPECT_EQ(u.Lies("profil.pff"), eigenes);

    // The next start lists it again and begins with the user's own profile.
    u.StarteVerwaltung();
    EXPECT_EQ(gProfilVerwaltung->GetNamen(), (std::vector<std::string>{Persona(), "Zweiter Spieler"}));
    EXPECT_EQ(Logik::AktuellesProfil()->GetName(), Persona());
    EXPECT_EQ(gProfilVerwaltung->LadeProfil("Zweiter Spieler")->GetFloat("geld", 0.0f), 7.0f);
}

TEST(ProfilVerwaltungMehrere, UmbenennenUndEntfernen)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    ASSERT_TRUE(gProfilVerwaltung->ErstelleProfil("alt"));
    gProfilVerwaltung->WechsleProfil("alt");
    // What the current profile holds only in memory goes along with the rename.
    Logik::AktuellesProfil()->GetWerte().Set<float>("geld", 42.0f);
    ASSERT_TRUE(gProfilVerwaltung->BenenneUm("alt", "neu"));
    EXPECT_FALSE(u.Speicher().FileExists("profil_alt.pff"));
    EXPECT_TRUE(u.Speicher().FileExists("profil_neu.pff"));
    EXPECT_EQ(Logik::AktuellesProfil()->GetName(), "neu");
    EXPECT_EQ(Logik::AktuellesProfil()->GetFloat("geld", 0.0f), 42.0f);
    EXPECT_EQ(gProfilVerwaltung->GetNamen(), (std::vector<std::string>{Persona(), "neu"}));

    // The user's own profile is neither renamed nor removed; a known name is not taken twice.
    ASSERT_TRUE(gProfilVerwaltung->ErstelleProfil("dritter"));
    EXPECT_FALSE(gProfilVerwaltung->BenenneUm(Persona(), "x"));
    EXPECT_FALSE(gProfilVerwaltung->BenenneUm("neu", "dritter"));
    EXPECT_FALSE(gProfilVerwaltung->EntferneProfil(Persona()));
    EXPECT_FALSE(gProfilVerwaltung->EntferneProfil("gibtsnicht"));

    // Removing the current profile falls back to the user's own.
    ASSERT_TRUE(gProfilVerwaltung->EntferneProfil("neu"));
    EXPECT_FALSE(u.Speicher().FileExists("profil_neu.pff"));
    EXPECT_EQ(Logik::AktuellesProfil()->GetName(), Persona());
    EXPECT_EQ(gProfilVerwaltung->GetNamen(), (std::vector<std::string>{Persona(), "dritter"}));
}

TEST(ProfilVerwaltungMehrere, UngueltigeNamenAbgelehnt)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    LogMitschnitt log;
    const std::string faelle[] =
        {"", "a/b", "a\\b", "..", "x..y", ".versteckt", "tab\tname", "\n", "\x7f", "ende.", std::string(31, 'n')};
    for (const std::string& name : faelle)
    {
        EXPECT_FALSE(Logik::ProfilVerwaltung::IstGueltigerName(name)) << name;
        EXPECT_FALSE(gProfilVerwaltung->ErstelleProfil(name)) << name;
    }
    EXPECT_EQ(gProfilVerwaltung->GetNamen().size(), 1u);
    EXPECT_EQ(u.Speicher().GetFileCount(), 1);
    EXPECT_FALSE(log.zeilen.empty());
    for (const std::string& name : {std::string("Anna"), std::string("Jörg der 2"), std::string(30, 'n')})
        EXPECT_TRUE(Logik::ProfilVerwaltung::IstGueltigerName(name)) << name;
    // A stray file with such a name is not taken for a profile.
    ASSERT_TRUE(u.Schreibe("profil_.pff", "x"));
    u.StarteVerwaltung();
    EXPECT_EQ(gProfilVerwaltung->GetNamen().size(), 1u);
}
}
