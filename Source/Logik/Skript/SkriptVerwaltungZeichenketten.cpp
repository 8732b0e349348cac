// SkriptVerwaltungZeichenketten.cpp -- the string add-on, registered with its formatting functions behind a check.
// formatInt, formatUInt and formatFloat write their text with sprintf into one block whose size is the width (and
// precision) the script gives plus a margin, summed in 32 bits: a width of 3 GB asked for a block that large and
// wrote 1.3 GB into it, a width close to 4 GB wrapped the sum and wrote past a block of a few bytes, and a large
// number in fixed notation wrote past the block whatever the width (formatFloat(1e300) alone). The add-on is called
// as it is; what it would ask for and write is checked before.
#include <cstdio>
#include <string>
#include <type_traits>

#include <angelscript/scriptstdstring.h>

#include "Kern/Quarn_Ausnahme.h"
#include "Skript/SkriptSpeicher.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

// The margins below and the options that choose the notation are those of the add-on's formatting functions in
// 2.35.1: check them against its scriptstdstring.cpp before raising the number.
static_assert(ANGELSCRIPT_VERSION == 23501, "SkriptVerwaltungZeichenketten.cpp knows the string add-on of 2.35.1");

namespace Logik
{
namespace
{
using FormatGanz = std::string (*)(asINT64, const std::string&, asUINT);
using FormatNatuerlich = std::string (*)(asQWORD, const std::string&, asUINT);
using FormatGleitend = std::string (*)(double, const std::string&, asUINT, asUINT);

// The add-on's own, as it registered them.
FormatGanz gFormatInt = nullptr;
// The three pointers belong to the process, not to one engine: Durchreiche fills them while the
// add-on registers, and RegistriereZeichenketten refuses to go on if one is still null. The
// checked functions below call them without a test of their own, so no script may run a formatting
// function before registration has ended.
FormatNatuerlich gFormatUInt = nullptr;
FormatGleitend gFormatFloat = nullptr;

// What the add-on adds to the width (and precision) for its block.
constexpr uint64_t RandGanz = 30;
// The precision is added on top of this, so a width of 10 and a precision of 3 stand for a block
// of 10 + 50 + 3 = 63 bytes.
constexpr uint64_t RandGleitend = 50;

// Stands in for the add-on's formatInt with the same parameters, as the engine calls it through a
// pointer whose types it does not know. A refused width gives the script an empty string;
// otherwise value, options and width go on untouched.
std::string FormatInt(asINT64 wert, const std::string& optionen, asUINT breite)
{
    // RandGanz is 64 bits wide, which widens the whole sum. A width of 4294967290 gives 4294967320
    // here, where 32 bits would leave 24 and hide the real size from the check.
    if (!ErlaubeBlockFuerSkript(breite + RandGanz))
        return {};
    return gFormatInt(wert, optionen, breite);
}

std::string FormatUInt(asQWORD wert, const std::string& optionen, asUINT breite)
{
    if (!ErlaubeBlockFuerSkript(breite + RandGanz))
        return {};
    return gFormatUInt(wert, optionen, breite);
}

std::string FormatFloat(double wert, const std::string& optionen, asUINT breite, asUINT genauigkeit)
{
    // The 64-bit constant stands between the two 32-bit numbers, so both additions are done in 64
    // bits. Adding width and precision first would wrap: 4294967295 + 1 would count as 0.
    if (!ErlaubeBlockFuerSkript(breite + RandGleitend + genauigkeit))
        return {};
    // In fixed notation every digit before the point is written, up to 309 of them. A field no wider than the text
    // changes nothing and makes the add-on's block large enough: the length is taken with a sign, which the
    // options may add. Within the bound above the precision is a positive int, as printf reads it.
    if (optionen.find_first_of("eE") == std::string::npos)
    {
        // With no buffer and size 0 snprintf writes nothing and returns the length it would need.
        // For 1e300 and precision 0 that is 301 digits and the sign, 302.
        const int laenge = std::snprintf(nullptr, 0, "%+.*f", int(genauigkeit), wert);
        // One more byte for the terminator, which snprintf does not count: 302 becomes 303.
        const uint64_t block = uint64_t(laenge) + 1;
        // A negative length is snprintf's report of a failure and must not be turned into a size.
        // For 1e300 with width and precision 0, 303 is more than 0 + 50 + 0, so the width becomes
        // 303 - 50 - 0 = 253 and the add-on's own sum comes out at 303. As the text has at least
        // 301 characters, the width of 253 adds no padding.
        if (laenge > 0 && block > breite + RandGleitend + genauigkeit)
            breite = asUINT(block - RandGleitend - genauigkeit);
    }
    // With e or E the width arrives here as the script gave it: the sign, one digit before the
    // point and an exponent of a few characters fit in the margin, and the digits after the point
    // are covered by the precision.
    return gFormatFloat(wert, optionen, breite, genauigkeit);
}

// The engine as the add-on sees it while it registers: every call is the engine's, but the three formatting
// functions are registered as the checked ones above, which call the add-on's.
class Durchreiche final : public asIScriptEngine
{
public:
    // Keeps the pointer without AddRef, so the engine must outlive this object. The object in turn
    // lives only for the length of one RegistriereZeichenketten call, and nothing may hold its
    // address beyond that.
    explicit Durchreiche(asIScriptEngine* engine) : echt(engine) {}

    // The one call that is not simply handed on. The declaration decides: for the three formatting
    // functions the add-on's pointer is kept and the checked function registered in its place,
    // while other global functions reach the engine as they came. The engine's result code goes
    // back to the add-on either way.
    int RegisterGlobalFunction(const char* declaration, const asSFuncPtr& funcPointer, asDWORD callConv,
                               void* auxiliary) override
    {
        const std::string deklaration = declaration;
        const auto Ersetze = [&](auto& original, auto ersatz) {
            // The library stores the address as a plain function pointer without its types. The
            // cast gives them back, and the compiler cannot check it: FormatGanz, FormatNatuerlich
            // and FormatGleitend must match the add-on's definitions exactly, or the later call
            // passes its arguments wrongly.
            original = reinterpret_cast<std::remove_reference_t<decltype(original)>>(funcPointer.ptr.f.func);
            // The declaration is kept word for word, default arguments included, so scripts see
            // the same function. The convention can be named outright because the condition below
            // lets only asCALL_CDECL through.
            return echt->RegisterGlobalFunction(declaration, asFUNCTION(ersatz), asCALL_CDECL, auxiliary);
        };
        // A function handed over for another calling convention, the generic one for example, has
        // a different signature, and casting its pointer would be wrong. It goes to the engine
        // unchanged, its pointer above stays null, and RegistriereZeichenketten throws afterwards.
        if (funcPointer.flag == 2 && callConv == asCALL_CDECL)
        {
            // The opening bracket is part of the comparison, so a longer name that begins the same
            // way does not match. The parameters are not compared; that they are the expected ones
            // rests on the fixed library version at the top.
            if (deklaration.starts_with("string formatInt("))
                return Ersetze(gFormatInt, &FormatInt);
            if (deklaration.starts_with("string formatUInt("))
                return Ersetze(gFormatUInt, &FormatUInt);
            if (deklaration.starts_with("string formatFloat("))
                return Ersetze(gFormatFloat, &FormatFloat);
        }
        return echt->RegisterGlobalFunction(declaration, funcPointer, callConv, auxiliary);
    }

    // Everything else is the engine's.
    int AddRef() const override { return echt->AddRef(); }
    // The count is the engine's own, and this object has none. A Release without its AddRef would
    // therefore take a reference away from the engine itself.
    int Release() const override { return echt->Release(); }
    int ShutDownAndRelease() override { return echt->ShutDownAndRelease(); }
    // Each pure virtual function of asIScriptEngine needs an override in this class, or
    // RegistriereZeichenketten could not create the object. A function the interface gains has to
    // be added here, and override makes a changed signature fail to compile.
    int SetEngineProperty(asEEngineProp property, asPWORD value) override
    {
        return echt->SetEngineProperty(property, value);
    }
    asPWORD GetEngineProperty(asEEngineProp property) const override { return echt->GetEngineProperty(property); }
    int SetMessageCallback(const asSFuncPtr& callback, void* obj, asDWORD callConv) override
    {
        return echt->SetMessageCallback(callback, obj, callConv);
    }
    int ClearMessageCallback() override { return echt->ClearMessageCallback(); }
    int WriteMessage(const char* section, int row, int col, asEMsgType type, const char* message) override
    {
        return echt->WriteMessage(section, row, col, type, message);
    }
    int SetJITCompiler(asIJITCompiler* compiler) override { return echt->SetJITCompiler(compiler); }
    asIJITCompiler* GetJITCompiler() const override { return echt->GetJITCompiler(); }
    asUINT GetGlobalFunctionCount() const override { return echt->GetGlobalFunctionCount(); }
    asIScriptFunction* GetGlobalFunctionByIndex(asUINT index) const override
    {
        return echt->GetGlobalFunctionByIndex(index);
    }
    asIScriptFunction* GetGlobalFunctionByDecl(const char* declaration) const override
    {
        return echt->GetGlobalFunctionByDecl(declaration);
    }
    int RegisterGlobalProperty(const char* declaration, void* pointer) override
    {
        return echt->RegisterGlobalProperty(declaration, pointer);
    }
    asUINT GetGlobalPropertyCount() const override { return echt->GetGlobalPropertyCount(); }
    int GetGlobalPropertyByIndex(asUINT index, const char** name, const char** nameSpace, int* typeId, bool* isConst,
                                 const char** configGroup, void** pointer, asDWORD* accessMask) const override
    {
        return echt->GetGlobalPropertyByIndex(index, name, nameSpace, typeId, isConst, configGroup, pointer,
                                              accessMask);
    }
    int GetGlobalPropertyIndexByName(const char* name) const override
    {
        return echt->GetGlobalPropertyIndexByName(name);
    }
    int GetGlobalPropertyIndexByDecl(const char* decl) const override
    {
        return echt->GetGlobalPropertyIndexByDecl(decl);
    }
    int RegisterObjectType(const char* obj, int byteSize, asDWORD flags) override
    {
        return echt->RegisterObjectType(obj, byteSize, flags);
    }
    int RegisterObjectProperty(const char* obj, const char* declaration, int byteOffset, int compositeOffset,
                               bool isCompositeIndirect) override
    {
        return echt->RegisterObjectProperty(obj, declaration, byteOffset, compositeOffset, isCompositeIndirect);
    }
    // The add-on's methods of the string type pass through here with their own function pointers.
    // A method that should be checked first would need a branch like the one in
    // RegisterGlobalFunction, with a cast that also fits its calling convention.
    int RegisterObjectMethod(const char* obj, const char* declaration, const asSFuncPtr& funcPointer, asDWORD callConv,
                             void* auxiliary, int compositeOffset, bool isCompositeIndirect) override
    {
        return echt->RegisterObjectMethod(obj, declaration, funcPointer, callConv, auxiliary, compositeOffset,
                                          isCompositeIndirect);
    }
    int RegisterObjectBehaviour(const char* obj, asEBehaviours behaviour, const char* declaration,
                                const asSFuncPtr& funcPointer, asDWORD callConv, void* auxiliary, int compositeOffset,
                                bool isCompositeIndirect) override
    {
        return echt->RegisterObjectBehaviour(obj, behaviour, declaration, funcPointer, callConv, auxiliary,
                                             compositeOffset, isCompositeIndirect);
    }
    int RegisterInterface(const char* name) override { return echt->RegisterInterface(name); }
    int RegisterInterfaceMethod(const char* intf, const char* declaration) override
    {
        return echt->RegisterInterfaceMethod(intf, declaration);
    }
    asUINT GetObjectTypeCount() const override { return echt->GetObjectTypeCount(); }
    asITypeInfo* GetObjectTypeByIndex(asUINT index) const override { return echt->GetObjectTypeByIndex(index); }
    // The engine gets the factory's own address, so string literals are made and released without
    // this object, long after it is gone.
    int RegisterStringFactory(const char* datatype, asIStringFactory* factory) override
    {
        return echt->RegisterStringFactory(datatype, factory);
    }
    int GetStringFactoryReturnTypeId(asDWORD* flags) const override
    {
        return echt->GetStringFactoryReturnTypeId(flags);
    }
    int RegisterDefaultArrayType(const char* type) override { return echt->RegisterDefaultArrayType(type); }
    int GetDefaultArrayTypeId() const override { return echt->GetDefaultArrayTypeId(); }
    int RegisterEnum(const char* type) override { return echt->RegisterEnum(type); }
    int RegisterEnumValue(const char* type, const char* name, int value) override
    {
        return echt->RegisterEnumValue(type, name, value);
    }
    asUINT GetEnumCount() const override { return echt->GetEnumCount(); }
    asITypeInfo* GetEnumByIndex(asUINT index) const override { return echt->GetEnumByIndex(index); }
    int RegisterFuncdef(const char* decl) override { return echt->RegisterFuncdef(decl); }
    asUINT GetFuncdefCount() const override { return echt->GetFuncdefCount(); }
    asITypeInfo* GetFuncdefByIndex(asUINT index) const override { return echt->GetFuncdefByIndex(index); }
    int RegisterTypedef(const char* type, const char* decl) override { return echt->RegisterTypedef(type, decl); }
    asUINT GetTypedefCount() const override { return echt->GetTypedefCount(); }
    asITypeInfo* GetTypedefByIndex(asUINT index) const override { return echt->GetTypedefByIndex(index); }
    int BeginConfigGroup(const char* groupName) override { return echt->BeginConfigGroup(groupName); }
    int EndConfigGroup() override { return echt->EndConfigGroup(); }
    int RemoveConfigGroup(const char* groupName) override { return echt->RemoveConfigGroup(groupName); }
    asDWORD SetDefaultAccessMask(asDWORD defaultMask) override { return echt->SetDefaultAccessMask(defaultMask); }
    int SetDefaultNamespace(const char* nameSpace) override { return echt->SetDefaultNamespace(nameSpace); }
    const char* GetDefaultNamespace() const override { return echt->GetDefaultNamespace(); }
    // Modules, types and contexts obtained through these calls are the engine's objects. Whoever
    // asks them for their engine gets the real one, and a registration made on that would not pass
    // through RegisterGlobalFunction above.
    asIScriptModule* GetModule(const char* module, asEGMFlags flag) override { return echt->GetModule(module, flag); }
    int DiscardModule(const char* module) override { return echt->DiscardModule(module); }
    asUINT GetModuleCount() const override { return echt->GetModuleCount(); }
    asIScriptModule* GetModuleByIndex(asUINT index) const override { return echt->GetModuleByIndex(index); }
    asIScriptFunction* GetFunctionById(int funcId) const override { return echt->GetFunctionById(funcId); }
    int GetTypeIdByDecl(const char* decl) const override { return echt->GetTypeIdByDecl(decl); }
    const char* GetTypeDeclaration(int typeId, bool includeNamespace) const override
    {
        return echt->GetTypeDeclaration(typeId, includeNamespace);
    }
    int GetSizeOfPrimitiveType(int typeId) const override { return echt->GetSizeOfPrimitiveType(typeId); }
    asITypeInfo* GetTypeInfoById(int typeId) const override { return echt->GetTypeInfoById(typeId); }
    asITypeInfo* GetTypeInfoByName(const char* name) const override { return echt->GetTypeInfoByName(name); }
    asITypeInfo* GetTypeInfoByDecl(const char* decl) const override { return echt->GetTypeInfoByDecl(decl); }
    asIScriptContext* CreateContext() override { return echt->CreateContext(); }
    void* CreateScriptObject(const asITypeInfo* type) override { return echt->CreateScriptObject(type); }
    void* CreateScriptObjectCopy(void* obj, const asITypeInfo* type) override
    {
        return echt->CreateScriptObjectCopy(obj, type);
    }
    void* CreateUninitializedScriptObject(const asITypeInfo* type) override
    {
        return echt->CreateUninitializedScriptObject(type);
    }
    asIScriptFunction* CreateDelegate(asIScriptFunction* func, void* obj) override
    {
        return echt->CreateDelegate(func, obj);
    }
    int AssignScriptObject(void* dstObj, void* srcObj, const asITypeInfo* type) override
    {
        return echt->AssignScriptObject(dstObj, srcObj, type);
    }
    void ReleaseScriptObject(void* obj, const asITypeInfo* type) override { echt->ReleaseScriptObject(obj, type); }
    void AddRefScriptObject(void* obj, const asITypeInfo* type) override { echt->AddRefScriptObject(obj, type); }
    int RefCastObject(void* obj, asITypeInfo* fromType, asITypeInfo* toType, void** newPtr,
                      bool useOnlyImplicitCast) override
    {
        return echt->RefCastObject(obj, fromType, toType, newPtr, useOnlyImplicitCast);
    }
    asILockableSharedBool* GetWeakRefFlagOfScriptObject(void* obj, const asITypeInfo* type) const override
    {
        return echt->GetWeakRefFlagOfScriptObject(obj, type);
    }
    asIScriptContext* RequestContext() override { return echt->RequestContext(); }
    void ReturnContext(asIScriptContext* ctx) override { echt->ReturnContext(ctx); }
    int SetContextCallbacks(asREQUESTCONTEXTFUNC_t requestCtx, asRETURNCONTEXTFUNC_t returnCtx, void* param) override
    {
        return echt->SetContextCallbacks(requestCtx, returnCtx, param);
    }
    asETokenClass ParseToken(const char* string, size_t stringLength, asUINT* tokenLength) const override
    {
        return echt->ParseToken(string, stringLength, tokenLength);
    }
    int GarbageCollect(asDWORD flags, asUINT numIterations) override
    {
        return echt->GarbageCollect(flags, numIterations);
    }
    void GetGCStatistics(asUINT* currentSize, asUINT* totalDestroyed, asUINT* totalDetected, asUINT* newObjects,
                         asUINT* totalNewDestroyed) const override
    {
        echt->GetGCStatistics(currentSize, totalDestroyed, totalDetected, newObjects, totalNewDestroyed);
    }
    int NotifyGarbageCollectorOfNewObject(void* obj, asITypeInfo* type) override
    {
        return echt->NotifyGarbageCollectorOfNewObject(obj, type);
    }
    int GetObjectInGC(asUINT idx, asUINT* seqNbr, void** obj, asITypeInfo** type) override
    {
        return echt->GetObjectInGC(idx, seqNbr, obj, type);
    }
    void GCEnumCallback(void* reference) override { echt->GCEnumCallback(reference); }
    void ForwardGCEnumReferences(void* ref, asITypeInfo* type) override { echt->ForwardGCEnumReferences(ref, type); }
    void ForwardGCReleaseReferences(void* ref, asITypeInfo* type) override
    {
        echt->ForwardGCReleaseReferences(ref, type);
    }
    void SetCircularRefDetectedCallback(asCIRCULARREFFUNC_t callback, void* param) override
    {
        echt->SetCircularRefDetectedCallback(callback, param);
    }
    void* SetUserData(void* data, asPWORD type) override { return echt->SetUserData(data, type); }
    void* GetUserData(asPWORD type) const override { return echt->GetUserData(type); }
    void SetEngineUserDataCleanupCallback(asCLEANENGINEFUNC_t callback, asPWORD type) override
    {
        echt->SetEngineUserDataCleanupCallback(callback, type);
    }
    void SetModuleUserDataCleanupCallback(asCLEANMODULEFUNC_t callback, asPWORD type) override
    {
        echt->SetModuleUserDataCleanupCallback(callback, type);
    }
    void SetContextUserDataCleanupCallback(asCLEANCONTEXTFUNC_t callback, asPWORD type) override
    {
        echt->SetContextUserDataCleanupCallback(callback, type);
    }
    void SetFunctionUserDataCleanupCallback(asCLEANFUNCTIONFUNC_t callback, asPWORD type) override
    {
        echt->SetFunctionUserDataCleanupCallback(callback, type);
    }
    void SetTypeInfoUserDataCleanupCallback(asCLEANTYPEINFOFUNC_t callback, asPWORD type) override
    {
        echt->SetTypeInfoUserDataCleanupCallback(callback, type);
    }
    void SetScriptObjectUserDataCleanupCallback(asCLEANSCRIPTOBJECTFUNC_t callback, asPWORD type) override
    {
        echt->SetScriptObjectUserDataCleanupCallback(callback, type);
    }
    int SetTranslateAppExceptionCallback(asSFuncPtr callback, void* param, int callConv) override
    {
        return echt->SetTranslateAppExceptionCallback(callback, param, callConv);
    }

private:
    asIScriptEngine* echt;
};
}

// Clears the three pointers, lets the add-on register through Durchreiche, then looks whether each
// was found. The error comes after the fact: when it is thrown, the engine already holds whatever
// the add-on registered, so it is not to be used for scripts.
void SkriptVerwaltung::RegistriereZeichenketten()
{
    // The pointers may still hold what an earlier call stored. Without clearing them, an add-on
    // whose declarations no longer match would pass the test below on the old values.
    gFormatInt = nullptr;
    gFormatUInt = nullptr;
    gFormatFloat = nullptr;
    // On the stack is enough, as RegisterStdString makes its registrations before it returns.
    Durchreiche durchreiche(engine);
    RegisterStdString(&durchreiche);
    // An add-on that registered them otherwise would leave them unchecked: the game does not start so.
    if (!gFormatInt || !gFormatUInt || !gFormatFloat)
        QUARN_WIRF("The string add-on's formatting functions were not registered as expected",
                   "Logik::SkriptVerwaltung::RegistriereZeichenketten");
}
}
