// SkriptHelfer.cpp -- the order in which the game's script interface is registered, its enums and the natives' shared
// helpers.
#include "Skript/SkriptHelfer.h"

#include <algorithm>

#include "Kern/FormatiereMeldung.h"
#include "Speicher/TEigenschaften_Serialisierung.h"

#include "Konsole/Quarn_Konsole.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjektFlags.h"
#include "Objekte/SchadenReaktion.h"
#include "Objekte/SpielerObjekt.h"
#include "Objekte/ZahlGrenze.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptNatives.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
// AngelScript resolves each declaration as it is registered, so a type has to be known before a
// function names it. Moving a call up past the one that brings its types makes that registration
// fail.
void SkriptHelfer::RegistriereSpielSchnittstelle()
{
    RegistrierePartikelTypen();
    RegistriereEnums();
    RegistriereObjektTypen();
    // The functions that name only the types above.
    RegistriereObjektFunktionen();
    RegistriereSammeln();
    RegistriereAbfragen();
    RegistriereKarte();
    RegistriereAblauf();
    RegistriereSpielerFunktionen();
    RegistriereProfilFunktionen();
    RegistriereEffekte();
    // The declarations in there name TVektor and TAlphaFarbe without registering either, so both
    // must exist by now.
    RegistriereFlecken();
    RegistriereSound();
    RegistriereKomponenten();
    RegistriereFilmSkriptFunktionen();
}

// Scripts see the registered names, so renaming one breaks the scripts that use it. Aktion_Alles
// is the sum 1 + 2 + 4 + 8 + 16 = 31; a further action with bit 32 would need it raised to 63.
void SkriptHelfer::RegistriereEnums()
{
    struct Wert
    {
        const char* name;
        int wert;
    };
    // The type goes first because the engine takes a value only for an enum it already knows.
    auto Enum = [](const char* typ, std::initializer_list<Wert> werte) {
        SkriptVerwaltung::RegistriereEnumTyp(typ);
        for (const Wert& w : werte)
            SkriptVerwaltung::RegistriereEnumWert(typ, w.name, w.wert);
    };
    Enum("ObjektFlags", {{"Objekt_IstLebendig", Objekt_IstLebendig},
                         {"Objekt_KollidiertMitSchuss", Objekt_KollidiertMitSchuss},
                         {"Objekt_KollidiertMitWesen", Objekt_KollidiertMitWesen},
                         {"Objekt_BlockiertSicht", Objekt_BlockiertSicht},
                         {"Objekt_HaftetFackeln", Objekt_HaftetFackeln},
                         {"Objekt_IstAllzeitAktiv", Objekt_IstAllzeitAktiv},
                         {"Objekt_BlockiertExplosionen", Objekt_BlockiertExplosionen},
                         {"Objekt_KannBrennen", Objekt_KannBrennen},
                         {"Objekt_ZerstoerbarDurchMonster", Objekt_ZerstoerbarDurchMonster}});
    // The player's permitted actions; the player character keeps them as a plain mask.
    Enum("SpielerAktionen", {{"Aktion_Drehen", 1},
                             {"Aktion_Schiessen", 2},
                             {"Aktion_WaffenWechsel", 4},
                             {"Aktion_Wurffackel", 8},
                             {"Aktion_Laufen", 16},
                             {"Aktion_Alles", 31}});
    Enum("SchadenReaktion", {{"SchadenReaktion_Stein", SchadenReaktion_Stein},
                             {"SchadenReaktion_UnbeschadetGrenze", SchadenReaktion_UnbeschadetGrenze},
                             {"SchadenReaktion_Blut", SchadenReaktion_Blut},
                             {"SchadenReaktion_Holz", SchadenReaktion_Holz},
                             {"SchadenReaktion_Glas", SchadenReaktion_Glas},
                             {"SchadenReaktion_Metall", SchadenReaktion_Metall}});
}

namespace SkriptNatives
{
Welt* AktWelt() { return aktuelleWelt; }

// Null without a world, for an index past the end and for an entry that is no SpielerObjekt. A
// script's -1 arrives as 4294967295 and fails the range check.
SpielerObjekt* Spieler(uint32_t index)
{
    Welt* welt = AktWelt();
    return welt && index < welt->spieler.size() ? dynamic_cast<SpielerObjekt*>(welt->spieler[index]) : nullptr;
}

// An exception only marks the running context; the native itself runs on until it returns. Callers
// therefore have to leave at once after it. With no script active the text is reported instead.
void WirfImSkript(const std::string& meldung)
{
    if (asIScriptContext* kontext = asGetActiveContext())
        kontext->SetException(meldung.c_str());
    else
        SkriptKontingent::Melde("!SkriptHelfer: %s", meldung.c_str());
}

bool PfadErlaubt(const char* funktion, const std::string& pfad)
{
    // Dots are counted, not names: "a.b.c" gives 3, an empty path gives 1 and "a..b" gives 3.
    const size_t teile = size_t(std::count(pfad.begin(), pfad.end(), '.')) + 1;
    // One level stays reserved: were MaxTiefe 8, seven parts would pass and eight be refused,
    // matching the limit the message prints.
    if (teile + 1 <= size_t(TEigenschaften_Serialisierung::MaxTiefe))
        return true;
    WirfImSkript(FormatiereMeldung("%s(): Pfad mit %zu Teilen abgewiesen, ein Spielstand hält höchstens %d", funktion,
                                   teile, TEigenschaften_Serialisierung::MaxTiefe - 1));
    return false;
}

bool ZahlErlaubt(const char* funktion, float wert)
{
    if (ZahlGrenze::Endlich(wert))
        return true;
    WirfImSkript(FormatiereMeldung("%s(%s) abgewiesen: keine endliche Zahl", funktion, ZahlGrenze::Text(wert).c_str()));
    return false;
}

// One bad component refuses the whole vector; the message prints all three so that the culprit
// shows.
bool ZahlErlaubt(const char* funktion, const TVektor& wert)
{
    if (ZahlGrenze::Endlich(wert.x) && ZahlGrenze::Endlich(wert.y) && ZahlGrenze::Endlich(wert.z))
        return true;
    WirfImSkript(FormatiereMeldung("%s(%s, %s, %s) abgewiesen: keine endliche Zahl", funktion,
                                   ZahlGrenze::Text(wert.x).c_str(), ZahlGrenze::Text(wert.y).c_str(),
                                   ZahlGrenze::Text(wert.z).c_str()));
    return false;
}

// For handles that arrive as arguments, which the native must test itself. On false the exception
// is already set.
bool HandleGesetzt(const void* handle)
{
    if (handle)
        return true;
    // The engine's own text for a method called on a null handle.
    WirfImSkript("Null pointer access");
    return false;
}

// A miss, also for want of a world, is reported but raises no exception: the run goes on and the
// caller has to cope with null.
BasisObjekt* FindeObjektAnhandId(const std::string& name)
{
    Welt* welt = AktWelt();
    BasisObjekt* objekt = welt ? welt->FindeObjekt(name) : nullptr;
    if (!objekt)
        SkriptKontingent::Melde("?SkriptHelfer::FindeObjektAnhandId( \"%s\"): Objekt nicht gefunden", name.c_str());
    return objekt;
}

namespace
{
void GriffAddRef(SkriptGriff* griff) { griff->AddRef(); }
// While the target lives, its own reference keeps the count above zero, so a script's last release
// deletes the handle only after Trenne.
void GriffRelease(SkriptGriff* griff) { griff->Release(); }
}

// Every type registered here shares the C++ class SkriptGriff; only its Art tells objects from
// components. No factory is registered, so scripts cannot construct one.
void RegistriereGriffKlasse(const char* typ)
{
    SkriptVerwaltung::RegistriereKlasse(typ, 0, asOBJ_REF);
    SkriptVerwaltung::RegistriereKlassenverhalten(typ, asBEHAVE_ADDREF, "void f()", asFUNCTION(GriffAddRef));
    SkriptVerwaltung::RegistriereKlassenverhalten(typ, asBEHAVE_RELEASE, "void f()", asFUNCTION(GriffRelease));
}

// Expects a non-null object. One that belongs to no world is deleted on the spot, so the pointer
// must not be used afterwards.
void Vernichte(BasisObjekt* objekt)
{
    if (Welt* welt = objekt->GetWelt())
        welt->Vernichte(objekt);
    else
        delete objekt;
}
}
}
