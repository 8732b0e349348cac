// TSpeicher.h -- the growable big-endian serialisation buffer every saved, cached or loaded record passes through.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>

#include "Kern/TZeit.h"

// A byte buffer with a read/write position and a content size; position <= size <= capacity always.
// Numbers are big-endian in widths of 1, 4 and 8 bytes; strings are "TEXT", a 64-bit length and the bytes;
// times are the writer's counter frequency and the ticks. The first 512 bytes live inside the object; the
// first heap block has 10000 bytes and every further growth doubles it.
//
// Writes store at the position, advance it and raise the size to it; they never shrink the content. Reads
// take bytes at the position and advance it. A read that would pass the end of the content, a wrong string
// tag or length, a wrong marker or a time with frequency 0 is malformed data: it is reported as an internal
// error and then thrown as Quarn_Ausnahme, with the position left where the bad item starts (a marker is
// consumed either way). Nothing is ever read outside the content.
class TSpeicher
{
public:
    static constexpr uint32_t InlineKapazitaet = 512;

    explicit TSpeicher(uint32_t anfangsKapazitaet = 0);
    // The source is left empty on its inline storage.
    TSpeicher(TSpeicher&& quelle) noexcept;
    TSpeicher& operator=(TSpeicher&& quelle) noexcept;
    TSpeicher(const TSpeicher&) = delete;
    TSpeicher& operator=(const TSpeicher&) = delete;
    ~TSpeicher();

    uint8_t* GetDaten() { return daten; }
    const uint8_t* GetDaten() const { return daten; }
    uint32_t GetKapazitaet() const { return kapazitaet; }
    uint32_t GetPosition() const { return uint32_t(zeiger - daten); }
    uint32_t GetGroesse() const { return std::max(groesse, GetPosition()); }
    uint32_t GetRest() const { return GetGroesse() - GetPosition(); }

    // Makes room for n more bytes at the position.
    void Reserviere(uint32_t n)
    {
        if (n > kapazitaet - GetPosition()) [[unlikely]]
            Wachse(n);
    }
    // Reallocates to exactly n bytes (the inline storage for n <= 512), clamping position and size; may shrink.
    void SetKapazitaet(uint32_t n);
    // Sets the content size; n above the capacity is reported and changes nothing.
    void SetGroesse(uint32_t n);
    // The end of the innermost segment a TSegmentLeser has open on this buffer, 0xFFFFFFFF when none is; a
    // segment that starts inside it must end inside it.
    uint32_t GetSegmentGrenze() const { return segmentGrenze; }
    void SetSegmentGrenze(uint32_t grenze) { segmentGrenze = grenze; }
    // Position to 0; returns the negated old position.
    int64_t Zurueckspulen();
    // Relative move clamped to [0, size]; returns the distance actually moved.
    int64_t Springe(int32_t distanz);
    // Absolute move to min(p, size); returns the distance moved.
    int64_t SetPosition(uint32_t p);

    void SchreibeByte(uint8_t wert)
    {
        Reserviere(1);
        *zeiger++ = wert;
    }
    // Also the writer of signed 32-bit numbers.
    void SchreibeUInt(uint32_t wert) { SchreibeZahl(wert); }
    void SchreibeFloat(float wert) { SchreibeZahl(std::bit_cast<uint32_t>(wert)); }
    void SchreibeUInt64(uint64_t wert) { SchreibeZahl(wert); }
    void SchreibeString(const std::string& text);
    // A null pointer is written as the empty string.
    void SchreibeString(const char* text);
    // This machine's counter frequency (u64) and the ticks (i64).
    void SchreibeZeit(TZeit zeit);
    // printf-style text at the position, without tag, length or terminator; at most 9999 characters.
    void SchreibeFormatText(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // n bytes of native little-endian 32-bit words stored big-endian; n must be a multiple of 4.
    void SchreibeMemEndianKorrekt(const void* quelle, uint32_t n);
    void SchreibeDaten(const void* quelle, uint32_t n)
    {
        if (n == 0)
            return;
        Reserviere(n);
        std::memcpy(zeiger, quelle, n);
        zeiger += n;
    }

    uint8_t LiesByte()
    {
        PruefeRest(1);
        return *zeiger++;
    }
    // Also the reader of signed 32-bit numbers.
    uint32_t LiesUInt() { return LiesZahl<uint32_t>(); }
    float LiesFloat() { return std::bit_cast<float>(LiesZahl<uint32_t>()); }
    uint64_t LiesUInt64() { return LiesZahl<uint64_t>(); }
    // A 32-bit word in this machine's byte order.
    uint32_t LiesRohUInt() { return ZuBig(LiesZahl<uint32_t>()); }
    // Reports and throws unless n more bytes of content follow the position; readers check a record (or
    // count x record size) with it before taking it apart.
    void PruefeRest(uint64_t n) const
    {
        if (n > GetRest())
            MeldeUeberlauf(n);
    }
    // Reads a "TEXT" string into text and returns its length.
    uint32_t LiesString(std::string& text);
    std::string LiesStringWert();
    // Rescales the stored ticks to this machine's frequency when the writer's differs.
    TZeit LiesZeit();
    // Reads four bytes as a big-endian word and checks it against the four-character marker.
    void LiesMarkierung(uint32_t erwartet);
    void LiesDaten(void* ziel, uint32_t n)
    {
        if (n == 0)
            return;
        PruefeRest(n);
        std::memcpy(ziel, zeiger, n);
        zeiger += n;
    }
    // The reverse of SchreibeMemEndianKorrekt.
    void LiesMemEndianKorrekt(void* ziel, uint32_t n);

    // Arrays of n 32-bit values, big-endian like single ones: one bounds check for the whole array.
    void SchreibeUInts(const uint32_t* werte, uint32_t n) { SchreibeMemEndianKorrekt(werte, Woerter(n)); }
    void SchreibeFloats(const float* werte, uint32_t n) { SchreibeMemEndianKorrekt(werte, Woerter(n)); }
    void LiesUInts(uint32_t* ziel, uint32_t n) { LiesMemEndianKorrekt(ziel, Woerter(n)); }
    void LiesFloats(float* ziel, uint32_t n) { LiesMemEndianKorrekt(ziel, Woerter(n)); }

    class SchreibLauf;
    class LeseLauf;

    // Replaces the content with a file: mode 1 text, mode 2 the level form (plain, or "c0DeTeX1" followed by
    // six base-64 symbols per 32-bit word), every other mode binary. At least 64 zero bytes follow the content.
    // False for a file that cannot be opened or read, a mode-2 file shorter than 8 bytes, an invalid symbol.
    bool LadeDatei(const std::filesystem::path& pfad, int modus);
    // Writes the content through a temporary file that then replaces the target; false when that failed.
    bool SpeichereDatei(const std::filesystem::path& pfad, int modus) const;

private:
    // Swaps a 32- or 64-bit number between this machine's order and big-endian (its own inverse).
    template <class T> static constexpr T ZuBig(T w)
    {
        if constexpr (std::endian::native == std::endian::big)
            return w;
        else if constexpr (sizeof(T) == 4)
            return __builtin_bswap32(w);
        else
            return __builtin_bswap64(w);
    }
    // A number at any address. Stored through memcpy (a character access) the bytes could alias every field of
    // the buffer, and the compiler would reload and store position and size around each value of a loop; an
    // integer type keeps type-based alias analysis and cannot touch the pointers below.
    // (A typedef inside a class: clang drops the attribute on an alias template.)
    template <class T> struct Unausgerichtet
    {
        typedef T Typ __attribute__((aligned(1)));
    };
    template <class T> static void Speichere(uint8_t* ort, T wert)
    {
        *reinterpret_cast<typename Unausgerichtet<T>::Typ*>(ort) = ZuBig(wert);
    }
    template <class T> static T Lade(const uint8_t* ort)
    {
        return ZuBig(*reinterpret_cast<const typename Unausgerichtet<T>::Typ*>(ort));
    }

    // The per-value paths: one comparison, the store or load and the step, all inline; growth and errors are
    // out of line so that a loop of values keeps the position in a register.
    template <class T> void SchreibeZahl(T wert)
    {
        if (zeiger > zahlGrenze) [[unlikely]]
            Reserviere(sizeof(T));
        Speichere(zeiger, wert);
        zeiger += sizeof(T);
    }
    template <class T> T LiesZahl()
    {
        // As addresses: the position may stand behind groesse (see there), and then nothing is left to read.
        if (reinterpret_cast<uintptr_t>(zeiger) + sizeof(T) > reinterpret_cast<uintptr_t>(daten) + groesse) [[unlikely]]
            MeldeUeberlauf(sizeof(T));
        const T wert = Lade<T>(zeiger);
        zeiger += sizeof(T);
        return wert;
    }
    // Sets the position; p must not exceed the capacity.
    void SetzeZeiger(uint32_t p) { zeiger = daten + p; }
    // Brings groesse up to the content size before the position moves back.
    void HalteGroesseFest() { groesse = GetGroesse(); }
    // Bytes of n 32-bit words; more than the buffer could ever hold is reported and thrown.
    static uint32_t Woerter(uint32_t n)
    {
        if (n > UINT32_MAX / 4)
            MeldeZuGross(uint64_t(n) * 4);
        return n * 4;
    }
    [[noreturn]] static void MeldeZuGross(uint64_t n);
    [[noreturn, gnu::cold]] void MeldeUeberlauf(uint64_t n) const;
    [[gnu::noinline, gnu::cold]] void Wachse(uint32_t n);
    void Verlagere(uint32_t neueKapazitaet);
    void Leeren() noexcept;
    // Takes block as the storage, keeping neither position nor size.
    void SetzeBlock(uint8_t* block, uint32_t bytes) noexcept;
    // Takes the content of a buffer being moved from (copying an inline one) and leaves that one empty. Our own
    // heap block must already be freed.
    void Uebernimm(TSpeicher& quelle) noexcept;
    bool LadeKodiert(std::FILE* datei, uint64_t dateiGroesse);
    void NulleRest();

    // Any number up to 8 bytes fits at a position up to here (the storage never has fewer than 512 bytes): the
    // typed writes compare against it alone and leave the exact room to Reserviere.
    uint8_t* zahlGrenze;
    uint8_t* daten;
    // The position, as a pointer: the one kind of field no store of a number into the buffer can alias.
    uint8_t* zeiger;
    uint32_t kapazitaet;
    // Writes advance only the position and leave this behind it, so that a loop of values stores nothing but
    // values and position: the content size is the larger of the two, and whatever moves the position back
    // first brings this up to it.
    uint32_t groesse;
    uint32_t segmentGrenze = 0xFFFFFFFFu;
    alignas(16) uint8_t intern[InlineKapazitaet];
};

// A run of 32-bit values (u32, i32, float) written at the buffer's position, for records written value by
// value in a loop: room for the whole run is made once, and the position lives in a local that the byte
// stores cannot disturb, so each value is one byte swap and one store; position and size are committed when
// the run goes out of scope. Nothing else may write to or move the buffer while a run is open. Writing more values than
// the run was opened for is reported and thrown.
class TSpeicher::SchreibLauf
{
public:
    SchreibLauf(TSpeicher& speicher, uint32_t werte) : speicher(speicher)
    {
        const uint32_t bytes = Woerter(werte);
        speicher.Reserviere(bytes);
        zeiger = speicher.zeiger;
        ende = zeiger + bytes;
    }
    // Commits the position (and with it the size).
    ~SchreibLauf() { speicher.zeiger = zeiger; }
    SchreibLauf(const SchreibLauf&) = delete;
    SchreibLauf& operator=(const SchreibLauf&) = delete;

    SchreibLauf& operator<<(uint32_t wert)
    {
        if (zeiger == ende) [[unlikely]]
            MeldeZuKurz();
        Speichere(zeiger, wert);
        zeiger += 4;
        return *this;
    }
    SchreibLauf& operator<<(int32_t wert) { return *this << uint32_t(wert); }
    SchreibLauf& operator<<(float wert) { return *this << std::bit_cast<uint32_t>(wert); }
    template <class T>
    requires(std::is_arithmetic_v<T> || std::is_pointer_v<T>) SchreibLauf& operator<<(T wert) = delete;

private:
    [[noreturn]] static void MeldeZuKurz();

    TSpeicher& speicher;
    uint8_t* zeiger;
    uint8_t* ende;
};

// A run of 32-bit values read at the buffer's position: checked once against the content, then one load and
// one byte swap per value, the position committed when the run ends. A run longer than the content that
// follows is malformed data (reported and thrown before anything is read); reading more values than the run
// was opened for is reported and thrown.
class TSpeicher::LeseLauf
{
public:
    LeseLauf(TSpeicher& speicher, uint32_t werte) : speicher(speicher)
    {
        const uint32_t bytes = Woerter(werte);
        speicher.PruefeRest(bytes);
        zeiger = speicher.zeiger;
        ende = zeiger + bytes;
    }
    // Commits the position.
    ~LeseLauf() { speicher.zeiger = const_cast<uint8_t*>(zeiger); }
    LeseLauf(const LeseLauf&) = delete;
    LeseLauf& operator=(const LeseLauf&) = delete;

    LeseLauf& operator>>(uint32_t& wert)
    {
        if (zeiger == ende) [[unlikely]]
            MeldeZuKurz();
        wert = Lade<uint32_t>(zeiger);
        zeiger += 4;
        return *this;
    }
    LeseLauf& operator>>(int32_t& wert)
    {
        uint32_t w;
        *this >> w;
        wert = int32_t(w);
        return *this;
    }
    LeseLauf& operator>>(float& wert)
    {
        uint32_t w;
        *this >> w;
        wert = std::bit_cast<float>(w);
        return *this;
    }

private:
    [[noreturn]] static void MeldeZuKurz();

    TSpeicher& speicher;
    const uint8_t* zeiger;
    const uint8_t* ende;
};
