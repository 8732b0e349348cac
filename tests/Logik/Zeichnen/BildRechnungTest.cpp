// BildRechnungTest.cpp -- the frame's bill per pass: whatever setter, level property or save gave a draw its size,
// the pass draws the level's world within its bound, measured as the draw covers the view, with one line naming the
// level; the level as placed is drawn whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Inhalte/PartikelVerwaltung.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/FleckObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Objekte/PartikelKomponente.h"
#include "Partikel/PartikelRechnung.h"
#include "SchrittUhr.h"
#include "Skript/FassLevelHilfe.h"
#include "Skript/LevelKontingent.h"
#include "Welt/FleckenRechnung.h"
#include "Zeichnen/BildRechnung.h"
#include "Zeichnen/Renderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;
// Named, not anonymous: the test files of a folder are built as one unit.
namespace bildrechnungtest
{
using R = BildRechnung;

// Pixels of a tile's side at zoom 1, and the test's view: the whole 10 x 10 map.
constexpr float Px = ZeichenDurchgang::PixelProTile;
constexpr float Ansicht = 10.0f * 10.0f;

class BildRechnungTest : public FassLevelTest
{
protected:
    void TearDown() override
    {
        PartikelVerwaltung::Leere();
        FassLevelTest::TearDown();
    }
    // One barrel with the script (the body of a function the game calls every frame), what `dazu` places, written
    // and loaded as the game does.
    void Level(const std::string& skript, const std::function<void()>& dazu)
    {
        FrischeWelt();
        welt->karte.SetGroesse(10, 10);
        if (dazu)
            dazu();
        auto* fass = new DekoObjekt(welt.get());
        fass->SetPosition(TVektor(9.5f, 9.5f, 0));
        fass->SetObjektDef("fass");
        fass->SetDauerSkript(skript);
        ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("level.lvl", {}));
        log.zeilen.clear();
    }
    ZeichenDurchgang Durchgang(int art) const
    {
        ZeichenDurchgang d(1.0f, art, TVektor(5, 5, 0));
        d.linksOben = TVektor(0, 0, 0);
        d.rechtsUnten = TVektor(10, 10, 0);
        return d;
    }
    // The share of the view a rectangle in tiles covers.
    static double ImBild(float x0, float y0, float x1, float y1)
    {
        const float b = std::max(0.0f, std::min(x1, 10.0f) - std::max(x0, 0.0f));
        const float h = std::max(0.0f, std::min(y1, 10.0f) - std::max(y0, 0.0f));
        return double(b * h / Ansicht);
    }
    // What the light pass costs, as near to its bound as it comes (the bound 1), measured from the rectangles the
    // renderer lights: of the lights given, or of those the pass keeps.
    static double LichtKosten(const ZeichenDurchgang& d)
    {
        double licht = 0.0, schatten = 0.0;
        for (const Licht& l : d.lichter)
        {
            LichtEintrag e;
            if (!Renderer::Bereich(l, d, d.zentrum, e))
                continue;
            const double anteil = ImBild(e.min.x, e.min.y, e.max.x, e.max.y);
            licht += anteil;
            if (l.schatten)
                schatten += std::max(anteil, double((e.max.x - e.min.x) * (e.max.y - e.min.y) / Ansicht));
        }
        return std::max(licht * R::Faktor[R::LICHTER] / R::Grenze[R::LICHTER],
                        schatten * R::Faktor[R::SCHATTEN] / R::Grenze[R::SCHATTEN]);
    }
    double Kosten(R::Posten posten, bool gezeichnet)
    {
        if (posten == R::LICHTER)
        {
            ZeichenDurchgang d = Durchgang(ZeichenDurchgang::LICHTER);
            if (gezeichnet)
                welt->ZeichneObjekte(d);
            else
                for (BasisObjekt* o : welt->GetObjekte())
                    o->Zeichne(d);
            return LichtKosten(d);
        }
        double flaeche = 0.0;
        if (posten == R::FLECKEN)
        {
            std::vector<uint32_t> ids;
            if (gezeichnet)
                ZuZeichnendeFlecken(welt->karte, Durchgang(ZeichenDurchgang::FARBE), nullptr, ids, welt.get());
            else
                for (auto it = welt->karte.flecken.begin(); it != welt->karte.flecken.end(); ++it)
                    ids.push_back(it.GetIndex());
            for (const uint32_t id : ids)
            {
                const Fleck& f = welt->karte.flecken[id];
                const float b = std::abs(f.br) / Px / 2.0f, h = std::abs(f.ho) / Px / 2.0f;
                flaeche += ImBild(f.px - b, f.py - h, f.px + b, f.py + h);
            }
        }
        else
        {
            std::vector<const Partikel*> partikel;
            if (gezeichnet)
                ZuZeichnendePartikel(welt->partikelWelt, Durchgang(ZeichenDurchgang::UEBERLAGE), nullptr, partikel);
            else
                for (const Partikel& p : welt->partikelWelt.GetPartikel())
                    partikel.push_back(&p);
            for (const Partikel* p : partikel)
            {
                const float b = std::abs(p->groesse.x) / Px / 2.0f, h = std::abs(p->groesse.y) / Px / 2.0f;
                flaeche += ImBild(p->position.x - b, p->position.y - h, p->position.x + b, p->position.y + h);
            }
        }
        return flaeche * R::Faktor[posten] / R::Grenze[posten];
    }
    // The bill's lines, each naming the level.
    size_t ZeilenDerRechnung() const
    {
        const std::string level = "!Level \"" + welt->name.substr(0, 40) + "\"";
        return size_t(std::count_if(log.zeilen.begin(), log.zeilen.end(), [&](const std::string& z) {
            return z.rfind(level, 0) == 0 && z.find("zeichnet, kostet mehr als") != std::string::npos;
        }));
    }
    size_t Zeilen(const std::string& teil) const
    {
        return size_t(std::count_if(log.zeilen.begin(), log.zeilen.end(),
                                    [&](const std::string& z) { return z.find(teil) != std::string::npos; }));
    }
};

// Sixty-four small lamps of the level's own, in a block over the map.
void Lampen(Welt& welt, const std::function<void(LichtObjekt&)>& wie = nullptr)
{
    for (int i = 0; i < 64; ++i)
    {
        auto* l = new LichtObjekt(&welt);
        l->SetPosition(TVektor(0.75f + float(i % 8) * 1.2f, 0.75f + float(i / 8) * 1.2f, 0));
        l->SetRadius(0.6f);
        l->hoehe = 0.1f;
        l->radialGroesse = 0.0f;
        l->SetEigename("l" + std::to_string(i));
        if (wie)
            wie(*l);
    }
}

// A decal kind of 16 by 16 pixels.
void Fleckart(kreaturtest::TestTiles& tiles)
{
    FleckDaten blut;
    blut.br = 16;
    blut.ho = 16;
    tiles.tv->flecken.SetzeAn(0, blut);
}

// Small sparks, and a puff as large as a view: what a script may switch an effect to.
void Effekte()
{
    Partikeleffektdefinition klein;
    klein.mEffektLaenge = 0.0f;
    klein.mNeuePartikelProSek = 20;
    klein.mLebenszeit = 1.0f;
    klein.mStartgroesse = klein.mEndgroesse = TVektor(4, 4, 0);
    PartikelVerwaltung::AddDefinition("funke", klein);
    Partikeleffektdefinition gross = klein;
    gross.mStartgroesse = gross.mEndgroesse = TVektor(640, 640, 0);
    PartikelVerwaltung::AddDefinition("wolke", gross);
}

// Thirty placed objects, each with a particle component of small sparks.
void Funken(Welt& welt)
{
    for (int i = 0; i < 30; ++i)
    {
        auto* o = new BasisObjekt(&welt);
        o->SetPosition(TVektor(1.0f + float(i % 6) * 1.5f, 1.0f + float(i / 6) * 1.5f, 0));
        o->SetEigename("p" + std::to_string(i));
        auto* k = new PartikelKomponente();
        k->effekt = "funke";
        o->AddKomponente(k, -1);
    }
}

// Each way a draw gets its size, one row: the level's lamps, decals and effects as placed cost their pass less than
// its bound; what the row does makes them cost several times the bound; the pass then draws no more than its bound,
// with one line naming the level, and the world plays on. A row with `laden` is saved and loaded once it has grown.
TEST_F(BildRechnungTest, JederWegZurGroesseGehtDurchDieRechnung)
{
    SchrittUhr stehend(Quarn_SystemDienste::ZaehlerFrequenz / 100000, 0);
    Effekte();
    Fleckart(tiles);
    struct Fall
    {
        const char* name;
        R::Posten posten;
        std::function<void()> dazu;
        std::string skript;
        bool laden = false;
        // What the row makes the pass cost at least before the bill, in bounds: the effects a script changed are held
        // at their emission already, and the bill only keeps what passes there within the bound.
        double rohAb = 2.0;
    };
    const auto Lampen = [&](const std::function<void(LichtObjekt&)>& wie = nullptr) {
        return [&, wie] { bildrechnungtest::Lampen(*welt, wie); };
    };
    const auto JedeLampe = [](const std::string& was) {
        return "for (uint i = 0; i < 64; ++i) {\n    LichtObjekt@ l = FindeLicht(\"l\" + i);\n    if (l !is null) " +
               was + ";\n  }\n  return 0.0f;";
    };
    const std::string fleckenDerKarte = "for (uint i = 0; i < 64; ++i) { Fleck@ f = GetFleck(i); if (f !is null) ";
    const auto LevelFlecken = [&](float skalierung) {
        return [&, skalierung] {
            for (int i = 0; i < 64; ++i)
            {
                auto* f = new FleckObjekt(welt.get());
                f->SetPosition(TVektor(0.75f + float(i % 8) * 1.2f, 0.75f + float(i / 8) * 1.2f, 0));
                FleckObjekt::SetzeArt(*f->GetFleck(), 0, skalierung, 1.0f);
            }
        };
    };
    const Fall faelle[] = {
        // Lights: the source's extent, round and along its axes, with the reach unchanged.
        {"Ausdehnung rund", R::LICHTER, Lampen(), JedeLampe("l.SetLichtRadiusAusdehnung(40.0f)")},
        {"Ausdehnung gerichtet", R::LICHTER, Lampen(), JedeLampe("l.SetLichtStreckeAusdehnung(TVektor(40, 40, 0))")},
        {"Ausdehnung geladen", R::LICHTER, Lampen(), JedeLampe("l.SetLichtRadiusAusdehnung(40.0f)"), true},
        {"Reichweite", R::LICHTER, Lampen(), JedeLampe("l.SetRadius(8.0f)")},
        // Lamps high above the ground light little of it until a script lowers them.
        {"Hoehe", R::LICHTER, Lampen([](LichtObjekt& l) { l.SetRadius(5.0f), l.hoehe = 4.95f; }),
         JedeLampe("l.SetLichtHoehe(0.0f)")},
        // Spots pointing down light a small patch until their cone opens.
        {"Kegel", R::LICHTER, Lampen([](LichtObjekt& l) { l.SetRadius(6.0f), l.hoehe = 1.0f, l.kegelAussen = 0.05f,
                                                           l.kegelInnen = 0.02f; }),
         JedeLampe("{ l.SetKegelRadiusAussen(3.14159f); l.SetKegelRadiusInnen(3.14159f); }")},
        {"Schatten", R::LICHTER, Lampen([](LichtObjekt& l) { l.SetRadius(2.2f); }), JedeLampe("l.SetWirftSchatten(true)")},
        {"Lampen des Levels mit Ausdehnung", R::LICHTER, Lampen([](LichtObjekt& l) { l.radialGroesse = 40.0f; }),
         "return 0.0f;"},
        // Decals: laid large, drawn larger through their properties, or placed large by the level.
        {"Fleck gross gelegt", R::FLECKEN, nullptr,
         "for (int i = 0; i < 20; ++i) AddFleck(0, TVektor(1 + i % 8, 1 + i / 8, 0), 40.0f, 40.0f, "
         "TAlphaFarbe(1, 1, 1, 0.5f), 0.0f);\n  return 0.0f;"},
        {"Fleckbreite und -hoehe", R::FLECKEN, LevelFlecken(1.0f), fleckenDerKarte + "{ f.br = 640; f.ho = 640; } }\n  return 0.0f;"},
        {"Fleckbreite geladen", R::FLECKEN, LevelFlecken(1.0f), fleckenDerKarte + "{ f.br = 640; f.ho = 640; } }\n  return 0.0f;", true},
        {"Flecken des Levels gross", R::FLECKEN, LevelFlecken(40.0f), "return 0.0f;"},
        // Particles: the level's components switched, an effect scaled, a definition grown or made to emit more.
        {"Effekt der Komponente", R::PARTIKEL, [&] { Funken(*welt); },
         "for (int i = 0; i < 30; ++i) { PartikelKomponente@ k = GetPartikelKomp(\"p\" + i, 0); if (k !is null) "
         "k.SetEffekt(\"wolke\"); }\n  return 1000.0f;"},
        {"Groesse des Effekts", R::PARTIKEL, nullptr,
         "if (!da) { da = true; for (int i = 0; i < 30; ++i) { Partikeleffekt@ e = GetEffekt(StarteEffekt(\"funke\", "
         "1 + i % 8, 1 + i / 8, 0, TVektor(0, 0, 0))); if (e !is null) e.SetGroesseSkalierung(TVektor(160, 160, 1)); } }"
         "\n  return 0.0f;\n}\nbool da = false;\nvoid ende() {",
         false, 0.0},
        {"Endgroesse der Definition", R::PARTIKEL, nullptr,
         "if (!da) { da = true; for (int i = 0; i < 30; ++i) { uint id = StarteEffekt(\"funke\", 1 + i % 8, 1 + i / 8, "
         "0, TVektor(0, 0, 0)); if (id != 0xFFFFFFFF) { Partikeleffektdefinition@ d = AendereEffekt(id); "
         "d.mStartgroesse = TVektor(1, 1, 0); d.mEndgroesse = TVektor(1000, 1000, 0); } } }\n  return 0.0f;\n}\n"
         "bool da = false;\nvoid ende() {", false, 0.0},
        {"Rate der Definition", R::PARTIKEL, nullptr,
         "if (!da) { da = true; for (int i = 0; i < 30; ++i) { uint id = StarteEffekt(\"funke\", 1 + i % 8, 1 + i / 8, "
         "0, TVektor(0, 0, 0)); if (id != 0xFFFFFFFF) { Partikeleffektdefinition@ d = AendereEffekt(id); "
         "d.mNeuePartikelProSek = 400; d.mStartgroesse = TVektor(96, 96, 0); d.mEndgroesse = TVektor(96, 96, 0); } } }"
         "\n  return 0.0f;\n}\nbool da = false;\nvoid ende() {", false, 0.0},
    };
    size_t faelleGeprueft = 0;
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        ASSERT_NO_FATAL_FAILURE(Level(fall.skript, fall.dazu));
        const bool vomLevel = fall.skript == "return 0.0f;";
        if (!vomLevel)
        {
            // As placed: drawn whole, no line.
            EXPECT_LT(Kosten(fall.posten, false), 1.0);
            EXPECT_EQ(Kosten(fall.posten, true), Kosten(fall.posten, false));
        }
        double hoechstens = 0.0, roh = 0.0;
        for (int bild = 0; bild < 30; ++bild)
        {
            Bild();
            if (fall.laden && bild == 15)
                ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("spielstand.lvl", {}));
            roh = std::max(roh, Kosten(fall.posten, false));
            hoechstens = std::max(hoechstens, Kosten(fall.posten, true));
        }
        RecordProperty(std::string("roh_") + fall.name, std::to_string(roh));
        RecordProperty(std::string("gezeichnet_") + fall.name, std::to_string(hoechstens));
        EXPECT_GE(roh, fall.rohAb);
        EXPECT_LE(hoechstens, 1.0);
        const size_t zeilen = ZeilenDerRechnung();
        if (roh > 1.0)
        {
            // The bound is used, not left empty, and said once.
            EXPECT_GT(hoechstens, 0.5);
            EXPECT_GT(R::Gekuerzt(*welt, fall.posten), 0u);
            EXPECT_EQ(zeilen, 1u) << ::testing::PrintToString(log.zeilen);
        }
        else
        {
            EXPECT_EQ(R::Gekuerzt(*welt, fall.posten), 0u);
            EXPECT_EQ(zeilen, 0u) << ::testing::PrintToString(log.zeilen);
        }
        EXPECT_EQ(Zeilen("es wird nicht mehr ausgeführt"), 0u);
        ++faelleGeprueft;
    }
    EXPECT_EQ(faelleGeprueft, std::size(faelle));
}

// An effect's weight at the door counts the largest particle its definition draws, whether it starts that large,
// grows to it or shrinks from it.
TEST(DefinitionsGewicht, DasGroessteGezeichneteTeilchenZaehlt)
{
    const double tausend = 1000.0 * 1000.0 / LevelKontingent::PartikelBezugsFlaeche;
    for (const auto& [start, ende] : {std::pair{1000.0f, 1.0f}, std::pair{1.0f, 1000.0f}, std::pair{1000.0f, 1000.0f}})
    {
        SCOPED_TRACE(std::to_string(start) + " -> " + std::to_string(ende));
        Partikeleffektdefinition d;
        d.mStartgroesse = TVektor(start, start, 0);
        d.mEndgroesse = TVektor(ende, ende, 0);
        EXPECT_DOUBLE_EQ(LevelKontingent::DefinitionsGewicht(d), tausend);
    }
}
}
