// SkriptEffekteTest.cpp -- scripts start and steer particle effects, set off explosions, set the ambient light,
// place decals and name sounds and music.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Quarn_System.h"
#include "SkriptWeltHilfe.h"
#include "TileTestUmgebung.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/MonsterTestHilfe.h"

using namespace Logik;

namespace
{
using AngelScript::asEXECUTION_FINISHED;

// Runs short AngelScript snippets against a live world and then reads the C++ side to see what
// they changed: running effects, pending explosion events, ambient light, decals and the sound
// table. Lauf gives the end state of a run, UInt and Zahl its return value, and ausnahme the text
// of a script exception. Ids link the two sides: a script start returns one, and the test looks
// the same object up by it. Particle definitions live outside the world and are emptied after each
// test.
class SkriptEffekteTest : public SkriptWeltTest
{
protected:
    void TearDown() override
    {
        // The definitions are static and would outlast the world. Two tests register "funken", so
        // leftovers from one could otherwise reach the other.
        PartikelVerwaltung::Leere();
        SkriptWeltTest::TearDown();
    }
};

TEST_F(SkriptEffekteTest, VariantenUndDieEigeneDefinitionEinesEffekts)
{
    Partikeleffektdefinition definition;
    definition.mLebenszeit = 2.0f;
    // The ids are kept in the order of the names, so that an effect's definitionId shows which
    // variant was chosen.
    const uint32_t ids[3] = {PartikelVerwaltung::AddDefinition("rauch1", definition),
                             PartikelVerwaltung::AddDefinition("rauch2", definition),
                             PartikelVerwaltung::AddDefinition("rauch3", definition)};
    // One variant: the name as it stands; three: one of the numbered ones, each of them in time.
    uint32_t id = UInt("return StarteEffekt(\"rauch1\", 1, 1, 2, 0, TVektor(0, 0, 0));");
    ASSERT_NE(welt->partikelWelt.GetEffekt(id), nullptr);
    EXPECT_EQ(welt->partikelWelt.GetEffekt(id)->definitionId, ids[0]);
    std::set<uint32_t> gesehen;
    // If the three variants are equally likely, one of them stays unseen in 60 draws with a chance
    // of about 3 * (2/3)^60, far below one in a billion. Fewer draws would make the test fail now
    // and then.
    for (int i = 0; i < 60; ++i)
    {
        id = UInt("return StarteEffekt(\"rauch1\", 3, 1, 2, 0, TVektor(0, 0, 0));");
        ASSERT_NE(welt->partikelWelt.GetEffekt(id), nullptr);
        gesehen.insert(welt->partikelWelt.GetEffekt(id)->definitionId);
    }
    EXPECT_EQ(gesehen, (std::set<uint32_t>{ids[0], ids[1], ids[2]}));
    // No "nebel" variant is registered, so whichever number is drawn the start fails and returns
    // the id that stands for no effect.
    EXPECT_EQ(UInt("return StarteEffekt(\"nebel1\", 3, 1, 2, 0, TVektor(0, 0, 0));"), 0xFFFFFFFFu);

    // A change through AendereEffekt reaches that effect alone, never the stored definition.
    ASSERT_EQ(Lauf("AendereEffekt(" + std::to_string(id) + ").mLebenszeit = 7;"), asEXECUTION_FINISHED);
    // The id is the one from the last draw, so the effect may run any of the three variants. Its
    // own definition pointer must show the 7, while the stored definitions checked below keep
    // their 2.
    EXPECT_EQ(welt->partikelWelt.GetEffekt(id)->definition->mLebenszeit, 7.0f);
    EXPECT_EQ(PartikelVerwaltung::GetDefinition(ids[0])->mLebenszeit, 2.0f);
    EXPECT_EQ(PartikelVerwaltung::GetDefinition(ids[2])->mLebenszeit, 2.0f);
    // An id with no running effect ends the run.
    EXPECT_EQ(Lauf("AendereEffekt(999).mLebenszeit = 7;"), AngelScript::asEXECUTION_EXCEPTION);
    EXPECT_FALSE(ausnahme.empty());
}

TEST_F(SkriptEffekteTest, EffekteNachNameStartenUndSteuern)
{
    Partikeleffektdefinition definition;
    definition.mLebenszeit = 2.0f;
    const uint32_t defId = PartikelVerwaltung::AddDefinition("funken", definition);
    EXPECT_EQ(UInt("return StarteEffekt(\"gibtsnicht\", 1, 2, 0, TVektor(0, 0, 0));"), 0xFFFFFFFFu);
    // The failed start must not have taken a slot either.
    EXPECT_EQ(welt->partikelWelt.GetEffekt(0), nullptr);

    welt->zeit.Weiter(TZeit::AusSekunden(1.0f));
    const uint32_t id = UInt("return StarteEffekt(\"funken\", 1, 2, 0.25f, TVektor(3, 0, 0));");
    // This raw pointer stays in use across the script runs below. That holds only because none of
    // them starts another effect, which could grow the store and move its elements.
    const Partikeleffekt* e = welt->partikelWelt.GetEffekt(id);
    ASSERT_NE(e, nullptr);
    // Pointers are compared, not contents: an effect that no script has altered through
    // AendereEffekt uses the stored definition itself.
    EXPECT_EQ(e->definition, PartikelVerwaltung::GetDefinition(defId));
    // The z component carries the angle, here the 0.25 given to StarteEffekt.
    EXPECT_EQ(e->position, TVektor(1, 2, 0.25f));
    EXPECT_EQ(e->bonusTempo, TVektor(3, 0, 0));
    // A copy, taken before the script delays the start, to measure the shift of 0.5 seconds
    // against.
    const TZeit start = e->start;

    // The position leaves the angle alone, the angle the position.
    ASSERT_EQ(Lauf("Partikeleffekt@ e = GetEffekt(" + std::to_string(id) +
                   ");\n"
                   "e.SetPosition(TVektor(5, 6, 7));\n"
                   "e.SetBonusTempo(TVektor(0, 1, 0));\n"
                   "e.VerzoegereStart(0.5f);\n"
                   "e.SetFarbSkalierung(TAlphaFarbe(0.5f, 0.5f, 0.5f, 1));\n"
                   "e.SetGroesseSkalierung(TVektor(2, 2, 1));\n"
                   "e.SetZeitSkalierung(3);\n"
                   "if (GetEffekt(99) !is null) e.SetZeitSkalierung(-1);"),
              asEXECUTION_FINISHED);
    // The 7 passed as z is dropped and the angle of 0.25 stays.
    EXPECT_EQ(e->position, TVektor(5, 6, 0.25f));
    ASSERT_EQ(Lauf("GetEffekt(" + std::to_string(id) + ").SetWinkel(1.5f);"), asEXECUTION_FINISHED);
    EXPECT_EQ(e->position, TVektor(5, 6, 1.5f));
    EXPECT_EQ(e->bonusTempo, TVektor(0, 1, 0));
    EXPECT_EQ(e->start, start + TZeit::AusSekunden(0.5f));
    // The last emission moves along with the start, so the delay does not count as time in which
    // particles were due.
    EXPECT_EQ(e->letzteEmission, e->start);
    EXPECT_EQ(e->farbSkalierung, TAlphaFarbe(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(e->groesseSkalierung, TVektor(2, 2, 1));
    // Still 3 and not -1, which also proves that GetEffekt(99) gave the script a null handle.
    EXPECT_FLOAT_EQ(e->zeitSkalierung, 3.0f);

    ASSERT_EQ(Lauf("StoppeEffekt(" + std::to_string(id) + ");"), asEXECUTION_FINISHED);
    // Looked up by id again, because e must not be read once its effect has been stopped.
    EXPECT_EQ(welt->partikelWelt.GetEffekt(id), nullptr);
}

// A script keeps its handle while it starts enough effects for the store to move them: the handle still reaches
// its effect. Once that effect has ended, the handle acts as a null handle, also when a new effect took its slot.
TEST_F(SkriptEffekteTest, EinGehaltenerEffektUeberlebtDasWachsenDesSpeichers)
{
    Partikeleffektdefinition definition;
    definition.mLebenszeit = 100.0f;
    PartikelVerwaltung::AddDefinition("funken", definition);
    const uint32_t id = UInt("return StarteEffekt(\"funken\", 1, 2, 0, TVektor(0, 0, 0));");
    // Taken before the script starts its 200 effects, as the measure for whether the store had to
    // grow.
    const size_t kapazitaet = welt->partikelWelt.GetEffekte().GetKapazitaet();
    ASSERT_EQ(Lauf("Partikeleffekt@ e = GetEffekt(" + std::to_string(id) +
                   ");\n"
                   "for (int i = 0; i < 200; ++i) StarteEffekt(\"funken\", 1, 2, 0, TVektor(0, 0, 0));\n"
                   "e.SetZeitSkalierung(3);\n"
                   "e.SetPosition(TVektor(7, 8, 0));"),
              asEXECUTION_FINISHED);
    // Without growth nothing would have moved and the checks below would prove nothing, so the
    // test stops here.
    ASSERT_GT(welt->partikelWelt.GetEffekte().GetKapazitaet(), kapazitaet) << "the store did not grow";
    ASSERT_NE(welt->partikelWelt.GetEffekt(id), nullptr);
    EXPECT_FLOAT_EQ(welt->partikelWelt.GetEffekt(id)->zeitSkalierung, 3.0f);
    EXPECT_EQ(welt->partikelWelt.GetEffekt(id)->position, TVektor(7, 8, 0));

    // The handle is taken first, then its effect is stopped, and the 300 new starts give the freed
    // slot every chance to be filled again before the handle is used.
    EXPECT_EQ(Lauf("Partikeleffekt@ e = GetEffekt(" + std::to_string(id) + ");\n StoppeEffekt(" +
                   std::to_string(id) +
                   ");\n"
                   "for (int i = 0; i < 300; ++i) StarteEffekt(\"funken\", 1, 2, 0, TVektor(0, 0, 0));\n"
                   "e.SetZeitSkalierung(5);"),
              AngelScript::asEXECUTION_EXCEPTION);
    EXPECT_EQ(ausnahme, "Null pointer access");
    // No running effect may have received the 5, or the old handle would have reached a stranger
    // in its former slot.
    for (const Partikeleffekt& e : welt->partikelWelt.GetEffekte())
        EXPECT_NE(e.zeitSkalierung, 5.0f);
}

TEST_F(SkriptEffekteTest, ExplosionenSchonenDasTeamDesTaeters)
{
    // The first object in the world, so FindeMonster(0) in the script finds it as the attacker.
    // The other two stand 0.5 to either side of the blast's centre, so distance can't explain why
    // one is spared.
    auto* taeter = new WeltTest::TestMonster(welt.get(), TVektor(5, 5, 0), 0.5f, Objekt_IstLebendig);
    taeter->team = 4;
    auto* freund = new WeltTest::TestMonster(welt.get(), TVektor(5.5f, 5, 0), 0.5f, Objekt_IstLebendig);
    freund->team = 4;
    auto* feind = new WeltTest::TestMonster(welt.get(), TVektor(4.5f, 5, 0), 0.5f, Objekt_IstLebendig);
    ASSERT_EQ(Lauf("ErstelleExplosion(TVektor(5, 5, 0), 2, 30, 1, FindeMonster(0));"), asEXECUTION_FINISHED);
    // The blast reaches creatures as it spreads: each of another team gets one pending blow.
    uint32_t schlaege = 0;
    // The list also holds events without a creature as target; those have a negative zielId and
    // are skipped.
    for (const ZerstoerEreignis& e : welt->zerstoerung.ereignisse)
        if (e.zielId >= 0)
        {
            ++schlaege;
            EXPECT_EQ(e.zielId, feind->GetId());
            EXPECT_EQ(e.taeterId, taeter->GetId());
        }
    EXPECT_EQ(schlaege, 1u);
    // Without an attacker nobody is spared.
    welt->zerstoerung.ereignisse.Leere();
    ASSERT_EQ(Lauf("ErstelleExplosion(TVektor(5, 5, 0), 2, 30, 1, null);"), asEXECUTION_FINISHED);
    schlaege = 0;
    for (const ZerstoerEreignis& e : welt->zerstoerung.ereignisse)
        schlaege += e.zielId >= 0;
    // All three are hit, the monster at the centre included, since no attacker means no team to
    // compare with.
    EXPECT_EQ(schlaege, 3u);
    (void)freund;
}

TEST_F(SkriptEffekteTest, Umlicht)
{
    ASSERT_EQ(Lauf("SetWeltUmlicht(TFarbe(0.25f, 0.5f, 1));"), asEXECUTION_FINISHED);
    EXPECT_EQ(welt->karte.umlicht, TFarbe(0.25f, 0.5f, 1));
    EXPECT_FLOAT_EQ(Zahl("return GetWeltUmlicht().g;"), 0.5f);
}

TEST_F(SkriptEffekteTest, FleckenPlatzierenAendernEntfernen)
{
    TileTestUmgebung tiles;
    tiles.Lade(kTestTiles);
    // There is no kind 5 among the test tiles. The refused decal takes no slot, as the next call
    // shows: its two decals get 0 and 1.
    EXPECT_EQ(UInt("return AddFleck(5, TVektor(1, 1, 0), 1, 1, TAlphaFarbe(1, 1, 1, 1), 0);"), 0xFFFFFFFFu);
    EXPECT_EQ(UInt("AddFleck(0, TVektor(1, 1, 0), 1, 1, TAlphaFarbe(1, 1, 1, 1), 0);\n"
                   "return AddFleck(0, TVektor(2.5f, 3.5f, 9), 2, 0.5f, TAlphaFarbe(1, 0, 0, 0.5f), 0.75f);"),
              1u);
    // Must hold before the reference below is taken into the slot.
    ASSERT_TRUE(welt->karte.flecken.IstBelegt(1));
    const Fleck& f = welt->karte.flecken[1];
    EXPECT_EQ(f.sorte, 0u);
    EXPECT_EQ(f.grafik, gTileVerwaltung->GetFleckDaten(0)->grafik);
    EXPECT_FLOAT_EQ(f.px, 2.5f);
    EXPECT_FLOAT_EQ(f.py, 3.5f);
    // The rotation comes from the last argument, not from the 9 in the position's z.
    EXPECT_FLOAT_EQ(f.rot, 0.75f);
    // The kind's graphic is 32 x 16.
    EXPECT_FLOAT_EQ(f.br, 64.0f);
    // The two scales apply separately: 32 * 2 gives a width of 64, and 16 * 0.5 a height of 8.
    EXPECT_FLOAT_EQ(f.ho, 8.0f);
    EXPECT_EQ(f.farbe, TAlphaFarbe(1, 0, 0, 0.5f));
    EXPECT_FALSE(f.obendrauf);

    // Writes through the handle must land in the map's own decal. Removing slot 0 twice and a slot
    // that was never filled must do nothing and not end the run.
    ASSERT_EQ(Lauf("Fleck@ f = GetFleck(1);\n"
                   "f.px = f.px + 1;\n"
                   "f.farbe = TAlphaFarbe(0, 1, 0, 1);\n"
                   "if (GetFleck(2) !is null || GetFleck(0xFFFFFFFF) !is null) f.rot = -1;\n"
                   "EntferneFleck(0);\nEntferneFleck(0);\nEntferneFleck(12345);"),
              asEXECUTION_FINISHED);
    EXPECT_FLOAT_EQ(welt->karte.flecken[1].px, 3.5f);
    EXPECT_EQ(welt->karte.flecken[1].farbe, TAlphaFarbe(0, 1, 0, 1));
    // Unchanged, so both look-ups of decals that don't exist returned null; otherwise the script
    // would have set -1.
    EXPECT_FLOAT_EQ(welt->karte.flecken[1].rot, 0.75f);
    EXPECT_FALSE(welt->karte.flecken.IstBelegt(0));
    // The freed slot is the first free one again.
    EXPECT_EQ(UInt("return AddFleck(0, TVektor(0, 0, 0), 1, 1, TAlphaFarbe(1, 1, 1, 1), 0);"), 0u);
}

TEST_F(SkriptEffekteTest, KrachUndMusikNachDateiname)
{
    // Without an audio output nothing sounds, but the names of files that are there reach the sound table as their
    // kinds.
    struct Ordner
    {
        TestOrdner ordner;
        std::filesystem::path alt = gSystem.anwendungsOrdner;
        // Points the program folder at a temporary one for this test. The old path is already
        // saved by then, as members are initialised before the constructor's body runs.
        Ordner() { gSystem.anwendungsOrdner = ordner.pfad; }
        // Runs also when an ASSERT leaves the test early, and before the temporary folder's own
        // member is destroyed.
        ~Ordner() { gSystem.anwendungsOrdner = alt; }
    } ordner;
    std::filesystem::create_directories(ordner.ordner.pfad / "Sound");
    for (const char* datei : {"tuer.ogg", "musik_wald.ogg", "schritt1.ogg"})
        std::ofstream(ordner.ordner.pfad / "Sound" / datei) << "OggS";
    // SpieleKrach takes the whole file name, while SpieleMusik builds it: "wald" becomes
    // "musik_wald.ogg".
    ASSERT_EQ(Lauf("SpieleKrach(\"tuer.ogg\");\nSpieleMusik(\"wald\", true);\nSpieleKrach(\"schritt1.ogg\", 1);"),
              asEXECUTION_FINISHED);
    // Gives the kind as an int, so that -1 can stand for a file that has no entry in the table.
    auto Typ = [](const std::string& datei) {
        for (const SoundUntermalung::SoundEintrag& e : gSoundUntermalung.GetTabelle())
            if (e.datei == datei)
                return int(e.typ);
        return -1;
    };
    EXPECT_EQ(Typ("tuer.ogg"), SoundUntermalung::Krach);
    EXPECT_EQ(Typ("musik_wald.ogg"), SoundUntermalung::Musik);
    EXPECT_EQ(Typ("schritt1.ogg"), SoundUntermalung::Krach);
    // Checked before and after the call with an empty name, to show that this call adds no entry.
    EXPECT_EQ(Typ("musik_.ogg"), -1);
    ASSERT_EQ(Lauf("SpieleMusik(\"\");"), asEXECUTION_FINISHED);
    EXPECT_EQ(Typ("musik_.ogg"), -1);
    EXPECT_EQ(gSoundUntermalung.GetMusikSlot(), -1);
}
}
