// KreaturTestWelt.h -- a world on a small map over a tile manager filled in code, for creature and player tests.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <angelscript.h>

#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Objekte/MonsterObjekt.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace kreaturtest
{
// Tiles (every picture solid, so a tile covers its whole cell): a floor of ground GRAS, a wall blocking
// walking, sight and shots, a collectable tile, a burnable floor, a floor of poison ground, a floor of ground
// with a script, a floor with step sounds.
enum Tile : uint32_t
{
    BODEN = 1,
    WAND = 2,
    SAMMEL = 3,
    BRENNBAR = 4,
    GIFT = 5,
    SKRIPT = 6,
    SCHRITT = 7,
};
enum Boden : int32_t
{
    B_NICHTS = 0,
    B_GRAS = 1,
    B_GIFT = 2,   // 10 poison damage per second
    B_SKRIPT = 3, // runs a script when one is set
    B_SCHRITT = 4,
};

// The manager of the running game while it lives; the one before comes back after it.
class TestTiles
{
public:
    TestTiles() : tv(std::make_unique<Logik::TileVerwaltung>()), vorher(Logik::gTileVerwaltung)
    {
        using namespace Logik;
        struct
        {
            uint32_t index, flags;
            int32_t boden;
        } const tiles[] = {{0, 0, 0},
                           {BODEN, 0, B_GRAS},
                           {WAND, blockiertLauf | blockiertSicht | blockiertSchuss, B_NICHTS},
                           {SAMMEL, sammelbar, B_GRAS},
                           {BRENNBAR, kannBrennen, B_GRAS},
                           {GIFT, 0, B_GIFT},
                           {SKRIPT, 0, B_SKRIPT},
                           {SCHRITT, 0, B_SCHRITT}};
        for (const auto& t : tiles)
        {
            TileDaten d;
            d.flags = t.flags;
            d.boden = t.boden;
            tv->tiles.SetzeAn(t.index, d);
            PixelMaske voll;
            for (uint64_t& zeile : voll.zeilen)
                zeile = ~uint64_t(0);
            tv->masken.SetzeAn(t.index, voll);
        }
        for (const char* name : {"nichts", "gras", "gift", "skript", "schritt"})
            tv->boeden.emplace_back().name = name;
        tv->boeden[B_GIFT].schadenMenge = 10.0f;
        tv->boeden[B_GIFT].schadenArt = Logik::Schaden_Gift;
        tv->boeden[B_SCHRITT].schrittSound = "schritt1.ogg";
        tv->boeden[B_SCHRITT].schrittAnzahl = 2;
        tv->boeden[B_SCHRITT].schrittAbstand = 0.75f;
        Logik::gTileVerwaltung = tv.get();
    }
    ~TestTiles() { Logik::gTileVerwaltung = vorher; }

    std::unique_ptr<Logik::TileVerwaltung> tv;

private:
    Logik::TileVerwaltung* vorher;
};

// A breite x hoehe map of BODEN under a world whose clock the test advances.
struct TestWelt
{
    TestWelt(uint32_t breite = 10, uint32_t hoehe = 10)
    {
        welt.karte.SetGroesse(breite, hoehe);
        Fuelle(0, 0, breite, hoehe, 0, BODEN);
    }
    void Fuelle(uint32_t x0, uint32_t y0, uint32_t breite, uint32_t hoehe, uint32_t ebene, uint32_t tile)
    {
        for (uint32_t y = y0; y < y0 + hoehe; ++y)
            for (uint32_t x = x0; x < x0 + breite; ++x)
                welt.karte.GetZelle(x, y).tile[ebene] = tile;
    }
    // A wall in the upper layer 4.
    void Wand(uint32_t x0, uint32_t y0, uint32_t breite, uint32_t hoehe) { Fuelle(x0, y0, breite, hoehe, 4, WAND); }
    // Advances the world clock by one step and returns it.
    TZeit Schritt(float sekunden)
    {
        const TZeit s = TZeit::AusSekunden(sekunden);
        welt.zeit.Weiter(s);
        return s;
    }

    TestTiles tiles;
    Logik::Welt welt;
    Logik::ZeichenDurchgang ansicht{1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(0, 0, 0)};
};

// A creature of the base that records its damage and its wall contacts, and can refuse them.
class TestKreatur : public Logik::MonsterObjekt
{
public:
    struct Schaden
    {
        Logik::BasisObjekt* taeter;
        TVektor wo;
        float menge;
        unsigned art;
        bool mitBluten;
    };
    TestKreatur(Logik::Welt* welt, const TVektor& p, float radius = 0.5f,
                unsigned flags = Logik::MonsterObjekt::StandardFlags | Logik::Objekt_KollidiertMitWesen)
        : MonsterObjekt(welt, flags)
    {
        SetPosition(p);
        LaufKollRadius = radius;
        form.SetzeKreis(radius);
    }
    Logik::SchadenReaktion NimmSchaden(Logik::BasisObjekt* taeter, const TVektor& wo, float menge,
                                       const TVektor& richtung, unsigned art, bool mitBluten) override
    {
        schaeden.push_back({taeter, wo, menge, art, mitBluten});
        return MonsterObjekt::NimmSchaden(taeter, wo, menge, richtung, art, mitBluten);
    }
    bool StoesstAn(const TVektor& punkt) override
    {
        anstoesse.push_back(punkt);
        return anstossen;
    }
    void SetAggressiv(unsigned feindId) override { feind = feindId; }
    bool IstAggressiv() const override { return feind != 0xFFFFFFFFu; }

    std::vector<Schaden> schaeden;
    std::vector<TVektor> anstoesse;
    bool anstossen = true;
    unsigned feind = 0xFFFFFFFFu;
};

// The script engine with stand-ins for the object types that tile and ground scripts name.
class TestSkripte
{
public:
    TestSkripte()
    {
        Logik::SkriptVerwaltung::Init();
        Logik::SkriptVerwaltung::RegistriereKlasse("MonsterObjekt", 0,
                                                   AngelScript::asOBJ_REF | AngelScript::asOBJ_NOCOUNT);
        Logik::SkriptVerwaltung::RegistriereKlasse("SpielerObjekt", 0,
                                                   AngelScript::asOBJ_REF | AngelScript::asOBJ_NOCOUNT);
        Logik::SkriptVerwaltung::RegistriereGlobaleFunktion("void Zaehle()", AngelScript::asFUNCTION(Zaehle));
        zaehler = 0;
    }
    ~TestSkripte() { Logik::SkriptVerwaltung::Schluss(); }

    static void Zaehle() { ++zaehler; }
    static inline int zaehler = 0;
};

// An empty graphics manager of the running game with the given sequences, each of frames of 0.1 s.
class TestGrafik
{
public:
    TestGrafik() : grafik(std::make_unique<Logik::GrafikVerwaltung>(64)) { Logik::gGrafikVerwaltung = grafik.get(); }
    ~TestGrafik() { Logik::gGrafikVerwaltung = nullptr; }
    Logik::AnimSequenz* Sequenz(const std::string& name, int frames)
    {
        Logik::AnimSequenz& s = grafik->sequenzen[name];
        s.Leere();
        for (int i = 0; i < frames; ++i)
            s.AddFrame(i, TZeit::AusSekunden(0.1f));
        return &s;
    }
    Logik::ObjektDef& Def(const std::string& name) { return grafik->aktiveDefs[name]; }

    std::unique_ptr<Logik::GrafikVerwaltung> grafik;
};

// Makes the particle definitions exist (empty), so that effects of these names run and can be counted.
inline void DefiniereEffekte(std::initializer_list<std::string> namen)
{
    for (const std::string& name : namen)
        if (Logik::PartikelVerwaltung::FindeDefinition(name) < 0)
            Logik::PartikelVerwaltung::AddDefinition(name, Partikeleffektdefinition{});
}

// The running effects of the world whose definition name begins with the text.
inline int LaufendeEffekte(Logik::Welt& welt, const std::string& anfang)
{
    int n = 0;
    for (const Logik::Partikeleffekt& e : welt.partikelWelt.GetEffekte())
        for (const auto& [name, id] : Logik::PartikelVerwaltung::GetNamen())
            if (name.rfind(anfang, 0) == 0 && Logik::PartikelVerwaltung::GetDefinition(uint32_t(id)) == e.definition)
                ++n;
    return n;
}
}
