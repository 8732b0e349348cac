// TSlotVektor.h -- a vector of slots whose indices stay valid for the whole life of their element.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Registries whose indices are ids (objects, components, GPU objects, decals ...) live in one of these.
// Removing an element frees its slot without moving any other; the next insertion takes the lowest free
// slot. The capacity is always a multiple of 64; one heap block holds the occupancy bits (two 32-bit words
// per 64 slots, bits 0 to 31 in the first word) followed by the elements. No element count is kept.
template <class T> class TSlotVektor
{
public:
    template <bool Konstant> class IteratorBasis
    {
    public:
        using Behaelter = std::conditional_t<Konstant, const TSlotVektor, TSlotVektor>;
        using Wert = std::conditional_t<Konstant, const T, T>;

        IteratorBasis(Behaelter* behaelter, uint32_t index) : behaelter(behaelter), index(index) {}
        Wert& operator*() const { return behaelter->elemente[index]; }
        Wert* operator->() const { return &behaelter->elemente[index]; }
        IteratorBasis& operator++()
        {
            index = behaelter->NaechsterBelegter(index + 1);
            return *this;
        }
        bool operator==(const IteratorBasis& b) const { return index == b.index && behaelter == b.behaelter; }
        uint32_t GetIndex() const { return index; }

    private:
        Behaelter* behaelter;
        uint32_t index;
    };
    using Iterator = IteratorBasis<false>;
    using KonstIterator = IteratorBasis<true>;

    TSlotVektor() = default;
    TSlotVektor(const TSlotVektor& quelle) { *this = quelle; }
    TSlotVektor(TSlotVektor&& quelle) noexcept { Tausche(quelle); }
    TSlotVektor& operator=(const TSlotVektor& quelle);
    TSlotVektor& operator=(TSlotVektor&& quelle) noexcept
    {
        if (this != &quelle)
        {
            TSlotVektor leer;
            Tausche(quelle);
            leer.Tausche(quelle); // the old content leaves with `leer`
        }
        return *this;
    }
    ~TSlotVektor()
    {
        ZerstoereBelegte();
        GibBlockFrei(block);
    }

    // Copies the element into the lowest free slot and returns its index.
    uint32_t Einfuegen(const T& wert) { return EinfuegenIntern(wert); }
    uint32_t Einfuegen(T&& wert) { return EinfuegenIntern(std::move(wert)); }

    // Index of the lowest free slot, growing a full vector to max(64, 2 x capacity). Callers that construct
    // in place store the element at that index and then call SetzeBelegt.
    uint32_t FindeFreienSlot();
    void SetzeBelegt(uint32_t index)
    {
        belegung[index >> 5] |= 1u << (index & 31);
        if (index == hinweis)
            ++hinweis;
    }

    // Stores the element at a given index, growing to the smallest power of two above the index (64 at
    // least). An occupied slot is assigned, a free one constructed. An index at or past the largest capacity
    // throws std::bad_alloc.
    void SetzeAn(uint32_t index, const T& wert);

    // Destroys the element and frees its slot; a free slot is left alone.
    void Entferne(uint32_t index)
    {
        if (!IstBelegt(index))
            return;
        elemente[index].~T();
        belegung[index >> 5] &= ~(1u << (index & 31));
        hinweis = std::min(hinweis, index);
    }

    bool IstBelegt(uint32_t index) const { return index < kapazitaet && (belegung[index >> 5] >> (index & 31)) & 1u; }

    // No check: the caller knows the slot is occupied.
    T& operator[](uint32_t index) { return elemente[index]; }
    const T& operator[](uint32_t index) const { return elemente[index]; }

    Iterator begin() { return Iterator(this, NaechsterBelegter(0)); }
    Iterator end() { return Iterator(this, kapazitaet); }
    KonstIterator begin() const { return KonstIterator(this, NaechsterBelegter(0)); }
    KonstIterator end() const { return KonstIterator(this, kapazitaet); }

    // Reallocates to n slots rounded up to a multiple of 64, keeping the elements that fit when asked to.
    void Reserviere(uint32_t n, bool behalten = true);

    // Destroys every element; all slots are free afterwards.
    void Leere()
    {
        ZerstoereBelegte();
        std::fill_n(belegung, kapazitaet / 32, 0u);
        hinweis = 0;
    }

    uint32_t GetKapazitaet() const { return kapazitaet; }
    // The occupied slots, counted from the occupancy bits (no count is kept).
    uint32_t Belegte() const
    {
        uint32_t n = 0;
        for (uint32_t w = 0; w < kapazitaet / 32; ++w)
            n += uint32_t(std::popcount(belegung[w]));
        return n;
    }

private:
    template <bool> friend class IteratorBasis;

    static constexpr size_t Ausrichtung = std::max<size_t>(alignof(T), alignof(uint64_t));
    static constexpr uint64_t MaxKapazitaet = 0x80000000u;

    static size_t ElementVersatz(uint32_t kap)
    {
        return (size_t(kap) / 8 + Ausrichtung - 1) / Ausrichtung * Ausrichtung;
    }
    static void GibBlockFrei(void* b)
    {
        if (b)
            ::operator delete(b, std::align_val_t(Ausrichtung));
    }

    template <class W> uint32_t EinfuegenIntern(W&& wert)
    {
        const uint32_t index = FindeFreienSlot();
        new (&elemente[index]) T(std::forward<W>(wert));
        belegung[index >> 5] |= 1u << (index & 31);
        hinweis = index + 1;
        return index;
    }

    uint32_t NaechsterBelegter(uint32_t ab) const
    {
        while (ab < kapazitaet)
        {
            const uint32_t wort = belegung[ab >> 5] >> (ab & 31);
            if (wort)
                return ab + uint32_t(std::countr_zero(wort));
            ab = (ab | 31) + 1;
        }
        return kapazitaet;
    }

    void ZerstoereBelegte()
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (uint32_t i = NaechsterBelegter(0); i < kapazitaet; i = NaechsterBelegter(i + 1))
                elemente[i].~T();
    }

    void Tausche(TSlotVektor& b) noexcept
    {
        std::swap(block, b.block);
        std::swap(elemente, b.elemente);
        std::swap(belegung, b.belegung);
        std::swap(kapazitaet, b.kapazitaet);
        std::swap(hinweis, b.hinweis);
    }

    void* block = nullptr;
    T* elemente = nullptr;
    uint32_t* belegung = nullptr;
    uint32_t kapazitaet = 0;
    uint32_t hinweis = 0; // every slot below it is occupied
};

template <class T> uint32_t TSlotVektor<T>::FindeFreienSlot()
{
    uint32_t paar = hinweis / 64;
    for (;;)
    {
        const uint32_t paare = kapazitaet / 64;
        while (paar < paare && belegung[2 * paar] == ~0u && belegung[2 * paar + 1] == ~0u)
            ++paar;
        if (paar < paare)
            break;
        if (kapazitaet >= MaxKapazitaet)
            throw std::bad_alloc();
        Reserviere(std::max<uint32_t>(64, uint32_t(std::min<uint64_t>(2ull * kapazitaet, MaxKapazitaet))), true);
    }
    const uint32_t erstes = belegung[2 * paar];
    if (erstes != ~0u)
        return 64 * paar + uint32_t(std::countr_one(erstes));
    return 64 * paar + 32 + uint32_t(std::countr_one(belegung[2 * paar + 1]));
}

template <class T> void TSlotVektor<T>::SetzeAn(uint32_t index, const T& wert)
{
    if (index >= MaxKapazitaet)
        throw std::bad_alloc();
    if (index >= kapazitaet)
        Reserviere(index == 0 ? 64 : uint32_t(std::min<uint64_t>(std::bit_ceil(uint64_t(index) + 1), MaxKapazitaet)),
                   true);
    if (IstBelegt(index))
        elemente[index] = wert;
    else
    {
        new (&elemente[index]) T(wert);
        belegung[index >> 5] |= 1u << (index & 31);
    }
}

template <class T> void TSlotVektor<T>::Reserviere(uint32_t n, bool behalten)
{
    // Capacities above 2^31 slots cannot be doubled in 32 bits; nothing in the game comes near them.
    if (n > MaxKapazitaet)
        throw std::bad_alloc();
    const uint32_t neuKap = uint32_t((uint64_t(n) + 63) / 64 * 64);
    void* neuBlock = nullptr;
    uint32_t* neuBelegung = nullptr;
    T* neuElemente = nullptr;
    if (neuKap > 0)
    {
        neuBlock = ::operator new(ElementVersatz(neuKap) + size_t(neuKap) * sizeof(T), std::align_val_t(Ausrichtung));
        neuBelegung = static_cast<uint32_t*>(neuBlock);
        neuElemente = reinterpret_cast<T*>(static_cast<unsigned char*>(neuBlock) + ElementVersatz(neuKap));
    }
    const uint32_t kopiert = behalten ? std::min(neuKap, kapazitaet) : 0;
    if (kopiert > 0)
    {
        std::memcpy(neuBelegung, belegung, kopiert / 8);
        if constexpr (std::is_trivially_copyable_v<T>)
            std::memcpy(static_cast<void*>(neuElemente), elemente, size_t(kopiert) * sizeof(T));
        else
            for (uint32_t i = NaechsterBelegter(0); i < kopiert; i = NaechsterBelegter(i + 1))
            {
                new (&neuElemente[i]) T(std::move(elemente[i]));
                elemente[i].~T();
                belegung[i >> 5] &= ~(1u << (i & 31));
            }
    }
    if (neuKap > kopiert)
        std::fill_n(neuBelegung + kopiert / 32, (neuKap - kopiert) / 32, 0u);
    // Whatever was not carried over (everything when not keeping, the tail when shrinking) is destroyed.
    if constexpr (!std::is_trivially_destructible_v<T>)
    {
        const uint32_t ab = std::is_trivially_copyable_v<T> ? kopiert : 0;
        for (uint32_t i = NaechsterBelegter(ab); i < kapazitaet; i = NaechsterBelegter(i + 1))
            elemente[i].~T();
    }
    GibBlockFrei(block);
    block = neuBlock;
    belegung = neuBelegung;
    elemente = neuElemente;
    kapazitaet = neuKap;
    // Without the old contents every slot is free, so only 0 is a true lower bound.
    hinweis = behalten ? std::min(hinweis, neuKap) : 0;
}

template <class T> TSlotVektor<T>& TSlotVektor<T>::operator=(const TSlotVektor& quelle)
{
    if (this == &quelle)
        return *this;
    Reserviere(quelle.kapazitaet, false);
    if (kapazitaet > 0)
    {
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            std::memcpy(static_cast<void*>(elemente), quelle.elemente, size_t(kapazitaet) * sizeof(T));
            std::memcpy(belegung, quelle.belegung, kapazitaet / 8);
        }
        else
            for (uint32_t i = quelle.NaechsterBelegter(0); i < kapazitaet; i = quelle.NaechsterBelegter(i + 1))
            {
                new (&elemente[i]) T(quelle.elemente[i]);
                belegung[i >> 5] |= 1u << (i & 31);
            }
    }
    // The source's hint is true for the copied occupancy; the target's old one need not be.
    hinweis = quelle.hinweis;
    return *this;
}
