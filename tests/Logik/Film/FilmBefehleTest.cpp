// FilmBefehleTest.cpp -- the console commands "filme", "filmvars" and "such" with their exact output.
#include <gtest/gtest.h>

#include "Film/FilmBefehle.h"
#include "FilmTestHilfe.h"
#include "Konsole/Quarn_KonsolenBefehl.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/PartikelKomponente.h"
#include "Objekte/SpielerObjekt.h"

using namespace Logik;
using Zeilen_t = std::vector<std::string>;

namespace
{
// Runs the three film console commands against the fixture's two film modules, the global one and
// the current world's, and compares the log lines they leave. Each test first fills films,
// variables or objects, then calls a command function directly through Befehl, so parsing and
// lookup by the console are not involved. The tests also set aktuelleWelt to null to pin down what
// each command still prints without a world.
class FilmBefehleTest : public FilmTest
{
protected:
    Zeilen_t Befehl(void (*befehl)(const std::string&), const std::string& argumente = "")
    {
        // Drops what loading and earlier commands logged, so the result holds this call's lines
        // alone.
        log.zeilen.clear();
        befehl(argumente);
        return log.zeilen;
    }
};

TEST_F(FilmBefehleTest, FilmeZeigtDieLaufendenFilmeBeiderModule)
{
    RegistriereFilmBefehle();
    for (const char* name : {"filme", "filmvars", "such"})
        EXPECT_EQ(Quarn_KonsolenBefehl::Register().count(name), 1u) << name;
    // Both headings appear even when no film runs.
    EXPECT_EQ(Befehl(Konsolenbefehl_filme), (Zeilen_t{"Globales Filmmodul:", "Welt-Filmmodul:"}));
    Lade({Film("a", {{"Warte(1.5);", ""}, {"", ""}}), Film("b", {{"Warte(2); SetNachfolger(7);", ""}})});
    welt->StarteFilm("a", false, 0);
    welt->StarteFilm("b", true, 0);
    // Only the world's clock moves: "a" goes from 1.5 to 1.0 seconds left, while "b" in the global
    // module keeps its 2.0. "a" names no successor and shows the next step, 0 + 1.
    welt->zeit.Weiter(TZeit::AusSekunden(0.5f));
    EXPECT_EQ(Befehl(Konsolenbefehl_filme),
              (Zeilen_t{"Globales Filmmodul:", "b, Schritt 0, Nachfolger 7, Restzeit 2.000",
                        "Welt-Filmmodul:", "a, Schritt 0, Nachfolger 1, Restzeit 1.000"}));
    // Without a world its heading disappears too, unlike the empty list above.
    aktuelleWelt = nullptr;
    EXPECT_EQ(Befehl(Konsolenbefehl_filme),
              (Zeilen_t{"Globales Filmmodul:", "b, Schritt 0, Nachfolger 7, Restzeit 2.000"}));
}

TEST_F(FilmBefehleTest, FilmvarsZeigtDieBaeumeEingerueckt)
{
    global->GetVariablen().Set<float>("g", 1.5f);
    Modul().GetVariablen().Set<float>("lvl.x", 2.0f);
    // Set after "lvl.x" but expected before it, so the order is by name and not by insertion. Each
    // dot in a name adds one level, indented by two spaces.
    Modul().GetVariablen().Set<std::string>("lvl.name", "eins");
    EXPECT_EQ(Befehl(Konsolenbefehl_filmvars),
              (Zeilen_t{"Globales Filmmodul:", "", "  g - float - 1.5", "Welt-Filmmodul:", "", "  lvl",
                        "    name - string - eins", "    x - float - 2"}));
    auto* spieler = new SpielerObjekt(welt.get(), 0);
    welt->spieler[0] = spieler;
    // Starts from an empty set, so that "tempo" is the only entry listed.
    spieler->SpielerWerte = TEigenschaften();
    spieler->SpielerWerte.Set<float>("tempo", 3.0f);
    const Zeilen_t zeilen = Befehl(Konsolenbefehl_filmvars);
    // Guards the end() - 3 below, which needs at least three lines.
    ASSERT_GE(zeilen.size(), 3u);
    EXPECT_EQ(Zeilen_t(zeilen.end() - 3, zeilen.end()), (Zeilen_t{"Spieler-Werte:", "", "  tempo - float - 3"}));
}

TEST_F(FilmBefehleTest, SuchFindetTexteUndZahlen)
{
    EXPECT_EQ(Befehl(Konsolenbefehl_such), Zeilen_t{"Benutzung: such \"suchtext\""});
    EXPECT_EQ(Befehl(Konsolenbefehl_such, "a b"), Zeilen_t{"Benutzung: such \"suchtext\""});
    // "12" occurs in both codes of step 0 of "a" and in the signal code of "b"; "Warte(1);" must
    // not match.
    Lade({Film("a", {{"Warte(12);", "SetFloat(\"x12\", 1);"}, {"Warte(1);", ""}}),
          Film("b", {{"", "SetFloat(\"y\", 12);"}})});
    std::vector<BasisObjekt*> objekte;
    // Fourteen objects give the ids 0 to 13, so id 12 exists and one more object can have it as
    // its parent.
    for (int i = 0; i < 14; ++i)
        objekte.push_back(new BasisObjekt(welt.get()));
    objekte[0]->SetEigename("kiste12");
    objekte[0]->SetPosition(TVektor(1.5f, 2.5f, 0));
    auto* laerm = new GeraeuschKomponente;
    laerm->SetSoundDatei("laerm12.ogg");
    objekte[1]->AddKomponente(laerm, -1);
    auto* rauch = new PartikelKomponente;
    rauch->effekt = "rauch12";
    rauch->aktivAbStart = false;
    objekte[2]->AddKomponente(rauch, -1);
    // Object 13 is found through its parent's id alone, object 12 through its own.
    objekte[13]->SetVater(objekte[12]);
    EXPECT_EQ(Befehl(Konsolenbefehl_such, "12"),
              (Zeilen_t{"Suchtext gefunden in Film \"a\", Schritt 0",
                        "Suchtext gefunden in Film \"a\", Schritt-Signal 0",
                        "Suchtext gefunden in Film \"b\", Schritt-Signal 0",
                        "Suchtext gefunden in Objekt-Eigenname von Objekt 0 bei 1.5, 2.5",
                        "Suchtext gefunden in Sound-Dateiname von Geräuschkomponente von Objekt 1 bei 0.0, 0.0",
                        "Suchtext gefunden in Partikeleffekt-Name von Partikelkomponente von Objekt 2 bei 0.0, 0.0",
                        "Suchzahl gefunden in Objekt-Id von Objekt 12 bei 0.0, 0.0",
                        "Suchzahl gefunden in Vater-Id von Objekt 13 bei 0.0, 0.0"}));
    // A text that is no number searches no ids; quotes make one argument of several words.
    EXPECT_EQ(Befehl(Konsolenbefehl_such, "\"Warte(1)\""), Zeilen_t{"Suchtext gefunden in Film \"a\", Schritt 1"});
    // Without a world nothing is searched.
    aktuelleWelt = nullptr;
    EXPECT_TRUE(Befehl(Konsolenbefehl_such, "12").empty());
}
}
