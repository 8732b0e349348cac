// SpielstandTest.cpp -- save games: names, container, slots, listing, size checks, background writes.
#include <gtest/gtest.h>

#include <cstring>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "LogMitschnitt.h"
#include "Profil/SpielstandDatei.h"
#include "ProfilUmgebung.h"
#include "Speicher/TSpeicherPacken.h"
#include "SpeicherTestHilfe.h"

using Logik::Profil;
using Logik::SpielstandEintrag;

namespace
{
// A recognisable save-game buffer of some kilobytes.
TSpeicher Inhalt(uint32_t saat)
{
    TSpeicher s;
    for (uint32_t i = 0; i < 3000; ++i)
        s.SchreibeUInt(saat * 7919u + i % 97u);
    return s;
}

std::string Container(uint32_t version, const std::string& rest)
{
    TSpeicher s;
    s.SchreibeUInt(Logik::SpielstandMarke);
    s.SchreibeUInt(version);
    s.SchreibeDaten(rest.data(), uint32_t(rest.size()));
    return TextAus(s);
}

std::string Gepackt(const std::string& inhalt)
{
    TSpeicher quelle = AlsSpeicher(inhalt);
    TSpeicher ziel;
    EXPECT_TRUE(ZLib_Packen(quelle, ziel));
    return TextAus(ziel);
}

// The message of the exception LadeSpielstand throws, or "" when it returns.
std::string LadeFehler(Profil& p, const std::string& name, TSpeicher& ziel)
{
    try
    {
        p.LadeSpielstand(name, ziel);
    }
    catch (const Quarn_Ausnahme& e)
    {
        EXPECT_EQ(e.funktion, "Logik::Profil::LadeSpielstand");
        return e.meldung;
    }
    return "";
}
}

TEST(Spielstand, DateinamenTabelle)
{
    const std::pair<std::string, std::string> faelle[] = {
        {"_x", "x.save"},
        {"___", "YourNameGoesHere.save"},
        {"", "YourNameGoesHere.save"},
        {"Burg_1", "Burg_1.save"},
        {"__a_b", "a_b.save"},
    };
    for (const auto& [name, datei] : faelle)
        EXPECT_EQ(Profil::SpielstandDateiName(name), datei) << name;
}

TEST(Spielstand, SchreibenUndLesenMitContainer)
{
    ProfilUmgebung u;
    Profil p("spieler", "profil_spieler/");
    TSpeicher inhalt = Inhalt(1);
    const std::string original = TextAus(inhalt);
    p.SpeichereSpielstand("_x", std::move(inhalt));
    p.WarteAufSchreiben();
    const std::string datei = u.Lies("x.save");
    ASSERT_GE(datei.size(), 20u);
    // Version 258, the first save of the profile has the write number 1, and zlib's CRC-32 of those 16 bytes
    // follows them.
    const std::string kopf("KSPT\0\0\x01\x02\0\0\0\0\0\0\0\x01", 16);
    EXPECT_EQ(datei.substr(0, 16), kopf);
    const uint32_t crc = ZLib_Pruefsumme(kopf.data(), kopf.size());
    EXPECT_EQ(datei.substr(16, 4), std::string({char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)}));
    EXPECT_LT(datei.size(), original.size());

    TSpeicher gelesen;
    p.LadeSpielstand("x", gelesen);
    EXPECT_EQ(gelesen.GetPosition(), 0u);
    EXPECT_EQ(TextAus(gelesen), original);
}

TEST(Spielstand, UngepackteDateiKommtUnveraendert)
{
    ProfilUmgebung u;
    ASSERT_TRUE(u.Schreibe("roh.save", "SPSTirgendwelche Bytes"));
    Profil p("spieler", "profil_spieler/");
    TSpeicher gelesen;
    p.LadeSpielstand("roh", gelesen);
    EXPECT_EQ(gelesen.GetPosition(), 0u);
    EXPECT_EQ(TextAus(gelesen), "SPSTirgendwelche Bytes");
}

// The write number with the check that guards it from version 258 on.
std::string GeprueftesKopfEnde(uint64_t nummer)
{
    TSpeicher s;
    s.SchreibeUInt(Logik::SpielstandMarke);
    s.SchreibeUInt(258);
    s.SchreibeUInt64(nummer);
    s.SchreibeUInt(ZLib_Pruefsumme(s.GetDaten(), 16));
    return TextAus(s).substr(8);
}

TEST(Spielstand, ContainerVersionen)
{
    ProfilUmgebung u;
    Profil p("spieler", "profil_spieler/");
    const std::string stream = Gepackt("inhalt");
    // Saves written before the write number, one with it unguarded, and one with its check.
    const std::string nummer("\0\0\0\0\0\0\0\x07", 8);
    for (const auto& [version, rest] : {std::pair{0u, stream}, {1u, stream}, {256u, stream}, {257u, nummer + stream},
                                        {258u, GeprueftesKopfEnde(7) + stream}})
    {
        ASSERT_TRUE(u.Schreibe("v.save", Container(version, rest)));
        TSpeicher gelesen;
        EXPECT_EQ(LadeFehler(p, "v", gelesen), "") << version;
        EXPECT_EQ(TextAus(gelesen), "inhalt");
        EXPECT_EQ(p.ListeSpielstaende().at(0).nummer, version >= 257 ? 7u : 0u) << version;
        EXPECT_FALSE(p.ListeSpielstaende().at(0).kaputt) << version;
    }
    // A stream that does not unpack to its end is refused, never handed on half-read.
    ASSERT_TRUE(u.Schreibe("v.save", Container(256, stream.substr(0, stream.size() - 3))));
    TSpeicher gelesen;
    EXPECT_EQ(LadeFehler(p, "v", gelesen), "Invalid compressed savegame");
}

// A head that is damaged is refused by the reader, and the list marks the file so that it comes first: the saves
// are ordered by the head, so nobody can say it was not the newest. Nor do its bytes pass for a write number.
TEST(Spielstand, BeschaedigteKoepfeWerdenAbgelehntUndStehenVorn)
{
    ProfilUmgebung u;
    Profil p("spieler", "profil_spieler/");
    const std::string stream = Gepackt("inhalt");
    std::string gekippt = GeprueftesKopfEnde(2);
    gekippt[0] = char(gekippt[0] ^ 0x01);
    std::string pruefsummeGekippt = GeprueftesKopfEnde(2);
    pruefsummeGekippt[9] = char(pruefsummeGekippt[9] ^ 0x40);
    const struct
    {
        const char* fall;
        std::string bytes;
        const char* fehler;
    } faelle[] = {
        {"empty file", "", "Unable to read savegame."},
        {"head too short for its number", Container(257, std::string("\0\0\0\0\0", 5)), "Unable to read savegame."},
        {"head too short for its check", Container(258, GeprueftesKopfEnde(2).substr(0, 10)),
         "Unable to read savegame."},
        {"version above the reader's", Container(259, GeprueftesKopfEnde(2) + stream), "Invalid compressed savegame"},
        {"version all ones", Container(0xFFFFFFFFu, GeprueftesKopfEnde(2) + stream), "Invalid compressed savegame"},
        {"top bit of the number flipped", Container(258, gekippt + stream), "Invalid compressed savegame"},
        {"check flipped", Container(258, pruefsummeGekippt + stream), "Invalid compressed savegame"},
        {"version damaged into 256", Container(256, GeprueftesKopfEnde(2) + stream), "Invalid compressed savegame"},
        {"version damaged into 257", Container(257, GeprueftesKopfEnde(2) + stream), "Invalid compressed savegame"},
        {"unguarded number no profile reached", Container(257, std::string("\0\0\x01\0\0\0\0\x02", 8) + stream),
         "Invalid compressed savegame"},
    };
    p.SpeichereSpielstand("ganz", Inhalt(1));
    p.WarteAufSchreiben();
    for (const auto& f : faelle)
    {
        SCOPED_TRACE(f.fall);
        ASSERT_TRUE(u.Schreibe("v.save", f.bytes));
        TSpeicher gelesen;
        EXPECT_EQ(LadeFehler(p, "v", gelesen), f.fehler);
        auto liste = p.ListeSpielstaende();
        ASSERT_EQ(liste.size(), 2u);
        Logik::SortiereNeuesteZuerst(liste);
        EXPECT_EQ(liste[0].name, "v");
        EXPECT_TRUE(liste[0].kaputt);
        EXPECT_EQ(liste[0].nummer, 0u);
        EXPECT_FALSE(liste[1].kaputt);
        EXPECT_EQ(liste[1].nummer, 1u);
    }
    // The next save numbers on from the whole ones.
    p.SpeichereSpielstand("neu", Inhalt(2));
    p.WarteAufSchreiben();
    auto liste = p.ListeSpielstaende();
    Logik::SortiereNeuesteZuerst(liste);
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[1].name, "neu");
    EXPECT_EQ(liste[1].nummer, 2u);
}

TEST(Spielstand, ZuKurzeFehlendeUndLeereDateien)
{
    ProfilUmgebung u;
    Profil p("spieler", "profil_spieler/");
    const std::pair<const char*, std::string> faelle[] = {
        {"leer", ""}, {"eins", "K"}, {"drei", "KSP"}, {"nurMarke", "KSPT"}, {"sieben", std::string("KSPT\0\0\x01", 7)},
    };
    for (const auto& [name, bytes] : faelle)
    {
        ASSERT_TRUE(u.Schreibe(std::string(name) + ".save", bytes));
        LogMitschnitt log;
        TSpeicher gelesen;
        EXPECT_EQ(LadeFehler(p, name, gelesen), "Unable to read savegame.") << name;
        EXPECT_TRUE(log.Enthaelt("?Unable to read savegame \"" + std::string(name) + ".save\".")) << name;
    }
    TSpeicher gelesen;
    EXPECT_EQ(LadeFehler(p, "fehlt", gelesen), "Unable to read savegame.");

    // Fewer bytes arrive than the storage announced.
    ASSERT_TRUE(u.Schreibe("kurz.save", Container(256, Gepackt("inhalt"))));
    std::filesystem::resize_file(u.Remote() / "kurz.save", 9);
    EXPECT_EQ(LadeFehler(p, "kurz", gelesen), "Unable to read savegame.");
}

TEST(Spielstand, AutomatischeSlotsRotieren)
{
    ProfilUmgebung u;
    Profil p("spieler", "profil_spieler/");
    EXPECT_EQ(p.WaehleSpielstandPlatz("_autosave"), 0u);
    for (int i = 0; i < 3; ++i)
        p.SpeichereAutoSpielstand(Inhalt(i));
    // The second save waited for the first before choosing its slot.
    EXPECT_EQ(p.WaehleSpielstandPlatz("_autosave"), 3u);
    p.SpeichereAutoSpielstand(Inhalt(3));
    p.SpeichereAutoSpielstand(Inhalt(4));
    EXPECT_EQ(p.WaehleSpielstandPlatz("_autosave"), 0u);
    p.SpeichereAutoSpielstand(Inhalt(5));
    EXPECT_EQ(p.WaehleSpielstandPlatz("_autosave"), 1u);
    TSpeicher gelesen;
    p.LadeSpielstand("_autosave0", gelesen);
    EXPECT_EQ(TextAus(gelesen), TextAus(Inhalt(5)));
    // The quick slots are their own rotation.
    p.SpeichereSchnellSpielstand(Inhalt(6));
    p.SpeichereSchnellSpielstand(Inhalt(7));
    EXPECT_EQ(p.WaehleSpielstandPlatz("_quicksave"), 2u);
    EXPECT_TRUE(u.Speicher().FileExists("_quicksave1.save"));
}

TEST(Spielstand, GleicheZeitenWaehlenDenNiedrigerenSlot)
{
    ProfilUmgebung u;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(u.Schreibe("_quicksave" + std::to_string(i) + ".save", "x"));
    const auto zeit = std::filesystem::last_write_time(u.Remote() / "_quicksave0.save");
    for (int i = 0; i < 5; ++i)
        std::filesystem::last_write_time(u.Remote() / ("_quicksave" + std::to_string(i) + ".save"), zeit);
    // A new start of the storage reads the equal times from disk.
    OnlineDienst::Init(u.ordner.pfad);
    Profil p("spieler", "profil_spieler/");
    EXPECT_EQ(p.WaehleSpielstandPlatz("_quicksave"), 0u);
    std::filesystem::last_write_time(u.Remote() / "_quicksave0.save", zeit + std::chrono::seconds(1));
    OnlineDienst::Init(u.ordner.pfad);
    EXPECT_EQ(p.WaehleSpielstandPlatz("_quicksave"), 1u);
}

TEST(Spielstand, ListeArtenUndAuslassungen)
{
    ProfilUmgebung u;
    ASSERT_TRUE(u.Schreibe("a.save", "x"));
    ASSERT_TRUE(u.Schreibe("a.save.save", "x"));
    ASSERT_TRUE(u.Schreibe("_quicksave3.save", "x"));
    ASSERT_TRUE(u.Schreibe("_autosave1.save", "x"));
    ASSERT_TRUE(u.Schreibe("leer.save", ""));
    ASSERT_TRUE(u.Schreibe("profil.pff", "x"));
    ASSERT_TRUE(u.Schreibe("a.saveX", "x"));
    ASSERT_TRUE(u.Schreibe(".save", "x") == false);
    Profil p("spieler", "profil_spieler/");
    const auto liste = p.ListeSpielstaende();
    std::vector<std::pair<std::string, int32_t>> gefunden;
    for (const auto& e : liste)
        gefunden.emplace_back(e.name, e.art);
    const std::vector<std::pair<std::string, int32_t>> erwartet = {
        {"_autosave1", SpielstandEintrag::Automatisch},
        {"_quicksave3", SpielstandEintrag::Schnell},
        {"a", SpielstandEintrag::Benannt},
        // An empty file is a damaged save, never passed over in silence.
        {"leer", SpielstandEintrag::Benannt},
    };
    EXPECT_EQ(gefunden, erwartet);
    for (const auto& e : liste)
        EXPECT_EQ(e.zeit, u.Speicher().GetFileTimestamp(e.name + ".save"));
}

TEST(Spielstand, ListeNeuesteZuerst)
{
    ProfilUmgebung u;
    Profil p("spieler", "profil_spieler/");
    // Saved in quick succession, and in an order unlike the names'.
    for (const char* name : {"b", "c", "a"})
        p.SpeichereSpielstand(name, Inhalt(1));
    p.SpeichereSchnellSpielstand(Inhalt(2));
    auto liste = p.ListeSpielstaende();
    Logik::SortiereNeuesteZuerst(liste);
    std::vector<std::string> namen;
    for (const auto& e : liste)
        namen.push_back(e.name);
    EXPECT_EQ(namen, (std::vector<std::string>{"_quicksave0", "a", "c", "b"}));

    // Equal times keep storage order; the order is unsigned.
    std::vector<SpielstandEintrag> gleich = {{"x", 0, 5}, {"y", 0, -1}, {"z", 0, 5}, {"w", 0, 0}};
    Logik::SortiereNeuesteZuerst(gleich);
    EXPECT_EQ(gleich[0].name, "y");
    EXPECT_EQ(gleich[1].name, "x");
    EXPECT_EQ(gleich[2].name, "z");
    EXPECT_EQ(gleich[3].name, "w");
}

// File times that lost their order (a copied or restored folder, a file system that keeps whole seconds) leave the
// order of writes to the numbers in the files: the list, quick load and the slot rotation follow the writes. Saves
// from before the numbers are older than any numbered one and keep their order by time.
TEST(Spielstand, SchreibnummernOrdnenAuchOhneVerlaesslicheZeiten)
{
    ProfilUmgebung u;
    const std::string stream = Gepackt("alt");
    ASSERT_TRUE(u.Schreibe("alt1.save", Container(256, stream)));
    ASSERT_TRUE(u.Schreibe("alt2.save", Container(256, stream)));
    Profil p("spieler", "profil_spieler/");
    p.SpeichereAutoSpielstand(Inhalt(1));
    p.SpeichereSchnellSpielstand(Inhalt(2));
    p.SpeichereSpielstand("b", Inhalt(3));
    p.SpeichereAutoSpielstand(Inhalt(4));
    p.WarteAufSchreiben();
    const std::vector<std::string> zuletztZuerst = {"_autosave1", "b", "_quicksave0", "_autosave0", "alt2", "alt1"};
    auto namen = [&] {
        auto liste = p.ListeSpielstaende();
        Logik::SortiereNeuesteZuerst(liste);
        std::vector<std::string> n;
        for (const auto& e : liste)
            n.push_back(e.name);
        return n;
    };
    EXPECT_EQ(namen(), zuletztZuerst);

    // Every file gets the same whole second, then the reverse of the write order, as a copy in name order would
    // leave them; a new start of the storage reads the times from disk.
    const auto sekunde =
        std::chrono::floor<std::chrono::seconds>(std::filesystem::last_write_time(u.Remote() / "alt1.save"));
    for (int fall = 0; fall < 2; ++fall)
    {
        SCOPED_TRACE(fall == 0 ? "equal times" : "reversed times");
        for (size_t i = 0; i < zuletztZuerst.size(); ++i)
            std::filesystem::last_write_time(u.Remote() / (zuletztZuerst[i] + ".save"),
                                             sekunde + std::chrono::seconds(fall == 0 ? 0 : int(i)));
        OnlineDienst::Init(u.ordner.pfad);
        // The saves without numbers go by their times alone: a tie keeps the storage's order, and the reversed
        // times make alt1 the newer.
        EXPECT_EQ(namen(), (std::vector<std::string>{"_autosave1", "b", "_quicksave0", "_autosave0", "alt1", "alt2"}));
        // Once the automatic slots are full, the one written first is replaced next.
        for (int i = 0; i < 3; ++i)
            p.SpeichereAutoSpielstand(Inhalt(5));
        EXPECT_EQ(p.WaehleSpielstandPlatz("_autosave"), 0u);
        for (unsigned slot : {2u, 3u, 4u})
            p.LoescheSpielstand("_autosave" + std::to_string(slot));
    }
}

TEST(Spielstand, LoeschenUndZerstoerungWartetAufSchreiben)
{
    ProfilUmgebung u;
    {
        Profil p("spieler", "profil_spieler/");
        p.SpeichereSpielstand("weg", Inhalt(1));
        p.LoescheSpielstand("weg");
        EXPECT_FALSE(u.Speicher().FileExists("weg.save"));
        p.SpeichereSpielstand("bleibt", Inhalt(2));
    }
    // The profile's end waited for the write in flight.
    TSpeicher datei = AlsSpeicher(u.Lies("bleibt.save"));
    TSpeicher inhalt;
    Logik::EntpackeSpielstand(datei, inhalt, "bleibt.save");
    EXPECT_EQ(TextAus(inhalt), TextAus(Inhalt(2)));
}

TEST(Spielstand, GescheitertesSchreibenWirdGemeldetUndLaesstAltenStand)
{
    ProfilUmgebung u;
    Profil p("spieler", "profil_spieler/");
    p.SpeichereSpielstand("s", Inhalt(1));
    p.WarteAufSchreiben();
    const std::string alt = u.Lies("s.save");
    u.Speicher().SetSchreibAbbruch(10);
    LogMitschnitt log;
    p.SpeichereSpielstand("s", Inhalt(2));
    p.WarteAufSchreiben();
    // The worker's line waits in the log's queue for the owner thread.
    gKonsole.LeereWarteschlange();
    EXPECT_TRUE(log.Enthaelt("!Schreiben des Spielstands \"s.save\" gescheitert."));
    EXPECT_EQ(u.Lies("s.save"), alt);
}

TEST(Spielstand, OhneDienstGeschiehtNichts)
{
    ProfilUmgebung u(true);
    Profil p("spieler", "profil_spieler/");
    p.SpeichereSpielstand("a", Inhalt(1));
    p.SpeichereAutoSpielstand(Inhalt(1));
    p.WarteAufSchreiben();
    EXPECT_TRUE(p.ListeSpielstaende().empty());
    EXPECT_EQ(p.WaehleSpielstandPlatz("_autosave"), 0u);
    p.LoescheSpielstand("a");
    TSpeicher puffer = AlsSpeicher("unverändert");
    puffer.SetPosition(4);
    p.LadeSpielstand("a", puffer);
    EXPECT_EQ(TextAus(puffer), "unverändert");
    EXPECT_EQ(puffer.GetPosition(), 0u);
    EXPECT_FALSE(std::filesystem::exists(u.Remote()));
}

// The save file's writer takes the bound of its reader: a content the reader would not unpack is not written, and the
// slot keeps the save it held.
TEST(Spielstand, InhaltUeberDerLesegrenzeWirdNichtGeschrieben)
{
    ProfilUmgebung u;
    Profil p("spieler", "profil_spieler/");
    p.SpeichereSpielstand("stand", Inhalt(1));
    p.WarteAufSchreiben();
    const std::string alt = u.Lies("stand.save");
    ASSERT_FALSE(alt.empty());
    LogMitschnitt log;
    TSpeicher gross(ZLib_MaxEntpackt + 1);
    std::memset(gross.GetDaten(), 7, size_t(ZLib_MaxEntpackt) + 1);
    gross.SetGroesse(ZLib_MaxEntpackt + 1);
    p.SpeichereSpielstand("stand", std::move(gross));
    p.WarteAufSchreiben();
    gKonsole.LeereWarteschlange();
    EXPECT_EQ(u.Lies("stand.save"), alt);
    EXPECT_TRUE(log.Enthaelt("!Spielstand \"stand.save\" nicht geschrieben: 268435457 Bytes, gelesen werden höchstens "
                             "268435456."))
        << ::testing::PrintToString(log.zeilen);
    TSpeicher gelesen;
    EXPECT_EQ(LadeFehler(p, "stand", gelesen), "");
    EXPECT_EQ(TextAus(gelesen), TextAus(Inhalt(1)));
}
