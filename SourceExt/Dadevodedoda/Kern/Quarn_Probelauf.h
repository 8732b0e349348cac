// Quarn_Probelauf.h -- runs a piece of work where it cannot take the program down: a library that may end the
// process on bad input (an internal assertion, a fault) is first asked in a throwaway copy of the process, and
// only what came back from there is done for real. The application plugs the platform's copy in at start;
// until then (and in tests that want it) the null twin runs the work in the process itself.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class Quarn_Probelauf
{
public:
    // What the work hands back while it runs. In a copy every note reaches the caller as soon as it is sent,
    // also when the work dies right after it.
    class Kanal
    {
    public:
        virtual void Melde(const void* daten, size_t groesse) = 0;

    protected:
        ~Kanal() = default;
    };
    // Runs in the copy: its answer goes back to the caller. It must not return into the program by other ways
    // (no throw past it, no exit); the copy ends right after it without running anything of the program's end.
    using Arbeit = std::function<int(Kanal& kanal)>;

    enum class Ende
    {
        // The work returned; antwort holds its answer.
        Fertig,
        // The copy died or ended without the work's answer (a signal, or an exit status in code).
        Abgestuerzt,
        // The copy used up its processor time and was killed.
        Zeitueberschreitung,
        // The copy was killed when its waiting ran out before it had used its processor time: blocked or starved
        // of a core, it tells nothing about the work.
        Stockt,
        // No copy could be made; fehler says why. The work did not run.
        NichtGestartet,
    };
    struct Ergebnis
    {
        Ende ende = Ende::NichtGestartet;
        int antwort = 0;
        // Abgestuerzt: the signal that ended the copy, or 0 when it exited; then code is its exit status.
        int signal = 0;
        int code = 0;
        // Every note of the work in order, also those sent before it died.
        std::vector<std::string> meldungen;
        std::string fehler;
    };

    // Runs the work in a copy of the process that may use at most `sekunden` of processor time (and a few
    // times that in waiting) before it is killed; with `hoechstensMs` above 0 it is killed after that many
    // milliseconds of waiting at the latest. The copy shares nothing with the program once made: what the work
    // changes stays in the copy.
    virtual Ergebnis Fuehre(const Arbeit& arbeit, int sekunden, int hoechstensMs = 0) = 0;

    // A helper process made once, early (before the program has threads or much memory), that does one kind of work
    // for input sent to it, each time in a throwaway copy of itself: a copy of the small helper costs little, and
    // the program need not copy itself per work. The helper comes from the program itself, so the work's code is
    // the program's; what the work needs besides its input (the script interface) vorbereiten makes in the helper.
    struct Dienst
    {
        // Runs once in the helper before it takes any work.
        void (*vorbereiten)() = nullptr;
        // Runs in a copy of the helper for each input, as Fuehre's work runs in a copy of the program.
        int (*arbeit)(const std::string& eingabe, Kanal& kanal) = nullptr;
    };
    // Starts the helper (a running one stays); false when none can be made. The null twin has none.
    virtual bool StarteDienst(const Dienst& dienst)
    {
        (void)dienst;
        return false;
    }
    // The helper's work on eingabe, with Fuehre's limits and answers. A helper that died or stopped answering is
    // made again and asked once more; NichtGestartet (fehler says why) when there is none or it did not answer:
    // that tells nothing about the input.
    virtual Ergebnis FrageDienst(const std::string& eingabe, int sekunden, int hoechstensMs = 0)
    {
        (void)eingabe, (void)sekunden, (void)hoechstensMs;
        Ergebnis ergebnis;
        ergebnis.fehler = "kein Hilfsprozess";
        return ergebnis;
    }
    // True once StarteDienst made the helper, until BeendeDienst.
    virtual bool DienstGestartet() const { return false; }
    // Ends the helper and waits for it.
    virtual void BeendeDienst() {}

protected:
    ~Quarn_Probelauf() = default;
};

// The plugged-in copy maker; null puts the null twin back.
void SetProbelauf(Quarn_Probelauf* probelauf);
Quarn_Probelauf& Probelauf();
// False while the null twin answers: then the work runs in the process, unguarded.
bool ProbelaufEingesteckt();
