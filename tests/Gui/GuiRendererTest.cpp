// GuiRendererTest.cpp -- the frame protocol and which renderer operation each element uses.
#include "GuiAbstand.h"
#include "GuiButton.h"
#include "GuiScrollBereich.h"
#include "GuiSeite.h"
#include "GuiStapel.h"
#include "GuiTestHilfe.h"
#include "GuiText.h"

using namespace Gui;

namespace
{
// Overrides only the general operation: every kind must arrive there.
class NurElement : public Renderer
{
public:
    // The typeid of a reference to a polymorphic object names its actual class, so the list shows
    // which element arrived even though the parameter is a Basis.
    void ZeichneElement(Basis& e) override { arten.push_back(typeid(e).name()); }
    std::vector<std::string> arten;
};
}

TEST_F(GuiTest, SeiteMitKnopfUndTextRuftInDieserReihenfolge)
{
    AufzeichnungsRenderer r;
    ober->ZeichneFrame(r);
    // As the empty surface records nothing, the indices used below count from the start of the
    // second frame.
    EXPECT_TRUE(r.aufrufe.empty()); // no pages, no frame

    auto* seite = Setze(new Seite(), 50, 60, 300, 200);
    seite->AddKind(Setze(new Button("ok"), 10, 20, 100, 30));
    seite->AddKind(new Text("hallo", 0));
    ober->AddKind(seite);
    ober->ZeichneFrame(r);
    EXPECT_EQ(r.Texte(), (std::vector<std::string>{"BeginneFrame", "Oberflaeche", "BeginneSeite", "Element",
                                                   "Button:ok", "Text:hallo", "BeendeSeite", "BeendeFrame"}));
    // The page is opened with the size of the surface, not with its own 300 by 200. The button
    // arrives in absolute coordinates: 50 + 10 and 60 + 20.
    EXPECT_EQ(r.aufrufe[2].groesse, TVektor(800, 600, 0));
    EXPECT_EQ(r.aufrufe[4].position, TVektor(60, 80, 0));
}

// The stack leaves no entry of its own, yet the spacer inside it does, so its children are still
// drawn. Parents come before their children.
TEST_F(GuiTest, NurElementBekommtJedeArtUndStapelZeichnetSichNicht)
{
    NurElement r;
    auto* seite = new Seite();
    auto* stapel = new Stapel();
    stapel->AddKind(new Abstand(5, 0, false));
    seite->AddKind(stapel);
    seite->AddKind(new Button("b"));
    ober->AddKind(seite);
    ober->ZeichneFrame(r);
    EXPECT_EQ(r.arten, (std::vector<std::string>{typeid(Oberflaeche).name(), typeid(Seite).name(),
                                                 typeid(Abstand).name(), typeid(Button).name()}));
}

// The page is drawn directly, so no frame calls appear and the one BeginneSeite belongs to the
// scroll area. Its content is larger both ways, so both sliders exist and take 30 each from 400 by
// 300, leaving a window of 370 by 270. The sliders lie outside that window and are drawn after
// BeendeSeite.
TEST_F(GuiTest, ScrollBereichKlammertSeinenInhaltMitDemSichtfenster)
{
    AufzeichnungsRenderer r;
    auto* seite = Setze(new Seite(), 0, 0, 800, 600);
    auto* bereich = Setze(new ScrollBereich(), 100, 50, 400, 300);
    seite->AddKind(bereich);
    ober->AddKind(seite);
    bereich->AddKind(Setze(new Text("inhalt", 0), 0, 0, 600, 1000));
    r.aufrufe.clear();
    seite->Zeichne(r);
    EXPECT_EQ(r.Texte(), (std::vector<std::string>{"Element", "ScrollBereich", "BeginneSeite", "Text:inhalt",
                                                   "BeendeSeite", "Schieber", "Schieber"}));
    EXPECT_EQ(r.aufrufe[2].position, TVektor(100, 50, 0));
    EXPECT_EQ(r.aufrufe[2].groesse, TVektor(370, 270, 0));
}
