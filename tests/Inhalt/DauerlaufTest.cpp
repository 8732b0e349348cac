// DauerlaufTest.cpp -- every shipped level runs headless for 60 simulated seconds in the mode that reads it, with
// player 1 walking, shooting, throwing flares and switching through all his weapons; no lookup of a definition,
// sequence, particle effect, sound or text may miss, and the log may hold no error line beyond the allowed ones.
#include <cmath>

#include "InhaltModusTest.h"
#include "Modi/SpielerAuftritte.h"

namespace
{
using namespace Inhalt;

// Error lines ('!') the soak allows, by their beginning, each with its reason.
struct Erlaubt
{
    const char* anfang;
    const char* grund;
};
const Erlaubt gErlaubteZeilen[] = {
    {"!  Fehler 7: The audio system has not been initialised.",
     "the soak runs without an audio device; the sound files are checked by the miss recorder instead"},
    {"!Quarn_AudioSample::Quarn_AudioSample(): Erstellen des Samples aus Datei ",
     "without an audio device no sample is made; whether the file exists is the miss recorder's"},
};

bool IstErlaubt(const std::string& zeile)
{
    for (const Erlaubt& e : gErlaubteZeilen)
        if (Beginnt(zeile, e.anfang))
            return true;
    return false;
}

constexpr double gDauerlaufSchritt = 0.02;
constexpr double gDauer = 60.0;

class Dauerlauf : public InhaltModusTest
{
protected:
    // Player 1 gets every weapon with rounds and stays unhurt, so that the whole minute is played.
    void RuesteAus()
    {
        Logik::Welt* welt = AktuelleWelt();
        auto* spieler = welt ? Spiel::ModusSpieler(welt, 0) : nullptr;
        if (!spieler || spieler == ausgeruestet)
            return;
        ausgeruestet = spieler;
        for (unsigned slot = 0; slot < 7; ++slot)
            Spiel::GibWaffeMitMuni(*spieler, slot, 200);
        spieler->SetUnverwundbarFuer(TZeit::AusSekunden(float(gDauer) + 10.0f));
    }

    // Walks in a turning direction, aims around, fires half of every second, throws a flare every 7 s and takes
    // the next weapon every 3 s.
    static void Steuere(Logik::SpielerEingabe& e, double t)
    {
        const double richtung = std::floor(t / 2.5) * 1.3;
        e.bewegung.x = float(std::cos(richtung));
        e.bewegung.y = float(std::sin(richtung));
        e.zielPerStick = true;
        e.ziel = TVektor(float(30.0 * std::cos(t * 0.7)), float(30.0 * std::sin(t * 0.7)), 0.0f);
        Logik::AktualisiereAktion(e.aktionen[Logik::SPIELER_SCHUSS], std::fmod(t, 1.0) < 0.5);
        Logik::AktualisiereAktion(e.aktionen[Logik::SPIELER_WURF], std::fmod(t, 7.0) < gDauerlaufSchritt);
        Logik::AktualisiereAktion(e.aktionen[Logik::SPIELER_WAFFEWEITER], std::fmod(t + 1.5, 3.0) < gDauerlaufSchritt);
    }

    // The minute: a page the mode opens (game over, a level's end) closes again at once.
    void Spiele()
    {
        const Logik::ZeichenDurchgang ansicht(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(5, 2.5f, 0));
        for (int i = 0; i * gDauerlaufSchritt < gDauer; ++i)
        {
            RuesteAus();
            const double t = i * gDauerlaufSchritt;
            Frame(gDauerlaufSchritt, [t](Logik::SpielerEingabe& e) { Steuere(e, t); });
            if (freieWelt)
                freieWelt->Bewege(ansicht);
            if (besitzer && besitzer->seiten.size() > gesehen)
            {
                gesehen = besitzer->seiten.size();
                besitzer->SchliesseSeite();
            }
        }
    }

    // The sounds the modes played through the services whose files are not in Sound/.
    void PruefeGespielteKlaenge(std::set<std::string>& fehlt) const
    {
        for (const std::string& klang : klaenge)
            if (!Beginnt(klang, "slot") && !std::filesystem::exists(gQuelle / "Sound" / klang))
                fehlt.insert("Sound \"" + klang + "\"");
    }

    const Logik::SpielerObjekt* ausgeruestet = nullptr;
    size_t gesehen = 0;
};

// One case per level, so that each level's misses stand in a failure of their own.
class DauerlaufJeLevel : public Dauerlauf, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(DauerlaufJeLevel, EineMinuteOhneFehlgriff)
{
    const std::string datei = GetParam();
    FehlSammler sammler;
    mitschnitt->zeilen.clear();
    Logik::Welt* welt = nullptr;
    try
    {
        welt = StarteLevel(datei);
    }
    catch (const Quarn_Ausnahme& a)
    {
        FAIL() << datei << " does not start: " << a.meldung;
    }
    ASSERT_NE(welt, nullptr) << datei;
    Spiele();
    // The world ran the whole minute: the player stays unhurt, so no mode starts its level again.
    ASSERT_NE(AktuelleWelt(), nullptr);
    EXPECT_GE(AktuelleWelt()->zeit.jetzt.Sekunden(), float(gDauer) - 1.0f) << datei;

    std::set<std::string> fehlt = sammler.namen;
    PruefeGespielteKlaenge(fehlt);
    EXPECT_TRUE(fehlt.empty()) << datei << ": names asked for and not found (" << fehlt.size()
                               << "); add them to the data or fix the names:\n"
                               << FehlSammler::Liste(fehlt);
    std::set<std::string> fehlerZeilen;
    for (const std::string& zeile : mitschnitt->zeilen)
        if (Beginnt(zeile, "!") && !IstErlaubt(zeile))
            fehlerZeilen.insert(zeile);
    EXPECT_TRUE(fehlerZeilen.empty()) << datei << ": error lines in the log:\n" << FehlSammler::Liste(fehlerZeilen);
}

INSTANTIATE_TEST_SUITE_P(Level, DauerlaufJeLevel, ::testing::ValuesIn(LevelDateien()), LevelName);
}
