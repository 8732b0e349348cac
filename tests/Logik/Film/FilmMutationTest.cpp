// FilmMutationTest.cpp -- film definitions ('FMVW') and a film module's state ('FMDL') read from damaged bytes:
// every prefix, flipped bits and big numbers over every position load or throw Quarn_Ausnahme, never worse.
#include <gtest/gtest.h>

#include "Film/FilmSkriptBefehle.h"
#include "Film/FilmVerwaltung.h"
#include "FilmDefHilfe.h"
#include "FilmTestHilfe.h"
#include "FilmZeichnenHilfe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Mutationen.h"
#include "Objekte/ObjektRecordHilfe.h"

using namespace Logik;

namespace
{
using recordtest::Speicher;

// Every loaded definition builds its films' scripts, each build a copy of the process first: the damaged records are
// dealt out to a few cases, which share the machine's cores.
constexpr int FilmMutationTeile = 4;

class FilmMutationTeil : public FilmTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(FilmMutationTeil, BeschaedigteFilmdefinitionen)
{
    const TSpeicher gut = FmvwRecord({Film("a", {{"Warte(1);", "WechsleZu(1);"}, {"SetFloat(\"x\", 1);", ""}}, true),
                                      Film("b", {{"", "SendeSignal(signal);"}})});
    size_t geladen = 0, geworfen = 0, nummer = 0;
    FuehreMutationenAus(BytesAus(gut), {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu},
                        [&](const std::vector<uint8_t>& b, size_t n) {
                            if (nummer++ % FilmMutationTeile != size_t(GetParam()))
                                return;
                            TSpeicher s = Speicher(b, n);
                            FilmVerwaltung v;
                            try
                            {
                                v.Lade(s);
                                ++geladen;
                                // What loaded runs: every film for a few frames.
                                for (const auto& [name, film] : v.GetFilme())
                                    Modul().StarteFilm(*film, 0);
                                for (int i = 0; i < 3; ++i)
                                    Bild();
                                Modul().Zuruecksetzen();
                            }
                            catch (const Quarn_Ausnahme&)
                            {
                                ++geworfen;
                            }
                        });
    EXPECT_GT(geladen, 0u);
    EXPECT_GT(geworfen, 0u);
}

INSTANTIATE_TEST_SUITE_P(Teile, FilmMutationTeil, ::testing::Range(0, FilmMutationTeile));

TEST_F(FilmZeichnenTest, BeschaedigterModulzustand)
{
    using namespace FilmSkript;
    NeuesBild("b", "", "");
    NeuerText("t", "b", "x");
    NeuerSound("s", "", "x.ogg", 1.0f, true);
    AnimiereFloat("b.farbe.a", 1.0f, Kurve_Linear, 0.0f, 1.0f);
    // The elements' parameters would only make the record long: one variable stands for them.
    modul->GetVariablen().GetKinder().clear();
    modul->GetVariablen().Set<float>("v", 1.0f);
    lauf.reset();
    TSpeicher fmvw = FmvwRecord({definition});
    FilmVerwaltung filme;
    filme.Lade(fmvw);
    TSpeicher gut;
    modul->SpeichereZustand(gut);
    size_t geladen = 0, geworfen = 0;
    FuehreMutationenAus(BytesAus(gut), {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu},
                        [&](const std::vector<uint8_t>& b, size_t n) {
                            TSpeicher s = Speicher(b, n);
                            Quarn_Zeit u;
                            FilmModul m(u);
                            try
                            {
                                m.LadeZustand(s, filme);
                                ++geladen;
                                u.Weiter(TZeit::AusSekunden(0.1f));
                                m.Bewege(true);
                                m.ZeichneAlles();
                            }
                            catch (const Quarn_Ausnahme&)
                            {
                                ++geworfen;
                            }
                        });
    EXPECT_GT(geladen, 0u);
    EXPECT_GT(geworfen, 0u);
}
}
