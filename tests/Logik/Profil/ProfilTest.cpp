// ProfilTest.cpp -- profile file, manager start-up, typed reads, the rescue copy of unreadable files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LogMitschnitt.h"
#include "ProfilUmgebung.h"

using Logik::Profil;

// With neither a profile nor save games in the storage, the manager creates a profile named after
// the service's persona and writes it at once.
TEST(ProfilVerwaltung, ErsterStartLegtProfilMitStartgeldAn)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    const std::string persona = OnlineDienst::Freunde()->GetPersonaName();
    ASSERT_NE(Logik::AktuellesProfil(), nullptr);
    EXPECT_EQ(Logik::AktuellesProfil()->GetName(), persona);
    EXPECT_EQ(Logik::AktuellesProfil()->GetPfad(), "profil_" + persona + "/");
    EXPECT_EQ(Logik::gProfilVerwaltung->GetNamen(), std::vector<std::string>{persona});

    // Comparing the bytes with a tree built by hand shows that the file holds geld and nothing
    // else.
    TEigenschaften erwartet;
    erwartet.Set<float>("geld", 125.0f);
    EXPECT_EQ(u.Lies("profil.pff"), BinaerForm(erwartet));
    EXPECT_EQ(Logik::AktuellesProfil()->GetFloat("geld", 0.0f), 125.0f);
    EXPECT_EQ(Logik::AktuellesProfil()->GetWerte().GetKinder().size(), 1u);
}

// An existing save game means this is not a first start, even without profil.pff: no starting
// money is given, and start-up writes no profile file.
TEST(ProfilVerwaltung, SpielstaendeOhneProfilGebenLeeresProfil)
{
    ProfilUmgebung u;
    ASSERT_TRUE(u.Schreibe("a.save", "irgendwas"));
    u.StarteVerwaltung();
    ASSERT_NE(Logik::AktuellesProfil(), nullptr);
    // The default 7 differs from the starting money of 125, so the result shows that the node is
    // absent.
    EXPECT_EQ(Logik::AktuellesProfil()->GetFloat("geld", 7.0f), 7.0f);
    EXPECT_TRUE(Logik::AktuellesProfil()->GetWerte().GetKinder().empty());
    EXPECT_FALSE(u.Speicher().FileExists("profil.pff"));
}

TEST(ProfilVerwaltung, OhneDienstKeinProfil)
{
    ProfilUmgebung u(true);
    u.StarteVerwaltung();
    EXPECT_EQ(Logik::AktuellesProfil(), nullptr);
    EXPECT_TRUE(Logik::gProfilVerwaltung->GetNamen().empty());
    // A profile made anyway stores nothing and reads its defaults.
    Profil p("x", "profil_x/");
    p.GetWerte().Set<float>("geld", 3.0f);
    // Without the service there is no storage to write to. The call must return quietly and leave
    // the tree in memory as it was.
    p.Speichere();
    EXPECT_EQ(p.GetFloat("geld", 0.0f), 3.0f);
}

TEST(ProfilVerwaltung, WechselnMeldetUndUnbekannterNameGibtKeinProfil)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    auto& v = *Logik::gProfilVerwaltung;
    int meldungen = 0;
    v.geaendert.connect([&] { ++meldungen; });
    // Loading only looks a profile up. The counter still stands at 1 after the first switch below,
    // so neither this call nor the two creations emitted the signal.
    EXPECT_EQ(v.LadeProfil("niemand"), nullptr);
    v.ErstelleProfil("zweiter");
    v.ErstelleProfil("zweiter");
    // The second creation of the same name adds nothing: the two names are the user's own and
    // "zweiter".
    EXPECT_EQ(v.GetNamen().size(), 2u);
    v.WechsleProfil("zweiter");
    EXPECT_EQ(meldungen, 1);
    ASSERT_NE(v.GetProfil(), nullptr);
    EXPECT_EQ(v.GetProfil()->GetName(), "zweiter");
    v.WechsleProfil("niemand");
    // Switching to an unknown name still notifies and leaves no current profile, so listeners have
    // to expect a null pointer from GetProfil.
    EXPECT_EQ(meldungen, 2);
    EXPECT_EQ(v.GetProfil(), nullptr);
}

TEST(Profil, RundreiseBytegenau)
{
    ProfilUmgebung u;
    TEigenschaften baum;
    baum.Set<float>("geld", 17.25f);
    baum.Set<float>("waffe.pistole", 3.0f);
    // A float cannot hold this number exactly, so the value survives only if the file keeps the
    // unsigned type.
    baum.Set<unsigned int>("stats.punkte", 0xFFFFFFFFu);
    baum.Set<unsigned int>("konfig.autofeuer2", 0u);
    baum.Set<std::string>("arc.surv.karte", "wüste");
    // Negative zero compares equal to 0.0f, so only the byte comparison below would notice a lost
    // sign.
    baum.Set<float>("achie.a1", -0.0f);
    // Creates two nodes without values; they have to survive the round trip as well.
    baum.HoleKnoten("leer.knoten");
    {
        Profil p("spieler", "profil_spieler/");
        p.GetWerte() = baum;
        p.Speichere();
    }
    const std::string erste = u.Lies("profil.pff");
    EXPECT_EQ(erste, BinaerForm(baum));
    Profil wieder("spieler", "profil_spieler/");
    EXPECT_EQ(BinaerForm(wieder.GetWerte()), erste);
    EXPECT_EQ(wieder.GetUInt("stats.punkte", 1), 0xFFFFFFFFu);
    // Loading and saving again must not change a byte, for instance through another node order or
    // number format.
    wieder.Speichere();
    EXPECT_EQ(u.Lies("profil.pff"), erste);
}

TEST(Profil, TypisierteLeseTabelle)
{
    TEigenschaften baum;
    baum.Set<float>("f19", 1.9f);
    baum.Set<float>("fneg", -3.5f);
    baum.Set<float>("fgross", 5e9f);
    // NaN is unequal even to itself, so a getter passing it on would poison every later
    // comparison. Both reads return the default instead.
    baum.Set<float>("fnan", std::numeric_limits<float>::quiet_NaN());
    baum.Set<unsigned int>("u7", 7u);
    // Read as a float, 4294967295 rounds to 4294967296, the nearest value a float can hold.
    baum.Set<unsigned int>("umax", 0xFFFFFFFFu);
    // Only float and unsigned int are converted into each other. A signed int counts as a foreign
    // type and yields the default, as does the text "12", which is not parsed.
    baum.Set<int>("i5", 5);
    baum.Set<std::string>("text", "12");
    baum.Set<TVektor>("vek", TVektor(1, 2, 3));
    baum.HoleKnoten("ohneWert.kind");
    struct Fall
    {
        const char* pfad;
        float alsFloat;
        unsigned int alsUInt;
    };
    // Defaults: 99.5 and 99.
    const Fall faelle[] = {
        {"f19", 1.9f, 1},        {"fneg", -3.5f, 0},   {"fgross", 5e9f, 0xFFFFFFFFu},
        {"fnan", 99.5f, 99},     {"u7", 7.0f, 7},      {"umax", 4294967296.0f, 0xFFFFFFFFu},
        {"i5", 99.5f, 99},       {"text", 99.5f, 99},  {"vek", 99.5f, 99},
        {"ohneWert", 99.5f, 99}, {"fehlt", 99.5f, 99}, {"f19.kind", 99.5f, 99},
    };
    // As unsigned, 1.9 is cut to 1, -3.5 is raised to 0 and 5e9 is lowered to 0xFFFFFFFF. A node
    // without a value, a missing node and a path leading on below a value all give the default.
    for (const auto& f : faelle)
    {
        EXPECT_EQ(Profil::LiesFloat(baum, f.pfad, 99.5f), f.alsFloat) << f.pfad;
        EXPECT_EQ(Profil::LiesUInt(baum, f.pfad, 99), f.alsUInt) << f.pfad;
    }
    // Reading never creates nodes.
    EXPECT_EQ(baum.FindeKnoten("fehlt"), nullptr);
}

TEST(Profil, UnlesbareDateiWirdVorDemUeberschreibenGerettet)
{
    ProfilUmgebung u;
    TEigenschaften baum;
    baum.Set<float>("geld", 50.0f);
    baum.Set<float>("zzz", 1.0f);
    const std::string ganz = BinaerForm(baum);
    // The last value gets a type nobody knows.
    std::string kaputt = ganz;
    // The replacement has the same length, so all offsets stay intact and only the type name of
    // zzz is wrong; geld comes before it and can still be read.
    kaputt.replace(kaputt.rfind("float"), 5, "fl0at");
    ASSERT_TRUE(u.Schreibe("profil.pff", kaputt));
    {
        // The capture has to exist before the profile, because the constructor already loads the
        // file and reports the damage.
        LogMitschnitt log;
        Profil p("spieler", "profil_spieler/");
        EXPECT_TRUE(log.Enthaelt("?Fehler beim Laden des binären Profils \"spieler\" aus Pfad \"profil_spieler/\": "));
        // It names the damaged file itself, where a player can find it.
        EXPECT_TRUE(log.Enthaelt("(Datei \"" + (u.Speicher().GetOrdner() / "profil.pff").string() + "\")"))
            << ::testing::PrintToString(log.zeilen);
        // What was read before the damage stays.
        EXPECT_EQ(p.GetFloat("geld", 0.0f), 50.0f);
        EXPECT_TRUE(p.HatRettung());
        // The save first copies the damaged bytes to profil.pff.bak and only then overwrites
        // profil.pff.
        p.Speichere();
        EXPECT_EQ(u.Lies("profil.pff.bak"), kaputt);
        // A second copy would replace the rescued bytes with the already repaired file; an
        // unchanged timestamp rules that out.
        const int64_t rettungsZeit = u.Speicher().GetFileTimestamp("profil.pff.bak");
        p.GetWerte().Set<float>("geld", 51.0f);
        p.Speichere();
        // Only the first overwrite is preceded by the copy.
        EXPECT_EQ(u.Speicher().GetFileTimestamp("profil.pff.bak"), rettungsZeit);
    }
    Profil wieder("spieler", "profil_spieler/");
    EXPECT_FALSE(wieder.HatRettung());
    EXPECT_EQ(wieder.GetFloat("geld", 0.0f), 51.0f);
}

TEST(Profil, KurzesLesenWirdGemeldetUndGerettet)
{
    ProfilUmgebung u;
    TEigenschaften baum;
    baum.Set<float>("geld", 50.0f);
    ASSERT_TRUE(u.Schreibe("profil.pff", BinaerForm(baum)));
    // The file shrinks behind the storage's back: fewer bytes arrive than announced.
    std::filesystem::resize_file(u.Remote() / "profil.pff", 5);
    LogMitschnitt log;
    Profil p("spieler", "profil_spieler/");
    EXPECT_TRUE(log.Enthaelt("?Profil \"spieler\": nur 5 von"));
    // Five bytes do not complete even the first node, so the tree stays empty.
    EXPECT_TRUE(p.GetWerte().GetKinder().empty());
    p.Speichere();
    // The copy holds the bytes that were actually read, not the announced length.
    EXPECT_EQ(u.Lies("profil.pff.bak"), BinaerForm(baum).substr(0, 5));
}

TEST(Profil, GescheitertesSchreibenWirdGemeldetUndLaesstAlteDatei)
{
    ProfilUmgebung u;
    Profil p("spieler", "profil_spieler/");
    p.GetWerte().Set<float>("geld", 1.0f);
    p.Speichere();
    const std::string alt = u.Lies("profil.pff");
    p.GetWerte().Set<float>("geld", 2.0f);
    // Makes the next write fail. Speichere reports this in the log, and the previous file must
    // remain complete.
    u.Speicher().SetSchreibAbbruch(3);
    LogMitschnitt log;
    p.Speichere();
    EXPECT_TRUE(log.Enthaelt("!Schreiben des Profils \"profil.pff\" gescheitert."));
    EXPECT_EQ(u.Lies("profil.pff"), alt);
}

TEST(Profil, OhneRettungskopieBleibtDieUnlesbareDatei)
{
    ProfilUmgebung u;
    ASSERT_TRUE(u.Schreibe("profil.pff", "kaputt!"));
    Profil p("spieler", "profil_spieler/");
    ASSERT_TRUE(p.HatRettung());
    // This time the failing write is the rescue copy. The save has to stop there, since
    // overwriting profil.pff would destroy the only copy of the unreadable bytes.
    u.Speicher().SetSchreibAbbruch(0);
    LogMitschnitt log;
    p.Speichere();
    EXPECT_TRUE(log.Enthaelt("!Schreiben von \"profil.pff.bak\" gescheitert"));
    EXPECT_EQ(u.Lies("profil.pff"), "kaputt!");
    // The next save tries again, copy first.
    p.Speichere();
    EXPECT_EQ(u.Lies("profil.pff.bak"), "kaputt!");
    EXPECT_NE(u.Lies("profil.pff"), "kaputt!");
}
