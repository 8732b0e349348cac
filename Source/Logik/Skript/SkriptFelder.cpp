// SkriptFelder.cpp -- the scripts' array type on the array add-on's class, each operation that grows an array checked
// before the add-on is called.
#include "Skript/SkriptFelder.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <angelscript/scriptarray.h>

#include "Kern/Quarn_Ausnahme.h"
#include "Skript/SkriptKonten.h"
#include "Skript/SkriptSpeicher.h"

using namespace AngelScript;

// The declarations below and the cache freed with each array type are those of the add-on of 2.35.1: check them
// against its scriptarray.cpp before raising the number.
static_assert(ANGELSCRIPT_VERSION == 23501, "SkriptFelder.cpp registers the array add-on's class as 2.35.1 does");

namespace Logik
{
namespace
{
// What the add-on asks for to hold that many elements of the array's type, that many of them new: its buffer, and
// for elements that are objects (not handles) one object each.
bool Darf(const asITypeInfo* typ, uint64_t alle, uint64_t neue)
{
    // The id tells primitives, objects and handles apart through its flag bits, which decide what
    // each element costs.
    const int element = typ->GetSubTypeId();
    const bool objekte = element & asTYPEID_MASK_OBJECT;
    // Objects and handles are both kept as pointers in the buffer; only primitives lie in it
    // directly, an int with 4 bytes. The 64-bit arithmetic keeps the largest 32-bit length from
    // overflowing.
    const uint64_t groesse = objekte ? sizeof(void*) : uint64_t(typ->GetEngine()->GetSizeOfPrimitiveType(element));
    // The buffer holds its counts besides the elements.
    const uint64_t puffer = alle * groesse + 16;
    // An array of 10 ints comes to 10 * 4 + 16 = 56 bytes in a single block.
    uint64_t bytes = puffer;
    uint64_t bloecke = 1;
    // Handles point to objects that exist already, so they cost only their place in the buffer.
    if (objekte && !(element & asTYPEID_OBJHANDLE))
    {
        const asITypeInfo* art = typ->GetSubType();
        // A type may report size 0, or there may be no type at all; then a pointer's size is
        // counted. With 8-byte pointers, three new 40-byte objects need a 40-byte buffer plus
        // three times 40 bytes and the block header, in four blocks.
        bytes += neue * (std::max<uint64_t>(art ? art->GetSize() : 0, sizeof(void*)) + SkriptSpeicher::KopfGroesse);
        bloecke += neue;
    }
    // The buffer's size is also passed separately, because it is one contiguous block that grows
    // with the length.
    return SkriptKonten::Erlaube(bytes, bloecke, puffer);
}

CScriptArray* NeuMitLaenge(asITypeInfo* typ, asUINT laenge)
{
    // When the allowance refuses, the add-on is not called and the factory returns null; the other
    // two factories here do the same.
    return Darf(typ, laenge, laenge) ? CScriptArray::Create(typ, laenge) : nullptr;
}
CScriptArray* NeuMitWert(asITypeInfo* typ, asUINT laenge, void* wert)
{
    return Darf(typ, laenge, laenge) ? CScriptArray::Create(typ, laenge, wert) : nullptr;
}
// The engine's list of initial values begins with their count.
CScriptArray* NeuAusListe(asITypeInfo* typ, void* liste)
{
    asUINT laenge = 0;
    // The list is raw memory, so the count is copied out and not read through a cast pointer. The
    // list pointer itself is not advanced, since the add-on reads the count again.
    std::memcpy(&laenge, liste, sizeof laenge);
    return Darf(typ, laenge, laenge) ? CScriptArray::Create(typ, liste) : nullptr;
}

CScriptArray& Weise(const CScriptArray& quelle, CScriptArray& feld)
{
    const asUINT laenge = quelle.GetSize();
    const asUINT bisher = feld.GetSize();
    // Only growth is checked. Going from 3 elements to 5 asks for a buffer of 5 and 2 new objects,
    // going from 5 to 3 asks for nothing. If refused, the target keeps its old contents and is
    // still returned.
    if (laenge <= bisher || Darf(feld.GetArrayObjectType(), laenge, laenge - bisher))
        feld = quelle;
    return feld;
}
void FuegeEin(asUINT stelle, void* wert, CScriptArray& feld)
{
    // The length is widened before adding 1, so a full 32-bit length does not wrap to 0 and pass
    // as a tiny request. The index is left for the add-on to judge.
    if (Darf(feld.GetArrayObjectType(), uint64_t(feld.GetSize()) + 1, 1))
        feld.InsertAt(stelle, wert);
}
void FuegeFeldEin(asUINT stelle, const CScriptArray& anderes, CScriptArray& feld)
{
    // Inserting 4 elements into 6 asks for a buffer of 10 with 4 new objects.
    if (Darf(feld.GetArrayObjectType(), uint64_t(feld.GetSize()) + anderes.GetSize(), anderes.GetSize()))
        feld.InsertAt(stelle, anderes);
}
void HaengeAn(void* wert, CScriptArray& feld)
{
    // The check sees the length, not the room reserved, so an append is judged as if it needed a
    // whole new buffer, even after reserve.
    if (Darf(feld.GetArrayObjectType(), uint64_t(feld.GetSize()) + 1, 1))
        feld.InsertLast(wert);
}
void Reserviere(asUINT laenge, CScriptArray& feld)
{
    // Reserving makes room but no elements, so no new objects are counted.
    if (laenge <= feld.GetSize() || Darf(feld.GetArrayObjectType(), laenge, 0))
        feld.Reserve(laenge);
}
void Groesse(asUINT laenge, CScriptArray& feld)
{
    // Shrinking passes without a check, so a script at its limit can still give elements up. A
    // refused growth leaves the length as it was.
    if (laenge <= feld.GetSize() || Darf(feld.GetArrayObjectType(), laenge, laenge - feld.GetSize()))
        feld.Resize(laenge);
}

// Which element types an array may have, and whether it can be part of a cycle of references: as the add-on decides.
bool HatStandard(const asITypeInfo* art)
{
    // A value type qualifies through a constructor without parameters, which has to be searched
    // for among all its behaviours.
    if (art->GetFlags() & asOBJ_VALUE)
    {
        for (asUINT i = 0; i < art->GetBehaviourCount(); ++i)
        {
            asEBehaviours verhalten{};
            const asIScriptFunction* f = art->GetBehaviourByIndex(i, &verhalten);
            if (verhalten == asBEHAVE_CONSTRUCT && f->GetParamCount() == 0)
                return true;
        }
        return false;
    }
    // With this engine property set, reference types cannot be assigned by value, so they are
    // refused even if they have a default factory.
    if (art->GetEngine()->GetEngineProperty(asEP_DISALLOW_VALUE_ASSIGN_FOR_REF_TYPE))
        return false;
    for (asUINT i = 0; i < art->GetFactoryCount(); ++i)
        if (art->GetFactoryByIndex(i)->GetParamCount() == 0)
            return true;
    return false;
}
// The engine asks this for each array type a script names. False rejects the type; ohneSammler set
// to true tells the engine that such arrays need no garbage collection.
bool Vorlage(asITypeInfo* typ, bool& ohneSammler)
{
    const int element = typ->GetSubTypeId();
    if (element == asTYPEID_VOID)
        return false;
    // Numbers refer to nothing, so an array of them cannot be part of a cycle.
    if (!(element & asTYPEID_MASK_OBJECT))
    {
        ohneSammler = true;
        return true;
    }
    const asITypeInfo* art = typ->GetEngine()->GetTypeInfoById(element);
    const asQWORD flags = art->GetFlags();
    if (!(element & asTYPEID_OBJHANDLE))
    {
        // Plain-data value types pass without a default constructor; other value types and
        // reference types held directly need a way to create empty elements.
        const bool wertOhneStandard = (flags & asOBJ_VALUE) && !(flags & asOBJ_POD) && !HatStandard(art);
        if (wertOhneStandard || ((flags & asOBJ_REF) && !HatStandard(art)))
        {
            // Reported through the engine's message callback, so the script's author learns why
            // the array type was refused.
            typ->GetEngine()->WriteMessage("array", 0, 0, asMSGTYPE_ERROR,
                                           (flags & asOBJ_REF) ? "The subtype has no default factory"
                                                               : "The subtype has no default constructor");
            return false;
        }
        // Elements held directly have exactly this type, so its own collector flag settles the
        // matter; the handle case below must also allow for derived classes.
        ohneSammler = !(flags & asOBJ_GC);
    }
    else
        // A handle of a script class may refer to a derived class that can form a cycle, unless the class is final.
        ohneSammler = !(flags & asOBJ_GC) && (!(flags & asOBJ_SCRIPT_OBJECT) || (flags & asOBJ_NOINHERIT));
    return true;
}

// The add-on keeps a cache of the element type's comparisons with each array type, as the type's user data 1000,
// made with the memory functions set below; its own registration frees it with the type.
constexpr asPWORD FeldCache = 1000;
// The cache must be released by the partner of the function that allocated it, which is why
// Registriere sets Hole and Gib on the add-on.
void RaeumeCacheAuf(asITypeInfo* typ) { SkriptSpeicher::Gib(typ->GetUserData(FeldCache)); }

// AngelScript reports errors as negative numbers. Raising an exception with the declaration stops
// at the first entry that fails and names it.
void Pruefe(int ergebnis, const char* deklaration)
{
    if (ergebnis < 0)
        QUARN_WIRF(std::string("The script array type could not be registered: ") + deklaration,
                   "Logik::SkriptFelder::Registriere");
}
}

bool SkriptFelder::IstFeld(const asITypeInfo* typ)
{
    // Null is answered with false before anything is read. The template flag keeps an ordinary
    // class that happens to be called "array" from matching; the element type plays no part.
    return typ && (typ->GetFlags() & asOBJ_TEMPLATE) && std::strcmp(typ->GetName(), "array") == 0;
}

void SkriptFelder::Registriere(asIScriptEngine* engine)
{
    // Set before any array exists, so that no buffer is allocated by one pair of functions and
    // freed by the other. The add-on keeps these functions globally, not per engine.
    CScriptArray::SetMemoryFunctions(SkriptSpeicher::Hole, SkriptSpeicher::Gib);
    // Ties the cleanup to the key FeldCache; the engine then runs it when a type is destroyed, not
    // when a single array is.
    engine->SetTypeInfoUserDataCleanupCallback(RaeumeCacheAuf, FeldCache);
    // The type comes first because everything below refers to array<T>.
    Pruefe(engine->RegisterObjectType("array<class T>", 0, asOBJ_REF | asOBJ_GC | asOBJ_TEMPLATE), "array");
    struct Verhalten
    {
        asEBehaviours art;
        const char* deklaration;
        asSFuncPtr funktion;
        asDWORD konvention;
    };
    // The leading int&in of the factories is the array's type, which the engine supplies itself:
    // array<int>(5) arrives as NeuMitLaenge(typ, 5). The factory without a length goes straight to
    // the add-on, as it creates no elements. The reference and collector behaviours are the
    // add-on's own.
    const Verhalten verhalten[] = {
        {asBEHAVE_TEMPLATE_CALLBACK, "bool f(int&in, bool&out)", asFUNCTION(Vorlage), asCALL_CDECL},
        {asBEHAVE_FACTORY, "array<T>@ f(int&in)", asFUNCTIONPR(CScriptArray::Create, (asITypeInfo*), CScriptArray*),
         asCALL_CDECL},
        {asBEHAVE_FACTORY, "array<T>@ f(int&in, uint length)", asFUNCTION(NeuMitLaenge), asCALL_CDECL},
        {asBEHAVE_FACTORY, "array<T>@ f(int&in, uint length, const T &in value)", asFUNCTION(NeuMitWert),
         asCALL_CDECL},
        {asBEHAVE_LIST_FACTORY, "array<T>@ f(int&in type, int&in list) {repeat T}", asFUNCTION(NeuAusListe),
         asCALL_CDECL},
        {asBEHAVE_ADDREF, "void f()", asMETHOD(CScriptArray, AddRef), asCALL_THISCALL},
        {asBEHAVE_RELEASE, "void f()", asMETHOD(CScriptArray, Release), asCALL_THISCALL},
        {asBEHAVE_GETREFCOUNT, "int f()", asMETHOD(CScriptArray, GetRefCount), asCALL_THISCALL},
        {asBEHAVE_SETGCFLAG, "void f()", asMETHOD(CScriptArray, SetFlag), asCALL_THISCALL},
        {asBEHAVE_GETGCFLAG, "bool f()", asMETHOD(CScriptArray, GetFlag), asCALL_THISCALL},
        {asBEHAVE_ENUMREFS, "void f(int&in)", asMETHOD(CScriptArray, EnumReferences), asCALL_THISCALL},
        {asBEHAVE_RELEASEREFS, "void f(int&in)", asMETHOD(CScriptArray, ReleaseAllHandles), asCALL_THISCALL},
    };
    for (const Verhalten& v : verhalten)
        Pruefe(engine->RegisterObjectBehaviour("array<T>", v.art, v.deklaration, v.funktion, v.konvention),
               v.deklaration);
    // Must follow the type it belongs to and precede the methods, since sort takes a "less" as its
    // parameter.
    Pruefe(engine->RegisterFuncdef("bool array<T>::less(const T&in a, const T&in b)"), "less");
    struct Methode
    {
        const char* deklaration;
        asSFuncPtr funktion;
        asDWORD konvention;
    };
    // Two conventions mark the two kinds of entry: Methode_ calls the add-on's class directly,
    // Geprueft calls one of the functions above, which take the array last.
    constexpr asDWORD Methode_ = asCALL_THISCALL;
    constexpr asDWORD Geprueft = asCALL_CDECL_OBJLAST;
    // Whatever can enlarge an array must go through a Geprueft function; removing, sorting and
    // searching need no allowance for elements. At, SortAsc, Find and others are overloaded, so
    // their entries spell out the signature to select one.
    const Methode methoden[] = {
        {"T &opIndex(uint index)", asMETHODPR(CScriptArray, At, (asUINT), void*), Methode_},
        {"const T &opIndex(uint index) const", asMETHODPR(CScriptArray, At, (asUINT) const, const void*), Methode_},
        {"array<T> &opAssign(const array<T>&in)", asFUNCTION(Weise), Geprueft},
        {"void insertAt(uint index, const T&in value)", asFUNCTION(FuegeEin), Geprueft},
        {"void insertAt(uint index, const array<T>& arr)", asFUNCTION(FuegeFeldEin), Geprueft},
        {"void insertLast(const T&in value)", asFUNCTION(HaengeAn), Geprueft},
        {"void removeAt(uint index)", asMETHOD(CScriptArray, RemoveAt), Methode_},
        {"void removeLast()", asMETHOD(CScriptArray, RemoveLast), Methode_},
        {"void removeRange(uint start, uint count)", asMETHOD(CScriptArray, RemoveRange), Methode_},
        {"uint length() const", asMETHOD(CScriptArray, GetSize), Methode_},
        {"void reserve(uint length)", asFUNCTION(Reserviere), Geprueft},
        {"void resize(uint length)", asFUNCTION(Groesse), Geprueft},
        {"void sortAsc()", asMETHODPR(CScriptArray, SortAsc, (), void), Methode_},
        {"void sortAsc(uint startAt, uint count)", asMETHODPR(CScriptArray, SortAsc, (asUINT, asUINT), void),
         Methode_},
        {"void sortDesc()", asMETHODPR(CScriptArray, SortDesc, (), void), Methode_},
        {"void sortDesc(uint startAt, uint count)", asMETHODPR(CScriptArray, SortDesc, (asUINT, asUINT), void),
         Methode_},
        {"void reverse()", asMETHOD(CScriptArray, Reverse), Methode_},
        {"int find(const T&in if_handle_then_const value) const",
         asMETHODPR(CScriptArray, Find, (void*) const, int), Methode_},
        {"int find(uint startAt, const T&in if_handle_then_const value) const",
         asMETHODPR(CScriptArray, Find, (asUINT, void*) const, int), Methode_},
        {"int findByRef(const T&in if_handle_then_const value) const",
         asMETHODPR(CScriptArray, FindByRef, (void*) const, int), Methode_},
        {"int findByRef(uint startAt, const T&in if_handle_then_const value) const",
         asMETHODPR(CScriptArray, FindByRef, (asUINT, void*) const, int), Methode_},
        {"bool opEquals(const array<T>&in) const", asMETHOD(CScriptArray, operator==), Methode_},
        {"bool isEmpty() const", asMETHOD(CScriptArray, IsEmpty), Methode_},
        {"void sort(const less &in, uint startAt = 0, uint count = uint(-1))",
         asMETHODPR(CScriptArray, Sort, (asIScriptFunction*, asUINT, asUINT), void), Methode_},
    };
    for (const Methode& m : methoden)
        Pruefe(engine->RegisterObjectMethod("array<T>", m.deklaration, m.funktion, m.konvention), m.deklaration);
    // Makes the short form int[] mean array<int>, which is possible only once the template is
    // registered.
    Pruefe(engine->RegisterDefaultArrayType("array<T>"), "array<T>[]");
}
}
