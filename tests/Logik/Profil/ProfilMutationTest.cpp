// ProfilMutationTest.cpp -- every prefix, flipped bytes and huge counts through the profile and save readers.
#include <gtest/gtest.h>

#include <cstring>

#include "Kern/Quarn_Ausnahme.h"
#include "Profil/SpielstandDatei.h"
#include "ProfilUmgebung.h"

using Logik::Profil;

namespace
{
std::string GueltigesProfil()
{
    TEigenschaften baum;
    baum.Set<float>("geld", 125.0f);
    baum.Set<unsigned int>("stats.kills", 40u);
    baum.Set<std::string>("arc.surv.karte", "hafen");
    baum.Set<TVektor>("v", TVektor(1, 2, 3));
    return BinaerForm(baum);
}

// Reads the bytes as a profile file; true when they were refused (and kept for the rescue copy).
bool LiesProfil(const std::string& bytes)
{
    Profil p("m", "profil_m/");
    TSpeicher s = AlsSpeicher(bytes);
    p.LiesDatei(s);
    // Whatever was taken in is a tree that writes and reads again.
    TSpeicher nochmal = AlsSpeicher(BinaerForm(p.GetWerte()));
    TEigenschaften zurueck;
    TEigenschaften_Serialisierung::LiesBinaer(zurueck, nochmal);
    EXPECT_EQ(BinaerForm(zurueck), BinaerForm(p.GetWerte()));
    return p.HatRettung();
}

// "" when the container was read, else the exception's message.
std::string LiesSpielstand(const std::string& bytes, std::string* inhalt = nullptr)
{
    TSpeicher datei = AlsSpeicher(bytes);
    TSpeicher ziel;
    try
    {
        Logik::EntpackeSpielstand(datei, ziel, "m.save");
    }
    catch (const Quarn_Ausnahme& e)
    {
        return e.meldung;
    }
    EXPECT_EQ(ziel.GetPosition(), 0u);
    if (inhalt)
        inhalt->assign(reinterpret_cast<const char*>(ziel.GetDaten()), ziel.GetGroesse());
    return "";
}

std::string GueltigerSpielstand(const std::string& inhalt)
{
    TSpeicher quelle = AlsSpeicher(inhalt);
    TSpeicher datei;
    EXPECT_TRUE(Logik::PackeSpielstand(quelle, datei, 1));
    return std::string(reinterpret_cast<const char*>(datei.GetDaten()), datei.GetGroesse());
}

void SetzeWort(std::string& bytes, size_t stelle, uint32_t wert)
{
    for (int i = 0; i < 4; ++i)
        bytes[stelle + size_t(i)] = char(wert >> (24 - 8 * i));
}
}

TEST(ProfilMutation, JedesPraefixWirdAbgelehnt)
{
    const std::string ganz = GueltigesProfil();
    EXPECT_FALSE(LiesProfil(ganz));
    for (size_t n = 0; n < ganz.size(); ++n)
        EXPECT_TRUE(LiesProfil(ganz.substr(0, n))) << n;
}

TEST(ProfilMutation, GekippteBytesUndRiesigeZahlen)
{
    const std::string ganz = GueltigesProfil();
    for (size_t i = 0; i < ganz.size(); ++i)
        for (uint8_t maske : {0x01, 0x80, 0xFF})
        {
            std::string m = ganz;
            m[i] = char(uint8_t(m[i]) ^ maske);
            LiesProfil(m);
        }
    // The root's child count (behind head and empty type) and the first key's length, claimed huge.
    std::string zahl = ganz;
    SetzeWort(zahl, 17, 0xFFFFFFFFu);
    EXPECT_TRUE(LiesProfil(zahl));
    std::string laenge = ganz;
    ASSERT_EQ(laenge.substr(21, 4), "TEXT");
    SetzeWort(laenge, 25, 0x7FFFFFFFu);
    EXPECT_TRUE(LiesProfil(laenge));
}

TEST(ProfilMutation, RettungskopieHaeltDieEingabe)
{
    ProfilUmgebung u;
    std::string m = GueltigesProfil();
    m[m.size() / 2] = char(uint8_t(m[m.size() / 2]) ^ 0xFF);
    m.resize(m.size() - 1);
    ASSERT_TRUE(u.Schreibe("profil.pff", m));
    Profil p("m", "profil_m/");
    ASSERT_TRUE(p.HatRettung());
    p.Speichere();
    EXPECT_EQ(u.Lies("profil.pff.bak"), m);
}

TEST(SpielstandMutation, JedesPraefixWirdAbgelehnt)
{
    const std::string inhalt(2000, 'q');
    const std::string ganz = GueltigerSpielstand(inhalt);
    std::string gelesen;
    ASSERT_EQ(LiesSpielstand(ganz, &gelesen), "");
    EXPECT_EQ(gelesen, inhalt);
    for (size_t n = 0; n < ganz.size(); ++n)
    {
        const std::string meldung = LiesSpielstand(ganz.substr(0, n));
        // Tag, version, write number and its check make the head.
        if (n < 20)
            EXPECT_EQ(meldung, "Unable to read savegame.") << n;
        else
            EXPECT_EQ(meldung, "Invalid compressed savegame") << n;
    }
}

TEST(SpielstandMutation, GekippteBytesUndRiesigeVersion)
{
    const std::string inhalt = "SPST" + std::string(500, '\x11');
    const std::string ganz = GueltigerSpielstand(inhalt);
    for (size_t i = 0; i < ganz.size(); ++i)
        for (uint8_t maske : {0x01, 0x80, 0xFF})
        {
            std::string m = ganz;
            m[i] = char(uint8_t(m[i]) ^ maske);
            std::string gelesen;
            const std::string meldung = LiesSpielstand(m, &gelesen);
            if (i < 4)
            {
                // Without the tag the file is its own content.
                EXPECT_EQ(meldung, "");
                EXPECT_EQ(gelesen, m);
            }
            else if (i < 20)
                // Version, write number and check: the head's own check lets no damage through.
                EXPECT_EQ(meldung, "Invalid compressed savegame") << i;
            else if (meldung.empty())
                // zlib's checksum lets no changed content through.
                EXPECT_EQ(gelesen, inhalt) << i;
            else
                EXPECT_EQ(meldung, "Invalid compressed savegame") << i;
        }
    std::string version = ganz;
    SetzeWort(version, 4, 0x80000100u);
    EXPECT_EQ(LiesSpielstand(version), "Invalid compressed savegame");
}
