// FehlNamenTest.cpp -- the miss recorder hears each kind of lookup that finds nothing, and only those.
#include "InhaltTest.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Quarn_System.h"
#include "Objekte/ObjektDef.h"
#include "Ton/SoundUntermalung.h"

namespace
{
using namespace Inhalt;

// Runs one lookup of each kind, first with names the shipped data has and then with invented ones,
// and compares what a FehlSammler heard. The collector listens through the global
// FehlNamen::gMelder only while it lives, so it must exist before the lookups run.
class FehlNamenTest : public InhaltTest
{
protected:
    void SetUp() override
    {
        InhaltTest::SetUp();
        // gSystem outlives the test, so TearDown needs the old folder to put back; the base
        // fixture redirects only gDatenVerzeichnis.
        vorherOrdner = gSystem.anwendungsOrdner;
        gSystem.anwendungsOrdner = gQuelle;
    }
    void TearDown() override
    {
        gSystem.anwendungsOrdner = vorherOrdner;
        InhaltTest::TearDown();
    }
    // One lookup of each kind, for a name that exists or for one that does not.
    static void FrageAlles(bool vorhanden)
    {
        Logik::GrafikVerwaltung& g = *Logik::gGrafikVerwaltung;
        g.GetObjektDef(vorhanden ? "zombie" : "gibt_es_nicht_def");
        g.GetSequenz(vorhanden ? "kreisel" : "gibt_es_nicht_seq");
        // "zombie" stays valid in both rounds because its result is dereferenced; only the
        // animation name varies.
        g.GetObjektDef("zombie")->GetSequenz(vorhanden ? "laufen" : "gibt_es_nicht_anim");
        Logik::PartikelVerwaltung::FindeDefinition(vorhanden ? "treffer" : "gibt_es_nicht_effekt");
        Logik::gSoundUntermalung.SpieleSound(vorhanden ? "explo.ogg" : "gibt_es_nicht.ogg",
                                             Logik::SoundUntermalung::Krach, 0.0f, false);
        Quarn_Lokalisierung::Uebersetze(vorhanden ? "TXT_MENU_OPTIONEN" : "TXT_GIBT_ES_NICHT");
    }
    std::filesystem::path vorherOrdner;
};

TEST_F(FehlNamenTest, JedeArtVonFehlgriffWirdGehoert)
{
    FehlSammler sammler;
    FrageAlles(true);
    // Comparing the joined list instead of the set makes a failure print the names wrongly
    // reported.
    EXPECT_EQ(FehlSammler::Liste(sammler.namen), "");
    FrageAlles(false);
    // Set equality fails on a missing report as well as on an extra one, but a name reported twice
    // counts once.
    EXPECT_EQ(sammler.namen,
              (std::set<std::string>{"ObjektDef \"gibt_es_nicht_def\"", "Sequenz \"gibt_es_nicht_seq\"",
                                     "Sequenz \"gibt_es_nicht_anim\"", "Partikel \"gibt_es_nicht_effekt\"",
                                     "Sound \"gibt_es_nicht.ogg\"", "Text \"TXT_GIBT_ES_NICHT\""}));
}

TEST_F(FehlNamenTest, OhneSammlerHoertNiemand)
{
    {
        FehlSammler sammler;
    }
    EXPECT_EQ(FehlNamen::gMelder, nullptr);
    // Nothing is asserted afterwards: the misses only have to get through with no listener set.
    FrageAlles(false);
}
}
