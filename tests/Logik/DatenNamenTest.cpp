// DatenNamenTest.cpp -- the door of names on a folder of its own: one name for one file however it is spelled, names
// that lead out of the data folders refused with the level named, a missing file said once, the lines a level gets.
#include <gtest/gtest.h>

#include <fstream>

#include "DatenNamen.h"
#include "Kern/Quarn_System.h"
#include "Logik.h"
#include "Skript/LevelKontingent.h"
#include "SkriptTestHilfe.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

using namespace Logik;
namespace fs = std::filesystem;

namespace
{
class DatenNamenTest : public SkriptTest
{
protected:
    void SetUp() override
    {
        SkriptTest::SetUp();
        gSystem.anwendungsOrdner = ordner.pfad;
        gDatenVerzeichnis = (ordner.pfad / "Daten").string() + "/";
        for (const char* teil : {"Sound/Sprache", "Daten/unter", "Privat"})
            fs::create_directories(ordner.pfad / teil);
        for (const char* datei : {"Sound/x.ogg", "Sound/Sprache/y.ogg", "Daten/bild.png", "Privat/geheim.ogg", "x.ogg"})
            std::ofstream(ordner.pfad / datei) << "RIFF";
        fs::create_symlink("x.ogg", ordner.pfad / "Sound/verweis.ogg");
        fs::create_directory_symlink("Sprache", ordner.pfad / "Sound/spr");
        fs::create_directory_symlink(ordner.pfad / "Privat", ordner.pfad / "Sound/raus");
        // Made once the engine runs: its module carries the level's file.
        welt = std::make_unique<Welt>();
        welt->name = "TEST_SG";
        welt->SetSkriptHerkunft("/spiel/Daten/story_84.lvl");
        log.zeilen.clear();
    }
    void TearDown() override
    {
        welt.reset();
        gSystem.anwendungsOrdner = alterOrdner;
        gDatenVerzeichnis = altesVerzeichnis;
        SkriptTest::TearDown();
    }

    size_t ZeilenMit(const std::string& teil) const
    {
        return size_t(std::count_if(log.zeilen.begin(), log.zeilen.end(),
                                    [&](const std::string& z) { return z.find(teil) != std::string::npos; }));
    }

    TestOrdner ordner;
    fs::path alterOrdner = gSystem.anwendungsOrdner;
    std::string altesVerzeichnis = gDatenVerzeichnis;
    std::unique_ptr<Welt> welt;
};

TEST_F(DatenNamenTest, EineDateiUnterVielenSchreibweisenIstEinName)
{
    struct Fall
    {
        DatenOrdner ordner;
        std::string name;
        const char* kanonisch;
    };
    const std::string absolut = (ordner.pfad / "Sound").string();
    for (const Fall& f : {
             Fall{DatenOrdner::Sound, "x.ogg", "x.ogg"},
             Fall{DatenOrdner::Sound, "./x.ogg", "x.ogg"},
             Fall{DatenOrdner::Sound, ".//./x.ogg", "x.ogg"},
             Fall{DatenOrdner::Sound, "././././././././././././././././././././././././x.ogg", "x.ogg"},
             Fall{DatenOrdner::Sound, "Sprache/../x.ogg", "x.ogg"},
             Fall{DatenOrdner::Sound, "Sprache//./.././x.ogg", "x.ogg"},
             // Out of the folder and back into it is still the file inside it.
             Fall{DatenOrdner::Sound, "../Sound/x.ogg", "x.ogg"},
             // A link in the folder is the file it points to.
             Fall{DatenOrdner::Sound, "verweis.ogg", "x.ogg"},
             Fall{DatenOrdner::Sound, "Sprache/y.ogg", "Sprache/y.ogg"},
             Fall{DatenOrdner::Sound, "./Sprache///y.ogg", "Sprache/y.ogg"},
             Fall{DatenOrdner::Sound, "Sprache/../Sprache/y.ogg", "Sprache/y.ogg"},
             Fall{DatenOrdner::Sound, "spr/y.ogg", "Sprache/y.ogg"},
             Fall{DatenOrdner::Sound, "spr/../x.ogg", "x.ogg"},
             // The folder's owner made the link, not a level: it is followed, and its file is known by the link.
             Fall{DatenOrdner::Sound, "raus/geheim.ogg", "raus/geheim.ogg"},
             Fall{DatenOrdner::Sound, "./raus//geheim.ogg", "raus/geheim.ogg"},
             Fall{DatenOrdner::Daten, "bild.png", "bild.png"},
             Fall{DatenOrdner::Daten, "./unter/../bild.png", "bild.png"},
         })
    {
        SCOPED_TRACE(f.name);
        const std::optional<std::string> name = DatenNamen::Pruefe(f.ordner, f.name, welt.get());
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(*name, f.kanonisch);
    }
    EXPECT_TRUE(log.zeilen.empty()) << log.zeilen.front();
    EXPECT_EQ(DatenNamen::Verweigert(welt->laufNummer), 0u);
}

TEST_F(DatenNamenTest, NamenAusDenOrdnernHinausWerdenMitDemLevelVerweigert)
{
    // Each file refused is said once: a second name for a file already refused (null) adds no line.
    struct Fall
    {
        DatenOrdner ordner;
        std::string name;
        const char* zeile;
    };
    for (const Fall& f : {
             Fall{DatenOrdner::Sound, (ordner.pfad / "Sound/x.ogg").string(), "ist absolut"},
             Fall{DatenOrdner::Sound, "/etc/passwd", "ist absolut"},
             Fall{DatenOrdner::Sound, "../Privat/geheim.ogg", "hinaus"},
             Fall{DatenOrdner::Sound, "Sprache/../../Privat/geheim.ogg", nullptr},
             // After the link that points out of the folder, ".." is outside: the system would read the x.ogg beside
             // the folder, not the one in it.
             Fall{DatenOrdner::Sound, "raus/../x.ogg", "hinaus"},
             Fall{DatenOrdner::Sound, "..", "hinaus"},
             // The data folder's door does not reach into the sound folder beside it.
             Fall{DatenOrdner::Daten, "../Sound/x.ogg", nullptr},
             Fall{DatenOrdner::Daten, "../Sound/Sprache/y.ogg", "hinaus"},
             Fall{DatenOrdner::Sound, std::string(DatenNamen::MaxNamensLaenge + 1, 'a'), "auflöst"},
             Fall{DatenOrdner::Sound, std::string("x.ogg\0/../../Privat/geheim.ogg", 30), "auflöst"},
         })
    {
        SCOPED_TRACE(f.name.substr(0, 60));
        log.zeilen.clear();
        EXPECT_FALSE(DatenNamen::Pruefe(f.ordner, f.name, welt.get()).has_value());
        if (!f.zeile)
        {
            EXPECT_TRUE(log.zeilen.empty());
            continue;
        }
        ASSERT_EQ(log.zeilen.size(), 1u);
        const std::string& z = log.zeilen.front();
        EXPECT_EQ(z.rfind("!Level \"TEST_SG\" (/spiel/Daten/story_84.lvl): ", 0), 0u) << z;
        EXPECT_NE(z.find(f.zeile), std::string::npos) << z;
        if (f.name.size() < 100)
        {
            EXPECT_NE(z.find(f.name.substr(0, f.name.find('\0'))), std::string::npos) << z;
        }
    }
    // Asked again, under another spelling too, each is refused without another line.
    log.zeilen.clear();
    EXPECT_FALSE(DatenNamen::Pruefe(DatenOrdner::Sound, "./../Privat/./geheim.ogg", welt.get()));
    EXPECT_FALSE(DatenNamen::Pruefe(DatenOrdner::Sound, "//etc/passwd", welt.get()));
    EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(DatenNamenTest, EinNameOhneDateiWirdEinmalGesagtUndDieZeilenSindBegrenzt)
{
    // The same missing file, spelled anew each time, as a script or component does every frame.
    std::string vorne;
    for (int i = 0; i < 300; ++i)
    {
        vorne += i % 2 ? ".//" : "./";
        EXPECT_FALSE(DatenNamen::Pruefe(DatenOrdner::Sound, vorne + "gibtsnicht.ogg", welt.get()));
    }
    EXPECT_EQ(ZeilenMit("gibtsnicht.ogg"), 1u);
    EXPECT_EQ(ZeilenMit("?Level \"TEST_SG\""), 1u);
    EXPECT_EQ(DatenNamen::Verweigert(welt->laufNummer), 1u);

    // Many missing files: the level's lines end with the one that says the rest are only counted.
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(DatenNamen::Pruefe(DatenOrdner::Sound, "fehlt" + std::to_string(i) + ".ogg", welt.get()));
    EXPECT_EQ(log.zeilen.size(), size_t(DatenNamen::MaxZeilenJeLevel) + 1);
    EXPECT_EQ(ZeilenMit("nur gezählt"), 1u);
    EXPECT_EQ(DatenNamen::Verweigert(welt->laufNummer), 101u);

    // Another level has its own lines; the first forgets its own when it ends.
    Welt andere;
    log.zeilen.clear();
    EXPECT_FALSE(DatenNamen::Pruefe(DatenOrdner::Sound, "gibtsnicht.ogg", &andere));
    EXPECT_EQ(log.zeilen.size(), 1u);
    DatenNamen::LevelEndet(andere.laufNummer);
    const uint64_t erste = welt->laufNummer;
    EXPECT_GT(DatenNamen::Zeilen(erste), 0u);
    welt.reset();
    EXPECT_EQ(DatenNamen::Zeilen(erste), 0u);
    EXPECT_EQ(DatenNamen::Verweigert(erste), 0u);
}

// The scripts' music is "musik_" + name + ".ogg": a name such as "x/../fackelbrand" made any file of the sound folder
// music, loaded past the frame's file allowance. Music is a music file at the folder's top, as the level spells it
// (a link of the folder's owner by such a name is followed), and waits for its frame like every file.
TEST_F(DatenNamenTest, MusikIstNurEineMusikdateiUndWartetAufIhrBild)
{
    std::ofstream(ordner.pfad / "Sound/musik_nacht.ogg") << "RIFF";
    fs::create_symlink("x.ogg", ordner.pfad / "Sound/musik_verweis.ogg");
    struct Fall
    {
        std::string name;
        const char* kanonisch;
    };
    for (const Fall& f : {Fall{"musik_nacht.ogg", "musik_nacht.ogg"}, Fall{".//musik_nacht.ogg", "musik_nacht.ogg"},
                          Fall{"Sprache/../musik_nacht.ogg", "musik_nacht.ogg"}, Fall{"musik_verweis.ogg", "x.ogg"},
                          Fall{"musik_x/../x.ogg", nullptr}, Fall{"musik_../x.ogg", nullptr},
                          Fall{"musik_x/../Sprache/y.ogg", nullptr}, Fall{"spr/../musik_x/../x.ogg", nullptr},
                          Fall{"x.ogg", nullptr}, Fall{"Sprache/musik_y.ogg", nullptr}, Fall{"musik_.ogg", nullptr}})
    {
        SCOPED_TRACE(f.name);
        log.zeilen.clear();
        const std::optional<std::string> name = DatenNamen::Pruefe(DatenOrdner::Musik, f.name, welt.get());
        if (f.kanonisch)
        {
            ASSERT_TRUE(name.has_value());
            EXPECT_EQ(*name, f.kanonisch);
            EXPECT_TRUE(log.zeilen.empty()) << log.zeilen.front();
            // The same file is the same name for a sound.
            EXPECT_EQ(DatenNamen::Pruefe(DatenOrdner::Sound, f.name, welt.get()), name);
            continue;
        }
        EXPECT_FALSE(name.has_value()) << *name;
        // Said once per file; the sound table refuses it as music too.
        EXPECT_LE(ZeilenMit("nennt keine Musik"), 1u);
        EXPECT_EQ(gSoundUntermalung.HoleLevelSound(f.name, SoundUntermalung::Musik, welt.get()),
                  SoundUntermalung::Verweigert);
    }
    // Five files, however spelled: x.ogg, Sprache/y.ogg, Sprache/musik_y.ogg, "musik_..", "musik_.ogg".
    EXPECT_EQ(DatenNamen::Verweigert(welt->laufNummer), 5u);
    // The frame's new files taken, the music waits for the next.
    for (unsigned i = 0; i < LevelKontingent::DateienJeBild; ++i)
        ASSERT_GT(LevelKontingent::Einlass(*welt, {LevelKontingent::Art::Datei}), 0.0);
    EXPECT_EQ(gSoundUntermalung.HoleLevelSound("musik_nacht.ogg", SoundUntermalung::Musik, welt.get()),
              SoundUntermalung::Wartet);
    LevelKontingent::Von(*welt).NeuesBild();
    EXPECT_GE(gSoundUntermalung.HoleLevelSound("musik_nacht.ogg", SoundUntermalung::Musik, welt.get()), 0);
}
}
