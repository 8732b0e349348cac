// WaffeFlammenwerferTest.cpp -- the flamethrower: one flame shot per interval with one looping sound, the charged
// blast with its fan, cone explosion and recoil, and the sound stopped by release, the last round or the weapon's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "LogMitschnitt.h"
#include "Partikel/PartikelWelt.h"
#include "Waffen/WaffeFlammenwerfer.h"
#include "WaffenTestHilfe.h"

using namespace Logik;
using namespace waffentest;

namespace
{
class FlammenTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        ObjektDef& d = Def("feuer_0");
        d.SetFloat("startTempo", 7.0f);
        d.SetZeit("schussAbstand", TZeit::AusSekunden(0.1f));
        d.SetZeit("ladeDauer", TZeit::AusSekunden(1.0f));
        d.SetFloat("ladeBreite", 0.5f);
        d.SetFloat("ladeSchaden", 50.0f);
        d.SetFloat("ladeRadius", 3.0f);
        d.SetFloat("ladeSchubs", 4.0f);
        schuetze = Schuetze(TVektor(10, 10, 0), 1.0f);
        werfer = std::make_unique<WaffeFlammenwerfer>("feuer_0");
        werfer->Muni = 50;
    }
    size_t Flammen() { return Alle<FlammenwerferSchussObjekt>().size(); }
    // The angles of the running effects of that name, sorted.
    std::vector<float> Winkel(const std::string& name)
    {
        const auto* d = PartikelVerwaltung::GetDefinition(uint32_t(PartikelVerwaltung::FindeDefinition(name)));
        std::vector<float> aus;
        for (const Partikeleffekt& e : w.welt.partikelWelt.GetEffekte())
            if (e.definition == d)
                aus.push_back(e.position.z);
        std::sort(aus.begin(), aus.end());
        return aus;
    }

    TestKreatur* schuetze = nullptr;
    std::unique_ptr<WaffeFlammenwerfer> werfer;
    TVektor ziel{std::cos(1.0f) * 4.0f, std::sin(1.0f) * 4.0f, 0.0f};
};

TEST_F(FlammenTest, OneFlamePerIntervalAndATickWithOneLoopingSound)
{
    NullTon ton;
    werfer->Bewege(schuetze, &ziel, HALTEN);
    EXPECT_EQ(Flammen(), 1u);
    EXPECT_EQ(ton.Spielt("flammenwerfer.ogg"), 1);
    const int starts = ton.Starts();
    // Not at its due time itself, a tick after it.
    w.welt.zeit.Weiter(TZeit::AusSekunden(0.1f));
    gGlobaleZeit.jetzt += TZeit::AusSekunden(0.1f);
    werfer->Bewege(schuetze, &ziel, HALTEN);
    EXPECT_EQ(Flammen(), 1u) << "at the due time itself";
    w.welt.zeit.Weiter(TZeit(1));
    werfer->Bewege(schuetze, &ziel, HALTEN);
    EXPECT_EQ(Flammen(), 2u) << "one tick later";
    // The next is due an interval after that one was due, not after the late frame that fired it: held, the
    // weapon keeps its rate whatever the frames' length.
    for (int i = 0; i < 4; ++i)
    {
        w.welt.zeit.Weiter(TZeit::AusSekunden(0.1f));
        gGlobaleZeit.jetzt += TZeit::AusSekunden(0.1f);
        werfer->Bewege(schuetze, &ziel, HALTEN);
        EXPECT_EQ(Flammen(), size_t(i + 3)) << "an interval after the last was due";
    }
    EXPECT_EQ(werfer->Muni, 44u);
    EXPECT_EQ(ton.Spielt("flammenwerfer.ogg"), 1);
    EXPECT_EQ(ton.Starts(), starts);
    EXPECT_GE(schuetze->GetAktivitaet(), 5.0f);

    // A flame leaves from 0.2 tiles behind the muzzle at the launch speed.
    const FlammenwerferSchussObjekt& f = *Alle<FlammenwerferSchussObjekt>().front();
    EXPECT_NEAR(f.tempo.Laenge(), 7.0f, 1e-4f);
    EXPECT_NEAR((f.GetPosition() - werfer->GetMuendung(schuetze)).Laenge(), 0.2f, 1e-4f);
    EXPECT_EQ(f.schuetzeId, schuetze->GetId());

    // Released: once ready again, the sound stops, and carried on ready without the trigger it is not stopped
    // again frame after frame.
    LogMitschnitt log;
    Schritt(0.2f);
    werfer->Bewege(schuetze, &ziel, 0);
    EXPECT_EQ(ton.Spielt("flammenwerfer.ogg"), 0);
    for (int i = 0; i < 10; ++i)
    {
        Schritt(0.1f);
        werfer->Bewege(schuetze, &ziel, 0);
    }
    EXPECT_FALSE(log.Enthaelt("Stoppen eines Sounds gescheitert"));
}

TEST_F(FlammenTest, TheLastRoundAndTheWeaponsEndStopTheSound)
{
    NullTon ton;
    werfer->Muni = 2;
    werfer->Bewege(schuetze, &ziel, HALTEN);
    Schritt(0.2f);
    werfer->Bewege(schuetze, &ziel, HALTEN);
    EXPECT_EQ(werfer->Muni, 0u);
    EXPECT_EQ(ton.Spielt("flammenwerfer.ogg"), 0);

    // A fresh press with one round left: its only flame takes the last round, so the loop never starts, and
    // nothing later (the empty weapon returns before its release branch) could stop it.
    werfer->Muni = 1;
    Schritt(0.2f);
    werfer->Bewege(schuetze, &ziel, RUNTER);
    EXPECT_EQ(werfer->Muni, 0u);
    EXPECT_EQ(Flammen(), 3u);
    for (int i = 0; i < 5; ++i)
    {
        Schritt(0.2f);
        werfer->Bewege(schuetze, &ziel, 0);
    }
    EXPECT_EQ(ton.Spielt("flammenwerfer.ogg"), 0);

    werfer->Muni = 5;
    Schritt(0.2f);
    werfer->Bewege(schuetze, &ziel, HALTEN);
    EXPECT_EQ(ton.Spielt("flammenwerfer.ogg"), 1);
    werfer.reset();
    EXPECT_EQ(ton.Spielt("flammenwerfer.ogg"), 0);
}

TEST_F(FlammenTest, APressAfterAPauseBlastsAFanAConeAndARecoil)
{
    NullTon ton;
    TestKreatur* vorn = Ziel(TVektor(10 + 2 * std::cos(1.0f), 10 + 2 * std::sin(1.0f), 0));
    Ziel(TVektor(10 - 2 * std::cos(1.0f), 10 - 2 * std::sin(1.0f), 0));
    Schuetze(TVektor(10 + 1.5f * std::cos(1.2f), 10 + 1.5f * std::sin(1.2f), 0));
    Schritt(1.0f);
    werfer->Bewege(schuetze, &ziel, BasisWaffe::Gedrueckt);
    // "ladeBreite" 0.5: ten of each kind at -0.45 to +0.45 in steps of 0.1 around the facing.
    for (const char* name : {"flamme_frickel", "flamme_welle"})
    {
        const std::vector<float> winkel = Winkel(name);
        ASSERT_EQ(winkel.size(), 10u) << name;
        for (size_t i = 0; i < 10; ++i)
            EXPECT_NEAR(winkel[i], 1.0f - 0.45f + 0.1f * float(i), 1e-5f) << name;
    }
    std::vector<int32_t> getroffen;
    for (const ZerstoerEreignis& e : w.welt.zerstoerung.ereignisse)
        if (e.zielId != -1)
            getroffen.push_back(e.zielId);
    EXPECT_EQ(getroffen, std::vector<int32_t>{vorn->GetId()});
    EXPECT_NEAR(schuetze->Tempo.x, -4.0f * std::cos(1.0f), 1e-5f);
    EXPECT_NEAR(schuetze->Tempo.y, -4.0f * std::sin(1.0f), 1e-5f);
    EXPECT_EQ(ton.Spielt("explo.ogg"), 1);
    EXPECT_GE(schuetze->GetAktivitaet(), 20.0f);
    // The blast takes no round and throws no flame without the held bit.
    EXPECT_EQ(werfer->Muni, 50u);
    EXPECT_EQ(Flammen(), 0u);

    // With the held bit in the same frame it also throws a flame; during the stream a press does not blast.
    Schritt(1.0f);
    werfer->Bewege(schuetze, &ziel, RUNTER);
    EXPECT_EQ(Winkel("flamme_welle").size(), 20u);
    EXPECT_EQ(Flammen(), 1u);
    Schritt(0.2f);
    werfer->Bewege(schuetze, &ziel, RUNTER);
    EXPECT_EQ(Winkel("flamme_welle").size(), 20u);
    EXPECT_EQ(Flammen(), 2u);

    // Without "ladeDauer" there is no blast at all.
    Def("feuer_0").zeiten.erase("ladeDauer");
    Schritt(5.0f);
    werfer->Bewege(schuetze, &ziel, BasisWaffe::Gedrueckt);
    EXPECT_EQ(Winkel("flamme_welle").size(), 20u);
}

TEST_F(FlammenTest, WithoutALaunchSpeedTheFlameStartsAtTheMuzzle)
{
    Def("feuer_0").floats.erase("startTempo");
    werfer->Bewege(schuetze, &ziel, HALTEN);
    ASSERT_EQ(Flammen(), 1u);
    EXPECT_EQ(Alle<FlammenwerferSchussObjekt>()[0]->GetPosition(), werfer->GetMuendung(schuetze));
    Lauf(0.05f);
    for (const FlammenwerferSchussObjekt* f : Alle<FlammenwerferSchussObjekt>())
        EXPECT_TRUE(std::isfinite(f->GetPosition().x));
}
}
