// GuiKonfigTest.cpp -- the theme file: the sample theme's values, unreadable files, and mutated themes that
// either load or are refused with the loader's exception, and then lay out without harm.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "GuiButton.h"
#include "GuiScrollBereich.h"
#include "GuiSeite.h"
#include "GuiTabelle.h"
#include "GuiTestHilfe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "TestDatei.h"
#include "TestOrdner.h"

using namespace Gui;

namespace
{
const std::filesystem::path Beispiel = std::filesystem::path(TELLWICK_QUELLE) / "Daten" / "GuiKonfig.xml";

// Loads the theme and lays out a page of a button, a table in a scroll area; the button's position.
// False when the loader refused the file.
bool LadeUndOrdne(const std::filesystem::path& datei, TVektor& knopfGroesse)
{
    std::unique_ptr<Oberflaeche> ober;
    try
    {
        ober = std::make_unique<Oberflaeche>(datei.wstring());
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_TRUE(a.meldung == "Datei nicht geladen" || a.meldung.find("konnte nicht") != std::string::npos)
            << a.meldung;
        return false;
    }
    ober->SetGroesse(TVektor(800, 600, 0), false);
    auto* seite = Seite::SeiteMitLayout(Layout::VERTIKAL, TVektor(1, 1, 0));
    auto* knopf = new Button("k");
    seite->AddKind(knopf);
    auto* bereich = new ScrollBereich();
    bereich->AddKind(new Tabelle(2, 6));
    seite->AddKind(bereich);
    ober->AddKind(seite);
    gGlobaleZeit.Weiter(TZeit::AusSekunden(0.01f));
    ober->VerarbeiteMausBewegung(TVektor(400, 300, 0));
    knopfGroesse = knopf->groesse;
    return true;
}
}

TEST_F(GuiTest, BeispielThemaGibtAbstandUndGroessen)
{
    Oberflaeche thema(Beispiel.wstring());
    EXPECT_EQ(thema.GetThemaWert("elmAbstand.x", 0), 12);
    EXPECT_EQ(thema.GetThemaWert("wechselDauer", 0), 0.4f);
    TVektor knopf;
    ASSERT_TRUE(LadeUndOrdne(Beispiel, knopf));
    // Natural height 44; width stretched across the page's inner width (no stretch of its own: kept).
    EXPECT_EQ(knopf.y, 44);
}

TEST_F(GuiTest, FehlendesThemaWirftDateiNichtGeladen)
{
    try
    {
        Oberflaeche o(L"/gibt/es/nicht/GuiKonfig.xml");
        FAIL() << "no exception";
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_EQ(a.meldung, "Datei nicht geladen");
        EXPECT_EQ(a.funktion, "TEigenschaften_Serialisierung::LadeEigenschaftenAusXml");
    }
}

TEST_F(GuiTest, ThemaMutationenLadenOderWerdenAbgewiesen)
{
    const std::string gut = LiesTestDatei(Beispiel);
    ASSERT_FALSE(gut.empty());
    TestOrdner ordner;
    const auto datei = ordner.pfad / "GuiKonfig.xml";
    TVektor knopf;
    const size_t ende = gut.find("</GuiKonfig>");
    int geladen = 0;
    for (size_t n = 0; n < gut.size(); n += 7)
    {
        SchreibeTestDatei(datei, gut.substr(0, n));
        const bool ok = LadeUndOrdne(datei, knopf);
        geladen += ok;
        EXPECT_FALSE(ok && n < ende) << "a theme cut at " << n << " bytes was accepted";
    }
    EXPECT_EQ(geladen, 0);
    for (size_t i = 0; i < gut.size(); i += 3)
    {
        std::string kaputt = gut;
        kaputt[i] = char(kaputt[i] ^ 0x5A);
        SchreibeTestDatei(datei, kaputt);
        LadeUndOrdne(datei, knopf);
    }
    for (const char* riesig : {"1e39", "-1e39", "nan", "inf", "-0", "99999999999999999999"})
    {
        std::string text = gut;
        for (const char* wert : {">12<", ">44<", ">240<", ">300<"})
            for (size_t p = text.find(wert); p != std::string::npos; p = text.find(wert, p + 1))
                text.replace(p + 1, std::strlen(wert) - 2, riesig);
        SchreibeTestDatei(datei, text);
        if (LadeUndOrdne(datei, knopf))
        {
            EXPECT_TRUE(std::isnan(knopf.y) || std::abs(knopf.y) > 1e6f || knopf.y == 0.0f) << riesig;
        }
    }
}
