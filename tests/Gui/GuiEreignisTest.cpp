// GuiEreignisTest.cpp -- event bubbling, key lists, double clicks, hover focus and modal pages.
#include "GuiButton.h"
#include "GuiMausBewegungEreignis.h"
#include "GuiSeite.h"
#include "GuiTestHilfe.h"
#include "GuiText.h"
#include "GuiUnicodeEreignis.h"

using namespace Gui;

// Two probes side by side on a logging page. All three write into one log, so a test can check the
// order of events across elements as well as their number.
class EreignisTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        seite = Setze(new ProtokollSeite("seite", &log), 0, 0, 800, 600);
        a = Setze(new Sonde("a", &log), 0, 0, 100, 30);
        b = Setze(new Sonde("b", &log), 200, 0, 100, 30);
        seite->AddKind(a);
        seite->AddKind(b);
        ober->AddKind(seite);
        Tick();
    }
    std::vector<std::string> log;
    ProtokollSeite* seite = nullptr;
    Sonde* a = nullptr;
    Sonde* b = nullptr;
};

TEST_F(EreignisTest, TasteSteigtVomFokusAufBisJemandSieNimmt)
{
    ober->SetFokus(a);
    // Setting the focus is logged too, so the log is emptied before the part under test.
    log.clear();
    ober->VerarbeiteTaste(40, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:taste40", "seite:taste40"}));
    log.clear();
    // Once the focus consumes the key, the page above it must not see it, yet tastenZustand still
    // records the release.
    a->verbraucht = true;
    ober->VerarbeiteTaste(40, 4);
    EXPECT_EQ(log, std::vector<std::string>{"a:taste40"});
    EXPECT_EQ(ober->tastenZustand[40], 4);
}

TEST_F(EreignisTest, FokusWechselMeldetVerlustDannGewinn)
{
    int signale = 0;
    // Gains count 1 and losses 10, so one sum shows both: 1 is a single gain, 11 a gain and a
    // later loss.
    b->fokusSignal.connect([&](bool gewonnen) { signale += gewonnen ? 1 : 10; });
    ober->SetFokus(a);
    log.clear();
    ober->SetFokus(b);
    EXPECT_EQ(log, (std::vector<std::string>{"a:fokus-", "b:fokus+"}));
    EXPECT_FALSE(a->fokus);
    EXPECT_EQ(b->fokusGewonnenZeit, gGlobaleZeit.jetzt);
    EXPECT_EQ(signale, 1);
    auto* nicht = new Sonde("n", &log, false);
    seite->AddKind(nicht);
    // This probe was created with false and cannot take the focus. The old one is still released,
    // which leaves no focus at all.
    ober->SetFokus(nicht);
    EXPECT_EQ(ober->fokusElement, nullptr);
    EXPECT_EQ(signale, 11);
}

TEST_F(EreignisTest, Doppelklick)
{
    struct Fall
    {
        float abstandSekunden;
        float abstandPixel;
        bool dazwischenAndereTaste;
        bool doppelt;
    };
    // The first case meets all the conditions and each other one breaks just one: time between
    // 0.25 and 0.35 s, distance between 15 and 25 pixels, or another key in between.
    const Fall faelle[] = {
        {0.25f, 15, false, true},
        {0.35f, 15, false, false},
        {0.25f, 25, false, false},
        {0.25f, 15, true, false},
    };
    ober->SetFokus(a);
    // Consuming the key keeps the page out of the log, so the expected lists hold only the probe's
    // entries.
    a->verbraucht = true;
    for (const Fall& f : faelle)
    {
        // A full second separates the cases, so the last press of one cannot pair up with the
        // first press of the next.
        Tick(1.0f);
        // Written directly instead of through a mouse move, which would re-evaluate hover and take
        // the focus away from a.
        ober->mausPosition = TVektor(300, 300, 0);
        ober->VerarbeiteTaste(256, 1);
        ober->VerarbeiteTaste(256, 4);
        if (f.dazwischenAndereTaste)
            Klick(257);
        Tick(f.abstandSekunden);
        ober->mausPosition = TVektor(300 + f.abstandPixel, 300, 0);
        log.clear();
        ober->VerarbeiteTaste(256, 1);
        ober->VerarbeiteTaste(256, 4); // a release never counts
        // The trailing "d" marks a double click and may appear on the press only.
        EXPECT_EQ(log, (std::vector<std::string>{f.doppelt ? "a:taste256d" : "a:taste256", "a:taste256"}))
            << f.abstandSekunden << " s, " << f.abstandPixel << " px";
    }
}

TEST_F(EreignisTest, TastenlisteNurNeuestesSichtbaresElementUndNurUnverbraucht)
{
    auto* k1 = Setze(new Button("eins"), 0, 100, 100, 30);
    auto* k2 = Setze(new Button("zwei"), 0, 200, 100, 30);
    int eins = 0, zwei = 0;
    k1->klickSignal.connect([&] { ++eins; });
    k2->klickSignal.connect([&] { ++zwei; });
    k1->SetTaste(266);
    k2->SetTaste(266);
    k2->SetTaste(266); // binding again adds no second entry
    seite->AddKind(k1);
    seite->AddKind(k2);
    EXPECT_EQ(ober->tastenListen[266].size(), 2u);
    ober->SetFokus(a);
    // The focus does not consume the key, so it goes on to the key list. The button bound last
    // gets it and the older one is not asked.
    Klick(266);
    EXPECT_EQ(zwei, 1);
    EXPECT_EQ(eins, 0);
    // A hidden button is skipped, so the next older one gets the key.
    k2->SetSichtbar(false);
    Klick(266);
    EXPECT_EQ(eins, 1);
    a->verbraucht = true; // the focus consumes it first
    Klick(266);
    EXPECT_EQ(eins, 1);
    // Codes outside 0..269 are never delivered.
    a->verbraucht = false;
    log.clear();
    ober->VerarbeiteTaste(270, 1);
    ober->VerarbeiteTaste(-1, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(EreignisTest, MausFokusFolgtHoverAberNichtMitGehaltenerTaste)
{
    ober->VerarbeiteMausBewegung(TVektor(10, 10, 0));
    EXPECT_EQ(ober->fokusElement, a);
    ober->VerarbeiteTaste(256, 1);
    // While 256 is held, moving over b changes neither hover nor focus; only a move after the
    // release does.
    ober->VerarbeiteMausBewegung(TVektor(210, 10, 0));
    EXPECT_EQ(ober->fokusElement, a);
    EXPECT_EQ(ober->hoverElement, a);
    ober->VerarbeiteTaste(256, 4);
    ober->VerarbeiteMausBewegung(TVektor(211, 10, 0));
    EXPECT_EQ(ober->fokusElement, b);
    // Onto a label: the focus goes and stays empty.
    auto* text = Setze(new Text("t", 0), 400, 0, 100, 30);
    seite->AddKind(text);
    ober->VerarbeiteMausBewegung(TVektor(410, 10, 0));
    // Hover follows the label although it cannot take the focus, so the two differ here.
    EXPECT_EQ(ober->hoverElement, text);
    EXPECT_EQ(ober->fokusElement, nullptr);
}

TEST_F(EreignisTest, MausBewegungGehtAnDenFokus)
{
    // Keeps the last movement and a count, so the test can check both the distance and how often
    // the event came.
    class Zaehler : public Sonde
    {
    public:
        using Sonde::Sonde;
        void MausBewegung(MausBewegungEreignis& e) override
        {
            letzte = e.bewegung;
            ++anzahl;
        }
        TVektor letzte;
        int anzahl = 0;
    };
    auto* z = Setze(new Zaehler("z", nullptr), 0, 300, 100, 100);
    seite->AddKind(z);
    ober->VerarbeiteMausBewegung(TVektor(10, 310, 0));
    ober->VerarbeiteMausBewegung(TVektor(15, 330, 0));
    // The first move counts as well: it gives the focus to this probe and then reaches it. The
    // second covers 15 - 10 = 5 and 330 - 310 = 20.
    EXPECT_EQ(z->anzahl, 2);
    EXPECT_EQ(z->letzte, TVektor(5, 20, 0));
    ober->VerarbeiteMausBewegung(TVektor(15, 330, 0)); // no movement, no change: nothing
    EXPECT_EQ(z->anzahl, 2);
}

TEST_F(EreignisTest, ModaleSeiteBlockiertKlicksTastenlisteUndNavigation)
{
    auto* knopf = Setze(new Button("unten"), 0, 100, 100, 30);
    int klicks = 0;
    knopf->klickSignal.connect([&] { ++klicks; });
    knopf->SetTaste(266);
    seite->AddKind(knopf);
    auto* modal = Setze(new ProtokollSeite("modal", &log, true), 300, 300, 200, 100);
    // The position is relative to the modal page, so on the surface the probe spans 310 to 360
    // across and 310 to 330 down.
    auto* oben = Setze(new Sonde("oben", &log), 10, 10, 50, 20);
    modal->AddKind(oben);
    ober->AddKind(modal);

    EXPECT_EQ(ober->FindeElement(TVektor(10, 10, 0), ober.get()), nullptr); // outside its box too
    EXPECT_EQ(ober->FindeElement(TVektor(315, 315, 0), ober.get()), oben);
    // Inside the modal page but beside its probe, so the page itself is found.
    EXPECT_EQ(ober->FindeElement(TVektor(450, 350, 0), ober.get()), modal);
    // The button lies under the modal page, so its key binding must not fire although nothing else
    // takes the key.
    Klick(266);
    EXPECT_EQ(klicks, 0);
    // SetFokus still accepts a covered element; the next navigation key is what drops it.
    ober->SetFokus(a);
    EXPECT_TRUE(ober->IstVerdeckt(a));
    ober->VerarbeiteTaste(262, 1); // the covered focus is dropped, navigation finds only "oben"
    EXPECT_EQ(ober->fokusElement, oben);

    // A hidden modal page covers nothing, so the same key reaches the button again.
    modal->SetSichtbar(false);
    EXPECT_FALSE(ober->IstVerdeckt(a));
    Klick(266);
    EXPECT_EQ(klicks, 1);
}

TEST_F(EreignisTest, UnicodeGehtNurAnDenFokus)
{
    class Tipper : public Sonde
    {
    public:
        using Sonde::Sonde;
        void Unicode(UnicodeEreignis& e) override { zeichen = e.zeichen; }
        uint32_t zeichen = 0;
    };
    auto* t = Setze(new Tipper("t", nullptr), 0, 300, 100, 30);
    seite->AddKind(t);
    UnicodeEreignis e(0xE4);
    // The probe is visible but not focused, so the character must not reach it. Sending the same
    // event again after SetFokus does.
    ober->SendeAnFokus(e);
    EXPECT_EQ(t->zeichen, 0u);
    ober->SetFokus(t);
    ober->SendeAnFokus(e);
    EXPECT_EQ(t->zeichen, 0xE4u);
}
