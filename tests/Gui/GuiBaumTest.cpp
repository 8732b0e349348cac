// GuiBaumTest.cpp -- the element tree: fade times, sizes, theme lookups, attaching and detaching.
#include "GuiButton.h"
#include "GuiSeite.h"
#include "GuiTestHilfe.h"
#include "GuiText.h"

using namespace Gui;

namespace
{
// Offset of gZeitFrequenz * 1000 that the fade test below expects to find subtracted from both
// times.
constexpr TZeit LangeHer(gZeitFrequenz * 1000);
}

TEST_F(GuiTest, ZeigenUndVersteckenImSelbenTickSchiebtBeideZeitenWeitZurueck)
{
    // The probe is never attached to the surface, so showing and hiding must work with the global
    // time alone.
    Sonde s("s", nullptr);
    Tick();
    // Kept in a local because a later Tick() moves the global time on, while zeigZeit is still
    // compared with this older value.
    const TZeit jetzt = gGlobaleZeit.jetzt;
    s.SetSichtbar(false);
    EXPECT_EQ(s.versteckZeit, jetzt);
    // Showing in the tick of the hiding must leave no trace of a fade: neither time stays at
    // jetzt, both land equally far in the past.
    s.SetSichtbar(true);
    EXPECT_EQ(s.zeigZeit, jetzt - LangeHer);
    EXPECT_EQ(s.versteckZeit, jetzt - LangeHer);

    Tick();
    // One tick later the hide time is fresh again, and zeigZeit keeps what the earlier call wrote.
    s.SetSichtbar(false);
    EXPECT_EQ(s.versteckZeit, gGlobaleZeit.jetzt);
    EXPECT_EQ(s.zeigZeit, jetzt - LangeHer);
}

TEST_F(GuiTest, GroesseUnterSchwelleAendertNichtsFesteGroesseLoeschtDehnung)
{
    Sonde s("s", nullptr);
    s.dehnung = TVektor(1, 2, 0);
    // Below the threshold the whole call is dropped, so even the false flag has no effect and
    // groesseAutomatisch stays true.
    s.SetGroesse(TVektor(100.01f, 50, 0), false); // squared distance 0.0001
    EXPECT_TRUE(s.groesseAutomatisch);
    EXPECT_EQ(s.dehnung, TVektor(1, 2, 0));
    // With true the size counts as automatic and the stretch survives; only the next call, with
    // false, makes it fixed and clears dehnung.
    s.SetGroesse(TVektor(120, 50, 0), true);
    EXPECT_EQ(s.dehnung, TVektor(1, 2, 0));
    s.SetGroesse(TVektor(130, 50, 0), false);
    EXPECT_FALSE(s.groesseAutomatisch);
    EXPECT_EQ(s.dehnung, TVektor());
    EXPECT_EQ(s.GetGroesse(), TVektor(130, 50, 0));
}

TEST_F(GuiTest, NatuerlicheGroesseAusThemaMalSkalierung)
{
    auto* seite = new Seite();
    auto* knopf = new Button("ok");
    seite->AddKind(knopf);
    ober->AddKind(seite);
    ober->skalierung = 0.5f;
    // The unscaled button is 100 x 40, so scale 0.5 gives 50 x 20.
    EXPECT_EQ(knopf->GetGroesse(), TVektor(50, 20, 0));
    ober->thema.Set<float>("button.groesse.x", 200.0f);
    // One size is stored as float and the other as int, and both must be read: 200 * 0.5 = 100 and
    // 60 * 0.5 = 30.
    ober->thema.Set<int>("button.groesse.y", 60);
    EXPECT_EQ(knopf->GetGroesse(), TVektor(100, 30, 0));
    // A detached element reads only its own tree, at scale 1.
    Button allein("x");
    EXPECT_EQ(allein.GetGroesse(), TVektor(100, 40, 0));
}

TEST_F(GuiTest, ThemaEigenerBaumVorOberflaecheDannStandard)
{
    auto* seite = new Seite();
    auto* text = new Text("t", 0);
    seite->AddKind(text);
    ober->AddKind(seite);
    ober->thema.Set<float>("text.farbe", 2.0f);
    ober->thema.Set<float>("nur.oben", 5.0f);
    // The same key now exists in two places: the element's own 7 must win over the surface's 2,
    // while the surface itself still reads 2.
    text->thema.Set<float>("text.farbe", 7.0f);
    EXPECT_EQ(text->GetThemaWert("text.farbe", 1.0f), 7.0f);
    EXPECT_EQ(text->GetThemaWert("nur.oben", 1.0f), 5.0f);
    EXPECT_EQ(text->GetThemaWert("fehlt", 1.5f), 1.5f);
    EXPECT_EQ(ober->GetThemaWert("text.farbe", 0.0f), 2.0f);
}

TEST_F(GuiTest, FokusVorDemAnhaengenWirdBeimAnhaengenGegeben)
{
    std::vector<std::string> log;
    auto* seite = new Seite();
    auto* s = new Sonde("s", &log);
    // There is no surface yet, so the wish is only remembered. It is met when the page joins the
    // surface, and the log shows a single gain.
    s->Fokussiere();
    EXPECT_EQ(ober->fokusElement, nullptr);
    seite->AddKind(s);
    ober->AddKind(seite);
    EXPECT_EQ(ober->fokusElement, s);
    EXPECT_TRUE(s->fokus);
    EXPECT_EQ(log, std::vector<std::string>{"s:fokus+"});
}

TEST_F(GuiTest, UmhaengenNimmtKindAusDemErstenBehaelter)
{
    auto* a = new Seite();
    auto* b = new Seite();
    auto* k = new Sonde("k", nullptr);
    ober->AddKind(a);
    ober->AddKind(b);
    a->AddKind(k);
    // The child is added to b without being taken from a first, so AddKind itself must remove it
    // from the old list.
    b->AddKind(k);
    EXPECT_TRUE(a->GetKinder().empty());
    ASSERT_EQ(b->GetKinder().size(), 1u);
    EXPECT_EQ(k->vater, b);
    EXPECT_EQ(k->oberflaeche, ober.get());
    b->EntferneKind(k);
    EXPECT_EQ(k->vater, nullptr);
    EXPECT_EQ(k->oberflaeche, nullptr);
    b->EntferneKind(k); // a stranger changes nothing
    // After its removal no container holds k, so the test has to delete it itself.
    delete k;
}

TEST_F(GuiTest, LoeschenEinesBehaeltersHinterlaesstKeineVerweise)
{
    auto* seite = Setze(new Seite(), 0, 0, 800, 600);
    auto* knopf = Setze(new Button("a"), 0, 0, 100, 30);
    knopf->SetTaste(266);
    auto* zweiter = Setze(new Button("b"), 200, 0, 100, 30);
    zweiter->SetTaste(266);
    knopf->hinweisText = "Hilfe";
    seite->AddKind(knopf);
    seite->AddKind(zweiter);
    seite->AddKind(Setze(new Text("t", 0), 0, 100, 100, 30));
    ober->AddKind(seite);
    Tick();
    // The move puts focus and hover on the first button and starts its tooltip wait. The asserts
    // below make sure these references exist before the page goes.
    ober->VerarbeiteMausBewegung(TVektor(10, 10, 0));
    ASSERT_EQ(ober->fokusElement, knopf);
    ASSERT_EQ(ober->hinweisZustand, Oberflaeche::HINWEIS_WARTET);
    ASSERT_EQ(ober->tastenListen[266].size(), 2u);

    delete seite;
    EXPECT_EQ(ober->fokusElement, nullptr);
    EXPECT_EQ(ober->hoverElement, nullptr);
    EXPECT_TRUE(ober->tastenListen[266].empty());
    EXPECT_EQ(ober->hinweisZustand, Oberflaeche::HINWEIS_RUHT);
    EXPECT_TRUE(ober->GetKinder().empty());
    Tick(1.0f); // the stopped tooltip timer must not fire
    EXPECT_TRUE(ober->GetKinder().empty());
}

TEST_F(GuiTest, VerzoegertesLoeschenLaeuftNachDerFristUndNieNachDemElement)
{
    auto* seite = new Seite();
    ober->AddKind(seite);
    // The limit is 0.5 s: after 0.4 s the page is still there, after 0.6 s it is gone.
    LoescheVerzoegert(seite, TZeit::AusSekunden(0.5f));
    Tick(0.4f);
    EXPECT_EQ(ober->GetKinder().size(), 1u);
    Tick(0.2f);
    EXPECT_TRUE(ober->GetKinder().empty());

    // The surface goes first: the pending deletion must not meet the page again.
    auto* zweite = new Seite();
    ober->AddKind(zweite);
    LoescheVerzoegert(zweite, TZeit::AusSekunden(0.5f));
    ober.reset();
    Tick(1.0f);
}
