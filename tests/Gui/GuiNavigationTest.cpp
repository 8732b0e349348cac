// GuiNavigationTest.cpp -- moving the focus with the direction keys.
#include "GuiSeite.h"
#include "GuiTestHilfe.h"

using namespace Gui;

// Neu adds each element to the page at once, so the order of the calls is also the order in the
// tree.
class NavigationTest : public GuiTest
{
protected:
    Sonde* Neu(const char* name, float x, float y)
    {
        auto* s = Setze(new Sonde(name, nullptr), x, y, 100, 30);
        seite->AddKind(s);
        return s;
    }
    void SetUp() override
    {
        GuiTest::SetUp();
        seite = Setze(new Seite(), 0, 0, 800, 600);
        ober->AddKind(seite);
    }
    Seite* seite = nullptr;
};

// Straight ahead beats nearer: "unten" lies 100 below, while "schraeg" is only about 64 away but
// 50 of that is sideways. "seitlich" is level with the start and so not below it.
TEST_F(NavigationTest, RunterWaehltDenNaechstenInRichtung)
{
    Sonde* start = Neu("start", 0, 0);
    Sonde* unten = Neu("unten", 0, 100);
    Neu("schraeg", 50, 40);
    Neu("seitlich", 300, 0);
    ober->SetFokus(start);
    ober->VerarbeiteTaste(262, 1);
    EXPECT_EQ(ober->fokusElement, unten); // 200 against about 205
}

TEST_F(NavigationTest, SeitlichWirdNieGewaehltUndAmEndeGehtEsRundherum)
{
    Sonde* oben = Neu("oben", 0, 0);
    Sonde* seitlich = Neu("seitlich", 300, 500);
    Sonde* unten = Neu("unten", 0, 500);
    ober->SetFokus(unten);
    ober->NavigiereFokus(262);
    EXPECT_EQ(ober->fokusElement, oben); // wrapped to the top, not the neighbour at the side
    (void)seitlich;
}

// Position plays no part without a focus: "tief" lies at y 500, far below "spaeter", but its group
// was added first and is searched before the next sibling.
TEST_F(NavigationTest, OhneFokusErstesElementInBaumreihenfolge)
{
    auto* gruppe = new Seite();
    seite->AddKind(gruppe);
    auto* tief = Setze(new Sonde("tief", nullptr), 0, 500, 100, 30);
    gruppe->AddKind(tief);
    Neu("spaeter", 0, 0);
    ober->VerarbeiteTaste(261, 1);
    EXPECT_EQ(ober->fokusElement, tief);
}

// Both skipped elements are nearer, at 50 and 100, so the focus reaches 200 only if neither
// counts.
TEST_F(NavigationTest, VersteckteUndNichtFokussierbareZaehlenNicht)
{
    Sonde* start = Neu("start", 0, 0);
    Sonde* weg = Neu("weg", 0, 50);
    weg->SetSichtbar(false);
    auto* nicht = Setze(new Sonde("nicht", nullptr, false), 0, 100, 100, 30);
    seite->AddKind(nicht);
    Sonde* ziel = Neu("ziel", 0, 200);
    ober->SetFokus(start);
    ober->NavigiereFokus(262);
    EXPECT_EQ(ober->fokusElement, ziel);
}
