// SkriptLauf.cpp -- libFuzzer target: script text compiled against the game's whole interface and every function
// without parameters run on a small current world, each run bounded.
//
// The text is built as the game builds it, after a trial build in a throwaway copy of the process (plugged in as in
// the game), so a text the engine's compiler ends the process on is refused, not a crash of the target.
// The runs take the ways level and object scripts take: the pooled context, the game's bounded run (Fuehre) with
// its memory accounts, the natives of the interface with whatever values the text passes, null handles, names
// nobody holds, the collection lists. A run ends after a fixed number of statements, far below the game's own
// bound, so that each input stays quick. What a run allocates - strings and natives' blocks too - is charged as in
// the game, and a run past its memory is stopped or refused there, so the fuzzer reaches those paths.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <angelscript.h>

#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/SpielerObjekt.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptSpeicher.h"
#include "Skript/SkriptVerwaltung.h"
#include "SkriptFuzzLog.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace
{
constexpr int MaxAnweisungen = 20000;
}

// Every unaligned form of new and delete goes through the script accounts, as in the game. The game's own forms
// are weak, and a sanitizer runtime linked statically (clang's) defines its own strongly and would win over them:
// the target defines them strongly itself. The aligned forms stay the runtime's, as a pair.
void* operator new(std::size_t n)
{
    if (void* p = Logik::HoleNeuSpeicher(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Logik::HoleNeuSpeicher(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Logik::HoleNeuSpeicher(n ? n : 1); }
void operator delete(void* p) noexcept { Logik::GibNeuSpeicherFrei(p); }
void operator delete[](void* p) noexcept { Logik::GibNeuSpeicherFrei(p); }
void operator delete(void* p, std::size_t) noexcept { Logik::GibNeuSpeicherFrei(p); }
void operator delete[](void* p, std::size_t) noexcept { Logik::GibNeuSpeicherFrei(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Logik::GibNeuSpeicherFrei(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Logik::GibNeuSpeicherFrei(p); }

namespace
{
bool Starte()
{
    StarteFuzzLog();
    Logik::SkriptVerwaltung::Init();
    Logik::SkriptHelfer::RegistriereSpielSchnittstelle();
    // Global variables are initialised by a bounded run below, not by the build.
    Logik::SkriptVerwaltung::GetEngine()->SetEngineProperty(asEP_INIT_GLOBAL_VARS_AFTER_BUILD, false);
    return true;
}

void Zeilenrueckruf(asIScriptContext* kontext, int* anweisungen)
{
    if (++*anweisungen > MaxAnweisungen)
        kontext->Abort();
}

// A map with a few tiles, a player and named objects, one of them a creature with a child.
std::unique_ptr<Logik::Welt> BaueWelt()
{
    auto welt = std::make_unique<Logik::Welt>();
    welt->karte.SetGroesse(8, 8);
    welt->karte.GetZelle(2, 3).tile[4] = 1;
    auto* kiste = new Logik::BasisObjekt(welt.get());
    kiste->SetEigename("kiste");
    kiste->SetPosition(TVektor(2.5f, 2.5f, 0.0f));
    auto* zombie = new Logik::MonsterObjekt(welt.get());
    zombie->SetEigename("zombie");
    zombie->SetPosition(TVektor(4.0f, 4.0f, 0.0f));
    auto* kind = new Logik::BasisObjekt(welt.get());
    kind->SetPosition(TVektor(4.0f, 5.0f, 0.0f));
    kind->SetVater(zombie);
    new Logik::SpielerObjekt(welt.get(), 0);
    return welt;
}

// The global variables' initialisation (f null), then one function through the game's bounded run, on a pooled
// context with the statement bound.
void Laufe(asIScriptModule* modul, asIScriptFunction* f)
{
    int anweisungen = 0;
    asIScriptContext* kontext = Logik::SkriptVerwaltung::GibKontext();
    kontext->SetLineCallback(asFUNCTION(Zeilenrueckruf), &anweisungen, asCALL_CDECL);
    if (!f)
        modul->ResetGlobalVars(kontext);
    else if (kontext->Prepare(f) >= 0)
        Logik::SkriptVerwaltung::Fuehre(kontext);
    kontext->Unprepare();
    kontext->ClearLineCallback();
    Logik::SkriptVerwaltung::GibKontextFrei(kontext);
}

void LaufeAlle(asIScriptModule* modul)
{
    Laufe(modul, nullptr);
    for (asUINT i = 0; i < modul->GetFunctionCount(); ++i)
        if (modul->GetFunctionByIndex(i)->GetParamCount() == 0)
            Laufe(modul, modul->GetFunctionByIndex(i));
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static const bool gestartet = Starte();
    (void)gestartet;
    if (groesse > (16u << 10))
        return 0;
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    std::unique_ptr<Logik::Welt> welt = BaueWelt();
    Logik::aktuelleWelt = welt.get();
    Logik::SkriptVerwaltung::ErzeugeModul("fuzz");
    try
    {
        Logik::SkriptVerwaltung::Kompiliere("fuzz", text);
        LaufeAlle(Logik::SkriptVerwaltung::GetModul("fuzz"));
    }
    catch (const Quarn_Ausnahme&)
    {
    }
    Logik::SkriptVerwaltung::VernichteModul("fuzz");
    Logik::aktuelleWelt = nullptr;
    welt.reset();
    return 0;
}
