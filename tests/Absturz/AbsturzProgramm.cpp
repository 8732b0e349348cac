// AbsturzProgramm.cpp -- crashes on request, with the crash filter installed, for the crash report tests.
// Usage: absturz_programm <null|division|quarn|standard|ueberlauf|faden|arbeiterueberlauf|skript|grenze>
//        [marker file of a previous handler]
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include "Absturz/AbsturzFilter.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_System.h"
#include "Konsole/Quarn_Konsole.h"
#include "OnlineAufrufe.h"
#include "PlattformAbsturzDienste.h"
#include "PlattformSystemDienste.h"
#include "Skript/SkriptVerwaltung.h"

namespace
{
char gMarkierung[4096];

void VorherigerHandler(int signal)
{
    const int datei = open(gMarkierung, O_WRONLY | O_CREAT | O_APPEND, 0644);
    char text[] = "vorher 00\n";
    text[7] = char('0' + signal / 10);
    text[8] = char('0' + signal % 10);
    if (datei >= 0)
    {
        (void)!write(datei, text, sizeof text - 1);
        close(datei);
    }
}
} // namespace

extern "C" __attribute__((noinline)) void StuerzeAbMitNullzeiger()
{
    int* volatile zeiger = nullptr;
    *zeiger = 42;
}

extern "C" __attribute__((noinline)) int TeileDurchNull()
{
    volatile int null = 0;
    volatile int wert = 7;
    return wert / null;
}

extern "C" __attribute__((noinline)) void WirfQuarnAusnahme()
{
    QUARN_WIRF("Absichtlich nicht gefangen", "WirfQuarnAusnahme");
}

extern "C" __attribute__((noinline)) void WirfStandardAusnahme()
{
    throw std::runtime_error("absichtlich nicht gefangen");
}

extern "C" __attribute__((noinline)) int LaufeUeber(int tiefe)
{
    volatile char platz[512];
    platz[0] = char(tiefe);
    if (tiefe < 0)
        return 0;
    return LaufeUeber(tiefe + 1) + platz[0];
}

namespace Absturzprobe
{
// A C++ frame between main and the crash, whose name the report gives as the source spells it.
__attribute__((noinline)) void Rufe(void (*funktion)()) { funktion(); }
}

// A native that crashes, called by a script of a module put together as the world puts its object scripts
// together: the report names the script, its line within the script and its file.
[[noreturn]] void StuerzeImSkriptAb()
{
    using Logik::SkriptVerwaltung;
    SkriptVerwaltung::Init();
    SkriptVerwaltung::RegistriereGlobaleFunktion("void StuerzeAb()", AngelScript::asFunctionPtr(StuerzeAbMitNullzeiger));
    SkriptVerwaltung::ErzeugeModul("welt0");
    SkriptVerwaltung::SetHerkunft("welt0", "/ebenen/ebene.lvl");
    Logik::SkriptQuellen quellen;
    quellen.Haenge("float f_fass( float zeit )\n{\n  ", "return zeit;", "\n}\n", "dekoschaden von fass",
                   "/daten/Grafiken.xml");
    quellen.Haenge("float f_obj_1( float zeit )\n{\n  ", "float a = zeit;\n  a += 1;\n  StuerzeAb();\n  return a;",
                   "\n}\n", "obj von kiste", "");
    SkriptVerwaltung::Kompiliere("welt0", quellen);
    AngelScript::asIScriptContext* kontext = SkriptVerwaltung::GibKontext();
    kontext->Prepare(SkriptVerwaltung::GetModul("welt0")->GetFunctionByName("f_obj_1"));
    kontext->SetArgFloat(0, 1.0f);
    kontext->Execute();
    std::abort();
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    if (argc >= 3)
    {
        std::strncpy(gMarkierung, argv[2], sizeof gMarkierung - 1);
        for (int s : {SIGSEGV, SIGFPE, SIGABRT})
            std::signal(s, VorherigerHandler);
    }
    // The layers plugged in as the game's entry does.
    SetSystemDienste(&gPlattformSystemDienste);
    SetAbsturzDienste(&gPlattformAbsturzDienste);
    gSystem.FindeOrdner();
    const char* art = argv[1];
    // "grenze": a log of 4 KB, written past its bound before the crash.
    const bool grenze = !std::strcmp(art, "grenze");
    gKonsole.StarteLog(gSystem.benutzerOrdner, "spiel.log", grenze ? 4096 : Quarn_Konsole::DateiGrenze);
    InstalliereAbsturzFilter(gSystem.benutzerOrdner);

    if (grenze)
    {
        for (int i = 0; i < 4000; ++i)
            gKonsole.Print("vor dem Absturz %d", i);
        Absturzprobe::Rufe(StuerzeAbMitNullzeiger);
    }
    else if (!std::strcmp(art, "null"))
        Absturzprobe::Rufe(StuerzeAbMitNullzeiger);
    else if (!std::strcmp(art, "division"))
        return TeileDurchNull();
    else if (!std::strcmp(art, "quarn"))
        WirfQuarnAusnahme();
    else if (!std::strcmp(art, "standard"))
        WirfStandardAusnahme();
    else if (!std::strcmp(art, "ueberlauf"))
        return LaufeUeber(0);
    else if (!std::strcmp(art, "arbeiterueberlauf"))
    {
        // A worker as the engine starts them: its stack runs out while the main thread waits.
        OnlineAufrufe aufrufe;
        aufrufe.Starte([]() -> OnlineAufrufErgebnis { return {LaufeUeber(0) != 0, {}}; });
        for (;;)
            pause();
    }
    else if (!std::strcmp(art, "skript"))
        StuerzeImSkriptAb();
    else if (!std::strcmp(art, "faden"))
    {
        std::thread faden(StuerzeAbMitNullzeiger);
        faden.join();
    }
    return 3;
}
