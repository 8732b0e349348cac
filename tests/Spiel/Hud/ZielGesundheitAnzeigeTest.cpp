// ZielGesundheitAnzeigeTest.cpp -- the monster health bar: filling and fading, the picture instead of the caption,
// hiding, a monster that goes (or whose slot another takes), films, and the 'ZGAN' segment in its versions.
#include "HudTestHilfe.h"

#include "Hud/SpielerAnzeige.h"
#include "Hud/ZielGesundheitAnzeige.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/MonsterObjekt.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace
{
class ZielGesundheitTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        monster = new Logik::MonsterObjekt(&welt);
        monster->SetMaxGesundheit(100.0f);
        monster->SetGesundheit(60.0f);
        grafik->sequenzen["bossbild"].AddFrame(34, TZeit::AusSekunden(0.1f));
        grafik->aktiveDefs["boss"].SetSequenz("anim", &grafik->sequenzen["bossbild"]);
    }
    // The world clock moves on, then the bar draws; the strength of its filled ring (-1 when nothing was drawn).
    float Frame(float sekunden, bool sichtbar = true)
    {
        welt.zeit.Weiter(TZeit::AusSekunden(sekunden));
        Vergiss();
        balken.Zeichne(&welt, sichtbar);
        return boegen.empty() ? -1.0f : boegen.back().farben[0][3];
    }

    Logik::Welt welt;
    Logik::MonsterObjekt* monster = nullptr;
    Spiel::ZielGesundheitAnzeige balken;
};
}

TEST_F(ZielGesundheitTest, FuelltSichUndBlendetEin)
{
    EXPECT_EQ(Frame(0.1f), -1.0f);
    balken.ZeigeGesundheit(&welt, monster, "BOSS", false, 0.5f);
    EXPECT_EQ(balken.gezeigteGesundheit, 0.0f);
    struct Schritt
    {
        float gezeigt, staerke;
    } const schritte[] = {{10, 0.1f}, {20, 0.2f}, {30, 0.3f}, {40, 0.4f}, {50, 0.5f},
                          {60, 0.6f}, {60, 0.7f}, {60, 0.8f}, {60, 0.9f}, {60, 1.0f}};
    for (const Schritt& s : schritte)
    {
        EXPECT_NEAR(Frame(0.1f), s.staerke, 1e-4f);
        EXPECT_NEAR(balken.gezeigteGesundheit, s.gezeigt, 1e-3f);
    }
    // 60 % of the ring: 24 of 40 pieces, in the normal ring graphic, with the caption in the middle.
    size_t voll = 0;
    for (const Logik::WurmInstanz& b : boegen)
        voll += b.farben[0][3] == 1.0f;
    EXPECT_EQ(voll, 24u);
    EXPECT_EQ(boegen.back().grafik[1],
              float(Spiel::SpielAtlas->GetEintrag(Spiel::ZielGesundheitAnzeige::GrafikNormal)->y));
    EXPECT_EQ(Geschrieben(), "BOSS");
    // A changed maximum is the full ring from the next frame on.
    monster->SetMaxGesundheit(200.0f);
    Frame(0.02f);
    EXPECT_EQ(balken.maxGesundheit, 200.0f);
}

TEST_F(ZielGesundheitTest, BildStattBeschriftung)
{
    balken.ZeigeGesundheit(&welt, monster, "ALT", false, 0.5f);
    balken.ZeigeGesundheit(&welt, monster, "gfx_boss", true, 0.5f);
    EXPECT_EQ(balken.bild.sequenz, &grafik->sequenzen["bossbild"]);
    EXPECT_EQ(balken.text, "ALT");
    Frame(2.0f);
    EXPECT_TRUE(Geschrieben().empty());
    const auto bilder = Gezeichnet(*geraet, *grafik->farbAtlas);
    ASSERT_EQ(bilder.size(), 1u);
    ASSERT_EQ(bilder[0].size(), 1u);
    EXPECT_EQ(bilder[0][0].breite, 6.0f);
    EXPECT_EQ(bilder[0][0].hoehe, 5.0f);
    EXPECT_EQ(boegen.back().grafik[1],
              float(Spiel::SpielAtlas->GetEintrag(Spiel::ZielGesundheitAnzeige::GrafikWeiss)->y));
    // No such definition: the whole text, prefix included, is the caption.
    balken.ZeigeGesundheit(&welt, monster, "gfx_fehlt", false, 0.5f);
    EXPECT_EQ(balken.bild.sequenz, nullptr);
    EXPECT_EQ(balken.text, "gfx_fehlt");
}

TEST_F(ZielGesundheitTest, VerbergenBlendetMitDenLetztenWertenAus)
{
    balken.ZeigeGesundheit(&welt, monster, "BOSS", false, 0.5f);
    Frame(2.0f);
    balken.ZeigeGesundheit(&welt, nullptr, "", false, 0.5f);
    EXPECT_EQ(balken.monsterId, Spiel::ZielGesundheitAnzeige::KeinMonster);
    EXPECT_TRUE(balken.text.empty());
    EXPECT_NEAR(Frame(0.25f), 0.75f, 1e-4f);
    EXPECT_NEAR(balken.gezeigteGesundheit, 60.0f, 1e-3f);
    EXPECT_NEAR(Frame(0.5f), 0.25f, 1e-4f);
    EXPECT_EQ(Frame(0.25f), -1.0f);
}

TEST_F(ZielGesundheitTest, MonsterWegOderSlotNeuBelegt)
{
    // Gone more than a second after it was shown: the bar goes in the same frame.
    balken.ZeigeGesundheit(&welt, monster, "BOSS", false, 0.5f);
    Frame(1.5f);
    const int id = monster->GetId();
    delete monster;
    EXPECT_EQ(Frame(0.02f), -1.0f);
    // A new creature in the same slot is not the one the bar was shown for.
    auto* neu = new Logik::MonsterObjekt(&welt);
    ASSERT_EQ(neu->GetId(), id);
    EXPECT_EQ(Frame(0.02f), -1.0f);
    EXPECT_EQ(balken.FindeMonster(welt), nullptr);

    // Gone 0.3 s after being shown: from 0.3 the strength turns to 1 - t and reaches 0 at one second.
    balken.ZeigeGesundheit(&welt, neu, "BOSS", false, 0.5f);
    EXPECT_NEAR(Frame(0.3f), 0.3f, 1e-4f);
    delete neu;
    EXPECT_NEAR(Frame(0.0f), 0.7f, 1e-4f);
    EXPECT_NEAR(Frame(0.5f), 0.2f, 1e-4f);
    EXPECT_EQ(Frame(0.2f), -1.0f);
}

TEST_F(ZielGesundheitTest, FilmVerbirgtDenBalkenBisZuSeinemEnde)
{
    balken.ZeigeGesundheit(&welt, monster, "BOSS", false, 0.5f);
    Frame(3.0f);
    EXPECT_EQ(Frame(0.02f, false), -1.0f);
    EXPECT_EQ(Frame(0.02f, true), 1.0f);
}

// Which figure the bar belongs to: its caption stands over the monster in the world for the first seconds the bar
// is seen, then goes; a film's time does not count, a load shows it again, and a gone monster has none.
TEST_F(ZielGesundheitTest, NameStehtAnfangsUeberSeinerFigur)
{
    monster->form.SetzeKreis(1.0f);
    monster->SetPosition(TVektor(10.0f, 8.0f, 0.0f));
    Logik::ZeichenDurchgang ansicht(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(12.0f, 7.0f, 0.0f));
    ansicht.linksOben = TVektor(0.0f, 0.0f, 0.0f);
    // The white copy's glyphs (the dark ones around it are written first): how many, their middle and their foot.
    struct Name
    {
        int glyphen = 0;
        float mitte = 0.0f, fuss = 0.0f;
    };
    const auto Namen = [&](bool sichtbar) {
        Vergiss();
        balken.ZeichneNamen(welt, ansicht, sichtbar);
        Name n;
        float links = 1e9f, rechts = -1e9f;
        for (const auto& liste : Gezeichnet(*geraet, schrift->atlas))
            for (const Quarn_GrafikInstanz& g : liste)
                if (g.r > 0.5f)
                {
                    ++n.glyphen;
                    links = std::min(links, g.zielX);
                    rechts = std::max(rechts, g.zielX + g.breite);
                    n.fuss = std::max(n.fuss, g.zielY + g.hoehe);
                }
        n.mitte = 0.5f * (links + rechts);
        return n;
    };

    balken.ZeigeGesundheit(&welt, monster, "BOSS", false, 0.5f);
    Frame(1.0f);
    Name n = Namen(true);
    ASSERT_EQ(n.glyphen, 4);
    // Over eight dark copies, its rim.
    std::string neunmal;
    for (int i = 0; i < 9; ++i)
        neunmal += "BOSS";
    EXPECT_EQ(Geschrieben(), neunmal);
    // Centred over the figure, its foot a little above the figure's edge (radius 1 at y 8).
    EXPECT_NEAR(n.mitte, 10.0f * Logik::ZeichenDurchgang::PixelProTile, 2.0f);
    EXPECT_LE(n.fuss, (8.0f - 1.0f) * Logik::ZeichenDurchgang::PixelProTile + 1.0f);
    EXPECT_GE(n.fuss, (8.0f - 2.0f) * Logik::ZeichenDurchgang::PixelProTile);
    EXPECT_EQ(Namen(false).glyphen, 0);

    // A film's seconds do not count; seen for five seconds in all, it is gone.
    for (int i = 0; i < 20; ++i)
        Frame(0.5f, false);
    EXPECT_EQ(Namen(true).glyphen, 4);
    for (int i = 0; i < 7; ++i)
        Frame(0.5f);
    EXPECT_EQ(Namen(true).glyphen, 4);
    Frame(0.5f);
    EXPECT_EQ(Namen(true).glyphen, 0);

    // After a load it is shown again; a picture bar has no caption to show.
    TSpeicher s;
    balken.Speichere(s);
    s.Zurueckspulen();
    balken.Lade(s);
    Frame(0.5f);
    EXPECT_EQ(Namen(true).glyphen, 4);
    balken.ZeigeGesundheit(&welt, monster, "gfx_boss", false, 0.5f);
    Frame(0.5f);
    EXPECT_EQ(Namen(true).glyphen, 0);

    balken.ZeigeGesundheit(&welt, monster, "BOSS", false, 0.5f);
    Frame(0.5f);
    delete monster;
    Frame(0.02f);
    EXPECT_EQ(Namen(true).glyphen, 0);
}

// The name in the ring's middle is there while the player learns it and then leaves the ring to tell the fight: whole
// for four seconds of the world's clock, fading in the fifth, gone after five, while the ring stays; a film's
// seconds do not count.
TEST_F(ZielGesundheitTest, NameVerlaesstDenRingNachFuenfSekunden)
{
    balken.ZeigeGesundheit(&welt, monster, "BOSS", false, 0.5f);
    // The caption's strength in the frame (0 when it is not written) and the ring's.
    const auto Schritt = [&](float sekunden, bool sichtbar = true) {
        const float ring = Frame(sekunden, sichtbar);
        float name = 0.0f;
        for (const auto& liste : Gezeichnet(*geraet, schrift->atlas))
            for (const Quarn_GrafikInstanz& g : liste)
                name = std::max(name, g.a);
        return std::pair(Geschrieben() == "BOSS" ? name : 0.0f, ring);
    };
    struct Fall
    {
        float weiter;
        bool sichtbar;
        float name, ring;
    } const faelle[] = {{1.0f, true, 1.0f, 1.0f},  {2.9f, true, 1.0f, 1.0f},  {20.0f, false, 0.0f, -1.0f},
                        {0.02f, true, 1.0f, 1.0f}, {0.58f, true, 0.5f, 1.0f}, {0.4f, true, 0.1f, 1.0f},
                        {0.1f, true, 0.0f, 1.0f},  {60.0f, true, 0.0f, 1.0f}};
    float gesehen = 0.0f;
    for (const Fall& f : faelle)
    {
        gesehen += f.sichtbar ? f.weiter : 0.0f;
        SCOPED_TRACE(testing::Message() << "seen " << gesehen << " s");
        const auto [name, ring] = Schritt(f.weiter, f.sichtbar);
        EXPECT_NEAR(name, f.name, 0.01f);
        EXPECT_EQ(ring, f.ring);
    }
    // A load shows it again, as over the figure.
    TSpeicher s;
    balken.Speichere(s);
    s.Zurueckspulen();
    balken.Lade(s);
    EXPECT_NEAR(Schritt(0.5f).first, 1.0f, 0.01f);
}

TEST_F(ZielGesundheitTest, SegmentInAllenVersionen)
{
    balken.ZeigeGesundheit(&welt, monster, "gfx_boss", true, 0.8f);
    Frame(0.3f);
    TSpeicher s;
    balken.Speichere(s);
    s.Zurueckspulen();
    Spiel::ZielGesundheitAnzeige gelesen;
    gelesen.Lade(s);
    EXPECT_EQ(gelesen.monsterId, uint32_t(monster->GetId()));
    EXPECT_EQ(gelesen.alsWeisser, true);
    EXPECT_EQ(gelesen.grossSkal, 0.8f);
    EXPECT_EQ(gelesen.bild.sequenz, &grafik->sequenzen["bossbild"]);
    EXPECT_EQ(gelesen.gezeigteGesundheit, balken.gezeigteGesundheit);
    EXPECT_EQ(gelesen.aenderZeit, balken.aenderZeit);
    // After loading the id is resolved afresh.
    EXPECT_EQ(gelesen.FindeMonster(welt), monster);

    // Older segments leave the later fields as they were.
    for (uint32_t version : {256u, 257u})
    {
        TSpeicher alt;
        TSegmentSchreiber w(alt, Spiel::ZielGesundheitAnzeige::Kennung, version);
        w << 7u << std::string("ALT") << 1.0f << 2.0f << 3.0f << TZeit(5) << TZeit(6);
        if (version >= 257)
        {
            w << false;
            Logik::AnimZustand().Speichere(alt);
        }
        w.Ende();
        alt.Zurueckspulen();
        Spiel::ZielGesundheitAnzeige b;
        b.alsWeisser = true;
        b.grossSkal = 0.9f;
        b.bild.SetAnim(&grafik->sequenzen["bossbild"], Logik::AnimZustand::SCHLEIFE);
        b.Lade(alt);
        EXPECT_EQ(b.monsterId, 7u);
        EXPECT_EQ(b.text, "ALT");
        EXPECT_EQ(b.maxGesundheit, 3.0f);
        EXPECT_EQ(b.grossSkal, 0.9f) << version;
        EXPECT_EQ(b.alsWeisser, version < 257) << version;
        EXPECT_EQ(b.bild.sequenz == nullptr, version >= 257) << version;
    }

    // A segment cut short throws and changes nothing.
    TSpeicher kurz;
    kurz.SchreibeDaten(s.GetDaten(), s.GetGroesse() - 9);
    kurz.Zurueckspulen();
    Spiel::ZielGesundheitAnzeige b;
    EXPECT_THROW(b.Lade(kurz), Quarn_Ausnahme);
    EXPECT_EQ(b.monsterId, Spiel::ZielGesundheitAnzeige::KeinMonster);
    EXPECT_EQ(b.grossSkal, 0.5f);
}
