// SkriptGlobale.cpp -- the globals of switched-off functions that hold what their runs made, taken out of their modules.
#include "Skript/SkriptGlobale.h"

#include <algorithm>
#include <string>
#include <vector>

#include <angelscript/scriptarray.h>

#include "Skript/SkriptFelder.h"
#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptSpeicher.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
using namespace SkriptIntern;

namespace
{
// Functions switched off whose globals are let go at the end of the outermost run, each held once until then.
std::vector<Konto*> gLoszulassen;

// What the walk of a value may visit: a value held in many places, or a long chain of objects, is not followed
// further.
constexpr int MaxTiefe = 16;
constexpr int MaxWerte = 1000000;

struct Suche
{
    asIScriptEngine* engine;
    const asITypeInfo* zeichenkette;
    Konto* konto;
    int besucht = 0;
};

// Whether the value holds a block the account's runs made: a string's text, an array or its large buffer, a script
// object, also as an element of an array or a member of a script object made elsewhere. Handles of the game's own
// types are not followed: their objects are the world's.
bool Haelt(Suche& suche, void* wert, int typId, int tiefe)
{
    if (!wert || tiefe > MaxTiefe || ++suche.besucht > MaxWerte)
        return false;
    const asITypeInfo* typ = suche.engine->GetTypeInfoById(typId);
    const bool feld = SkriptFelder::IstFeld(typ);
    if (typId & asTYPEID_OBJHANDLE)
    {
        void* objekt = *static_cast<void**>(wert);
        if (!objekt || !(feld || (typId & asTYPEID_SCRIPTOBJECT)))
            return false;
        return SkriptSpeicher::KontoDes(objekt) == suche.konto ||
               Haelt(suche, objekt, typId & ~asTYPEID_OBJHANDLE, tiefe + 1);
    }
    if (typ && typ == suche.zeichenkette)
    {
        const auto* text = static_cast<const std::string*>(wert);
        return SkriptSpeicher::NeuHier() && text->capacity() > std::string().capacity() &&
               SkriptSpeicher::KontoDes(text->data()) == suche.konto;
    }
    if (feld)
    {
        auto* f = static_cast<CScriptArray*>(wert);
        if (SkriptSpeicher::KontoDes(f) == suche.konto ||
            (!f->IsEmpty() && SkriptSpeicher::KontoImGrossenBlock(f->GetBuffer()) == suche.konto))
            return true;
        const int elementTyp = f->GetElementTypeId();
        if (elementTyp & asTYPEID_MASK_OBJECT)
            for (asUINT i = 0; i < f->GetSize(); ++i)
                if (Haelt(suche, f->At(i), elementTyp, tiefe + 1))
                    return true;
        return false;
    }
    if (typId & asTYPEID_SCRIPTOBJECT)
    {
        auto* objekt = static_cast<asIScriptObject*>(wert);
        for (asUINT i = 0; i < objekt->GetPropertyCount(); ++i)
            if (Haelt(suche, objekt->GetAddressOfProperty(i), objekt->GetPropertyTypeId(i), tiefe + 1))
                return true;
    }
    return false;
}

// The globals of the function's module that hold what the function's runs made go, with their values.
void LassGlobaleLos(Konto* konto)
{
    asIScriptFunction* funktion = konto->funktion;
    asIScriptModule* modul = funktion ? funktion->GetModule() : nullptr;
    if (!modul)
        return;
    asIScriptEngine* engine = SkriptVerwaltung::GetEngine();
    Suche suche{engine, engine->GetTypeInfoByName("string"), konto};
    for (asUINT i = modul->GetGlobalVarCount(); i-- > 0;)
    {
        int typId = 0;
        if (modul->GetGlobalVar(i, nullptr, nullptr, &typId) >= 0 &&
            Haelt(suche, modul->GetAddressOfGlobalVar(i), typId, 0))
            modul->RemoveGlobalVar(i);
    }
}
}

void SkriptGlobale::Merke(Konto* konto)
{
    const Unbelastet unbelastet;
    if (std::find(gLoszulassen.begin(), gLoszulassen.end(), konto) != gLoszulassen.end())
        return;
    konto->halter.fetch_add(1, std::memory_order_relaxed);
    gLoszulassen.push_back(konto);
}

void SkriptGlobale::LassLos()
{
    if (gLoszulassen.empty())
        return;
    const Unbelastet unbelastet;
    // A value let go may free others' blocks and run script destructors: the list is taken first.
    std::vector<Konto*> konten;
    konten.swap(gLoszulassen);
    for (Konto* konto : konten)
    {
        LassGlobaleLos(konto);
        SkriptIntern::LassLos(konto);
    }
}

bool SkriptGlobale::Offen() { return !gLoszulassen.empty(); }

void SkriptGlobale::Vergiss()
{
    for (Konto* konto : gLoszulassen)
        SkriptIntern::LassLos(konto);
    gLoszulassen.clear();
}
}
