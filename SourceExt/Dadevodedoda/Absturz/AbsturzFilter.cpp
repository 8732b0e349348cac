// AbsturzFilter.cpp -- crash report lines, the minidump, and the description of uncaught exceptions.
#include "Absturz/AbsturzFilter.h"

#include <atomic>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

#include "Absturz/Quarn_StackWalker.h"
#include "Absturz/TFesterText.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_TypName.h"
#include "Kern/TZeit.h"
#include "Konsole/Quarn_Konsole.h"

namespace
{
// Prepared outside the handler: the dump's path and the text of an uncaught exception.
char gDumpPfad[4096] = {};
char gAusnahmeText[1024] = {};
std::terminate_handler gVorherigesBeenden = nullptr;
bool gInstalliert = false;
// The log file while a report runs; -1 outside one.
int gLogDatei = -1;
std::atomic<AbsturzZusatz> gZusatz{nullptr};

void KopiereText(char* ziel, size_t groesse, const char* quelle)
{
    size_t i = 0;
    for (; quelle && quelle[i] && i + 1 < groesse; ++i)
        ziel[i] = quelle[i];
    ziel[i] = 0;
}

// An exception escaped: describe it while allocation is still allowed, then end as the runtime would,
// which raises SIGABRT and so reaches the report.
[[noreturn]] void Beenden()
{
    std::string text = "unknown exception";
    if (std::exception_ptr ausnahme = std::current_exception())
    {
        try
        {
            std::rethrow_exception(ausnahme);
        }
        catch (const Quarn_Ausnahme& a)
        {
            text = "Quarn_Ausnahme: " + a.Text();
        }
        catch (const std::exception& e)
        {
            text = Quarn_TypName(typeid(e).name()) + ": " + e.what();
        }
        catch (...)
        {
            if (const std::type_info* typ = abi::__cxa_current_exception_type())
                text = Quarn_TypName(typ->name());
        }
    }
    KopiereText(gAusnahmeText, sizeof gAusnahmeText, text.c_str());
    if (gVorherigesBeenden)
        gVorherigesBeenden();
    std::abort();
}

void SchreibeDirekt(const char* text)
{
    static TFesterText zeile;
    zeile.Leere();
    int64_t mikro = int64_t(double(LiesZaehler() - gKonsole.GetStartZaehler()) * gZeitFrequenzRezD * 1000000.0);
    if (mikro < 0)
        mikro = 0;
    zeile.Dezimal(int64_t(uint32_t(mikro / 1000000)), 4).Text(":").Dezimal(mikro % 1000000, 6);
    zeile.Text(" (t").Hex(Quarn_Konsole::ThreadKennung(), 4, false).Text("): ").Text(text);
    if (zeile.Laenge() == 0 || zeile.CStr()[zeile.Laenge() - 1] != '\n')
        zeile.Text("\n");
    AbsturzDienste().Schreibe(gLogDatei, zeile.CStr(), zeile.Laenge());
}
} // namespace

void SchreibeAbsturzZeile(const char* text)
{
    if (gLogDatei >= 0)
        SchreibeDirekt(text);
    else
        gKonsole.Print("%s", text);
}

void AbsturzFilter(const Quarn_AbsturzDienste::Absturz& absturz)
{
    // Only the log's owner thread writes the log; a report on another thread keeps only its minidump.
    const char* logPfad = gKonsole.GetLogPfad();
    if (logPfad && absturz.thread == gKonsole.GetBesitzer())
        gLogDatei = AbsturzDienste().OeffneZumAnhaengen(logPfad);

    if (gLogDatei >= 0)
    {
        static TFesterText zeile;
        // A log stopped at its bound kept its newest lines aside: they lead up to the crash, so they come first.
        Quarn_Konsole::Stueck nachlauf[2];
        if (const int stuecke = gKonsole.GetNachlauf(nachlauf); stuecke > 0)
        {
            SchreibeDirekt("!Die letzten Zeilen nach der Grenze des Logs:");
            for (int i = 0; i < stuecke; ++i)
                AbsturzDienste().Schreibe(gLogDatei, nachlauf[i].text, nachlauf[i].laenge);
        }
        zeile.Leere();
        SchreibeDirekt(zeile.Zeichen('*', 84).CStr());

        zeile.Leere();
        zeile.Text("!Exception code: ").Hex(uint32_t(absturz.signal), 8).Text(" ").Text(absturz.signalName);
        zeile.Text(" (").Text(absturz.beschreibung);
        if (absturz.ursache[0])
            zeile.Text(", ").Text(absturz.ursache);
        if (absturz.stapelUeberlauf)
            zeile.Text(", stack overflow");
        zeile.Text(")");
        if (absturz.signal != 6)
            zeile.Text(" at ").Zeiger(absturz.datenAdresse);
        SchreibeDirekt(zeile.CStr());

        if (gAusnahmeText[0])
        {
            zeile.Leere();
            SchreibeDirekt(zeile.Text("!Uncaught exception: ").Text(gAusnahmeText).CStr());
        }

        // The mapping of the module holding the faulting instruction counts as its section; the offset is
        // from the module's base, as addr2line takes it.
        Quarn_AbsturzDienste::Modul modul;
        zeile.Leere();
        zeile.Text("Fault address:  ").Hex(absturz.befehl, 16).Text(" ");
        if (AbsturzDienste().FindeModul(absturz.befehl, modul))
            zeile.Hex(uint32_t(modul.segment), 2)
                .Text(":")
                .Hex(absturz.befehl - modul.basis, 8)
                .Text(" ")
                .Text(modul.pfad);
        else
            zeile.Text("00:").Hex(absturz.befehl, 8).Text(" (module-name not available)");
        SchreibeDirekt(zeile.CStr());

        Quarn_StackWalker walker;
        walker.ZeigeAufrufstapel(absturz.kontext);
        // The engine's frames name no script: the program says which one ran.
        if (const AbsturzZusatz zusatz = gZusatz.load())
            zusatz();
    }

    int fehler = 0;
    bool erstellt = false;
    const bool ok = gDumpPfad[0] && AbsturzDienste().SchreibeMiniDump(gDumpPfad, absturz, fehler, erstellt);
    if (gLogDatei >= 0)
    {
        static TFesterText zeile;
        zeile.Leere();
        if (ok)
            zeile.Text("Minidump created.");
        else if (!erstellt)
            zeile.Text("MiniDump, CreateFile() failed with error: ").Dezimal(fehler);
        else
            zeile.Text("Minidump failed with error code ").Dezimal(fehler);
        SchreibeDirekt(zeile.CStr());
        AbsturzDienste().Schliesse(gLogDatei);
        gLogDatei = -1;
    }
}

void SetAbsturzZusatz(AbsturzZusatz zusatz) { gZusatz.store(zusatz); }

void InstalliereAbsturzFilter(const std::filesystem::path& benutzerOrdner)
{
    KopiereText(gDumpPfad, sizeof gDumpPfad, (benutzerOrdner / "MiniDump.dmp").string().c_str());
    if (!gInstalliert)
    {
        gVorherigesBeenden = std::set_terminate(&Beenden);
        if (gVorherigesBeenden == &Beenden)
            gVorherigesBeenden = nullptr;
        static struct Abbau
        {
            ~Abbau() { EntferneAbsturzFilter(); }
        } abbau;
        gInstalliert = true;
    }
    AbsturzDienste().Installiere(&AbsturzFilter);
}

void EntferneAbsturzFilter()
{
    if (!gInstalliert)
        return;
    AbsturzDienste().Entferne();
    std::set_terminate(gVorherigesBeenden);
    gInstalliert = false;
}
