// KollisionsFormTest.cpp -- hit shapes: point, circle and segment tests, the entry limit and the 'FORM' segment.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Mutationen.h"
#include "ObjektRecordHilfe.h"
#include "Objekte/FormInWelt.h"
#include "Objekte/KollisionsForm.h"
#include "Speicher/TSpeicher.h"
#include "SpeicherTestHilfe.h"

using namespace Logik;

namespace
{
constexpr float Keiner = 1.0f;

struct Fall
{
    const char* name;
    float x, y, r; // r: the circle's radius, or the segment's dy for segments
    float anteil;  // expected; 1 = no contact
    float nx, ny;
};

void Pruefe(const Fall& f, const FormKontakt& k)
{
    SCOPED_TRACE(f.name);
    EXPECT_NEAR(k.Anteil, f.anteil, 1e-5f);
    EXPECT_NEAR(k.Normale.x, f.nx, 1e-5f);
    EXPECT_NEAR(k.Normale.y, f.ny, 1e-5f);
    EXPECT_NEAR(k.Normale.z, 0.0f, 1e-5f);
}

// The box (-1, -1) - (1, 1), given with its corners swapped.
KollisionsForm Kasten()
{
    KollisionsForm f;
    f.AddRechteck(1, 1, -1, -1);
    return f;
}

// A circle of radius 1 at the origin in slot 0 and a box right of it in slot 1, overlapping in x 0.5..1.
KollisionsForm Gemischt()
{
    KollisionsForm f;
    f.AddKreis(0, 0, 1);
    f.AddRechteck(0.5f, -0.5f, 2.5f, 0.5f);
    return f;
}
}

TEST(KollisionsForm, AufbauUndUmkreis)
{
    KollisionsForm k = Kasten();
    ASSERT_EQ(k.GetAnzahl(), 1u);
    const KollisionsForm::Eintrag& e = k.GetEintrag(0);
    EXPECT_EQ(e.art, KollisionsForm::RECHTECK);
    EXPECT_EQ(e.a, -1);
    EXPECT_EQ(e.b, -1);
    EXPECT_EQ(e.c, 1);
    EXPECT_EQ(e.d, 1);
    EXPECT_FLOAT_EQ(k.GetRadius(), std::sqrt(2.0f));

    // The farthest corner counts, whichever side it lies on.
    KollisionsForm schief;
    schief.AddRechteck(-3, 0.5f, 1, 4);
    EXPECT_FLOAT_EQ(schief.GetRadius(), 5.0f);

    // A boss of three circles: nothing is recomputed until asked.
    KollisionsForm boss;
    boss.SetzeKreis(0.5f);
    for (float x : {-1.4f, 0.0f, 1.4f})
        boss.AddKreis(x, 0, 0.7f, true);
    EXPECT_EQ(boss.GetRadius(), 0.5f);
    boss.BerechneRadius();
    EXPECT_FLOAT_EQ(boss.GetRadius(), 2.1f);

    // SetzeKreis drops the entries; recomputing a shape without entries gives 0.
    boss.SetzeKreis(0.35f);
    EXPECT_EQ(boss.GetAnzahl(), 0u);
    EXPECT_EQ(boss.GetRadius(), 0.35f);
    boss.BerechneRadius();
    EXPECT_EQ(boss.GetRadius(), 0.0f);
}

TEST(KollisionsForm, HoechstensAchtEintraege)
{
    KollisionsForm f;
    for (int i = 0; i < 8; ++i)
        f.AddKreis(float(i), 0, 0.5f);
    ASSERT_EQ(f.GetAnzahl(), 8u);
    EXPECT_FLOAT_EQ(f.GetRadius(), 7.5f);
    f.AddKreis(20, 0, 1);
    f.AddRechteck(-30, -30, 30, 30);
    EXPECT_EQ(f.GetAnzahl(), 8u);
    EXPECT_FLOAT_EQ(f.GetRadius(), 7.5f);
    EXPECT_FALSE(f.TestePunkt(20, 0).IstKontakt());
}

TEST(KollisionsForm, Punkte)
{
    KollisionsForm kreis;
    kreis.SetzeKreis(0.35f);
    const Fall kreisFaelle[] = {
        {"innen", 0.2f, 0, 0, 0.2f / 0.35f, 1, 0},
        {"schraeg", -0.1f, -0.1f, 0, std::sqrt(0.02f) / 0.35f, -0.70710678f, -0.70710678f},
        {"rand", 0.35f, 0, 0, Keiner, 0, 0},
        {"aussen", 0, 1, 0, Keiner, 0, 0},
    };
    for (const Fall& f : kreisFaelle)
        Pruefe(f, kreis.TestePunkt(f.x, f.y));

    const Fall kastenFaelle[] = {
        {"rechts", 0.5f, 0.25f, 0, 0.5f, 1, 0},
        {"links", -0.5f, 0.25f, 0, 0.5f, -1, 0},
        {"unten", 0.25f, -0.75f, 0, 0.75f, 0, -1},
        {"oben", 0.25f, 0.75f, 0, 0.75f, 0, 1},
        {"ecke (gleich tief: y-Achse)", 0.9f, 0.9f, 0, 0.9f, 0, 1},
        {"mitte", 0, 0, 0, 0, 0, 1},
        {"kante zaehlt nicht", 1, 0, 0, Keiner, 0, 0},
        {"im Umkreis ausserhalb", 1.2f, 0, 0, Keiner, 0, 0},
        {"ausserhalb", 2, 2, 0, Keiner, 0, 0},
    };
    const KollisionsForm kasten = Kasten();
    for (const Fall& f : kastenFaelle)
        Pruefe(f, kasten.TestePunkt(f.x, f.y));

    // Flat box: the axis ratios are taken against the half sizes 1 and 0.25.
    KollisionsForm flach;
    flach.AddRechteck(0.5f, -0.25f, 2.5f, 0.25f);
    Pruefe({"flach", 2.0f, 0.1f, 0, 0.5f, 1, 0}, flach.TestePunkt(2.0f, 0.1f));
    Pruefe({"flach quer", 1.6f, -0.2f, 0, 0.8f, 0, -1}, flach.TestePunkt(1.6f, -0.2f));

    // The lower slot answers, although the box is deeper at x 0.9 (0.6 against 0.9).
    const KollisionsForm gemischt = Gemischt();
    const Fall gemischtFaelle[] = {
        {"beide: der Kreis", 0.9f, 0, 0, 0.9f, 1, 0},
        {"nur der Kasten", 2.0f, 0.25f, 0, 0.5f, 0, 1},
        {"keiner", 0, 1.5f, 0, Keiner, 0, 0},
    };
    for (const Fall& f : gemischtFaelle)
        Pruefe(f, gemischt.TestePunkt(f.x, f.y));
}

TEST(KollisionsForm, Kreise)
{
    KollisionsForm kreis;
    kreis.SetzeKreis(1);
    const Fall kreisFaelle[] = {
        {"beruehrt", 1.5f, 0, 1, 0.75f, 1, 0},
        {"rand", 2, 0, 1, Keiner, 0, 0},
        {"weit", 0, -3, 1, Keiner, 0, 0},
    };
    for (const Fall& f : kreisFaelle)
        Pruefe(f, kreis.TesteKreis(f.x, f.y, f.r));

    const KollisionsForm kasten = Kasten();
    const Fall kastenFaelle[] = {
        {"seite", 1.5f, 0, 1, 0.75f, 1, 0},
        {"seite unten", 0, -1.8f, 1, 0.9f, 0, -1},
        {"an der Ecke", 1.6f, 1.6f, 1, 0.8f, 0, 1},
        // Inside the grown bounding circle, but more than R away from the corner (1, 1).
        {"neben der Ecke", 2.0f, 1.2f, 1, Keiner, 0, 0},
        {"innen", -0.5f, 0, 0.5f, 1.0f / 3.0f, -1, 0},
    };
    for (const Fall& f : kastenFaelle)
        Pruefe(f, kasten.TesteKreis(f.x, f.y, f.r));

    const KollisionsForm gemischt = Gemischt();
    Pruefe({"gemischt: Kreis zuerst", 1.2f, 0, 0.5f, 0.8f, 1, 0}, gemischt.TesteKreis(1.2f, 0, 0.5f));
    Pruefe({"gemischt: nur Kasten", 2.75f, 0, 0.5f, 1.25f / 1.5f, 1, 0}, gemischt.TesteKreis(2.75f, 0, 0.5f));
}

TEST(KollisionsForm, Strecken)
{
    KollisionsForm kreis;
    kreis.SetzeKreis(1);
    // Fall: start x, y; r holds dy, the way's dx is given apart.
    struct S
    {
        Fall f;
        float dx;
    };
    const S kreisFaelle[] = {
        {{"quer", -2, 0, 0, 0.25f, -1, 0}, 4},       {{"schraeg von oben", 0, 3, -4, 0.5f, 0, 1}, 0},
        {{"zu kurz", -3, 0, 0, Keiner, 0, 0}, 1.5f}, {{"vorbei", -2, 1.5f, 0, Keiner, 0, 0}, 4},
        {{"ohne Weg", 0, 0, 0, Keiner, 0, 0}, 0},
    };
    for (const S& s : kreisFaelle)
        Pruefe(s.f, kreis.TesteStrecke(s.f.x, s.f.y, s.dx, s.f.r));

    // A box and a circle beyond it: the nearer crossing wins whatever the slot order.
    KollisionsForm vorn, hinten;
    vorn.AddRechteck(-1, -1, 1, 1);
    vorn.AddKreis(3, 0, 0.5f);
    hinten.AddKreis(3, 0, 0.5f);
    hinten.AddRechteck(-1, -1, 1, 1);
    ASSERT_FLOAT_EQ(vorn.GetRadius(), 3.5f);
    for (const KollisionsForm* f : {&vorn, &hinten})
    {
        Pruefe({"von rechts: der Kreis", 5, 0, 0, 0.15f, 1, 0}, f->TesteStrecke(5, 0, -10, 0));
        Pruefe({"von links: der Kasten", -5, 0.5f, 0, 0.4f, -1, 0}, f->TesteStrecke(-5, 0.5f, 10, 0));
        Pruefe({"durch den Umkreis vorbei", -5, 2, 0, Keiner, 0, 0}, f->TesteStrecke(-5, 2, 10, 0));
    }
    // A start inside a box hits at once.
    EXPECT_EQ(vorn.TesteStrecke(0, 0, 1, 0).Anteil, 0.0f);
}

TEST(KollisionsForm, OhneUmkreisUndKaputteEintraege)
{
    // Entries without a bounding radius: no test reports anything.
    KollisionsForm f;
    f.AddKreis(0, 0, 1, true);
    ASSERT_EQ(f.GetRadius(), 0.0f);
    EXPECT_FALSE(f.TestePunkt(0, 0).IstKontakt());
    EXPECT_FALSE(f.TesteKreis(0, 0, 1).IstKontakt());
    EXPECT_FALSE(f.TesteStrecke(-2, 0, 4, 0).IstKontakt());
    f.SetzeKreis(-1);
    EXPECT_FALSE(f.TestePunkt(0, 0).IstKontakt());

    // A box without width and a circle of negative radius (as a record may hold them) touch nothing.
    KollisionsForm mitEintraegen;
    mitEintraegen.AddRechteck(0, -1, 0, 1);
    mitEintraegen.AddKreis(0.5f, 0, -0.3f, true);
    ASSERT_GT(mitEintraegen.GetRadius(), 0.0f);
    for (const FormKontakt& k : {mitEintraegen.TestePunkt(0, 0.5f), mitEintraegen.TestePunkt(0.5f, 0),
                                 mitEintraegen.TesteKreis(0.5f, 0, 0.1f), mitEintraegen.TesteStrecke(0.5f, -2, 0, 4)})
    {
        EXPECT_FALSE(k.IstKontakt());
        EXPECT_EQ(k.Normale.x, 0.0f);
    }
}

namespace
{
void U32(std::vector<uint8_t>& v, uint32_t w)
{
    for (int s = 24; s >= 0; s -= 8)
        v.push_back(uint8_t(w >> s));
}
void F32(std::vector<uint8_t>& v, float f) { U32(v, std::bit_cast<uint32_t>(f)); }

using recordtest::Speicher;

// The record of Gemischt() as the format lays it out.
std::vector<uint8_t> GemischtBytes(uint32_t anzahl = 2, uint8_t kastenArt = 1)
{
    std::vector<uint8_t> inhalt;
    F32(inhalt, Gemischt().GetRadius());
    U32(inhalt, anzahl);
    inhalt.push_back(0);
    for (float w : {0.0f, 0.0f, 1.0f, 0.0f})
        F32(inhalt, w);
    inhalt.push_back(kastenArt);
    for (float w : {0.5f, -0.5f, 2.5f, 0.5f})
        F32(inhalt, w);
    std::vector<uint8_t> b;
    U32(b, 0x464F524Du); // 'FORM'
    U32(b, 0x80000000u | 256);
    const uint64_t laenge = 12 + inhalt.size();
    U32(b, uint32_t(laenge >> 32));
    U32(b, uint32_t(laenge));
    b.insert(b.end(), inhalt.begin(), inhalt.end());
    U32(b, 0x466F726Du); // 'Form'
    return b;
}
}

TEST(KollisionsForm, SegmentAufsByte)
{
    TSpeicher s;
    Gemischt().Speichere(s);
    ASSERT_EQ(BytesAus(s), GemischtBytes());

    // Any kind but 0 reads as a box; written again it is 1.
    TSpeicher sieben = Speicher(GemischtBytes(2, 7));
    KollisionsForm f;
    f.Lade(sieben);
    EXPECT_EQ(sieben.GetPosition(), sieben.GetGroesse());
    EXPECT_EQ(f.GetEintrag(1).art, KollisionsForm::RECHTECK);
    TSpeicher wieder;
    f.Speichere(wieder);
    EXPECT_EQ(BytesAus(wieder), GemischtBytes());
    EXPECT_FLOAT_EQ(f.TestePunkt(2.0f, 0.25f).Anteil, 0.5f);

    // An empty shape is radius and count only.
    TSpeicher leer;
    KollisionsForm().Speichere(leer);
    EXPECT_EQ(leer.GetGroesse(), 4u + 4 + 8 + 8 + 4);
}

TEST(KollisionsForm, ZuVieleEintraegeSindEinLadefehler)
{
    LogMitschnitt log;
    KollisionsForm f;
    f.SetzeKreis(0.35f);
    // Nine claimed: nothing of it is taken, even with the bytes for nine entries present.
    std::vector<uint8_t> b = GemischtBytes(9);
    TSpeicher s = Speicher(b);
    EXPECT_THROW(f.Lade(s), Quarn_Ausnahme);
    EXPECT_EQ(f.GetAnzahl(), 0u);
    EXPECT_EQ(f.GetRadius(), 0.35f);
    EXPECT_TRUE(log.Enthaelt("9 Einträge"));
}

TEST(KollisionsForm, MutationenLadenGanzOderGarNicht)
{
    LogMitschnitt log;
    const std::vector<uint8_t> gut = GemischtBytes();
    auto Versuch = [](const std::vector<uint8_t>& b, size_t n) {
        TSpeicher s;
        s.SchreibeDaten(b.data(), uint32_t(n));
        s.Zurueckspulen();
        KollisionsForm f;
        f.SetzeKreis(0.35f);
        try
        {
            f.Lade(s);
            ASSERT_LE(f.GetAnzahl(), KollisionsForm::MaxEintraege);
            ASSERT_LE(s.GetPosition(), s.GetGroesse());
            // Whatever was read answers every test without leaving the shape.
            f.TestePunkt(0.9f, 0);
            f.TesteKreis(0.9f, 0, 0.5f);
            f.TesteStrecke(-5, 0, 10, 0);
        }
        catch (const Quarn_Ausnahme&)
        {
            ASSERT_EQ(f.GetAnzahl(), 0u);
            ASSERT_EQ(f.GetRadius(), 0.35f);
        }
    };
    FuehreMutationenAus(gut, {0xFFFFFFFFu, 0x80000000u, 9u}, Versuch);
}

TEST(KollisionsForm, GedrehtInDerWelt)
{
    // A bar along the creature's x axis, the creature at (10, 5).
    KollisionsForm balken;
    balken.AddRechteck(0, -0.25f, 2, 0.25f);
    const TVektor pos(10, 5, 3);
    const float halbPi = 1.5707964f, pi = 3.1415927f;
    struct G
    {
        Fall f;
        float winkel;
    };
    const G punkte[] = {
        {{"ungedreht", 11.5f, 5.1f, 0, 0.5f, 1, 0}, 0},
        // Turned a quarter: the bar points along +y; its far end is the local +x side.
        {{"viertel", 10.1f, 6.5f, 0, 0.5f, 0, 1}, halbPi},
        {{"viertel: wo der Balken war", 11.5f, 5.0f, 0, Keiner, 0, 0}, halbPi},
        {{"halb", 8.5f, 4.9f, 0, 0.5f, -1, 0}, pi},
    };
    for (const G& g : punkte)
        Pruefe(g.f, TesteFormPunkt(balken, pos, g.winkel, TVektor(g.f.x, g.f.y, 0)));

    Pruefe({"kreis viertel", 10.0f, 7.4f, 0.5f, 1.4f / 1.5f, 0, 1},
           TesteFormKreis(balken, pos, halbPi, TVektor(10, 7.4f, 0), 0.5f));
    Pruefe({"kreis viertel seitlich", 9.5f, 6.0f, 0.5f, 0.5f / 0.75f, -1, 0},
           TesteFormKreis(balken, pos, halbPi, TVektor(9.5f, 6, 0), 0.5f));

    // Coming from +x in the world, the turned bar is hit on its long side at x 10.25.
    Pruefe({"strecke viertel", 12, 6, 0, 0.4375f, 1, 0},
           TesteFormStrecke(balken, pos, halbPi, TVektor(12, 6, 0), TVektor(-4, 0, 0)));
    Pruefe({"strecke vorbei", 12, 8, 0, Keiner, 0, 0},
           TesteFormStrecke(balken, pos, halbPi, TVektor(12, 8, 0), TVektor(-4, 0, 0)));
}
