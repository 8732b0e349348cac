// PartikelWeltZustandTest.cpp -- the record 'PRTW': a round trip that keeps effect ids, particles, smudges and an
// effect's own definition; older forms; and every prefix, flipped byte and huge count of a good record.
#include "PartikelWeltTestHilfe.h"

#include <cstring>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Mutationen.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentSchreiber.h"
#include "SpeicherTestHilfe.h"

using namespace Logik;

namespace
{
size_t BelegteDefinitionen()
{
    size_t n = 0;
    for (auto it = PartikelVerwaltung::GetStore().begin(); it != PartikelVerwaltung::GetStore().end(); ++it)
        ++n;
    return n;
}

class PartikelZustandTest : public PartikelWeltTest
{
protected:
    uint32_t rauch = 0, schmier = 0, weg = 0;

    // Effects in slots 0 and 2 (the second with its own definition), particles in slots 0 and 3, three smudges,
    // one of a definition that will be missing.
    TSpeicher Gefuellt()
    {
        rauch = Definition("rauch", [](Partikeleffektdefinition& d) { d.mEffektLaenge = 0.0f; });
        schmier = Definition("schmier", [](Partikeleffektdefinition& d) { d.mIstSchmotter = true; });
        weg = Definition("weg", [](Partikeleffektdefinition& d) { d.mIstSchmotter = true; });
        welt.StarteEffekt(rauch, 1, 2, 3, TVektor(4, 5, 6));
        welt.StarteEffekt(rauch, 0, 0, 0, TVektor(0, 0, 0));
        welt.StarteEffekt(rauch, 7, 8, 9, TVektor(0, 0, 0));
        welt.StoppeEffekt(1);
        welt.AendereEffektDef(2).mLebenszeit = 42.0f;
        // As a level's script changed it.
        welt.GetEffekt(2)->vomSkriptGeaendert = true;
        welt.GetEffekt(2)->SetZeitSkalierung(0.5f);
        welt.GetEffekt(2)->SetFarbSkalierung(TAlphaFarbe(1, 0, 1, 0.5f));
        for (int i = 0; i < 4; ++i)
        {
            Partikel p = Teil(i == 3 ? welt.GetEffekt(2)->definitionId : rauch);
            p.position = TVektor(float(i), 1, 2);
            p.tempo = TVektor(3, 4, 5);
            p.farbe = TAlphaFarbe(0.1f, 0.2f, 0.3f, 0.4f);
            p.alter = TZeit::AusSekunden(1.5f);
            p.bild = 12 + i;
            welt.AddPartikel(p);
        }
        welt.GetPartikel().Entferne(1);
        welt.GetPartikel().Entferne(2);
        for (uint32_t d : {schmier, weg, schmier})
            welt.AddPartikel(Teil(d));
        TSpeicher s;
        welt.SpeichereZustand(s);
        s.Zurueckspulen();
        return s;
    }
};

TEST_F(PartikelZustandTest, RundreiseBehaeltIdsUndEigeneDefinition)
{
    TSpeicher s = Gefuellt();
    PartikelWelt neu;
    neu.SetUhr(&uhr);
    neu.LadeZustand(s);
    EXPECT_EQ(s.GetPosition(), s.GetGroesse());
    ASSERT_NE(neu.GetEffekt(0), nullptr);
    EXPECT_EQ(neu.GetEffekt(1), nullptr);
    ASSERT_NE(neu.GetEffekt(2), nullptr);
    EXPECT_EQ(neu.GetEffekt(0)->definitionId, rauch);
    EXPECT_EQ(neu.GetEffekt(0)->bonusTempo.z, 6.0f);
    EXPECT_EQ(neu.GetEffekt(0)->position.z, 3.0f);
    // The own definition is a copy of its own again, under its saved name.
    const Partikeleffekt& e = *neu.GetEffekt(2);
    EXPECT_NE(e.unikatId, -1);
    EXPECT_NE(e.definitionId, welt.GetEffekt(2)->definitionId);
    EXPECT_EQ(e.definition->mLebenszeit, 42.0f);
    EXPECT_EQ(e.definition->name, "$$unikat0");
    EXPECT_EQ(e.zeitSkalierung, 0.5f);
    EXPECT_EQ(e.farbSkalierung.a, 0.5f);
    // Changed by a script, it emits within the level's bound after the load too; the other is the level's own.
    EXPECT_TRUE(e.vomSkriptGeaendert);
    EXPECT_FALSE(neu.GetEffekt(0)->vomSkriptGeaendert);
    EXPECT_EQ(e.start, welt.GetEffekt(2)->start);
    EXPECT_EQ(neu.GetUnikatZaehler(), 1u);
    // Particles in their slots with every field.
    EXPECT_TRUE(neu.GetPartikel().IstBelegt(0));
    EXPECT_FALSE(neu.GetPartikel().IstBelegt(1));
    ASSERT_TRUE(neu.GetPartikel().IstBelegt(3));
    EXPECT_EQ(neu.GetPartikel()[3].definitionId, e.definitionId);
    EXPECT_EQ(neu.GetPartikel()[3].bild, 15);
    EXPECT_EQ(neu.GetPartikel()[3].tempo.z, 5.0f);
    EXPECT_EQ(neu.GetPartikel()[3].farbe.b, 0.3f);
    EXPECT_EQ(neu.GetPartikel()[3].alter, TZeit::AusSekunden(1.5f));
    EXPECT_EQ(Anzahl(neu.GetFlecken()), 3u);
    EXPECT_EQ(neu.GetFleckPosition(), 3u);
    // Saved again, the same bytes.
    TSpeicher wieder;
    neu.SpeichereZustand(wieder);
    s.Zurueckspulen();
    EXPECT_EQ(BytesAus(wieder), BytesAus(s));

    // The copy lives while the effect or a particle names it.
    const uint32_t kopie = e.definitionId;
    neu.StoppeEffekt(2);
    EXPECT_TRUE(PartikelVerwaltung::GetStore().IstBelegt(kopie));
    neu.Leere();
    EXPECT_FALSE(PartikelVerwaltung::GetStore().IstBelegt(kopie));
}

TEST_F(PartikelZustandTest, FehlendeDefinitionenUndAeltereFormen)
{
    TSpeicher s = Gefuellt();
    PartikelVerwaltung::EntferneDefinition(weg);
    LogMitschnitt log;
    PartikelWelt neu;
    neu.LadeZustand(s);
    // The smudge of the removed definition is gone; the others keep their ring places.
    EXPECT_TRUE(neu.GetFlecken().IstBelegt(0));
    EXPECT_FALSE(neu.GetFlecken().IstBelegt(1));
    EXPECT_TRUE(neu.GetFlecken().IstBelegt(2));
    EXPECT_EQ(neu.GetFleckPosition(), 1u);
    EXPECT_TRUE(log.zeilen.empty());

    // An effect of version 256 under an unknown name: scales 1, the default definition, reported.
    TSpeicher alt;
    {
        TSegmentSchreiber w(alt, SegmentKennung("PRTW"), 256);
        w << uint32_t(5) << uint32_t(1) << uint8_t(1);
        TSegmentSchreiber e(alt, SegmentKennung("PAEF"), 256);
        e << std::string("gibtsnicht") << uint8_t(0) << TZeit(1) << TZeit(2) << TVektor(1, 2, 3) << 0.5f
          << TVektor(0, 0, 0);
        e.Ende();
        w << uint32_t(0) << uint32_t(0);
        w.Ende();
    }
    alt.Zurueckspulen();
    neu.LadeZustand(alt);
    ASSERT_NE(neu.GetEffekt(0), nullptr);
    EXPECT_EQ(neu.GetEffekt(0)->definitionId, Partikeleffekt::StandardDefinition);
    EXPECT_EQ(neu.GetEffekt(0)->zeitSkalierung, 1.0f);
    EXPECT_EQ(neu.GetEffekt(0)->rest, 0.5f);
    EXPECT_EQ(neu.GetUnikatZaehler(), 5u);
    EXPECT_EQ(log.zeilen,
              (std::vector<std::string>{"?Spiel::PartikelVerwaltung::GetDefinition(): Undefined particle effect -1"}));
    // It emits nothing and ends after a second.
    neu.SetUhr(&uhr);
    Frame();
    neu.Bewege();

    // Levels saved before particles were: the segment without content, an empty world.
    TSpeicher leer;
    TSegmentSchreiber(leer, SegmentKennung("PRTW"), 256).Ende();
    leer.Zurueckspulen();
    neu.LadeZustand(leer);
    EXPECT_EQ(neu.GetEffekt(0), nullptr);
    EXPECT_EQ(leer.GetPosition(), leer.GetGroesse());
}

// A small good record by hand: three effect slots (the middle one empty, the last with its own definition and the
// mark of a script that changed it), two particle slots and three ring places, so that every byte of it can be
// damaged in turn.
TSpeicher KleinerRecord()
{
    const auto effekt = [](TSpeicher& s, const std::string& name, bool eigene) {
        TSegmentSchreiber e(s, SegmentKennung("PAEF"), eigene ? 258 : 257);
        e << name << uint8_t(eigene ? 1 : 0);
        if (eigene)
            PartikelVerwaltung::SpeichereDefinition(s, Partikeleffektdefinition{});
        e << TZeit(1) << TZeit(2) << TVektor(1, 2, 3) << 0.5f << TVektor(0, 1, 0) << TVektor(1, 1, 1)
          << TAlphaFarbe(1, 1, 1, 1) << 1.0f;
        if (eigene)
            e << uint8_t(1);
        e.Ende();
    };
    const auto teil = [](TSpeicher& s, const std::string& name) {
        s.SchreibeString(name);
        TSegmentSchreiber p(s, SegmentKennung("PART"), 256);
        p << TVektor(1, 2, 3) << uint32_t(7);
        for (int i = 0; i < 5; ++i)
            p << TVektor(0.5f, 0, 0);
        for (int i = 0; i < 3; ++i)
            p << TAlphaFarbe(1, 1, 1, 1);
        p << TZeit(0) << TZeit(100000000);
        p.Ende();
    };
    TSpeicher s;
    TSegmentSchreiber w(s, SegmentKennung("PRTW"), 256);
    w << uint32_t(1) << uint32_t(3) << uint8_t(1);
    effekt(s, "rauch", false);
    w << uint8_t(0) << uint8_t(1);
    effekt(s, "$$unikat0", true);
    w << uint32_t(2) << uint8_t(1);
    teil(s, "rauch");
    w << uint8_t(0) << uint32_t(3) << uint8_t(1);
    teil(s, "schmier");
    w << uint8_t(0) << uint8_t(1);
    teil(s, "schmier");
    w.Ende();
    return s;
}

TEST_F(PartikelZustandTest, KaputteRecordsAendernNichts)
{
    Definition("rauch", [](Partikeleffektdefinition& d) { d.mEffektLaenge = 0.0f; });
    Definition("schmier", [](Partikeleffektdefinition& d) { d.mIstSchmotter = true; });
    const uint32_t ziel = Definition("ziel", [](Partikeleffektdefinition& d) { d.mEffektLaenge = 0.0f; });
    const std::vector<uint8_t> bytes = BytesAus(KleinerRecord());
    PartikelWelt w;
    w.SetUhr(&uhr);
    {
        TSpeicher s = KleinerRecord();
        s.Zurueckspulen();
        w.LadeZustand(s);
        ASSERT_NE(w.GetEffekt(2), nullptr);
        EXPECT_TRUE(w.GetEffekt(2)->vomSkriptGeaendert);
        ASSERT_EQ(Anzahl(w.GetFlecken()), 2u);
    }
    w.Leere();
    const size_t definitionen = BelegteDefinitionen();
    size_t geladen = 0;
    FuehreMutationenAus(bytes, {0u, 5000u, 0xFFFFFFFFu},
                        [&](const std::vector<uint8_t>& m, size_t n) {
                            w.Leere();
                            w.StarteEffekt(ziel, 0, 0, 0, TVektor(0, 0, 0));
                            TSpeicher s;
                            s.SchreibeDaten(m.data(), uint32_t(n));
                            s.Zurueckspulen();
                            try
                            {
                                w.LadeZustand(s);
                                ++geladen;
                                ASSERT_LE(s.GetPosition(), s.GetGroesse());
                                // What was read runs and saves.
                                w.Bewege();
                                TSpeicher aus;
                                w.SpeichereZustand(aus);
                            }
                            catch (const Quarn_Ausnahme&)
                            {
                                // Refused whole: the world and the definitions as they were.
                                ASSERT_NE(w.GetEffekt(0), nullptr);
                                ASSERT_EQ(w.GetEffekt(0)->definitionId, ziel);
                                ASSERT_EQ(BelegteDefinitionen(), definitionen + 0);
                            }
                        });
    EXPECT_GT(geladen, 0u);
    w.Leere();
    EXPECT_EQ(BelegteDefinitionen(), definitionen);
}
}
