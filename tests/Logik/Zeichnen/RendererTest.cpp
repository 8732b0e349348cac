// RendererTest.cpp -- the renderer on the recording device: its settings, the frame's passes and clear colours,
// the screen-sized pictures, the environment picture, the light areas, the shadow atlas and many lights.
#include <gtest/gtest.h>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "RendererTestHilfe.h"
#include "Welt/Welt.h"
#include "ZeichnenTestHilfe.h"

using namespace Logik;

namespace
{
class RendererTest : public ZeichnenTest
{
protected:
    std::unique_ptr<RendererUmgebung> umgebung;
    std::unique_ptr<LogMitschnitt> log;

    void SetUp() override
    {
        ZeichnenTest::SetUp();
        umgebung = std::make_unique<RendererUmgebung>(1280, 720);
        KopiereRendererDaten(tiles.ordner.pfad);
        log = std::make_unique<LogMitschnitt>();
        gBildEffektVerwaltung = new BildEffektVerwaltung;
    }
    void TearDown() override
    {
        delete gRenderer;
        gRenderer = nullptr;
        delete gBildEffektVerwaltung;
        gBildEffektVerwaltung = nullptr;
        log.reset();
        umgebung.reset();
        ZeichnenTest::TearDown();
    }
    // Lines the log marked as errors.
    std::vector<std::string> Fehler() const
    {
        std::vector<std::string> f;
        for (const std::string& z : log->zeilen)
            if (!z.empty() && z[0] == '!')
                f.push_back(z);
        return f;
    }
};

TEST_F(RendererTest, AlleShaderUndEffekteUebersetzen)
{
    for (float stufe : {0.0f, 1.0f, 2.0f, 3.0f})
    {
        SCOPED_TRACE(stufe);
        RendererUmgebung::Schatten(stufe);
        Renderer r;
        EXPECT_EQ(r.lichtProgramm != nullptr, true);
        EXPECT_EQ(r.schattenInit != nullptr, stufe > 0);
    }
    for (const char* e : {"Beleuchtung_Minimal.effekt", "Beleuchtung.effekt", "Beleuchtung_Indirekt.effekt",
                          "BildStandard.effekt", "Linse.effekt", "Gui.effekt", "Rausch.effekt", "Kopie.effekt"})
        EXPECT_GE(gBildEffektVerwaltung->GetEffektIndex(gDatenVerzeichnis + e), 0) << e;
    EXPECT_EQ(Fehler(), std::vector<std::string>{});
    for (const std::string& z : log->zeilen)
        if (!z.empty() && z[0] == '?')
            ADD_FAILURE() << z;
}
}
