// KreaturDefinitionenTest.cpp -- every creature class on a definition whose numbers are all zero, negative or huge:
// it runs beside a player without a broken position, without unbounded objects and without ending the test's time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Kreaturen/CyborgObjekt.h"
#include "Kreaturen/FroschObjekt.h"
#include "Kreaturen/FussballObjekt.h"
#include "Kreaturen/GluehwuermchenObjekt.h"
#include "Kreaturen/HugoObjekt.h"
#include "Kreaturen/ImpObjekt.h"
#include "Kreaturen/KaeferGrossObjekt.h"
#include "Kreaturen/KreaturenTestHilfe.h"
#include "Kreaturen/KuerbisObjekt.h"
#include "Kreaturen/MenschObjekt.h"
#include "Kreaturen/MineObjekt.h"
#include "Kreaturen/PhasenspringerObjekt.h"
#include "Kreaturen/WurmObjekt.h"
#include "Kreaturen/ZominbieObjekt.h"
#include "Kreaturen/ZumboObjekt.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
// Every number and time the creature classes read from their definitions.
const char* const kZahlen[] = {"abprallStaerke",
                               "angriffTempo",
                               "angstFaktor",
                               "angstRadius",
                               "angstSkal",
                               "angstStaerke",
                               "anzSchmerzAnims",
                               "anzSchuesse",
                               "anzTodAnims",
                               "augeReichweite",
                               "beamChance",
                               "beamTempo",
                               "beschleunigung",
                               "bissSchaden",
                               "bremse",
                               "endSkal",
                               "exploRadius",
                               "exploSchaden",
                               "exploSkal",
                               "feindSuchRadius",
                               "folgeAbstand",
                               "gesundheit",
                               "granatStreuung",
                               "haltAbstand",
                               "heftTempo",
                               "idleRadius",
                               "kannKloppen",
                               "kannSpringen",
                               "kannSpucken",
                               "kloppBreite",
                               "kloppSchaden",
                               "kloppSchubs",
                               "kloppWeite",
                               "kloppWelleTempo",
                               "kollRadius",
                               "kontaktSchaden",
                               "laufKollRadius",
                               "laufTempo",
                               "lichtRadius",
                               "lichtStaerke",
                               "maxSchaden",
                               "maxSchussAbstand",
                               "maxSprungTempo",
                               "maxTempo",
                               "minSchaden",
                               "minSchussAbstand",
                               "minSprungWinkel",
                               "minTempo",
                               "minZielDistanz",
                               "pauseNachSprungMax",
                               "pauseNachSprungMin",
                               "rotTempo",
                               "rueckAbstand",
                               "rueckTempo",
                               "scanRotTempo",
                               "scanWinkel",
                               "schTempoZufall",
                               "schadenAbstand",
                               "schadenMax",
                               "schadenMin",
                               "schubsStaerke",
                               "schussStWinkel",
                               "schussStreu",
                               "schussStreuung",
                               "schussStufe",
                               "schussTempo",
                               "schwebRadius",
                               "schwebTempo",
                               "schwingSkal",
                               "skalZufall",
                               "skalierung",
                               "sprungRefEntf",
                               "sprungTempo",
                               "spuckAbstand",
                               "spuckAnzahl",
                               "spuckEntf",
                               "spuckStreuung",
                               "spuckTempo",
                               "startSkal",
                               "stoerGrenzFern",
                               "stoerGrenzNah",
                               "stoerRadius",
                               "suchRadius",
                               "suchTempo",
                               "tempo",
                               "waffe",
                               "wurfTempo"};
// Kept apart from the plain numbers because a definition takes times through SetZeit and not
// SetFloat. The test turns the same value into seconds, so -3 gives a negative time and 1e6 one of
// more than eleven days.
const char* const kZeiten[] = {"aktionAbstand",     "aktivDauer",      "aktivPause",     "beamZielPause",
                               "dauerBisKloppe",    "dauerNachKloppe", "granatAbstand",  "granatDauer",
                               "heftPause",         "idleAbstand",     "ldauerZufall",   "lebensdauer",
                               "pauseNachAnlegen",  "pauseNachSprung", "schadenZeit",    "schussAbstand",
                               "schwebAbstand",     "schwingDauer",    "sprungDauer",    "spuckPause",
                               "spuckZeit",         "strahlAbstand",   "suchAbstand",    "versteckDauer",
                               "zeitBisReaktion",   "scanMinAbstand",  "scanMaxAbstand", "folgeMinDauer",
                               "folgeMaxDauer",     "schussMinDauer",  "schussMaxDauer", "minPauseNachSchuss",
                               "maxPauseNachSchuss"};

// One row of the table: the name of the definition to overwrite, and the maker of a creature that
// reads it. The two belong together, for a class run on another class's definition would not see
// the absurd numbers.
struct Klasse
{
    const char* def;
    // Makes the creature on the heap, in the world it is given. The test does not delete it
    // through the returned pointer, since the creature may already have died during the run; the
    // sweep over the world's slots frees whatever is left.
    std::function<BasisObjekt*(Welt&)> neu;
};
// T appears only in the lambda's body, so it cannot be deduced and has to be named in the call. It
// needs a constructor taking a Welt* and must derive from BasisObjekt, because the lambda returns
// the base pointer.
template <class T> Klasse KlasseVon(const char* def)
{
    return {def, [](Welt& welt) -> BasisObjekt* { return new T(&welt); }};
}
// The position in this table is the test's parameter: 0 is the cyborg, 6 the small beetle, 15 the
// football. A new class therefore also needs a higher upper bound in the INSTANTIATE line at the
// end, or it is never run.
const std::vector<Klasse> kKlassen = {KlasseVon<CyborgObjekt>("cyborg"),
                                      KlasseVon<FroschObjekt>("frosch"),
                                      KlasseVon<GluehwuermchenObjekt>("gluehwuermchen"),
                                      KlasseVon<HugoObjekt>("hugo"),
                                      KlasseVon<ImpObjekt>("imp"),
                                      KlasseVon<KaeferGrossObjekt>("kaefer_gross"),
                                      KlasseVon<KaeferObjekt>("kaefer"),
                                      KlasseVon<MenschObjekt>("mann_blau"),
                                      KlasseVon<MineObjekt>("giftmine"),
                                      KlasseVon<PhasenspringerObjekt>("phaser"),
                                      KlasseVon<WurmObjekt>("steinwurm"),
                                      KlasseVon<ZombieObjekt>("zombie"),
                                      KlasseVon<ZominbieObjekt>("minbie"),
                                      KlasseVon<ZumboObjekt>("zumbo"),
                                      KlasseVon<KuerbisObjekt>("kuerbismine"),
                                      KlasseVon<FussballObjekt>("fussball")};

// The parameter is an index into kKlassen and not the entry itself, so a failing test shows a
// number at the end of its name. The definition's name comes from the SCOPED_TRACE in the test.
class KreaturDefinitionen : public Gehege, public ::testing::WithParamInterface<size_t>
{
};

// Runs three rounds in the same world, one per value. Each overwrites the definition, sets a
// player and the creature side by side, steps the world while checking every object, and then
// empties the world for the next round.
TEST_P(KreaturDefinitionen, AbsurdNumbersKeepItFiniteAndBounded)
{
    const Klasse& k = kKlassen.at(GetParam());
    SCOPED_TRACE(k.def);
    // Zero reaches divisions and empty ranges, -3 turns distances, speeds and times round, and 1e6
    // makes steps and counts huge. Every field gets the same value, so pairs such as minTempo and
    // maxTempo are always equal here and a range with its ends swapped is not covered.
    for (const float wert : {0.0f, -3.0f, 1e6f})
    {
        SCOPED_TRACE(wert);
        // The reference is written before the creature is made, so the numbers already stand if
        // its constructor reads them.
        ObjektDef& d = KreaturDef(k.def, {"stehen", "laufen", "gehen", "angriff1", "sprung", "schuss", "schmerz1"});
        for (const char* name : kZahlen)
            d.SetFloat(name, wert);
        for (const char* name : kZeiten)
            d.SetZeit(name, TZeit::AusSekunden(wert));
        // Alive, so that the behaviour runs on the other numbers.
        d.SetFloat("gesundheit", 1000.0f);
        // Two units to the right of the creature's place at (10, 10), so that a target is close by
        // from the first frame.
        TestKreatur* spieler = Schuetze(TVektor(12, 10, 0));
        // Both values are raised together so that health does not stand above its maximum. With
        // 1e9 the player outlasts even damage in the millions, and the creature keeps its target.
        spieler->Gesundheit = spieler->MaxGesundheit = 1e9f;
        w.welt.spieler[0] = spieler;
        BasisObjekt* o = k.neu(w.welt);
        o->SetPosition(TVektor(10, 10, 0));
        // 90 steps of 1/60 s make 1.5 seconds of play for each value.
        for (int i = 0; i < 90; ++i)
        {
            Lauf(1.0f / 60.0f);
            // Counts afresh in every frame and takes in the player, the creature and whatever they
            // have put into the world, such as shots.
            size_t anzahl = 0;
            for (const BasisObjekt* x : w.welt.GetObjekte())
            {
                ++anzahl;
                const TVektor& p = x->GetPosition();
                // Rejects NaN and both infinities on each axis. A position that is merely very far
                // away passes, as 1e6 may well carry something there.
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << i;
            }
            // The bound catches growth without end and not a single burst: 34 new objects in each
            // frame with none leaving would come to 3060 after 90 frames and fail, while 33 would
            // stay below it.
            ASSERT_LT(anzahl, 3000u) << "frame " << i;
        }
        // The sweep below deletes the player too, so the world must let go of the pointer first;
        // otherwise a destructor or the next round could follow it to freed memory.
        w.welt.spieler[0] = nullptr;
        // Slot by slot, read afresh: a creature may take others with it.
        const auto& objekte = w.welt.GetObjekte();
        for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
            if (objekte.IstBelegt(i))
                delete objekte[i];
    }
}

// The range is half open and gives the indices 0 to 15, one for each entry of kKlassen. With a
// larger bound, at() would throw for the extra indices.
INSTANTIATE_TEST_SUITE_P(JedeKlasse, KreaturDefinitionen, ::testing::Range(size_t(0), size_t(16)));
}
