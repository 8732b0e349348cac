// LevelKontingentTest.cpp -- levels whose many scripts each keep within their own allowances but together write the
// log full or ask for more lasting things than a frame can draw: three hundred objects logging each within their own
// allowance, natives that log names the script made up, thirty functions each inside its effect, decal or light
// allowance. The level as a whole is held to its totals with one line, what it may do still happens, and the world
// plays on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <typeinfo>

#include "../Film/FilmDefHilfe.h"
#include "../WeltTestHilfe.h"
#include "Bosse/WurmSegmentObjekt.h"
#include "DatenNamen.h"
#include "Film/FilmBasis.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Konsole/Quarn_KonsolenKonto.h"
#include "Levelobjekte/BlitzObjekt.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/PartikelKomponente.h"
#include "SchrittUhr.h"
#include "Skript/FassLevelHilfe.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptKontingent.h"
#include "Ton/SoundUntermalung.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;
// Named, not anonymous: the test files of a folder are built as one unit.
namespace levelkontingenttest
{
using L = LevelKontingent;

class LevelKontingentTest : public FassLevelTest
{
protected:
    void TearDown() override
    {
        PartikelVerwaltung::Leere();
        gSoundUntermalung.Schluss();
        FassLevelTest::TearDown();
    }
    // A level of that many barrels, each with its own text (the script and a comment, every '#' replaced by the
    // barrel's number), so each is a function of its own with allowances of its own; written with the films and
    // what `dazu` adds, and loaded as the game does.
    void Level(const std::string& skript, int faesser, const std::vector<FilmDef>& filme = {}, uint32_t karte = 10,
               const std::function<void()>& dazu = nullptr)
    {
        FrischeWelt();
        welt->karte.SetGroesse(karte, karte);
        if (dazu)
            dazu();
        for (int k = 0; k < faesser; ++k)
        {
            auto* d = new DekoObjekt(welt.get());
            d->SetPosition(TVektor(0.5f + float(k % 9), 0.5f + float(k / 9 % 9), 0));
            d->SetObjektDef("fass");
            std::string text = skript + "\n  // Fass #";
            for (size_t p = text.find('#'); p != std::string::npos; p = text.find('#', p))
                text.replace(p, 1, std::to_string(k));
            d->SetDauerSkript(text);
        }
        ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("level.lvl", filme));
        log.zeilen.clear();
        eigene.clear();
        for (BasisObjekt* o : welt->GetObjekte())
            eigene.insert(welt->GetRegistrierNummer(o->GetId()));
    }
    // What the level did not hold when it was loaded: what its scripts brought in.
    std::vector<BasisObjekt*> Gemachte() const
    {
        std::vector<BasisObjekt*> gemacht;
        for (BasisObjekt* o : welt->GetObjekte())
            if (!eigene.count(welt->GetRegistrierNummer(o->GetId())))
                gemacht.push_back(o);
        return gemacht;
    }
    // The lights a light pass over the whole map gets, but that of a lamp standing at `ohne`.
    std::vector<Licht> LichterImBild(const TVektor& ohne = TVektor(-1, -1, 0)) const
    {
        ZeichenDurchgang d(1.0f, ZeichenDurchgang::LICHTER, TVektor(5, 5, 0));
        d.linksOben = TVektor(0, 0, 0);
        d.rechtsUnten = TVektor(float(welt->karte.breite), float(welt->karte.hoehe), 0);
        welt->ZeichneObjekte(d);
        std::vector<Licht> lichter;
        for (const Licht& l : d.lichter)
            if (!(l.position.x == ohne.x && l.position.y == ohne.y))
                lichter.push_back(l);
        return lichter;
    }
    // How near those lights come to the light door's bounds, in thousandths of the nearest one: their count, the
    // view they light together (each the square of its reach in the map, a parallel one the whole map), or the view
    // those that cast shadows light.
    size_t LichtLast(const TVektor& ohne = TVektor(-1, -1, 0)) const
    {
        const std::vector<Licht> lichter = LichterImBild(ohne);
        const float b = float(welt->karte.breite), h = float(welt->karte.hoehe);
        double flaeche = 0.0, schatten = 0.0;
        for (const Licht& l : lichter)
        {
            const float r = l.kegel.x;
            const float x = std::max(0.0f, std::min(l.position.x + r, b) - std::max(l.position.x - r, 0.0f));
            const float y = std::max(0.0f, std::min(l.position.y + r, h) - std::max(l.position.y - r, 0.0f));
            const double anteil = l.art == Licht::PARALLEL ? 1.0 : double(x * y / (b * h));
            flaeche += anteil;
            schatten += l.schatten ? anteil : 0.0;
        }
        return size_t(std::max({1000.0 * double(lichter.size()) / L::MaxLichter, 1000.0 * flaeche / L::MaxLichtFlaeche,
                                1000.0 * schatten / L::MaxSchattenFlaeche}));
    }
    // The sound components on the world's objects, which the scripts add.
    size_t GeraeuschKomponenten() const
    {
        size_t n = 0;
        for (BasisObjekt* o : welt->GetObjekte())
            for (BasisKomponente* k : o->GetKomponenten())
                n += dynamic_cast<GeraeuschKomponente*>(k) != nullptr;
        return n;
    }
    // The film elements of the world's films, in the tree of its film module.
    size_t FilmElemente() const
    {
        size_t n = 0;
        std::vector<const FilmBasis*> offen{&welt->filmModul};
        while (!offen.empty())
        {
            const FilmBasis* e = offen.back();
            offen.pop_back();
            n += e->GetKinder().size();
            offen.insert(offen.end(), e->GetKinder().begin(), e->GetKinder().end());
        }
        return n;
    }
    // What the objects the scripts made weigh: one each, or the area they were made to cover in that of their kind
    // where that is more (a decoration's scale squared, a worm segment's box against its own of 1 by 0.5).
    size_t GewichtDerGemachten() const
    {
        size_t n = 0;
        for (BasisObjekt* o : Gemachte())
        {
            double flaeche = 1.0;
            if (const auto* d = dynamic_cast<DekoObjekt*>(o))
                flaeche = double(d->GetSkalierung()) * d->GetSkalierung();
            else if (const auto* w = dynamic_cast<WurmSegmentObjekt*>(o))
                flaeche = std::fabs(double(w->GetGroesse().x) * w->GetGroesse().y) / 0.5;
            n += flaeche <= 1.0 ? 1 : size_t(std::ceil(flaeche));
        }
        return n;
    }
    std::set<uint64_t> eigene;
    // The recorded messages holding the text; the recorder has taken the time prefix off already.
    std::vector<std::string> Meldungen(const std::string& teil) const
    {
        std::vector<std::string> treffer;
        for (const std::string& z : log.zeilen)
            if (z.find(teil) != std::string::npos)
                treffer.push_back(z);
        return treffer;
    }
    // What the level's totals count of a line: its message and the line feed.
    static size_t Bytes(const std::vector<std::string>& zeilen)
    {
        size_t n = 0;
        for (const std::string& z : zeilen)
            n += z.size() + 1;
        return n;
    }
    // The world still plays: every barrel is there, and no script was stopped.
    void ErwarteSpielGehtWeiter(int faesser) const
    {
        size_t faesserDa = 0;
        for (BasisObjekt* o : welt->GetObjekte())
            faesserDa += dynamic_cast<DekoObjekt*>(o) && !o->GetDauerSkript().empty();
        EXPECT_EQ(faesserDa, size_t(faesser));
        EXPECT_TRUE(Meldungen("es wird nicht mehr ausgeführt").empty()) << Meldungen("es wird nicht mehr")[0];
    }
    // Emits for ever, as the game's smoke does: each effect keeps some twenty particles alive.
    static void DefiniereDauerrauch()
    {
        Partikeleffektdefinition rauch;
        rauch.mEffektLaenge = 0.0f;
        rauch.mNeuePartikelProSek = 8;
        rauch.mLebenszeit = 2.0f;
        rauch.mLebenszeitZufall = 0.5f;
        rauch.mStartgroesse = rauch.mEndgroesse = TVektor(RauchGroesse, RauchGroesse, 0);
        PartikelVerwaltung::AddDefinition("dauerrauch", rauch);
    }
    // The particles as drawn: each as many as its area holds of the area the smoke's own particles start with.
    size_t GezeichnetePartikel() const
    {
        double n = 0.0;
        for (const Logik::Partikel& p : welt->partikelWelt.GetPartikel())
            n += std::max(1.0, double(p.startGroesse.x * p.startGroesse.y) / (RauchGroesse * RauchGroesse));
        return size_t(std::lround(n));
    }
    // The particles as drawn, each as many as its area holds of the largest that counts once.
    size_t GrossGezeichnetePartikel() const
    {
        double n = 0.0;
        for (const Logik::Partikel& p : welt->partikelWelt.GetPartikel())
            n += std::max(1.0, double(p.startGroesse.x * p.startGroesse.y) / L::PartikelBezugsFlaeche);
        return size_t(std::lround(n));
    }
    static constexpr float RauchGroesse = 0.25f;
    size_t Partikel() const
    {
        size_t n = 0;
        for (const Logik::Partikel& p : welt->partikelWelt.GetPartikel())
            n += (void(p), 1);
        return n;
    }
    size_t Flecken() const
    {
        size_t n = 0;
        for (const Fleck& f : welt->karte.flecken)
            n += (void(f), 1);
        return n;
    }
};

// 300 objects each within its own 200 lines a second wrote 60,000 lines a second; natives that log a name the
// script made up (a missing object, a film the level does not have, an effect no one defined) wrote 200 MB a second
// past every allowance. Every line a script causes counts for its level: the log grows by at most the level's lines
// and bytes per frame and per second. What the scripts write themselves comes every second as far as that goes, and
// one line says where it stops; of the natives' lines, which differ only in the names they show, the first few come
// whole, the rest folded into a count that the level says as it ends.
// Each flood is a test of its own: a level of three hundred scripts for two seconds of frames is long in the
// sanitizers' build.
struct LogFlut
{
    const char* name;
    std::string skript;
    int faesser;
    // What each line the script causes holds.
    const char* marke;
    bool gefaltet;
};

std::vector<LogFlut> LogFluten()
{
    const std::string langerName = "string n = \"fehlt#\";\n  while (n.length() < 900) n += \"_0123456789\";\n";
    return {
        {"KonsoleLogAus300Skripten", "for (int i = 0; i < 40; ++i) Konsole.Log(\"flut # \" + i);\n  return 0.0f;", 300,
         "flut ", false},
        {"FindeObjektMitLangemNamen", langerName + "  for (int i = 0; i < 40; ++i) FindeObjekt(n + i);\n  return 0.0f;",
         30, "Objekt nicht gefunden", true},
        {"VernichteObjektMitLangemNamen",
         langerName + "  for (int i = 0; i < 40; ++i) VernichteObjekt(n + i);\n  return 0.0f;", 30,
         "Objekt nicht gefunden", true},
        {"StarteFilmOhneFilm", "for (int i = 0; i < 40; ++i) StarteFilm(\"gibtsnicht#_\" + i, false);\n  return 0.0f;",
         30, "kein Film diesen Namens", true},
        {"StarteEffektOhneDefinition",
         "for (int i = 0; i < 40; ++i) StarteEffekt(\"unbekannt1\", 3, 1, 1, 0, TVektor(0, 0, 0));\n  return 0.0f;", 30,
         "Undefined particle effect", true},
    };
}

void PrintTo(const LogFlut& flut, std::ostream* os) { *os << flut.name; }

class LogFlutTest : public LevelKontingentTest, public ::testing::WithParamInterface<LogFlut>
{
};

TEST_P(LogFlutTest, DieSkripteEinesLevelsFlutenDasLogNicht)
{
    // Both clocks step by a hair at each reading: a slow build (the sanitizers') must neither stop three hundred
    // scripts by their runs' bound nor make them wait by the frame's budget on the wall clock, which this test is not
    // about. The log's seconds are the level's, which the frames move.
    SchrittUhr stehend(Quarn_SystemDienste::ZaehlerFrequenz / 100000, 0);
    const LogFlut& fall = GetParam();
    SCOPED_TRACE(fall.name);
    ASSERT_NO_FATAL_FAILURE(Level(fall.skript, fall.faesser));
    size_t zeilenVorher = 0, bytesVorher = 0, inSekunde2 = 0;
    // Two seconds of frames.
    for (int bild = 0; bild < 40; ++bild)
    {
        Bild();
        const std::vector<std::string> zeilen = Meldungen(fall.marke);
        const size_t bytes = Bytes(zeilen);
        EXPECT_LE(zeilen.size() - zeilenVorher, L::LogZeilenJeBild) << "Bild " << bild;
        EXPECT_LE(bytes - bytesVorher, L::LogBytesJeBild) << "Bild " << bild;
        if (bild >= 20)
            inSekunde2 += zeilen.size() - zeilenVorher;
        zeilenVorher = zeilen.size();
        bytesVorher = bytes;
    }
    const std::vector<std::string> zeilen = Meldungen(fall.marke);
    RecordProperty(std::string("zeilen_in_2s_") + fall.marke, std::to_string(zeilen.size()));
    EXPECT_LE(zeilen.size(), 2 * L::LogZeilenJeSekunde);
    EXPECT_LE(Bytes(zeilen), 2 * L::LogBytesJeSekunde);
    for (const std::string& z : zeilen)
        EXPECT_LE(z.size(), SkriptKontingent::MaxLogZeichen + 32) << z.substr(0, 80);
    const std::vector<std::string> meldung = Meldungen("die Skripte des Levels schreiben zusammen mehr als");
    ErwarteSpielGehtWeiter(fall.faesser);
    if (!fall.gefaltet)
    {
        // The level's allowance is its scripts' again in the next second.
        EXPECT_GT(inSekunde2, 0u);
        ASSERT_EQ(meldung.size(), 1u);
        EXPECT_EQ(meldung[0].rfind("!Skript in Sektion " + welt->GetModulName() + ", Skript obj", 0), 0u) << meldung[0];
        return;
    }
    // Two seconds are one span of the fold: its first lines of the kind whole, the others counted.
    EXPECT_GT(zeilen.size(), 0u);
    EXPECT_LE(zeilen.size(), Quarn_KonsolenKonto::ZeilenJeArt) << ::testing::PrintToString(zeilen);
    EXPECT_GT(L::Von(*welt).LogKonto().Gefaltet(), 1000u);
    FrischeWelt();
    size_t gesagt = 0;
    for (const std::string& z : Meldungen(fall.marke))
        gesagt += z.rfind("?... und ", 0) == 0 && z.find(" weitere Zeilen des Levels wie: ") != std::string::npos;
    EXPECT_EQ(gesagt, 1u) << ::testing::PrintToString(log.zeilen);
}

INSTANTIATE_TEST_SUITE_P(Fluten, LogFlutTest, ::testing::ValuesIn(LogFluten()),
                         [](const ::testing::TestParamInfo<LogFlut>& info) { return std::string(info.param.name); });

// What a level has the game write grows the log file by under a megabyte a minute, whoever writes it: sound components
// given the name of a file that does not exist, a new one every frame, had the engine write three lines a name in the
// world's update, outside any run and any allowance (33 MB a minute); scripts writing long lines of their own wrote
// 3.9 MB a minute within the level's allowance. The door of names says the first few names it refuses, the rest it
// counts.
TEST_F(LevelKontingentTest, EinLevelSchreibtHoechstensEinMegabyteJeMinute)
{
    SchrittUhr stehend(Quarn_SystemDienste::ZaehlerFrequenz / 100000, 0);
    const struct
    {
        const char* name;
        std::string skript;
        int faesser;
        // What the lines written whole hold.
        const char* marke;
    } faelle[] = {
        {"Klangdateien, die es nicht gibt",
         "return h(obj);\n}\narray<GeraeuschKomponente@> gk;\nuint n = 0;\nfloat h(BasisObjekt@ obj)\n{\n"
         "  if (gk.length() == 0)\n    for (int i = 0; i < 20; ++i)\n    {\n"
         "      GeraeuschKomponente@ k = AddGeraeuschKomp(obj);\n      k.SetMaxEntfernung(1000.0f);\n"
         "      k.SetLautstaerke(1.0f);\n      k.SetAktiv(true);\n      gk.insertLast(k);\n    }\n"
         "  for (uint i = 0; i < gk.length(); ++i)\n    gk[i].SetSoundDatei(\"gibtsnicht\" + (n++) + \".ogg\");\n"
         "  return 0.0f;",
         1, "gibtsnicht"},
        {"lange Zeilen der Skripte",
         "string z = \"lang # \";\n  while (z.length() < 990) z += \"0123456789\";\n"
         "  for (int i = 0; i < 9; ++i) Konsole.Log(z);\n  return 0.0f;",
         30, "lang "},
    };
    for (const auto& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        ASSERT_NO_FATAL_FAILURE(Level(fall.skript, fall.faesser));
        const std::filesystem::path datei = log.ordner.pfad / "spiel.log";
        const uintmax_t vorher = std::filesystem::file_size(datei);
        const size_t klaengeVorher = gSoundUntermalung.GetTabelle().size();
        // A minute of frames.
        for (int bild = 0; bild < 1200; ++bild)
            Bild();
        const uintmax_t gewachsen = std::filesystem::file_size(datei) - vorher;
        RecordProperty(std::string("log_bytes_je_minute_") + fall.marke, std::to_string(gewachsen));
        EXPECT_LE(gewachsen, 1000000u);
        EXPECT_FALSE(Meldungen(fall.marke).empty());
        ErwarteSpielGehtWeiter(fall.faesser);
        if (fall.faesser > 1)
            continue;
        // Every name was asked for at the door of names, which refused each and wrote a line for the first few only;
        // none of them reached the sound table.
        EXPECT_GE(DatenNamen::Verweigert(welt->laufNummer), 20u * 1200u);
        EXPECT_EQ(gSoundUntermalung.GetTabelle().size(), klaengeVorher);
        EXPECT_LE(Meldungen(fall.marke).size(), DatenNamen::MaxZeilenJeLevel)
            << ::testing::PrintToString(Meldungen(fall.marke));
    }
}

// A name with a line feed in it is the script's text: the native's line shows it escaped on the line of its own,
// and forges no line of the log.
TEST_F(LevelKontingentTest, EinNameDesSkriptsFaelschtKeineZeile)
{
    ASSERT_NO_FATAL_FAILURE(
        Level("FindeObjekt(\"x\\n0001:000000 (t0000): !Gefaelscht\\x01\");\n  StarteFilm(\"y\\r\\n!Auch\", false);\n"
              "  return 0.0f;",
              1));
    Bild();
    const std::vector<std::string> gefunden = Meldungen("Objekt nicht gefunden");
    ASSERT_EQ(gefunden.size(), 1u);
    EXPECT_EQ(gefunden[0], "?SkriptHelfer::FindeObjektAnhandId( \"x\\n0001:000000 (t0000): !Gefaelscht\\x01\"): Objekt "
                           "nicht gefunden");
    const std::vector<std::string> film = Meldungen("kein Film diesen Namens");
    ASSERT_EQ(film.size(), 1u);
    EXPECT_EQ(film[0], "!Welt::StarteFilm( \"y\\r\\n!Auch\"): kein Film diesen Namens gefunden.");
    for (const std::string& z : Meldungen(""))
    {
        EXPECT_EQ(z.find('\n'), std::string::npos) << z;
        EXPECT_NE(z.rfind("!Gefaelscht", 0), 0u) << z;
        EXPECT_NE(z.rfind("!Auch", 0), 0u) << z;
    }
}

// Thirty functions, each inside its own allowance, held the game at about one frame a second: effects that emit for
// ever, explosions, decals, lights that stayed when the script was stopped, objective markers without a cap,
// objects, components. And the ways around the counts: lamps copied with the map, creatures that carry a light,
// film pictures, decorations scaled forty times, an effect changed to two million particles a second once running,
// the whole path grid rebuilt every frame. What lasts is bounded for the level by what it costs a frame, where it
// enters the world: what the world holds of it (the particles a frame draws, the lights the scripts' objects cast, the
// markers on screen, the objects, their area and components the scripts brought in, the film elements) and what the
// level's scripts begin per second and per frame. The level gets what its totals allow, with one line, and plays on.
TEST_F(LevelKontingentTest, DieSkripteEinesLevelsHaltenDasBildNichtAuf)
{
    // Both clocks step by a hair at each reading: a slow build (the sanitizers') must neither stop three hundred
    // scripts by their runs' bound nor make them wait by the frame's budget on the wall clock, which this test is not
    // about. The log's seconds are the level's, which the frames move.
    SchrittUhr stehend(Quarn_SystemDienste::ZaehlerFrequenz / 100000, 0);
    DefiniereDauerrauch();
    FleckDaten blut;
    blut.br = 16;
    blut.ho = 16;
    tiles.tv->flecken.SetzeAn(0, blut);
    ObjektDef& mine = grafik.Def("giftmine");
    mine.SetFloat("gesundheit", 5.0f);
    mine.SetFloat("kollRadius", 0.2f);
    mine.SetFarbe("lichtFarbe", TAlphaFarbe(1, 0.2f, 0.2f, 3.0f));
    mine.SetZeit("lebensdauer", TZeit::AusSekunden(1000.0f));

    struct Fall
    {
        const char* name;
        std::string skript;
        // What the world holds of it, and its bound at every frame (none where only what is begun counts).
        std::function<size_t()> lebend = nullptr;
        size_t maxLebend = 0;
        // What the level's scripts made so far (none where only what lives counts), per second and per frame.
        std::function<size_t()> gemacht = nullptr;
        size_t jeSekunde = 0;
        size_t jeBild = 0;
        const char* meldung;
        // Seconds of frames: long enough for what lives to reach its bound.
        int sekunden = 3;
        // What the world does meanwhile to what the scripts made, in that frame; and what lives at the end where
        // the scripts keep asking for more than the bound.
        std::function<void(int bild)> eingriff = nullptr;
        size_t amEnde = 0;
        // The level's films, its map's size, and what it holds besides the barrels.
        std::vector<FilmDef> filme = {};
        uint32_t karte = 10;
        std::function<void()> dazu = nullptr;
        // Whether a script's run meets the bound, or the game holds back what the scripts brought in (lights drawn,
        // particles emitted, the grid rebuilt) outside any run, where the line names no script; and the section of a
        // script not the barrels'.
        bool imLauf = true;
        std::string sektion = "";
        // Where what lives is weighed: at least this much at the end, the last one the bound let in weighing more.
        size_t amEndeAb = 0;
        // How the line begins where it names the level rather than its scripts (what the level holds as it stands).
        std::string anfang = "";
    };
    size_t explosionen = 0, fleckenVorher = 0, klaengeVorher = 0, standVorher = 0;
    // The world's creatures dying: every other one the scripts made, at once.
    const auto HaelfteStirbt = [&](int bild) {
        if (bild != 40)
            return;
        const std::vector<BasisObjekt*> gemacht = Gemachte();
        ASSERT_EQ(gemacht.size(), L::MaxObjekte);
        for (size_t i = 0; i < gemacht.size(); i += 2)
            welt->Vernichte(gemacht[i]);
    };
    // A lamp of the level that casts shadows, in the map's corner.
    const TVektor lampe(0.5f, 8.5f, 0);
    const auto Lampe = [&] {
        auto* l = new LichtObjekt(welt.get());
        l->SetPosition(lampe);
        l->wirftSchatten = true;
        l->SetRadius(6.0f);
    };
    // The lights cast into the view, the level's lamp not among them, as near as they come to the door's bounds (in
    // thousandths; a light weighs at most the whole view); the light pass holds them back outside any run, with a line
    // that names the level.
    const auto LichtFall = [&](const char* name, std::string skript, const std::function<void()>& dazu = nullptr) {
        return Fall{.name = name,
                    .skript = std::move(skript),
                    .lebend = [&] { return LichtLast(lampe); },
                    .maxLebend = 1000,
                    .meldung = "seine Lichter sind zusammen mehr als",
                    .dazu = dazu,
                    .imLauf = false,
                    .amEndeAb = size_t(1000.0f - 1000.0f / L::MaxLichtFlaeche),
                    .anfang = "!Level \""};
    };
    // Sixty-four small lamps of the level's own, which every barrel's script grows and shadows every frame.
    const auto KleineLampen = [&] {
        for (int i = 0; i < 64; ++i)
        {
            auto* l = new LichtObjekt(welt.get());
            l->SetPosition(TVektor(0.75f + float(i % 8) * 1.2f, 0.75f + float(i / 8) * 1.2f, 0));
            l->SetRadius(0.6f);
            l->SetEigename("l" + std::to_string(i));
        }
    };
    const std::string fleckSkript =
        "for (int i = 0; i < 100; ++i) AddFleck(0, TVektor(1 + i % 8, 1, 0), 1, 1, TAlphaFarbe(1, 1, 1, 1), 0);\n"
        "  return 0.0f;";
    const Fall faelle[] = {
        {"Effekte",
         "for (int i = 0; i < 100; ++i) StarteEffekt(\"dauerrauch\", 1 + i % 8, 2 + i % 3, 0, TVektor(0, 0, 0));\n"
         "  return 0.0f;",
         [&] { return Partikel(); }, L::MaxPartikel, nullptr, 0, 0, "Skripte des Levels starten zusammen mehr als"},
        {"Explosionen",
         "for (int i = 0; i < 5; ++i) MachExplosion(TVektor(8, 8, 0), 0.5f, 0.0f, 1.0f, null);\n  return 0.0f;",
         nullptr, 0, [&] { return explosionen; }, L::ExplosionenJeSekunde, L::ExplosionenJeBild,
         "Skripte des Levels lösen zusammen mehr als"},
        {"Flecken je Sekunde", fleckSkript, nullptr, 0, [&] { return Flecken() - fleckenVorher; }, L::FleckenJeSekunde,
         0, "Skripte des Levels legen zusammen mehr als"},
        {"Flecken auf der Karte", fleckSkript, [&] { return Flecken(); }, L::MaxFlecken, nullptr, 0, 0,
         "Skripte des Levels legen zusammen mehr als", 12},
        // Lights the scripts made, by whatever native, and the level's own they change: the light pass draws only
        // so many.
        LichtFall("Lichter als Objekte",
                  "for (int i = 0; i < 20; ++i) ErstelleObjekt(\"Licht\", TVektor(1 + i % 8, 2, 0), 0);\n"
                  "  return 0.0f;"),
        LichtFall("Lichter ohne Ende", "for (int i = 0; i < 20; ++i) StarteLicht(TVektor(1 + i % 8, 2, 1), "
                                       "TFarbe(1, 1, 1), 3, 1000, true);\n  return 0.0f;"),
        // The level's lamp copied with its piece of the map, shadow and all, every frame.
        LichtFall("Kopien einer Lampe", "KopiereKarte(0, 8, 1, 1, 1 + # % 8, 1 + # / 8 % 6);\n  return 0.0f;", Lampe),
        LichtFall("Gewachsene Lampen des Levels",
                  "r# += 0.1f;\n  for (uint i = 0; i < 64; ++i) {\n    LichtObjekt@ l = FindeLicht(\"l\" + i);\n"
                  "    if (l !is null) { l.SetWirftSchatten(true); l.SetRadius(r#); }\n  }\n  return 0.0f;\n}\n"
                  "float r# = 0.6f;\nvoid ende#() {",
                  KleineLampen),
        // Creatures whose class draws a light of its own.
        LichtFall("Leuchtende Kreaturen",
                  "for (int i = 0; i < 10; ++i) ErstelleObjekt(\"Mine\", TVektor(1 + i % 8, 6, 0), 0);\n"
                  "  return 0.0f;"),
        {"Zielmarken",
         "for (int i = 0; i < 100; ++i) AddZiel(TVektor(3 + i % 5, 6, 0), TVektor(1, 1, 0), TAlphaFarbe(1, 0.8f, "
         "0.2f, 1), 0.0f, \"x\");\n  return 0.0f;",
         [&] { return size_t(welt->zielAnzeige.GetZiele().Belegte()); }, L::MaxZiele, nullptr, 0, 0,
         "Skripte des Levels setzen Zielmarken"},
        // Made and destroyed again at once: only the rate bounds them.
        {"Objekte je Sekunde",
         "for (int i = 0; i < 100; ++i) {\n"
         "    BasisObjekt@ o = ErstelleObjekt(\"Basis\", TVektor(1 + i % 8, 3, 0), 0);\n"
         "    if (o !is null) { SetGeld(GetGeld() + 1); VernichteObjekt(o); }\n  }\n  return 0.0f;",
         nullptr, 0, [&] { return size_t(SkriptHelfer::GetGeld()); }, L::ObjekteJeSekunde, 0,
         "Skripte des Levels erzeugen zusammen mehr als"},
        // Creatures and bolts that last: those still in the world count, across natives; the ones that died make
        // room again.
        {"Kreaturen und Blitze in der Welt",
         "for (int i = 0; i < 20; ++i)\n"
         "    if (i % 2 == 0) ErstelleObjekt(\"Zombie\", TVektor(1 + i % 8, 5 + i % 4, 0), 0);\n"
         "    else ErstelleBlitz(TVektor(1, 9, 0), TVektor(8, 9, 0), 1000.0f, 0.0f);\n  return 0.0f;",
         [&] { return Gemachte().size(); }, L::MaxObjekte, nullptr, 0, 0,
         "Skripte des Levels erzeugen zusammen mehr als", 4, HaelfteStirbt, L::MaxObjekte},
        // Copies of the map's objects: one object each script made, copied every frame.
        {"Kopien der Karte",
         "if (!da#) { ErstelleObjekt(\"Basis\", TVektor(0.5f, 8.5f, 0), 0); da# = true; }\n"
         "  KopiereKarte(0, 8, 1, 1, 5, 8);\n  return 0.0f;\n}\nbool da# = false;\nvoid ende#() {",
         [&] { return Gemachte().size(); }, L::MaxObjekte, nullptr, 0, 0,
         "Skripte des Levels erzeugen zusammen mehr als", 3, nullptr, L::MaxObjekte},
        // Objects drawn forty times their size, by each size setter scripts reach: each weighs what its area holds.
        {"Vergroesserte Dekorationen",
         "for (int i = 0; i < 30; ++i) {\n"
         "    DekoObjekt@ d = CastZuDeko(ErstelleObjekt(\"Deko\", TVektor(1 + i % 8, 7, 0), 0));\n"
         "    if (d !is null) { d.SetObjektDef(\"fass\"); d.SetSkalierung(40.0f); }\n  }\n  return 0.0f;",
         [&] { return GewichtDerGemachten(); }, L::MaxObjekte, nullptr, 0, 0,
         "Skripte des Levels erzeugen zusammen mehr als", 3, nullptr, L::MaxObjekte},
        {"Vergroesserte Wurmsegmente",
         "for (int i = 0; i < 30; ++i) {\n"
         "    WurmSegmentObjekt@ w = CastZuWurmSegment(ErstelleObjekt(\"WurmSegment\", TVektor(1 + i % 8, 7, 0), "
         "0));\n    if (w !is null) w.SetGroesse(TVektor(4.0f, 5.0f, 0));\n  }\n  return 0.0f;",
         [&] { return GewichtDerGemachten(); }, L::MaxObjekte, nullptr, 0, 0,
         "Skripte des Levels erzeugen zusammen mehr als", 3, nullptr, L::MaxObjekte},
        // Components pile up on one object each: every one is updated with it every frame.
        {"Komponenten", "for (int i = 0; i < 20; ++i) AddGeraeuschKomp(obj);\n  return 0.0f;",
         [&] { return GeraeuschKomponenten(); }, L::MaxKomponenten, nullptr, 0, 0,
         "Skripte des Levels fügen Objekten Komponenten hinzu", 1, nullptr, L::MaxKomponenten},
        // Each sound begun under a name of its own reaches the door of names, which refuses it: there is no such file.
        {"Klänge", "for (int i = 0; i < 5; ++i) SpieleKrach(\"k#_\" + zeit + \"_\" + i + \".wav\");\n  return 0.0f;",
         nullptr, 0, [&] { return DatenNamen::Verweigert(welt->laufNummer) - klaengeVorher; }, L::SoundsJeSekunde, 0,
         "Skripte des Levels spielen zusammen mehr als"},
        // A film each barrel starts once, whose step makes a thousand texts, pictures and masks.
        {.name = "Filmelemente",
         .skript = "if (!da#) { StarteFilm(\"bilder\", false); da# = true; }\n  return 0.0f;\n}\n"
                   "bool da# = false;\nvoid ende#() {",
         .lebend = [&] { return FilmElemente(); },
         .maxLebend = L::MaxFilmElemente,
         .meldung = "Skripte des Levels erstellen zusammen mehr als",
         .amEnde = L::MaxFilmElemente,
         .filme = {Film("bilder", {{"for (int i = 0; i < 1000; ++i) {\n"
                                    "  NeuerText(\"t\" + i, \"\", \"Text \" + i);\n"
                                    "  NeuesBild(\"b\" + i, \"\", \"film_texthintergrund.png\");\n"
                                    "  NeueMaske(\"m\" + i, \"\", \"maske\");\n}\nWarte(1000.0f);",
                                    ""}})},
         .sektion = "film"},
        // An effect started within the allowance, then changed to emit two million particles a second that live
        // a hundred seconds.
        {.name = "Geaenderte Effekte",
         .skript = "if (!da#) {\n    da# = true;\n"
                   "    uint id = StarteEffekt(\"dauerrauch\", 1 + # % 8, 4, 0, TVektor(0, 0, 0));\n"
                   "    if (id != 0xFFFFFFFF) { AendereEffekt(id).mNeuePartikelProSek = 2000000; "
                   "AendereEffekt(id).mLebenszeit = 100.0f; }\n  }\n  return 0.0f;\n}\nbool da# = false;\n"
                   "void ende#() {",
         .lebend = [&] { return Partikel(); },
         .maxLebend = L::MaxPartikel,
         .meldung = "seine Skripte ändern laufende Effekte",
         .imLauf = false,
         .anfang = "!Level \""},
        // An effect started within the allowance, then drawn four times as wide and as high: each particle covers
        // what sixteen of its kind cover, and the frame pays for that.
        {.name = "Vergroesserte Effekte",
         .skript = "if (!da#) {\n    da# = true;\n"
                   "    Partikeleffekt@ e = GetEffekt(StarteEffekt(\"dauerrauch\", 1 + # % 8, 4, 0, TVektor(0, 0, 0)));\n"
                   "    if (e !is null) e.SetGroesseSkalierung(TVektor(4, 4, 1));\n  }\n  return 0.0f;\n}\n"
                   "bool da# = false;\nvoid ende#() {",
         .lebend = [&] { return GezeichnetePartikel(); },
         .maxLebend = L::MaxPartikel,
         .meldung = "seine Skripte ändern laufende Effekte",
         .imLauf = false,
         .amEndeAb = L::MaxPartikel / 4,
         .anfang = "!Level \""},
        // An effect started within the allowance whose own definition is changed to draw particles a thousand
        // pixels wide at a thousand a second: each covers the screen many times over what a puff of smoke covers.
        {.name = "Effekte mit vergroesserter Definition",
         .skript = "if (!da#) {\n    da# = true;\n"
                   "    uint id = StarteEffekt(\"dauerrauch\", 1 + # % 8, 4, 0, TVektor(0, 0, 0));\n"
                   "    if (id != 0xFFFFFFFF) {\n      Partikeleffektdefinition@ d = AendereEffekt(id);\n"
                   "      d.mNeuePartikelProSek = 1000;\n      d.mStartgroesse = TVektor(1000, 1000, 0);\n"
                   "      d.mEndgroesse = TVektor(1000, 1000, 0);\n    }\n  }\n  return 0.0f;\n}\n"
                   "bool da# = false;\nvoid ende#() {",
         .lebend = [&] { return GrossGezeichnetePartikel(); },
         .maxLebend = L::MaxPartikel,
         .meldung = "seine Skripte ändern laufende Effekte",
         .imLauf = false,
         .amEndeAb = L::MaxPartikel / 4,
         .anfang = "!Level \""},
        // The whole grid of a large map marked for a rebuild in every run: it is rebuilt as often as its cells per
        // second allow.
        {.name = "Wegenetz der ganzen Karte",
         .skript = "AktualisiereWegenetz(TVektor(0, 0, 0), TVektor(512, 512, 0));\n  return 0.0f;",
         .gemacht = [&] { return size_t(welt->wegenetz.GetStand() - standVorher) * 1024 * 1024; },
         .jeSekunde = size_t(L::WegenetzZellenJeSekunde),
         .meldung = "Skripte des Levels lassen das Wegenetz",
         .karte = 512,
         .imLauf = false},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        ASSERT_NO_FATAL_FAILURE(Level(fall.skript, 30, fall.filme, fall.karte, fall.dazu));
        explosionen = 0;
        fleckenVorher = Flecken();
        SkriptHelfer::SetGeld(0);
        klaengeVorher = DatenNamen::Verweigert(welt->laufNummer);
        standVorher = welt->wegenetz.GetStand();
        // Each explosion lights the scene once: counted where the world makes the light.
        auto licht = welt->zerstoerung.folgen.starteLicht;
        welt->zerstoerung.folgen.starteLicht = [&, licht](float r, const TVektor& p, const TFarbe& f, float d, bool s) {
            ++explosionen;
            licht(r, p, f, d, s);
        };
        size_t gemachtVorher = 0, groesstesLebend = 0;
        const TZeit start = welt->zeit.jetzt;
        for (int bild = 0; bild < 20 * fall.sekunden; ++bild)
        {
            Bild();
            if (fall.eingriff)
            {
                ASSERT_NO_FATAL_FAILURE(fall.eingriff(bild));
            }
            const size_t lebend = fall.lebend ? fall.lebend() : 0;
            ASSERT_LE(lebend, fall.maxLebend) << "Bild " << bild;
            groesstesLebend = std::max(groesstesLebend, lebend);
            if (fall.gemacht)
            {
                if (fall.jeBild)
                {
                    EXPECT_LE(fall.gemacht() - gemachtVorher, fall.jeBild) << "Bild " << bild;
                }
                gemachtVorher = fall.gemacht();
            }
        }
        // What the level may have, it gets.
        if (fall.lebend)
        {
            RecordProperty(std::string("lebend_hoechstens_") + fall.name, std::to_string(groesstesLebend));
            EXPECT_GT(fall.lebend(), 0u);
            if (fall.amEnde)
            {
                EXPECT_EQ(fall.lebend(), fall.amEnde);
            }
            EXPECT_GE(fall.lebend(), fall.amEndeAb);
        }
        if (fall.gemacht)
        {
            RecordProperty(std::string("gemacht_") + fall.name, std::to_string(fall.gemacht()));
            const double sekunden = (welt->zeit.jetzt - start).Sekunden();
            EXPECT_LE(fall.gemacht(), size_t(sekunden + 2.0) * fall.jeSekunde) << sekunden;
            EXPECT_GE(fall.gemacht(), size_t(sekunden - 1.0) * fall.jeSekunde) << sekunden;
        }
        const std::vector<std::string> meldung = Meldungen(fall.meldung);
        ASSERT_EQ(meldung.size(), 1u) << ::testing::PrintToString(Meldungen("!"));
        const std::string sektion = fall.sektion.empty() ? welt->GetModulName() + ", Skript obj" : fall.sektion;
        const std::string wer = !fall.anfang.empty() ? fall.anfang
                                : fall.imLauf        ? "!Skript in Sektion " + sektion
                                                     : std::string("!Die Skripte des Levels");
        EXPECT_EQ(meldung[0].rfind(wer, 0), 0u) << meldung[0];
        ErwarteSpielGehtWeiter(30);
    }
}

// A storm's bolts are rows of small lights, one every 0.6 tiles: three bolts across the game's view (25 x 14 tiles at
// 1280 x 720), as the final fight's storm cells strike together, are lit whole, each light of each bolt, with no line
// in the log. Sixteen lights in all once left most of a bolt dark.
TEST_F(LevelKontingentTest, DreiBlitzeImBildLeuchtenGanz)
{
    SchrittUhr stehend(Quarn_SystemDienste::ZaehlerFrequenz / 100000, 0);
    grafik.Def("blitz").SetFloat("grafiklaenge", 0.6f);
    ASSERT_NO_FATAL_FAILURE(Level("if (!da) {\n    da = true;\n    for (int i = 0; i < 3; ++i)\n"
                                  "      ErstelleBlitz(TVektor(0.5f, 1 + 5 * i, 0), TVektor(24.5f, 13 - 5 * i, 0), "
                                  "1000.0f, 0.0f);\n  }\n  return 0.0f;\n}\nbool da = false;\nvoid ende() {",
                                  1, {}, 30));
    for (int bild = 0; bild < 5; ++bild)
        Bild();
    size_t punkte = 0, blitze = 0;
    for (BasisObjekt* o : welt->GetObjekte())
        if (auto* b = dynamic_cast<BlitzObjekt*>(o))
        {
            ++blitze;
            punkte += b->punkte.size();
        }
    ASSERT_EQ(blitze, 3u);
    // 24 to 27 tiles long: some forty corners each.
    EXPECT_GT(punkte, 3u * 35u);
    ZeichenDurchgang d(1.0f, ZeichenDurchgang::LICHTER, TVektor(12.5f, 7.03f, 0));
    d.linksOben = TVektor(0, 0, 0);
    d.rechtsUnten = TVektor(25.0f, 14.0625f, 0);
    welt->ZeichneObjekte(d);
    EXPECT_EQ(d.lichter.size(), punkte);
    EXPECT_TRUE(Meldungen("Lichter").empty()) << Meldungen("Lichter")[0];
    EXPECT_EQ(L::Von(*welt).Verweigert(L::Art::Licht), 0u);
}

// A particle component a script added starts its effect in the world's update, held to the level's allowance. A save
// game kept the component but not that it was the script's: loaded, the starts the allowance had refused all came at
// once, as the level's own. Thirty barrels add four components each, twice what the particles' bound lets run.
TEST_F(LevelKontingentTest, DieKomponentenDerSkripteBleibenNachDemLadenGezaehlt)
{
    SchrittUhr stehend(SchrittUhr::Echt, 0);
    DefiniereDauerrauch();
    ASSERT_NO_FATAL_FAILURE(Level("if (GetPartikelKomp(obj, 0) is null)\n    for (int i = 0; i < 4; ++i) "
                                  "AddPartikelKomp(obj).SetEffekt(\"dauerrauch\");\n  return 0.0f;",
                                  30));
    const auto Komponenten = [&] {
        size_t vomSkript = 0, alle = 0;
        for (BasisObjekt* o : welt->GetObjekte())
            for (BasisKomponente* k : o->GetKomponenten())
                if (auto* p = dynamic_cast<PartikelKomponente*>(k))
                {
                    ++alle;
                    vomSkript += p->vomSkript;
                }
        return std::pair(vomSkript, alle);
    };
    const auto Laufende = [&] {
        size_t n = 0;
        for (const Partikeleffekt& e : welt->partikelWelt.GetEffekte())
            n += (void(e), 1);
        return n;
    };
    for (int bild = 0; bild < 60; ++bild)
    {
        Bild();
        ASSERT_LE(Partikel(), L::MaxPartikel) << "Bild " << bild;
    }
    EXPECT_EQ(Komponenten(), std::pair(size_t(120), size_t(120)));
    const size_t laufendVorher = Laufende();
    EXPECT_GT(laufendVorher, 0u);
    EXPECT_LT(laufendVorher, 120u);
    EXPECT_GT(L::Von(*welt).Verweigert(L::Art::Effekt), 0u);

    // Saved and loaded as the game does: the components are the script's still, and what they start is counted.
    ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("spielstand.lvl", {}));
    log.zeilen.clear();
    EXPECT_EQ(Komponenten(), std::pair(size_t(120), size_t(120)));
    EXPECT_EQ(Laufende(), laufendVorher);
    for (int bild = 0; bild < 60; ++bild)
    {
        Bild();
        ASSERT_LE(Partikel(), L::MaxPartikel) << "Bild " << bild;
        ASSERT_LE(Laufende(), laufendVorher + 2) << "Bild " << bild;
    }
    EXPECT_GT(L::Von(*welt).Verweigert(L::Art::Effekt), 0u);
    ErwarteSpielGehtWeiter(30);
}

// A load makes a new world, and the level's bounds were the world's: each quick save and load, or a death that loads
// the last save, let the scripts make as much again (200, 400, 600 components of theirs over two loads; 300 more
// objects and 16 more lights each time). What the scripts brought in carries their mark in the save, and the level's
// bounds count it after the load as before.
TEST_F(LevelKontingentTest, WasDieSkripteBrachtenZaehltNachDemLadenWeiter)
{
    SchrittUhr stehend(SchrittUhr::Echt, 0);
    DefiniereDauerrauch();
    const auto Dekorationen = [&] {
        size_t gewicht = 0;
        for (BasisObjekt* o : welt->GetObjekte())
            if (const auto* d = dynamic_cast<DekoObjekt*>(o))
                gewicht += size_t(std::ceil(std::max(1.0f, d->GetSkalierung() * d->GetSkalierung())));
        return gewicht - 30;
    };
    struct Fall
    {
        const char* name;
        std::string skript;
        // What the scripts hold in the world, as the player meets it, and the level's bound of it.
        std::function<size_t()> halten;
        size_t bound;
    };
    const Fall faelle[] = {
        {"Objekte",
         "for (int i = 0; i < 20; ++i) ErstelleObjekt(\"Basis\", TVektor(1 + i % 8, 5, 0), 0);\n  return 0.0f;",
         [&] {
             size_t n = 0;
             for (BasisObjekt* o : welt->GetObjekte())
                 n += typeid(*o) == typeid(BasisObjekt);
             return n;
         },
         L::MaxObjekte},
        {"Lichter",
         "for (int i = 0; i < 20; ++i) StarteLicht(TVektor(1 + i % 8, 5, 1), TFarbe(1, 1, 1), 3, 1000, true);\n"
         "  return 0.0f;",
         [&] { return LichtLast(); }, 1000},
        {"Komponenten", "for (int i = 0; i < 20; ++i) AddGeraeuschKomp(obj);\n  return 0.0f;",
         [&] { return GeraeuschKomponenten(); }, L::MaxKomponenten},
        {"Vergroesserte Dekorationen",
         "for (int i = 0; i < 10; ++i) {\n"
         "    DekoObjekt@ d = CastZuDeko(ErstelleObjekt(\"Deko\", TVektor(1 + i % 8, 7, 0), 0));\n"
         "    if (d !is null) { d.SetObjektDef(\"fass\"); d.SetSkalierung(2.0f); }\n  }\n  return 0.0f;",
         Dekorationen, L::MaxObjekte},
        {"Geaenderte Effekte",
         "uint id = StarteEffekt(\"dauerrauch\", 1 + # % 8, 4, 0, TVektor(0, 0, 0));\n"
         "  if (id != 0xFFFFFFFF) { AendereEffekt(id).mNeuePartikelProSek = 100000; "
         "AendereEffekt(id).mLebenszeit = 100.0f; }\n  return 0.5f;",
         [&] { return Partikel(); }, L::MaxPartikel},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        ASSERT_NO_FATAL_FAILURE(Level(fall.skript, 30));
        size_t vorDemLaden = 0;
        for (int runde = 0; runde < 4; ++runde)
        {
            SCOPED_TRACE(runde);
            if (runde > 0)
            {
                // Saved and loaded as the game does.
                ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("spielstand.lvl", {}));
                EXPECT_EQ(fall.halten(), vorDemLaden);
            }
            for (int bild = 0; bild < 40; ++bild)
            {
                Bild();
                ASSERT_LE(fall.halten(), fall.bound) << "Bild " << bild;
            }
            vorDemLaden = fall.halten();
            RecordProperty(std::string("haelt_") + fall.name + "_" + std::to_string(runde),
                           std::to_string(vorDemLaden));
        }
        EXPECT_GT(vorDemLaden, 0u);
        ErwarteSpielGehtWeiter(30);
    }
}

// Every kind that enters by the door, asked in one frame until its first bound: a counted kind lets in all of what its
// bound allows and then nothing, a kind held back lets in the share that fits, the kinds counted where they enter are
// not counted by asking, and each refusal is one line for the level and kind, however often it is asked again. A new
// level says it once more.
TEST_F(LevelKontingentTest, JedeArtAntwortetAmEinlassUndSagtEsEinmalJeLevel)
{
    using A = L::Art;
    struct Fall
    {
        A art;
        // What it lets in, one asked at a time, before the first refusal; what the line says.
        size_t erlaubt;
        const char* meldung;
    };
    const Fall gezaehlte[] = {
        {A::Log, L::LogZeilenJeBild, "schreiben zusammen mehr als"},
        {A::Effekt, L::EffekteJeSekunde, "starten zusammen mehr als"},
        {A::Explosion, L::ExplosionenJeBild, "lösen zusammen mehr als"},
        {A::Fleck, L::FleckenJeSekunde, "legen zusammen mehr als"},
        {A::Ziel, L::MaxZiele, "setzen Zielmarken"},
        {A::Sound, L::SoundsJeSekunde, "spielen zusammen mehr als"},
        {A::Komponente, L::MaxKomponenten, "fügen Objekten Komponenten hinzu"},
        {A::FilmElement, L::FilmElementeJeSekunde, "erstellen zusammen mehr als"},
        {A::Datei, L::DateienJeBild, "laden zusammen mehr als"},
    };
    const auto Zeilen = [&](const char* meldung) {
        const std::vector<std::string> zeilen = Meldungen(std::string("Skripte des Levels ") + meldung);
        for (const std::string& z : zeilen)
            EXPECT_EQ(z.rfind("!Die Skripte des Levels ", 0), 0u) << z;
        return zeilen.size();
    };
    for (size_t level = 1; level <= 2; ++level)
    {
        SCOPED_TRACE(level);
        FrischeWelt();
        log.zeilen.clear();
        for (const Fall& fall : gezaehlte)
        {
            SCOPED_TRACE(fall.meldung);
            size_t erlaubt = 0, verweigert = 0;
            for (size_t i = 0; i < fall.erlaubt + 50; ++i)
            {
                const double anteil = L::Einlass(*welt, {fall.art});
                ASSERT_TRUE(anteil == 0.0 || anteil == 1.0) << anteil;
                (anteil == 1.0 ? erlaubt : verweigert) += 1;
                ASSERT_EQ(erlaubt, std::min(i + 1, fall.erlaubt)) << "gefragt " << i + 1;
            }
            EXPECT_EQ(verweigert, 50u);
            EXPECT_EQ(L::Von(*welt).Verweigert(fall.art), 50u);
            EXPECT_EQ(Zeilen(fall.meldung), 1u) << ::testing::PrintToString(log.zeilen);
        }

        // Objects are counted as the world registers them: asking alone lets in any number, what entered fills the
        // bound.
        for (unsigned i = 0; i < 2 * L::MaxObjekte; ++i)
            ASSERT_EQ(L::Einlass(*welt, {A::Objekt}), 1.0) << "gefragt " << i + 1;
        L::Zaehle(*welt, A::Objekt, L::MaxObjekte - 1);
        EXPECT_EQ(L::Einlass(*welt, {A::Objekt}), 1.0);
        EXPECT_EQ(L::Einlass(*welt, {A::Objekt, 2.0}), 0.0);
        L::Zaehle(*welt, A::Objekt);
        EXPECT_EQ(L::Einlass(*welt, {A::Objekt}), 0.0);
        EXPECT_EQ(Zeilen("erzeugen zusammen mehr als"), 1u);

        // A page of a name the level has open is refused, whatever else the level shows.
        EXPECT_EQ(L::Einlass(*welt, {.art = A::Seite, .lebend = 0u}), 1.0);
        EXPECT_EQ(L::Einlass(*welt, {.art = A::Seite, .lebend = 0u}), 1.0);
        EXPECT_EQ(L::Einlass(*welt, {.art = A::Seite, .lebend = 1u}), 0.0);
        EXPECT_EQ(Zeilen("öffnen eine Seite"), 1u);

        // Particles held back: the share of what the changed effects would keep alive that fits under the bound. The
        // world's update holds them back on what the level holds: the line names the level.
        EXPECT_EQ(L::Einlass(*welt, {A::Partikel, double(L::MaxPartikel)}), 1.0);
        EXPECT_TRUE(Meldungen("ändern laufende Effekte").empty());
        EXPECT_DOUBLE_EQ(L::Einlass(*welt, {A::Partikel, 4.0 * L::MaxPartikel}), 0.25);
        EXPECT_DOUBLE_EQ(L::Einlass(*welt, {A::Partikel, 2.0 * L::MaxPartikel}), 0.5);
        const std::vector<std::string> partikel = Meldungen("ändern laufende Effekte");
        ASSERT_EQ(partikel.size(), 1u);
        EXPECT_EQ(partikel[0].rfind("!Level \"", 0), 0u) << partikel[0];
        EXPECT_NE(partikel[0].find(": seine Skripte ändern"), std::string::npos) << partikel[0];

        // The path grid: a rebuild of any size while a second's cells are left, the next one once what it took is
        // paid back by the clock.
        const TZeit start = welt->zeit.jetzt;
        EXPECT_EQ(L::Einlass(*welt, {A::Wegenetz}), 1.0);
        EXPECT_EQ(L::Einlass(*welt, {A::Wegenetz}), 1.0);
        L::Zaehle(*welt, A::Wegenetz, 3.0 * L::WegenetzZellenJeSekunde);
        EXPECT_EQ(L::Einlass(*welt, {A::Wegenetz}), 0.0);
        welt->zeit.jetzt = start + TZeit::AusSekunden(1.5f);
        EXPECT_EQ(L::Einlass(*welt, {A::Wegenetz}), 0.0);
        welt->zeit.jetzt = start + TZeit::AusSekunden(2.5f);
        EXPECT_EQ(L::Einlass(*welt, {A::Wegenetz}), 1.0);
        EXPECT_EQ(Zeilen("lassen das Wegenetz"), 1u);
        EXPECT_EQ(L::Von(*welt).Verweigert(A::Wegenetz), 2u);
    }
}
}
