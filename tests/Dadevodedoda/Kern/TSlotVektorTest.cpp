// TSlotVektorTest.cpp -- growth, slot reuse, placement, iteration and copies of the slot vector.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Kern/TSlotVektor.h"

namespace
{
// Collects the occupied indices through the iterator, not through IstBelegt, so each test that
// uses it checks iteration order as well.
template <class T> std::vector<uint32_t> Belegte(const TSlotVektor<T>& v)
{
    std::vector<uint32_t> indizes;
    for (auto it = v.begin(); it != v.end(); ++it)
        indizes.push_back(it.GetIndex());
    return indizes;
}
}

TEST(TSlotVektor, WaechstVon64Auf128Auf256UndNimmtDieNiedrigsteFreieLuecke)
{
    TSlotVektor<int> v;
    // A new vector holds no storage; the first insertion brings the first 64 slots.
    EXPECT_EQ(v.GetKapazitaet(), 0u);
    EXPECT_EQ(v.Einfuegen(100), 0u);
    EXPECT_EQ(v.GetKapazitaet(), 64u);
    for (int i = 1; i < 64; ++i)
        EXPECT_EQ(v.Einfuegen(100 + i), uint32_t(i));
    EXPECT_EQ(v.Einfuegen(164), 64u);
    EXPECT_EQ(v.GetKapazitaet(), 128u);
    for (int i = 65; i < 128; ++i)
        v.Einfuegen(100 + i);
    // The vector is full at 128, so the hole at 70 is the one free slot. Filling it needs no
    // growth; the insertion after it finds nothing free, doubles the capacity and lands in slot
    // 128.
    v.Entferne(70);
    EXPECT_FALSE(v.IstBelegt(70));
    EXPECT_EQ(v.Einfuegen(-1), 70u);
    EXPECT_EQ(v.GetKapazitaet(), 128u);
    EXPECT_EQ(v.Einfuegen(-2), 128u);
    EXPECT_EQ(v.GetKapazitaet(), 256u);
    // Elements moved along with every growth.
    EXPECT_EQ(v[0], 100);
    // Values were inserted as index + 100, so slot 63 holds 163 and slot 127 holds 227.
    EXPECT_EQ(v[63], 163);
    EXPECT_EQ(v[70], -1);
    EXPECT_EQ(v[127], 227);
}

TEST(TSlotVektor, EntfernenGibtDenSlotFuerDieNaechsteEinfuegungFrei)
{
    TSlotVektor<int> v;
    for (int i = 0; i < 10; ++i)
        v.Einfuegen(i);
    v.Entferne(3);
    v.Entferne(3); // a free slot stays free and lowers nothing further
    EXPECT_EQ(v.Einfuegen(33), 3u);
    EXPECT_EQ(v.Einfuegen(10), 10u);
    // Freed in the order 7, 2 but reused as 2, 7: the search start has to drop to the lowest freed
    // slot. After that slots 0 to 10 are full and the next one is 11.
    v.Entferne(7);
    v.Entferne(2);
    EXPECT_EQ(v.Einfuegen(0), 2u);
    EXPECT_EQ(v.Einfuegen(0), 7u);
    EXPECT_EQ(v.Einfuegen(0), 11u);
}

TEST(TSlotVektor, IteriertBelegteSlotsAufsteigendBisZurKapazitaet)
{
    TSlotVektor<int> v;
    v.SetzeAn(0, 1);
    v.SetzeAn(5, 2);
    // Index 64 is one past the first 64 slots, so this grows the vector, and the iterator must
    // cross the empty slots 6 to 63.
    v.SetzeAn(64, 3);
    EXPECT_EQ(Belegte(v), (std::vector<uint32_t>{0, 5, 64}));
    // The count from the occupancy words, across both words of a pair and the next pair.
    EXPECT_EQ(v.Belegte(), 3u);
    // Slot 37 lies in the upper half of the first 64 slots, which 0, 5 and 64 leave untouched.
    v.SetzeAn(37, 4);
    EXPECT_EQ(v.Belegte(), 4u);
    EXPECT_EQ(v.Belegte(), Belegte(v).size());
    v.Entferne(37);
    auto it = v.begin();
    EXPECT_EQ(*it, 1);
    ++it;
    ++it;
    EXPECT_EQ(*it, 3);
    ++it;
    // The end position is the capacity, not the slot after the last occupied one.
    EXPECT_EQ(it.GetIndex(), v.GetKapazitaet());
    EXPECT_TRUE(it == v.end());
    EXPECT_FALSE(v.IstBelegt(v.GetKapazitaet()));
    EXPECT_FALSE(v.IstBelegt(0xFFFFFFFFu));
    TSlotVektor<int> leer;
    EXPECT_TRUE(leer.begin() == leer.end());
    EXPECT_EQ(leer.Belegte(), 0u);
}

TEST(TSlotVektor, SetzeAnWaechstAufDieZweierpotenzUeberDemIndex)
{
    // A vorher of 0 means that nothing is reserved first. Index 64 at capacity 64 does not fit and
    // doubles it, index 127 at capacity 128 fits, and index 300 goes directly to 512.
    struct Fall
    {
        uint32_t vorher;
        uint32_t index;
        uint32_t kapazitaet;
    };
    for (const Fall f :
         {Fall{0, 0, 64}, Fall{0, 5, 64}, Fall{0, 100, 128}, Fall{64, 64, 128}, Fall{0, 300, 512}, Fall{128, 127, 128}})
    {
        TSlotVektor<int> v;
        if (f.vorher)
            v.Reserviere(f.vorher);
        v.SetzeAn(f.index, 7);
        EXPECT_EQ(v.GetKapazitaet(), f.kapazitaet) << f.index;
        EXPECT_EQ(Belegte(v), std::vector<uint32_t>{f.index});
    }
    TSlotVektor<int> v;
    v.SetzeAn(100, 1);
    // Placing at an occupied index replaces the value and leaves the count at one.
    v.SetzeAn(100, 2);
    EXPECT_EQ(v[100], 2);
    EXPECT_EQ(Belegte(v), std::vector<uint32_t>{100});
    // Placing at 100 must not move the search start past the free slots below it.
    EXPECT_EQ(v.Einfuegen(9), 0u);
}

TEST(TSlotVektor, SetzeAnJenseitsDerHoechstkapazitaetWirdAbgelehnt)
{
    // The capacity stops at 2^31 slots: a larger index has no slot and must not be written past the block.
    for (const uint32_t index : {0x80000000u, 0x80000001u, 0xFFFFFFFFu})
    {
        TSlotVektor<char> v;
        // One element is placed first to show that the refused call leaves capacity and contents
        // as they were.
        v.SetzeAn(3, 'a');
        EXPECT_THROW(v.SetzeAn(index, 'x'), std::bad_alloc) << index;
        EXPECT_EQ(v.GetKapazitaet(), 64u);
        EXPECT_EQ(Belegte(v), std::vector<uint32_t>{3});
        EXPECT_FALSE(v.IstBelegt(index));
    }
}

TEST(TSlotVektor, KopieHatGleicheBelegungUndNimmtDanachDieNiedrigsteFreieLuecke)
{
    TSlotVektor<int> voll;
    for (int i = 0; i < 100; ++i)
        voll.Einfuegen(i);
    TSlotVektor<int> duenn;
    duenn.SetzeAn(3, 33);
    duenn.SetzeAn(8, 88);

    // The target had a high hint; after the copy the free slot 0 must be found again.
    voll = duenn;
    // The 100 elements had needed 128 slots; assignment takes over the capacity of the source,
    // here 64.
    EXPECT_EQ(voll.GetKapazitaet(), 64u);
    EXPECT_EQ(Belegte(voll), (std::vector<uint32_t>{3, 8}));
    EXPECT_EQ(voll[8], 88);
    EXPECT_EQ(voll.Einfuegen(1), 0u);

    TSlotVektor<int> kopie(duenn);
    EXPECT_EQ(kopie.Einfuegen(1), 0u);
    // Inserting into the copy must leave the source alone, so the two share no storage.
    EXPECT_EQ(Belegte(duenn), (std::vector<uint32_t>{3, 8}));
}

TEST(TSlotVektor, BesitzendeElementeWerdenGenauEinmalZerstoert)
{
    // The use count is one for this pointer plus one per living element. A missed destructor
    // leaves it too high, a doubled one too low.
    auto zaehler = std::make_shared<int>(0);
    {
        TSlotVektor<std::shared_ptr<int>> v;
        for (int i = 0; i < 130; ++i)
            v.Einfuegen(zaehler);
        EXPECT_EQ(zaehler.use_count(), 131);
        v.Entferne(5);
        EXPECT_EQ(zaehler.use_count(), 130);
        TSlotVektor<std::shared_ptr<int>> kopie;
        kopie.Einfuegen(zaehler);
        kopie = v;
        // 129 elements in v, 129 in kopie and the counter itself make 259; the element kopie held
        // before must be gone.
        EXPECT_EQ(zaehler.use_count(), 259);
        kopie.Leere();
        EXPECT_EQ(zaehler.use_count(), 130);
        EXPECT_TRUE(kopie.begin() == kopie.end());
        EXPECT_EQ(kopie.Einfuegen(zaehler), 0u);
        TSlotVektor<std::shared_ptr<int>> verschoben(std::move(kopie));
        // Moving hands the one element over without copying it: 129 + 1 + 1 = 131.
        EXPECT_EQ(zaehler.use_count(), 131);
        // Slots 0 to 63 remain with slot 5 empty, so 63 elements, one in verschoben and the
        // counter give 65.
        v.Reserviere(64, true); // shrinking drops the elements beyond the new capacity
        EXPECT_EQ(zaehler.use_count(), 65);
    }
    EXPECT_EQ(zaehler.use_count(), 1);
}

TEST(TSlotVektor, FindeFreienSlotMitEigenerKonstruktion)
{
    TSlotVektor<std::string> v;
    v.Einfuegen("a");
    const uint32_t i = v.FindeFreienSlot();
    EXPECT_EQ(i, 1u);
    // FindeFreienSlot does not mark the slot, and no string lives there yet, so assignment would
    // be undefined. The string is built in place first and then marked with SetzeBelegt; without
    // the mark the next insertion would take slot 1 again.
    new (&v[i]) std::string("b");
    v.SetzeBelegt(i);
    EXPECT_EQ(v.Einfuegen("c"), 2u);
    EXPECT_EQ(v[1], "b");
}
