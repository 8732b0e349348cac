// SkriptLaufIntern.h -- what the bounds of a script run (SkriptVerwaltungLauf.cpp, with its clocks, its reports and
// the functions' data), the script memory accounts (SkriptSpeicher.cpp, SkriptKonten.cpp, GrosseBloecke.cpp,
// SkriptGlobale.cpp and the checked add-on types) and the level's gate (SkriptTor.cpp) share. Everything here runs on
// the main thread unless said.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <angelscript.h>

namespace Logik
{
class SkriptTor;
}

namespace Logik::SkriptIntern
{
enum class Grenze
{
    Keine,
    Zeilen,
    Zeit,
    Speicher,
    Verschachtelung,
    Aufruftiefe,
    Objekte,
    WeltVoll,
    SkriptObjekte,
    SpeicherGesamt,
    SkriptObjekteGesamt,
    // Large blocks the run itself asked for in one frame.
    BildSpeicher,
    // The runs waiting for the frames' time fill the line, most of them the function's.
    Wartende,
};

// What the runs of one function hold: every block allocated while it ran and not yet freed. Blocks freed on
// another thread change the counts only; the list and the function belong to the main thread. An account
// outlives its function while it still holds blocks: the function and every block each hold it once, and the last
// to let go deletes it, on whichever thread that is.
struct Konto
{
    // The bytes and blocks held. The top bit of each is set once the account has left the sums of all functions
    // (its function gone): a block freed on another thread meanwhile leaves the sums exactly once, through
    // whichever of the two comes first.
    static constexpr uint64_t AusDenSummen = uint64_t(1) << 63;
    std::atomic<uint64_t> bytes{0};
    std::atomic<uint64_t> bloecke{0};
    std::atomic<int64_t> halter{1};
    AngelScript::asIScriptFunction* funktion = nullptr;
    // The shared bound it was blamed for, until that is reported.
    Grenze schuld = Grenze::Keine;

    uint64_t Bytes() const { return bytes.load(std::memory_order_relaxed) & ~AusDenSummen; }
    uint64_t Bloecke() const { return bloecke.load(std::memory_order_relaxed) & ~AusDenSummen; }
};
extern std::vector<Konto*> gKonten;

// The function is gone: what its account still holds leaves the sums of all functions, so that it burdens no later
// script. A function switched off stays in them until what it holds is freed.
void AusDerSumme(Konto* konto);
void LassLos(Konto* konto);
// The function's account, made at its first charged allocation.
Konto* KontoVon(AngelScript::asIScriptFunction* funktion);

struct FunktionsDaten
{
    std::string herkunft;
    bool abgeschaltet = false;
    // What the function's runs hold; made at its first charged allocation.
    Konto* konto = nullptr;
};
FunktionsDaten* Daten(AngelScript::asIScriptFunction* funktion, bool anlegen);

// The level whose run is active on this thread (SkriptTor::Im): the run charges its budget with what it takes, and
// its large blocks are the level's frame's. Null while no level's run is (a tool, a module built at start-up).
extern thread_local constinit SkriptTor* tTor;

// Where on this thread a run is active, and the account its allocations are charged to. The account is the
// function the run started; a run the engine starts itself finds its own at its first allocation. Inside the
// accounting itself nothing is charged.
extern thread_local constinit bool tImLauf;
extern thread_local constinit Konto* tKonto;
extern thread_local constinit bool tImHaken;

// What the bounds themselves allocate (the report, the function's data) is charged to no script.
struct Unbelastet
{
    Unbelastet() : vorher(tImHaken) { tImHaken = true; }
    ~Unbelastet() { tImHaken = vorher; }
    Unbelastet(const Unbelastet&) = delete;
    Unbelastet& operator=(const Unbelastet&) = delete;
    bool vorher;
};

// What the engine keeps with each function is the functions' data (SkriptFunktionsDaten.cpp): its cleanup is set up
// with the engine's runs.
void RichteFunktionsDatenEin(AngelScript::asIScriptEngine* engine);

// The reports (SkriptLaufMeldungen.cpp).
// Where a run stands, read without allocating: its innermost frame with a line of a script section.
struct RohOrt
{
    AngelScript::asIScriptFunction* funktion = nullptr;
    const char* sektion = nullptr;
    int zeile = 0;
};
RohOrt NimmRohOrt(AngelScript::asIScriptContext* kontext);
// As the line of a stopped run names it.
std::string Ort(const RohOrt& ort);
std::string Ort(AngelScript::asIScriptContext* kontext);
// The place of a function that is not running: its first line with code.
std::string OrtVon(AngelScript::asIScriptFunction* funktion);
// Where a run failed with an exception.
std::string AusnahmeOrt(AngelScript::asIScriptContext* kontext);
std::string Grund(Grenze grenze);
void Melde(const std::string& ort, const std::string& was);

// The clocks of the outermost run (SkriptLaufUhr.cpp).
// Started when the outermost run begins; the gate of the level whose run it is (tTor) is told, and says where the
// run is measured from.
void StarteLaufUhr();
// The run's bound of time; Keine while it holds.
Grenze ZeitGrenze();
// When the outermost run ends: the level's gate is told, and charges the level what the run cost it.
void BeendeLaufUhr(uint64_t zeilen);

// The run bounds (SkriptVerwaltungLauf.cpp), for the accounts.
// The bound is hit in that run: it stops at once (after the registered function it is in), every run around it at
// its next statement; abbrechen false leaves the stop to the exception of a refused allocation.
void Erschoepft(Grenze grenze, AngelScript::asIScriptContext* kontext, AngelScript::asIScriptContext* ortVon,
                bool abbrechen = true);
// The same for a bound the allocator finds, at the place given: nothing is written or formatted inside the
// allocation (it may be the log's own), the place is written out at the next statement or when the run returns.
void ErschoepftImSpeicher(Grenze grenze, AngelScript::asIScriptContext* kontext, bool abbrechen, const RohOrt& ort);
// Writes out the place of a bound the allocator found.
void SchreibeOrt();
// Whether the outermost run has been stopped at a bound.
bool LaufGestoppt();
// The bound of the time for an allocation of that size, before it is made: the clock is read after many bytes or one
// large block.
Grenze ZeitNachSpeicher(size_t groesse, size_t grosserBlock);

// What the accounts know of an engine that goes, and the work they left for it.
void VergissEngine();

// Set when the allocator left work for the next statement or the end of the run: the place of a bound it found,
// the collector to run before anything is blamed for holding objects, the functions blamed for the shared bound.
extern bool gSpeicherArbeit;
// Does that work; at a statement or when a run returns, never inside an allocation.
void NachDemSpeicher(AngelScript::asIScriptContext* kontext);
}
