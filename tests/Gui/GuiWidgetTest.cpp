// GuiWidgetTest.cpp -- pages, stacks, pictures, buttons, choices and check boxes.
#include <filesystem>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_TexturAtlas.h"
#include "GuiAuswahl.h"
#include "GuiBild.h"
#include "GuiButton.h"
#include "GuiCheckbox.h"
#include "GuiSeite.h"
#include "GuiStapel.h"
#include "GuiTestHilfe.h"
#include "GuiText.h"
#include "TestDatei.h"
#include "TestOrdner.h"

using namespace Gui;

// Checks pages, stacks, pictures, buttons, choices and check boxes mostly through their public
// fields, using the surface and clock of the GuiTest fixture where input or layout matters. An
// element given to AddKind is left to its parent, while one taken out for good with EntferneKind
// is deleted by the test. Input cases set a focus or a key, send presses through Klick and compare
// what lambdas on the signals collected. Picture cases write files into a TestOrdner and compare
// what is loaded with the picture kept in memory.
TEST_F(GuiTest, SeiteUebernimmtDieGroessteDehnungIhrerKinder)
{
    Seite seite;
    auto* a = new Sonde("a", nullptr);
    a->dehnung = TVektor(1, 0, 0);
    auto* b = new Sonde("b", nullptr);
    b->dehnung = TVektor(0.5f, 2, 0);
    auto* c = new Sonde("c", nullptr);
    c->dehnung = TVektor(-3, -1, 0);
    seite.AddKind(a);
    seite.AddKind(b);
    seite.AddKind(c);
    // Each axis takes its own maximum: x is 1 from a, y is 2 from b, and the negative values of c
    // lose on both.
    EXPECT_EQ(seite.dehnung, TVektor(1, 2, 0));
    seite.EntferneKind(b);
    // Without b, y drops from 2 to 0, so a removal must work the maximum out again from the
    // children left.
    EXPECT_EQ(seite.dehnung, TVektor(1, 0, 0));
    delete b;
}

TEST_F(GuiTest, StapelZeigtGenauEinKind)
{
    auto* stapel = Setze(new Stapel(), 0, 0, 300, 200);
    ober->AddKind(stapel);
    Sonde* k[3];
    for (int i = 0; i < 3; ++i)
        stapel->AddKind(k[i] = new Sonde("k", nullptr));
    // The first child added is the one shown; later ones are hidden as they come in, yet still get
    // the stack's full size.
    EXPECT_TRUE(k[0]->sichtbar);
    EXPECT_FALSE(k[1]->sichtbar);
    EXPECT_FALSE(k[2]->sichtbar);
    EXPECT_EQ(k[1]->groesse, TVektor(300, 200, 0));
    EXPECT_FALSE(k[1]->positionAutomatisch);
    stapel->ZeigeKind(k[2]);
    EXPECT_FALSE(k[0]->sichtbar);
    EXPECT_TRUE(k[2]->sichtbar);
    // Hiding and showing the stack as a whole must bring back only the chosen child, not all
    // three.
    stapel->SetSichtbar(false);
    stapel->SetSichtbar(true);
    EXPECT_FALSE(k[0]->sichtbar);
    EXPECT_FALSE(k[1]->sichtbar);
    EXPECT_TRUE(k[2]->sichtbar);
    stapel->SetGroesse(TVektor(320, 240, 0), false);
    // k[0] is hidden at this point, so a resize has to reach hidden children too.
    EXPECT_EQ(k[0]->groesse, TVektor(320, 240, 0));

    // Taking out the shown child makes the stack show one that is left. Once the last has gone,
    // gezeigt must be null, or it would point to an element deleted below.
    stapel->EntferneKind(k[2]);
    EXPECT_EQ(stapel->gezeigt, k[0]);
    EXPECT_TRUE(k[0]->sichtbar);
    delete k[2];
    stapel->EntferneKind(k[0]);
    stapel->EntferneKind(k[1]);
    EXPECT_EQ(stapel->gezeigt, nullptr);
    delete k[0];
    delete k[1];
}

// A picture whose every pixel differs from its neighbours, written as a PNG file.
static Quarn_Bild SchreibeVerlaufsBild(const std::filesystem::path& datei, int breite, int hoehe)
{
    Quarn_Bild png(uint32_t(breite), uint32_t(hoehe), PXFMT_A8R8G8B8, 1);
    // Red grows with x and green with y, so a pixel's colour tells its place: at (17, 6) of 30 x
    // 20, green is 6 / 20 = 0.3. Alpha is 1 everywhere, which sets these pixels apart from
    // transparent ones.
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            png.SetPixel(x, y, TAlphaFarbe(float(x) / float(breite), float(y) / float(hoehe), 0.5f, 1.0f));
    png.SpeicherePNG(datei);
    return png;
}

// A picture from a file lets its pixels go once its texture has them and reads the file again when they are
// asked for; a file changed in size since leaves the picture transparent.
TEST_F(GuiTest, BildAusDateiLiestSeinePixelWiederAusDerDatei)
{
    TestOrdner ordner;
    const auto datei = ordner.pfad / "bild.png";
    const Quarn_Bild png = SchreibeVerlaufsBild(datei, 30, 20);

    for (const bool alsQuelle : {false, true})
    {
        Bild bild(datei);
        BildQuelle quelle(datei);
        // Both kinds of picture are loaded in each pass; the flag only picks whose atlas is
        // tested.
        Quarn_TexturAtlas* atlas = alsQuelle ? quelle.atlas : bild.atlas;
        ASSERT_NE(atlas, nullptr);
        atlas->LegePixelAb();
        EXPECT_EQ(atlas->bild.pixel, nullptr) << alsQuelle;
        const TBereich g = atlas->GetGrafikdaten(0);
        ASSERT_NE(g.pixel, nullptr) << alsQuelle;
        for (const auto& [x, y] : {std::pair{0, 0}, {29, 19}, {17, 6}})
            EXPECT_EQ(g.GetPixel(x, y).g, png.GetPixel(x, y).g) << alsQuelle << " " << x << "," << y;
    }

    // The order matters: the picture is loaded while the file is still 30 x 20, and the file is
    // replaced before the pixels are dropped, so that the next request meets the wrong size.
    Bild bild(datei);
    Quarn_Bild kleiner(10, 10, PXFMT_A8R8G8B8, 1);
    kleiner.SpeicherePNG(datei);
    bild.atlas->LegePixelAb();
    const TBereich leer = bild.atlas->GetGrafikdaten(0);
    ASSERT_NE(leer.pixel, nullptr);
    // (17, 6) lies inside the old 30 x 20 but outside the new 10 x 10, so the buffer must keep the
    // old size.
    EXPECT_EQ(leer.GetPixel(17, 6).a, 0.0f);
}

TEST_F(GuiTest, BilderAusDateiMitEigenemAtlas)
{
    TestOrdner ordner;
    const auto datei = ordner.pfad / "bild.png";
    const Quarn_Bild png = SchreibeVerlaufsBild(datei, 300, 200);

    Bild bild(datei);
    ASSERT_NE(bild.atlas, nullptr);
    // The 300 x 200 picture sits in a square atlas of 300 x 300. Its groesse keeps the picture's
    // own size, while GetGroesse returns half of it, 150 x 100.
    EXPECT_EQ(bild.atlas->bild.breite, 300u);
    EXPECT_EQ(bild.atlas->bild.hoehe, 300u);
    EXPECT_EQ(bild.groesse, TVektor(300, 200, 0));
    EXPECT_EQ(bild.GetGroesse(), TVektor(150, 100, 0));
    const TBereich g = bild.atlas->GetGrafikdaten(0);
    EXPECT_EQ(g.GetPixel(150, 100).r, png.GetPixel(150, 100).r);

    Bild leer(ordner.pfad / "fehlt.png");
    EXPECT_EQ(leer.atlas, nullptr);
    EXPECT_EQ(leer.GetGroesse(), TVektor(5, 5, 0));

    // Damaged files are refused by the loaders, never thrown through the pictures' constructors.
    const std::string richtig = LiesTestDatei(datei);
    // A PNG ends with a 12-byte end chunk, so cutting 20 bytes also damages the chunk before it,
    // while the start of the file stays intact.
    SchreibeTestDatei(ordner.pfad / "kurz.png", richtig.substr(0, richtig.size() - 20));
    // A 64 x 64 DDS of 32-bit pixels whose data stops after 16 bytes.
    std::string dds = "DDS " + std::string(124 + 16, '\0');
    // Pairs of byte offset and 32-bit value, written lowest byte first: 0x1007 at 8 becomes 07 10
    // 00 00. The full pixel data would take 64 * 64 * 4 = 16384 bytes.
    for (auto [stelle, wert] : {std::pair{4, 124}, {8, 0x1007}, {12, 64}, {16, 64}, {80, 0x40}, {88, 32}})
        for (int i = 0; i < 4; ++i)
            dds[size_t(stelle + i)] = char(wert >> (8 * i));
    SchreibeTestDatei(ordner.pfad / "kurz.dds", dds);
    for (const char* name : {"kurz.png", "kurz.dds"})
    {
        EXPECT_EQ(Bild(ordner.pfad / name).atlas, nullptr) << name;
        EXPECT_TRUE(BildQuelle(ordner.pfad / name).IstLeer()) << name;
    }

    BildQuelle fehlt(ordner.pfad / "fehlt.png");
    EXPECT_EQ(fehlt.index, -1);
    // With an empty source the button keeps its automatic size; with a loaded one, as below, it
    // takes the picture's size and turns that off.
    Button ohne("", std::move(fehlt));
    EXPECT_TRUE(ohne.bild.IstLeer());
    EXPECT_TRUE(ohne.groesseAutomatisch);

    BildQuelle quelle(datei);
    ASSERT_FALSE(quelle.IstLeer());
    Button mit("", std::move(quelle));
    EXPECT_TRUE(quelle.IstLeer()); // owned: the button took it
    EXPECT_EQ(mit.groesse, TVektor(300, 200, 0));
    EXPECT_FALSE(mit.groesseAutomatisch);
    // Borrowing shares the atlas and leaves the lender as it was.
    BildQuelle geliehen(mit.bild.atlas, 0);
    Auswahl auswahl;
    auswahl.AddOption("x", std::move(geliehen));
    EXPECT_EQ(geliehen.atlas, mit.bild.atlas);
    EXPECT_EQ(auswahl.optionen[0].bild.atlas, mit.bild.atlas);
}

TEST_F(GuiTest, KnopfMitTasteWandertZwischenSeitenUndFeuertAuchDeaktiviert)
{
    auto* s1 = new Seite();
    auto* s2 = new Seite();
    ober->AddKind(s1);
    ober->AddKind(s2);
    auto* knopf = new Button("zurueck");
    int klicks = 0;
    knopf->klickSignal.connect([&] { ++klicks; });
    // The key is set before the button has a parent, so it can enter the surface's list only when
    // its page takes it in, and must leave the list with it.
    knopf->SetTaste(266);
    s1->AddKind(knopf);
    EXPECT_EQ(ober->tastenListen[266], std::vector<Basis*>{knopf});
    s1->EntferneKind(knopf);
    EXPECT_TRUE(ober->tastenListen[266].empty());
    s2->AddKind(knopf);
    EXPECT_EQ(ober->tastenListen[266], std::vector<Basis*>{knopf});
    knopf->SetAktiv(false);
    EXPECT_FALSE(knopf->NimmtFokus());
    Klick(266);
    EXPECT_EQ(klicks, 1);
    // The clock moves only in Tick, so exact comparison of times works here.
    EXPECT_EQ(knopf->klickZeit, gGlobaleZeit.jetzt);
    knopf->SetTaste(TASTE_KEINE);
    EXPECT_TRUE(ober->tastenListen[266].empty());
}

TEST_F(GuiTest, AuswahlSchaltetRundherum)
{
    auto* seite = new Seite();
    ober->AddKind(seite);
    auto* a = Auswahl::AuswahlMitOptionen(2, "A", "B", "C");
    seite->AddKind(a);
    std::vector<unsigned> signale;
    a->auswahlSignal.connect([&](unsigned n) { signale.push_back(n); });
    ober->SetFokus(a);
    // Key 256 steps forward from the last option, 2, round to 0; 257 steps back from 0 to 2, and
    // 265 goes forward again.
    Klick(256);
    EXPECT_EQ(a->auswahl, 0u);
    EXPECT_TRUE(a->vorwaerts);
    EXPECT_EQ(a->vorherigeAuswahl, 2u);
    Klick(257);
    EXPECT_EQ(a->auswahl, 2u);
    EXPECT_FALSE(a->vorwaerts);
    Klick(265);
    EXPECT_EQ(signale, (std::vector<unsigned>{0, 2, 0}));
    // Clamping emits even when it keeps the index.
    a->SetAuswahl(1);
    a->SetAuswahl(7);
    EXPECT_EQ(a->auswahl, 2u);
    a->SetAuswahl(9);
    EXPECT_EQ(signale, (std::vector<unsigned>{0, 2, 0, 1, 2, 2}));

    auto* eine = Auswahl::AuswahlMitOptionen(7, "nur");
    seite->AddKind(eine);
    int einSignal = 0;
    eine->auswahlSignal.connect([&](unsigned) { ++einSignal; });
    ober->SetFokus(eine);
    // Moves the clock on, so that the check of aenderungsZeit below shows the key press was noted,
    // although a single option changes nothing and sends no signal.
    Tick();
    Klick(256);
    EXPECT_EQ(eine->auswahl, 0u);
    EXPECT_EQ(einSignal, 0);
    EXPECT_EQ(eine->aenderungsZeit, gGlobaleZeit.jetzt);

    // Never given to a parent, so the unique_ptr deletes it. The start index 3 is brought down to
    // 0, as only one option exists.
    std::unique_ptr<Auswahl> leer(Auswahl::AuswahlMitOptionen(3, "", "", "", "", ""));
    EXPECT_EQ(leer->optionen.size(), 1u);
    EXPECT_EQ(leer->auswahl, 0u);
    leer->LeereOptionen();
    EXPECT_FALSE(leer->NimmtFokus());
}

TEST_F(GuiTest, CheckboxSchaltetBeimDrueckenUndDeaktiviertNimmtKeinenFokus)
{
    auto* seite = new Seite();
    ober->AddKind(seite);
    auto* box = new Checkbox("an", false);
    seite->AddKind(box);
    std::vector<bool> signale;
    box->aenderungsSignal.connect([&](bool w) { signale.push_back(w); });
    ober->SetFokus(box);
    // Each Klick is a press and a release but gives one signal, so only one of the two may switch
    // the box.
    Klick(256);
    Klick(265);
    EXPECT_EQ(signale, (std::vector<bool>{true, false}));
    EXPECT_EQ(box->ausZeit, gGlobaleZeit.jetzt);
    box->SetWert(true);
    EXPECT_EQ(signale.back(), true);
    EXPECT_TRUE(box->GetWert());

    box->SetAktiv(false);
    // Clears the focus the box got earlier; otherwise the null check could not show that the
    // disabled box refuses it.
    ober->SetFokus(nullptr);
    ober->SetFokus(box);
    EXPECT_EQ(ober->fokusElement, nullptr);
    Klick(256);
    EXPECT_TRUE(box->GetWert());
}
