// FilmKlickTest.cpp -- films in the global module that wait for a decision: the click signals by cursor third, the
// pad's and the mouse's way to them, and films that a click skips.
#include <gtest/gtest.h>

#include "Film/FilmEntscheidung.h"
#include "FilmTestHilfe.h"
#include "Spieler/SpielerEingabe.h"

using namespace Logik;

namespace
{
const char* kWahl = "NeueEntscheidung(\"e\", \"\", \"TXT_JA\", \"\", \"TXT_NEIN\"); Warte(1000);";
const char* kAuswertung = "SetFloat(\"sig_\" + signal, AddFloat(\"n\", 1));"
                          "if (signal == \"ell\") WechsleZu(1); else if (signal == \"elr\") WechsleZu(2);";

TEST_F(FilmTest, EntscheidungWartetAufDenKlickUndWertetDasDrittelAus)
{
    Lade({Film("wahl", {{kWahl, kAuswertung}, {"SetFloat(\"ja\", 1);", ""}, {"SetFloat(\"nein\", 1);", ""}}, true)});
    struct Fall
    {
        float x;
        int knopf;
        const char* zuerst;
        const char* dann;
        const char* folge;
    };
    // The game mode hands over the cursor: a mouse's x, or a pad's stick, both from -1 to 1.
    for (const Fall& f : {Fall{-0.5f, 0, "sig_lm", "sig_ell", "ja"}, Fall{0.5f, 0, "sig_lm", "sig_elr", "nein"},
                          Fall{0.0f, 0, "sig_lm", "sig_elm", nullptr}, Fall{-0.34f, 1, "sig_rm", "sig_erl", nullptr},
                          Fall{0.33f, 1, "sig_rm", "sig_erm", nullptr}, Fall{0.0f, 2, nullptr, nullptr, nullptr}})
    {
        SCOPED_TRACE(testing::Message() << f.x << " " << f.knopf);
        global->Zuruecksetzen();
        welt->StarteFilm("wahl", true, 0);
        ASSERT_TRUE(global->HatKlickFilm());
        ASSERT_NE(dynamic_cast<FilmEntscheidung*>(global->FindeElement("e")), nullptr);
        global->SetAuswahlCursor(f.x, 0.0f);
        global->SendeKlick(f.knopf);
        if (f.zuerst)
        {
            EXPECT_EQ(GlobalVar(f.zuerst), 1.0f);
            EXPECT_EQ(GlobalVar(f.dann), 2.0f);
        }
        else
            EXPECT_EQ(GlobalVar("n"), -1.0f) << "other buttons send nothing";
        GlobalBild();
        EXPECT_TRUE(global->LaeuftFilm()) << "a click film is not skipped";
        if (f.folge)
            EXPECT_EQ(GlobalVar(f.folge), 1.0f);
        else
            EXPECT_EQ(ErsterFilm(*global).schritt, 0u);
    }
}

TEST_F(FilmTest, KlickUeberspringtFilmeOhneKlickflag)
{
    Lade({Film("wahl", {{kWahl, kAuswertung}}, true), Film("bild", {{"NeuesBild(\"b\", \"\", \"\"); Warte(9);", ""}}),
          Film("dahinter", {{"Warte(9);", ""}})});
    welt->StarteFilm("bild", true, 0);
    welt->StarteFilm("wahl", true, 0);
    welt->StarteFilm("dahinter", true, 0);
    ASSERT_NE(global->FindeElement("b"), nullptr);
    global->SetAuswahlCursor(0.0f, 0.0f);
    global->SendeKlick(0);
    ASSERT_EQ(global->GetLaufendeFilme().size(), 1u);
    EXPECT_EQ(ErsterFilm(*global).film->name, "wahl");
    EXPECT_EQ(global->FindeElement("b"), nullptr);
    EXPECT_EQ(GlobalVar("sig_elm"), 2.0f);
    // The world stays held while the click film runs.
    EXPECT_TRUE(welt->IstPausiert());
}
}
