// Quarn_KonsolenKonto.h -- the lines the game writes because of one cause (a level): each asked of the cause's
// allowance, and a line repeated with only other names in it folded into a count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// A level that names a missing file anew every frame has the engine write the same three lines with another name in
// them, outside anything its scripts are held to. Lines the log's owner thread writes while an account is open
// (Offen) are the account's: the first lines of each kind in a span of FaltSekunden are written whole, as far as the
// allowance lets it (a few scripts that fail alike are each named); the rest of the span's are counted instead, and
// the count is said in a line of its own when the next span begins and at the account's end. The kind of a line is
// its text with the names taken out: numbers, quoted text, paths and file names.
class Quarn_KonsolenKonto
{
public:
    // Asked for every line the account would write, with its bytes (line feed included) and the counter reading.
    using Erlaubnis = std::function<bool(int64_t zaehler, size_t bytes)>;

    // The span (counter seconds) and the lines of a kind written whole in it.
    static constexpr int64_t FaltSekunden = 10;
    static constexpr unsigned ZeilenJeArt = 10;
    // Kinds told apart; lines of further kinds are asked of the allowance each, unfolded.
    static constexpr unsigned MaxArten = 256;
    // What of a kind's text its count line shows.
    static constexpr size_t MusterLaenge = 160;
    // The first line of a kind tells a player or modder what went wrong (a script stopped at its own bound while the
    // level's allowance was spent): it is written even past the allowance, for this many kinds until the account
    // closes (at most this many lines of the log's length, once).
    static constexpr unsigned ErsteUeberGrenze = 32;

    // `wessen` names the cause in the account's own lines ("des Levels").
    Quarn_KonsolenKonto(const char* wessen, Erlaubnis erlaubnis);
    ~Quarn_KonsolenKonto();
    Quarn_KonsolenKonto(const Quarn_KonsolenKonto&) = delete;
    Quarn_KonsolenKonto& operator=(const Quarn_KonsolenKonto&) = delete;

    // While one lives, the lines its thread writes into the log are the account's (on the log's owner thread; the
    // lines other threads queue are FuerAndere's). Scopes nest; the account outlives those opened on it. `wortlaut`:
    // the lines are the cause's own text (what a script logs), charged but never folded.
    class Offen
    {
    public:
        explicit Offen(Quarn_KonsolenKonto& konto, bool wortlaut = false);
        ~Offen();
        Offen(const Offen&) = delete;
        Offen& operator=(const Offen&) = delete;

    private:
        Quarn_KonsolenKonto* vorher;
        bool vorherWortlaut;
    };

    // The log's question for a line of its owner thread: whether it is written. A line written while the account
    // decides (its own, or one its allowance writes) passes.
    static bool Durchlassen(const char* text, unsigned laenge);

    // The account the lines other threads queued are charged to when the owner writes them (the level that runs: a
    // worker may log for it, as often as it is asked); none writes them as they come. Set on the log's owner thread;
    // an account that goes is no longer it.
    static void SetFuerAndere(Quarn_KonsolenKonto* konto);
    static Quarn_KonsolenKonto* FuerAndere();

    // Says what it held back: each folded kind's count as far as the allowance lets it, and what is left (lines
    // refused, counts not said) in one line. The destructor does it too; afterwards the account starts afresh.
    void Schliesse();

    // For tests and diagnostics: lines folded into a count, and lines the allowance refused.
    uint64_t Gefaltet() const { return gefaltet; }
    uint64_t Verworfen() const { return verworfen; }

private:
    struct Art
    {
        uint64_t schluessel = 0;
        // Counted and not yet said; the span's beginning and the lines written whole in it.
        uint64_t offen = 0;
        int64_t beginn = 0;
        unsigned ganz = 0;
        uint8_t laenge = 0;
        char muster[MusterLaenge];
    };
    bool Nimm(const char* text, unsigned laenge, bool wortlaut);
    // Counts a line the allowance refused; false.
    bool Verwirf(unsigned laenge);
    // The count line of a kind, asked of the allowance: false leaves the count.
    bool Sage(Art& art, int64_t jetzt);
    // A line of the kind written whole, as far as the allowance lets it.
    bool Ganz(Art& art, int64_t jetzt, unsigned laenge);

    const char* wessen;
    Erlaubnis erlaubnis;
    std::unique_ptr<Art[]> arten;
    unsigned belegt = 0;
    // First lines of kinds written past the allowance since the last Schliesse.
    unsigned ersteUeberGrenze = 0;
    uint64_t gefaltet = 0, verworfen = 0;
    // Refused since the last Schliesse.
    uint64_t offenVerworfen = 0, offenVerworfenBytes = 0;
};
