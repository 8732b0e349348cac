// SkriptVerwaltung.h -- the one script engine: start and stop, registration, modules, and the context pool.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <angelscript.h>

namespace Logik
{
class SkriptGriff;
class SkriptTor;

// A module's text put together from scripts of several places (the object scripts of a level and of the graphics
// definitions, tile and ground scripts, film steps), with where each script's lines stand in it: a line of the
// module is named to the author as the line within the script it belongs to.
class SkriptQuellen
{
public:
    struct Abschnitt
    {
        // Lines ab .. ab + zeilen - 1 of the module hold lines 1 .. zeilen of the script.
        int ab = 1;
        int zeilen = 0;
        std::string skript;
        // The file the script came from; empty for the module's own.
        std::string datei;
    };

    SkriptQuellen() = default;
    // A text of one piece whose lines are its own.
    explicit SkriptQuellen(std::string text) : text(std::move(text)) {}
    // Appends kopf, the script's code and fuss; the code's lines are noted as those of the script.
    void Haenge(const std::string& kopf, const std::string& code, const std::string& fuss, std::string skript,
                std::string datei);

    std::string text;
    std::vector<Abschnitt> abschnitte;
};

// Static only. Everything runs on the main thread. Script problems are logged ("!" lines), never thrown;
// only misuse of the layer itself (unknown or doubled module names, a context given back that was not
// lent, a refused build) throws Quarn_Ausnahme.
class SkriptVerwaltung
{
public:
    // Nested script calls a run may make before it is stopped (a run outside Fuehre: before it ends with the
    // engine's script exception).
    static constexpr unsigned MaxAufruftiefe = 10000;
    // The bounds of one run through Fuehre, shared by every run a native starts inside it (a damage script, a film
    // step, a death film): a script that never returns, or whose every statement is a costly native, would
    // otherwise hold the game for good. Each is far beyond what a level, tile or film script needs.
    // Statements.
    static constexpr uint64_t MaxZeilenProLauf = 5000000;
    // Processor time of the game's thread, checked every few statements, whenever an object is made and when much is
    // allocated; a player does not feel it as a hang.
    static constexpr int MaxMillisekundenProLauf = 250;
    // Runs started inside runs; a film that starts itself would otherwise recurse until the stack ends.
    static constexpr unsigned MaxVerschachtelung = 16;
    // Objects registered in the world while a run is active, and the world size from which a run may make none.
    static constexpr unsigned MaxObjekteProLauf = 500;
    static constexpr size_t MaxObjekteJeWelt = 10000;
    // What one script function holds: every byte its runs allocated and still hold (script objects, strings,
    // arrays, what the engine and the natives allocate for it), charged to the function the run started until
    // it is freed, whenever that is. Held across frames (a list in a global) it counts all the same. A run that
    // crosses it is stopped as soon as the native it is in returns. The string and array types ask before they
    // allocate and do nothing that would cross it (SkriptKonten.h); the engine and the game's natives get what they
    // ask for. What a native makes for the world (objects, the handles the world keeps for them, the query buffers)
    // is the world's, not the script's.
    static constexpr size_t MaxSkriptSpeicher = size_t(64) << 20;
    // Blocks (script objects, strings, arrays) one function holds: the engine ends the process once a million
    // objects of one class are alive, and its garbage collector takes seconds for a few ten thousand at a level's
    // end. Before anything is blamed for holding objects the collector runs fully, at the next statement.
    static constexpr size_t MaxSkriptObjekte = 20000;
    // What all script functions hold together, those switched off included until what they hold is freed. Beyond
    // it the function holding most is switched off, whether it runs now or not, not the one that happens to cross
    // the line, and its module's globals let go of what its runs made them hold when the run ends; that run may go
    // one function's bound beyond it meanwhile, no further.
    static constexpr size_t MaxSkriptSpeicherGesamt = size_t(256) << 20;
    static constexpr size_t MaxSkriptObjekteGesamt = 50000;
    // What a level's scripts may take from one frame to the next (BildBudget): many runs each within its own bounds
    // must not hold every frame, nor can one run that comes first take the time of every other. Each frame adds half
    // of what the game took besides the scripts since the last began, at least MinSkriptMillisekundenJeBild, to what
    // is left (up to MaxMillisekundenJeBild) or owed (never more than MaxMillisekundenProLauf); the statements of a
    // frame's runs together are bounded as well. A run starts only while something is left and nothing waits; it
    // goes on within its own bounds. Otherwise it waits in line (SkriptTor) for a later frame, which begins with the
    // runs that waited: nothing is stopped or dropped for these bounds, which many runs share. The game keeps at least
    // half its frame rate on a slow machine, a burst has the whole frame, and a level's first frame (its load, where
    // its scripts make their first runs) has MaxMillisekundenBeimLaden.
    static constexpr uint64_t MaxZeilenJeBild = 5000000;
    static constexpr int MaxMillisekundenJeBild = 100;
    static constexpr int MinSkriptMillisekundenJeBild = 15;
    static constexpr int MaxMillisekundenBeimLaden = 1000;
    // Runs that may wait: far more than the frames catch up with. The level's objects come again at most once each.
    static constexpr size_t MaxWartendeLaeufe = 5 * MaxObjekteJeWelt;
    // Bytes in large blocks (a megabyte and more) the runs of one world update are given together before the runs
    // wait at the gate for the next frame, and what one run is given in a frame, past that too: a table of this
    // size is made in one statement. A run that asks for more itself is stopped (GrosseBloecke.h). Memory fresh from
    // the system costs its first touch, inside one statement no clock interrupts: a 60 MB table held a busy machine's
    // frame for half a second. A level's load (before its first frame) has no such bound.
    static constexpr size_t MaxNeuerSpeicherJeBild = size_t(16) << 20;
    static constexpr size_t MaxNeuerSpeicherJeLauf = size_t(32) << 20;
    // What Fuehre answers for a run stopped at one of these bounds; no result of the engine's has this value.
    static constexpr int LaufZuLang = 100;
    // What Fuehre answers, without running anything, for a function switched off earlier.
    static constexpr int LaufAbgeschaltet = 101;

    SkriptVerwaltung() = delete;

    // Creates the engine, routes its messages to the log, allows unsafe references, registers the string
    // and array types (the add-ons' interface, checked: SkriptZeichenketten.h, SkriptFelder.h) and the base types.
    // Throws "AngelScript init failed" when no engine can be made.
    // The game's own interface is registered by the caller afterwards, through the wrappers below.
    static void Init();
    // Gives back every pooled context, forgets the modules and releases the engine. Safe without Init.
    static void Schluss();
    // The console, the five value types and the math functions; Init calls it.
    static void RegistriereBasisTypen();
    // Compiler and engine messages become two log lines each.
    static void NachrichtenCallback(const AngelScript::asSMessageInfo* info, void* parameter);

    static AngelScript::asIScriptEngine* GetEngine() { return engine; }

    // Registration. A refusal logs one "!" line after the engine's own message; none of them throws, so a
    // caller registering a long list goes on with the next entry.
    static void RegistriereKlasse(const char* typ, int groesse, AngelScript::asDWORD flags);
    static void RegistriereKlassenvariable(const char* typ, const char* deklaration, int versatz);
    static void RegistriereKlassenmethode(const char* typ, const char* deklaration,
                                          const AngelScript::asSFuncPtr& funktion, AngelScript::asDWORD konvention);
    static void RegistriereKlassenoperator(const char* typ, const char* deklaration,
                                           const AngelScript::asSFuncPtr& funktion, AngelScript::asDWORD konvention);
    // Always asCALL_CDECL_OBJLAST: the native takes the object last.
    static void RegistriereKlassenverhalten(const char* typ, AngelScript::asEBehaviours art, const char* deklaration,
                                            const AngelScript::asSFuncPtr& funktion);
    static void RegistriereEnumTyp(const char* name);
    static void RegistriereEnumWert(const char* enumName, const char* wertName, int wert);
    // Always asCALL_CDECL.
    static void RegistriereGlobaleFunktion(const char* deklaration, const AngelScript::asSFuncPtr& funktion);
    static void RegistriereGlobaleVariable(const char* deklaration, void* adresse);

    // Modules by name ("tiles", "welt%08x", "film%03d"). Unknown or doubled names throw.
    static void ErzeugeModul(const std::string& name);
    static AngelScript::asIScriptModule* GetModul(const std::string& name);
    static void VernichteModul(const std::string& name);
    // Adds the text, with the "auto" rewrite applied to a copy, as one section named like the module and
    // builds the module. Returns the build result (0 or more); a refused section or build throws
    // "Script compilation error. See log for details" after the compiler's lines have been logged.
    static int Kompiliere(const std::string& name, const std::string& text);
    // The same for a text put together from scripts: every line a message names is then named as the line of its
    // script (and its file), until the module is destroyed or built from scripts again.
    static int Kompiliere(const std::string& name, const SkriptQuellen& quellen);
    // A line of a section as its author finds it: in a module put together from scripts, the script's name in
    // sektion ("welt00000000, Skript obj von kiste"), the line within the script in zeile ("2 im Skript") and the
    // script's file; otherwise the section, the module's line and the module's file.
    struct Stelle
    {
        std::string sektion;
        std::string zeile;
        std::string datei;
    };
    static Stelle FindeStelle(const std::string& sektion, int zeile);
    // The same without allocating, for the crash report: the script's name (null when the module has no scripts
    // noted: then skriptZeile is the section's line), its line and file (the module's when the script names
    // none; null when neither is known). The texts live until the module is built again.
    static const char* FindeSkriptZeile(const char* sektion, int zeile, int& skriptZeile, const char*& datei);
    // The scripts use the German word "auto" (car) as an identifier, which is a keyword of the engine:
    // an "auto" after white space and before white space or '.' becomes "zuto". One at the very start of
    // the text has nothing before it and stays.
    static std::string ErsetzeAuto(std::string text);
    // The line at which the text becomes nested deeper than the engine's recursive compiler survives
    // (brackets, chained conditionals or assignments, unbraced control statements, template arguments);
    // 0 when it stays within bounds. Kompiliere refuses such text with a logged line.
    static int FindeZuTiefeZeile(const std::string& text);
    // Builds the text once in a throwaway copy of the process (the plugged-in trial run, Kern/Quarn_Probelauf.h)
    // before Kompiliere builds it here: the engine's compiler ends the process on some texts. True when the copy
    // came back, whatever its build gave, and also when no copy could judge the text twice in a row (none could be
    // made, or it waited without using its processor time): a valid script is not refused for a busy machine, and
    // both tries are logged. Otherwise the compiler's lines from the copy and one line naming the section, the line
    // where known and why have been logged.
    static bool UebersteheProbebau(AngelScript::asIScriptModule* modul, const std::string& name,
                                   const std::string& quelle);
    // The trial builds are asked of a small helper process rather than a copy of the whole program, when the
    // program starts one: early, before it has threads or much memory. The helper registers the game's interface
    // (Init and SkriptHelfer::RegistriereSpielSchnittstelle); a program whose engine has another interface has its
    // texts tried in copies of itself. False when no helper could be made.
    static bool StarteProbebauHelfer();
    // Texts built so far with no trial (no copy could judge them): the game tells the player that its scripts run
    // unguarded.
    static unsigned UngepruefteTexte() { return ungeprueft; }
    // The processor seconds the copy may spend on a text of that many bytes.
    static int ProbebauSekunden(size_t laenge);
    // Naming the line of a text that ends the copy asks further copies, each building the whole text again; that
    // search waits at most SuchMs in all and is not made for texts longer than MaxSuchLaenge, which are refused
    // naming no line (or the lines it had narrowed the culprit down to when the time ran out).
    static constexpr int SuchMs = 3000;
    static constexpr size_t MaxSuchLaenge = size_t(1) << 20;

    // The context pool. Lend, Prepare, set arguments, Execute, read the result, give back on every path.
    // The context given back last is lent first; a new one is made only when every one is lent, so a
    // script run from inside a native gets its own context.
    static AngelScript::asIScriptContext* GibKontext();
    static void GibKontextFrei(AngelScript::asIScriptContext* kontext);
    // Executes a prepared context of the pool within the bounds of a run above, now: a run of a level's scripts has
    // passed its gate first (SkriptTor::Laufe). A run stopped at a bound answers LaufZuLang; a run the bound of an
    // outer run ended answers asEXECUTION_ABORTED; otherwise the engine's result. A run stopped at a bound or ended
    // by a script exception is logged once, with the reason, its section, line and file (of the innermost script
    // frame), and its function is switched off: Fuehre answers LaufAbgeschaltet for it from then on, so a broken
    // script holds no later frame or hit again. What it took is charged to the level whose gate it passed.
    static int Fuehre(AngelScript::asIScriptContext* kontext);
    // The file whose scripts a module holds, for the log line of an aborted run; kept by module name while the
    // module exists (nothing for a name without one), forgotten with it.
    static void SetHerkunft(const std::string& modul, const std::string& datei);
    static std::string GetHerkunft(const std::string& modul);
    // For tests: how many modules have an origin.
    static size_t AnzahlHerkuenfte();
    // The file one function's text came from, where it is not its module's (a decoration's damage script, from
    // the graphics definitions, in the world's module); kept with the function. Empty names none.
    static void SetHerkunft(AngelScript::asIScriptFunction* funktion, const std::string& datei);
    static bool IstAbgeschaltet(AngelScript::asIScriptFunction* funktion);
    // For a rebuilt module whose new function stands for the switched-off one.
    static void SchalteAb(AngelScript::asIScriptFunction* funktion);
    // Work of the level's that is no run but takes its time (the rebuild of its world's module, the trial build in the
    // helper process included): for its lifetime the wall clock is charged to the budget of the level whose run is
    // active (the gate makes the rebuild as one of the level's runs), and the runs inside are not charged again.
    class ZeitDesLevels
    {
    public:
        ZeitDesLevels();
        ~ZeitDesLevels();
        ZeitDesLevels(const ZeitDesLevels&) = delete;
        ZeitDesLevels& operator=(const ZeitDesLevels&) = delete;

    private:
        SkriptTor* tor;
        int64_t wandStart;
    };
    // What the runs of the frame returned and the pooled contexts still hold, let go; the end of a level's frame
    // (SkriptTor::BeendeBild) does it first.
    static void LasseRueckgabenLos();
    // That step, outside any run and any frame's budget; at most this many objects looked at.
    static void SammleMuell();
    static constexpr unsigned MuellSchritteJeBild = 2048;
    // What the script functions hold together, for tests and diagnostics.
    static size_t GehaltenerSkriptSpeicher();
    static size_t GehalteneSkriptObjekte();
    // Every block charged to a script function and not yet freed, those of functions switched off or gone
    // included: what a stopped run left behind shows here once its level is gone.
    static size_t AngerechneteBloecke();
    // The bytes of those blocks: what the process really holds for scripts.
    static size_t AngerechneterSpeicher();

    // Work a native does for the game rather than for the script, such as opening a dialog, writing a save or
    // loading a film element's pictures: its processor time is not the run's nor the frame's. What it allocates
    // still counts, so a script that asks for such work in a loop is stopped by its statements and its memory.
    class FuerDasSpiel
    {
    public:
        FuerDasSpiel();
        ~FuerDasSpiel();
        FuerDasSpiel(const FuerDasSpiel&) = delete;
        FuerDasSpiel& operator=(const FuerDasSpiel&) = delete;

    private:
        int64_t wandStart;
        int64_t rechenStart;
    };

    // The world calls this for every object it registers: inside a run it counts against MaxObjekteProLauf and
    // MaxObjekteJeWelt (the world's object count) and reads the clock.
    static void ObjektErzeugt(size_t objekteInDerWelt);
    // Counts the outermost runs begun: what a native allows a script per run starts anew when it changes.
    static uint64_t LaufNummer();
    // Whether a script runs now, on this thread: what enters a world meanwhile is brought in by that script.
    static bool LaeuftEinSkript();
    // Where that run stands, as the line of a stopped run names it: section, line and file of its innermost frame.
    static std::string OrtDesLaufs(AngelScript::asIScriptContext* kontext);

    // The game's halt, read at every statement: while it is set every run stops at its next statement and none
    // starts, answering asEXECUTION_ABORTED, without blame (the function stays on). The game sets it while it ends a
    // level from outside its scripts (the process's memory watch); the flag belongs to the caller, null is none.
    static void SetHalt(const std::atomic<bool>* flagge) { halt = flagge; }
    static const std::atomic<bool>* GetHalt() { return halt; }

    // For tests and diagnostics.
    static size_t AnzahlFreieKontexte() { return frei.size(); }
    static size_t AnzahlBenutzteKontexte() { return benutzt.size(); }

private:
    // Statements of a run executed without Fuehre (tests, tools), counted per loan by the engine's line callback;
    // a run through Fuehre counts in the budget it shares with the runs nested in it.
    struct Lauf
    {
        uint64_t zeilen = 0;
        bool zuLang = false;
    };
    static void ZeilenCallback(AngelScript::asIScriptContext* kontext, Lauf* lauf);
    // The engine's own runs and the functions' data go through the run bounds
    // (SkriptVerwaltungLauf.cpp); Schluss undoes what would outlive the engine.
    static void RichteLaeufeEin();
    // The engine's allocations go through the accounts before the engine exists; once for the process.
    static void RichteSpeicherEin();
    static void BeendeLaeufe();
    static void PruefeEngine(const char* funktion);

    static AngelScript::asIScriptEngine* engine;
    static std::map<std::string, AngelScript::asIScriptModule*> module;
    static std::vector<AngelScript::asIScriptContext*> frei;
    static std::vector<AngelScript::asIScriptContext*> benutzt;
    static std::map<AngelScript::asIScriptContext*, Lauf> laeufe;
    static std::map<std::string, std::string, std::less<>> herkunft;
    static std::map<std::string, std::vector<SkriptQuellen::Abschnitt>, std::less<>> abschnitte;
    static inline unsigned ungeprueft = 0;
    static inline const std::atomic<bool>* halt = nullptr;
};
}
