// KreaturDatenTest.cpp -- the shipped creature and boss definitions of Daten/: every name the creature and boss
// classes look up is defined, with every sequence it plays drawn, and every effect they start exists.
#include "GrafikTestHilfe.h"

#include "Objekte/ObjektDef.h"

namespace
{
// Checks the creature data against two tables: definitions with the sequences they must hold, and
// effect names that must exist. The one test loads the data once, walks both tables, then follows
// names that the definitions keep in their own values, such as the parts of a segmented boss or
// the variants of a death effect. Fatal checks guard pointers and counts that later lines use,
// while the others let the run go on. The context switch comes last and is undone, so the checks
// before it see the definitions as loaded.
struct ErwarteteKreatur
{
    const char* def;
    // Sequences that must be found; an empty list, as for "steinwurm", checks only that the
    // definition exists.
    std::vector<const char*> sequenzen;
};

// The check runs one way: a listed sequence that is missing fails the test, while one that exists
// but is not listed here goes unnoticed. A new name in a creature class therefore needs a new
// entry here.
const std::vector<ErwarteteKreatur> kDefinitionen = {
    {"zombie", {"stehen", "laufen", "schlurfen", "schmerz1", "schmerz2", "angriff1", "angriff2", "sprung", "kloppe"}},
    {"zombie2", {"stehen", "laufen", "schlurfen", "schmerz1", "schmerz2", "angriff1", "angriff2", "sprung", "kloppe"}},
    {"zumbo", {"stehen", "laufen", "schlurfen", "schmerz1", "schmerz2", "angriff1", "angriff2", "sprung", "kloppe"}},
    {"minbie", {"stehen", "laufen", "schlurfen", "schmerz1", "schmerz2", "angriff1", "angriff2", "sprung", "kloppe"}},
    {"steinwurm", {}},
    {"kuerbismine", {"anim"}},
    {"giftmine", {"anim", "zerr"}},
    {"kaefer", {"stehen", "gehen", "angriff"}},
    {"kaefer_gross", {"stehen", "gehen", "angriff"}},
    {"imp", {"stehen", "laufen", "schuss", "schmerz"}},
    {"hugo", {"stehen", "gehen"}},
    {"frosch", {"stehen", "schmerz", "starr", "drehen", "sprung"}},
    {"fussball", {"anim"}},
    {"mann_blau", {"stehen", "laufen", "stehen_waffe", "laufen_waffe", "schuss", "schmerz1", "schmerz2"}},
    {"cyborg",
     {"stehen", "gehen", "schussAnfang", "schussEnde", "granatAnfang", "granatEnde", "blendAnfang", "blendEnde"}},
    {"phaser", {"stehen", "schmerz"}},
    {"gluehwuermchen", {"anim"}},
    {"tentakel_1", {"normal"}},
    {"tentakel_2", {"normal"}},
    {"tentakel_spitze", {"normal"}},
    {"seestern", {"normal"}},
    {"bosswurm", {"normal"}},
    {"bosswurm_seg1", {"normal"}},
    {"bosswurm_seg2", {"normal"}},
    {"bosswurm_segende", {"normal"}},
    {"bosswurm_blase", {"anim"}},
    {"boss_maulmonster", {"normal", "zusatz"}},
    {"boss_maulmonster_plasma", {"normal", "zusatz"}},
    {"boss_maulmonster_feuer", {"normal", "zusatz"}},
    {"boss_kaefer",
     {"stehen", "schussdauer", "schussende", "rueckzug", "schussanfang", "schnappen", "vorkommen", "sterben"}},
    {"boss_final", {"stehen", "waffe"}},
    {"boss_lvl1", {"stehen", "laufen", "schuss", "sprung", "angst", "sterben", "aufstehen", "schmerz"}},
    // Shots.
    {"plasmaSchuss", {"anim"}},
    {"cyborgGranate", {"granate"}},
    {"boss_ph1_plasma", {"anim"}},
    {"bossmaul_plasma", {"anim"}},
    {"boss_spuckfeuer", {"projektil"}},
    {"boss_feuerwand", {"projektil"}},
    {"boss_kaefeuer", {"projektil"}},
    {"wurmboss_giftschuss", {"projektil"}},
    {"boss_zerrschuss", {"grafik"}},
    {"bosswurm_paket", {"anim"}},
};

// Every effect the creature and boss classes start by name, variants expanded.
const std::vector<const char*> kEffekte = {"schmZombie1",     "schmZombie2",
                                           "schmZombie3",     "schmZombie4",
                                           "schmZumbo1",      "schmZumbo2",
                                           "schmLeiche1",     "schmLeiche2",
                                           "schmLeiche3",     "schmLeiche4",
                                           "schmLeiche5",     "schmLeiche6",
                                           "schmLeiche7",     "schmLeiche8",
                                           "schmLeiche9",     "schmBlut1",
                                           "schmBlut2",       "schmBlut3",
                                           "schmBlut4",       "schmBlut5",
                                           "welle_frickel",   "holzwolke",
                                           "schmKuerbMatsch", "schmKuerbis1",
                                           "schmKuerbis2",    "schmWurmSegmentMatsch",
                                           "schmWurm",        "schmKaefer",
                                           "schmImp1",        "schmImp2",
                                           "hugoSpratz",      "schmHugo",
                                           "schmFrosch1",     "schmFrosch2",
                                           "schmCyborg",      "phaserBeamFlupp",
                                           "phaserWabber",    "phaserWabber2",
                                           "druckwelle",      "schmWurmMatsch",
                                           "wurmSaugFrickel", "schmZombieSpuck",
                                           "giftschritt",     "feuerball_schweif",
                                           "trefferWand",     "trefferMonster"};

// Uses count so that asking for an unknown name neither adds an entry to the map nor goes through
// GetObjektDef.
bool Definiert(const Logik::GrafikVerwaltung& g, const std::string& name) { return g.aktiveDefs.count(name) > 0; }
}

TEST_F(GrafikTest, KreaturenUndBosseHabenIhreDefinitionenSequenzenUndEffekte)
{
    LadeBeispielDaten();
    for (const ErwarteteKreatur& e : kDefinitionen)
    {
        // The fatal checks below carry no message of their own; this trace and the one for the
        // sequence name tell which row failed.
        SCOPED_TRACE(e.def);
        // Leaves the whole test at the first missing definition, so the rows after it are not
        // reported in that run.
        ASSERT_TRUE(Definiert(*grafik, e.def));
        const Logik::ObjektDef* def = grafik->GetObjektDef(e.def);
        for (const char* name : e.sequenzen)
        {
            SCOPED_TRACE(name);
            const Logik::AnimSequenz* s = def->FindeSequenz(name);
            ASSERT_NE(s, nullptr);
            // Without this an empty sequence would pass, because the frame loop below would have
            // nothing to check.
            ASSERT_FALSE(s->frames.empty());
            for (const auto& frame : s->frames)
            {
                // Graphic 0 is accepted here, unlike for "kreis" further down, where the id must
                // be above 0.
                EXPECT_GE(frame.grafik, 0);
                EXPECT_GT(frame.dauer, TZeit());
                EXPECT_GT(grafik->farbAtlas->GetGrafikBreite(uint32_t(frame.grafik)), 0u);
            }
        }
    }
    ASSERT_FALSE(grafik->GetSequenz("steinwurm_segment").frames.empty());
    // The protected player's ring is drawn by name: a graphic of its own, not the manager's graphic 0.
    const Logik::AnimSequenz* kreis = grafik->FindeSequenz("kreis");
    ASSERT_NE(kreis, nullptr);
    ASSERT_FALSE(kreis->frames.empty());
    EXPECT_GT(grafik->GetGrafik("kreis"), 0);
    EXPECT_EQ(grafik->farbAtlas->GetGrafikBreite(uint32_t(grafik->GetGrafik("kreis"))), 64u);
    // The worm boss's bubbles can be hurt: their damage script lowers their health.
    EXPECT_NE(grafik->GetObjektDef("bosswurm_blase")->GetString("schadenSkript").find("SetGesundheit"),
              std::string::npos);
    // The result is a slot number and 0 is a valid slot, so the test is "not negative"; an unknown
    // name gives -1.
    for (const char* name : kEffekte)
        EXPECT_GE(Logik::PartikelVerwaltung::FindeDefinition(name), 0) << name;

    // Names the definitions give to other definitions and effects.
    for (const char* def : {"zombie", "zombie2", "zumbo", "minbie"})
    {
        const std::string alternative = grafik->GetObjektDef(def)->GetString("alternativDef");
        // An empty name is allowed and means there is nothing to look up; only a name that is
        // given must lead to an active definition.
        EXPECT_TRUE(alternative.empty() || Definiert(*grafik, alternative)) << def;
    }
    // Names the expected variant outright, since the loop above would also accept an empty one.
    EXPECT_EQ(grafik->GetObjektDef("zombie")->GetString("alternativDef"), "zombie2");
    const Logik::ObjektDef* maul = grafik->GetObjektDef("boss_maulmonster");
    const int segmente = int(maul->GetFloat("anzSegmente"));
    // The lower bound keeps the loop below from passing without a single segment, the upper one
    // caps how many the data may ask for.
    ASSERT_GT(segmente, 0);
    ASSERT_LE(segmente, 10);
    // The keys count from 1: with a count of 3 the loop reads "seg1" to "seg3" and their lengths
    // "seg1laenge" to "seg3laenge".
    for (int i = 1; i <= segmente; ++i)
    {
        const std::string seg = maul->GetString("seg" + std::to_string(i));
        ASSERT_TRUE(Definiert(*grafik, seg)) << i;
        EXPECT_NE(grafik->GetObjektDef(seg)->FindeSequenz("normal"), nullptr) << seg;
        EXPECT_GT(maul->GetFloat("seg" + std::to_string(i) + "laenge"), 0.0f) << i;
    }
    // Exact comparison is fine here, as small whole numbers have an exact float value.
    EXPECT_EQ(grafik->GetObjektDef("boss_maulmonster_plasma")->GetFloat("typ"), 1.0f);
    EXPECT_EQ(grafik->GetObjektDef("boss_maulmonster_feuer")->GetFloat("typ"), 2.0f);
    const Logik::ObjektDef* mann = grafik->GetObjektDef("mann_blau");
    const std::string tod = mann->GetString("todAnim");
    for (int i = 1; i <= int(mann->GetFloat("anzTodAnims")); ++i)
    {
        std::string variante = tod;
        // Replaces the first '1' of the base name with the variant's digit, so for i = 3 a name
        // ending in "1" ends in "3". This needs a '1' in "todAnim" and at most 9 variants, because
        // only one character is written.
        variante[variante.find('1')] = char('0' + i);
        EXPECT_GE(Logik::PartikelVerwaltung::FindeDefinition(variante), 0) << variante;
    }
    for (const char* def : {"hugo"})
        EXPECT_GE(Logik::PartikelVerwaltung::FindeDefinition(grafik->GetObjektDef(def)->GetString("blutTyp")), 0);
    for (const char* name : {"schmerz1", "schmerz2"})
        EXPECT_NE(mann->FindeSequenz(name), nullptr);

    // The difficulty contexts change the zombie family's health and nothing of its pictures.
    const float basis = grafik->GetObjektDef("minbie")->GetFloat("gesundheit");
    // The definitions are fetched again by name after this call instead of reusing pointers taken
    // before it.
    grafik->SetObjektDefKontext("extrem");
    EXPECT_GT(grafik->GetObjektDef("minbie")->GetFloat("gesundheit"), basis);
    EXPECT_GT(grafik->GetObjektDef("zumbo")->GetFloat("gesundheit"),
              grafik->GetObjektDef("zombie")->GetFloat("gesundheit"));
    // Shows that a definition changed by the context still has its sequences.
    EXPECT_NE(grafik->GetObjektDef("zombie")->FindeSequenz("laufen"), nullptr);
    grafik->SetObjektDefKontext("basis");
}
