// SkriptAufrufe.h -- the calls compiled scripts make, read from their byte code: every function and method a
// script function calls, directly or through the script functions it calls, with the arguments that are constants
// at the call (a number, or the text of a string constant). What a script only mentions in a comment or a string,
// or in a function nobody calls, is no call.
#pragma once

#include <angelscript.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Inhalt
{
// One argument at a call: known when it was a constant.
struct SkriptArgument
{
    std::optional<uint64_t> zahl; // the constant's bits: 4 bytes for int, uint, enum, bool and float, 8 for the rest
    std::optional<std::string> text;

    std::optional<int64_t> Ganz() const
    {
        return zahl ? std::optional<int64_t>(int32_t(uint32_t(*zahl))) : std::nullopt;
    }
    std::optional<float> Gleit() const
    {
        if (!zahl)
            return std::nullopt;
        const uint32_t bits = uint32_t(*zahl);
        float wert;
        std::memcpy(&wert, &bits, sizeof wert);
        return wert;
    }
};

struct SkriptAufruf
{
    const AngelScript::asIScriptFunction* funktion = nullptr;
    std::vector<SkriptArgument> argumente; // by parameter, in the declaration's order
};

// Walks script functions once each. A call whose arguments the walk cannot line up with the stack, or a call
// through a function handle, is recorded in `fehler`: the walk then knows less than the script does.
class SkriptAufrufe
{
public:
    explicit SkriptAufrufe(AngelScript::asIScriptEngine& engine) : engine(engine)
    {
        stringTyp = engine.GetTypeIdByDecl("string");
    }
    // A function walked is held until the walker goes: a module discarded meanwhile (its world gone) must not
    // give its address to another function, which would then count as walked.
    ~SkriptAufrufe()
    {
        for (const AngelScript::asIScriptFunction* f : besucht)
            f->Release();
    }
    SkriptAufrufe(const SkriptAufrufe&) = delete;
    SkriptAufrufe& operator=(const SkriptAufrufe&) = delete;

    void Besuche(const AngelScript::asIScriptFunction* funktion)
    {
        if (!funktion || funktion->GetFuncType() != AngelScript::asFUNC_SCRIPT || !besucht.insert(funktion).second)
            return;
        funktion->AddRef();
        ++funktionen;
        Lies(*funktion);
    }

    std::vector<SkriptAufruf> aufrufe;
    std::vector<std::string> fehler;
    size_t funktionen = 0;

private:
    // One value on the simulated stack: its size in 32-bit words and what is known of it.
    struct Eintrag
    {
        int worte = 1;
        std::optional<uint64_t> zahl;
        const void* zeiger = nullptr; // the address a PGA pushed: a string constant's object
    };

    // The words one parameter takes on the stack: a pointer for a reference or an object, else its value's size.
    int ParameterWorte(const AngelScript::asIScriptFunction& f, int parameter) const
    {
        int typ = 0;
        AngelScript::asDWORD flags = 0;
        f.GetParam(AngelScript::asUINT(parameter), &typ, &flags);
        if ((flags & AngelScript::asTM_INOUTREF) || (typ & AngelScript::asTYPEID_MASK_OBJECT))
            return AS_PTR_SIZE;
        return engine.GetSizeOfPrimitiveType(typ) > 4 ? 2 : 1;
    }
    // A value object returned by value lands in memory whose address the caller pushes.
    static bool GibtObjektAufDemStapel(const AngelScript::asIScriptFunction& f)
    {
        AngelScript::asDWORD flags = 0;
        f.GetReturnTypeId(&flags);
        const AngelScript::asITypeInfo* typ = f.GetEngine()->GetTypeInfoById(f.GetReturnTypeId());
        return typ && (typ->GetFlags() & AngelScript::asOBJ_VALUE) && !(flags & AngelScript::asTM_INOUTREF) &&
               !(f.GetReturnTypeId() & AngelScript::asTYPEID_OBJHANDLE);
    }

    // Takes the callee's words off the stack and records the call with what is known of each argument. The
    // object pointer lies on top, then a returned object's address, then the parameters from the first on.
    // A constructor run by ALLOC has no object pointer on the stack: the object is made by the instruction.
    void Rufe(const AngelScript::asIScriptFunction* f, std::vector<Eintrag>& stapel, bool mitObjekt,
              const AngelScript::asIScriptFunction& wo)
    {
        if (!f)
        {
            fehler.push_back(std::string(wo.GetDeclaration()) + ": a call of an unknown function");
            stapel.clear();
            return;
        }
        SkriptAufruf aufruf;
        aufruf.funktion = f;
        auto Nimm = [&](int worte) -> std::optional<Eintrag> {
            if (stapel.empty() || stapel.back().worte != worte)
            {
                fehler.push_back(std::string(wo.GetDeclaration()) + ": the arguments of " + f->GetDeclaration(true) +
                                 " do not line up with the stack");
                stapel.clear();
                return std::nullopt;
            }
            Eintrag e = stapel.back();
            stapel.pop_back();
            return e;
        };
        if (mitObjekt && f->GetObjectType() && !Nimm(AS_PTR_SIZE))
            return;
        if (GibtObjektAufDemStapel(*f) && !Nimm(AS_PTR_SIZE))
            return;
        for (AngelScript::asUINT i = 0; i < f->GetParamCount(); ++i)
        {
            const std::optional<Eintrag> e = Nimm(ParameterWorte(*f, int(i)));
            if (!e)
                return;
            SkriptArgument a;
            a.zahl = e->zahl;
            int typ = 0;
            f->GetParam(i, &typ);
            if (e->zeiger &&
                (typ & ~AngelScript::asTYPEID_MASK_SEQNBR) == (stringTyp & ~AngelScript::asTYPEID_MASK_SEQNBR))
                a.text = *static_cast<const std::string*>(e->zeiger);
            aufruf.argumente.push_back(a);
        }
        aufrufe.push_back(aufruf);
        if (f->GetFuncType() == AngelScript::asFUNC_SCRIPT)
            Besuche(f);
    }

    void Lies(const AngelScript::asIScriptFunction& f)
    {
        using namespace AngelScript;
        asUINT laenge = 0;
        asDWORD* code = const_cast<asIScriptFunction&>(f).GetByteCode(&laenge);
        if (!code)
            return;
        // Where jumps land: a variable's constant known on one way there need not hold on another.
        std::set<asUINT> ziele;
        for (asUINT pos = 0; pos < laenge;)
        {
            const asEBCInstr op = asEBCInstr(*reinterpret_cast<const asBYTE*>(code + pos));
            const asUINT weiter = pos + asUINT(asBCTypeSize[asBCInfo[op].type]);
            switch (op)
            {
            case asBC_JMP:
            case asBC_JZ:
            case asBC_JNZ:
            case asBC_JS:
            case asBC_JNS:
            case asBC_JP:
            case asBC_JNP:
            case asBC_JLowZ:
            case asBC_JLowNZ: ziele.insert(asUINT(int(weiter) + int(code[pos + 1]))); break;
            default: break;
            }
            pos = weiter;
        }
        std::vector<Eintrag> stapel;
        // Variables set to a constant (a default argument, a bool) since the last jump target: offset -> bits.
        std::map<short, uint64_t> konstant;
        for (asUINT pos = 0; pos < laenge;)
        {
            if (ziele.count(pos))
                konstant.clear();
            const asDWORD* bc = code + pos;
            const asEBCInstr op = asEBCInstr(*reinterpret_cast<const asBYTE*>(bc));
            const asSBCInfo& info = asBCInfo[op];
            pos += asUINT(asBCTypeSize[info.type]);
            // An instruction of one word has no argument: the function's last one ends its byte code there.
            const asDWORD arg = asBCTypeSize[info.type] > 1 ? bc[1] : 0;
            const short variable = *(reinterpret_cast<const short*>(bc) + 1);
            switch (op)
            {
            case asBC_CALL:
            case asBC_CALLSYS:
            case asBC_CALLINTF:
            case asBC_Thiscall1: Rufe(engine.GetFunctionById(int(arg)), stapel, true, f); continue;
            case asBC_ALLOC:
                // Makes an object and runs its constructor; the variable that takes it lies below the arguments.
                Rufe(engine.GetFunctionById(int(bc[1 + AS_PTR_SIZE])), stapel, false, f);
                if (!stapel.empty())
                    stapel.pop_back();
                continue;
            case asBC_CALLBND:
            case asBC_CallPtr:
                fehler.push_back(std::string(f.GetDeclaration()) + ": a call through a function handle");
                stapel.clear();
                continue;
            case asBC_JMPP: konstant.clear(); continue;
            case asBC_RET:
            case asBC_SUSPEND:
                // Between statements nothing stays on the stack.
                if (!stapel.empty())
                    fehler.push_back(std::string(f.GetDeclaration()) + ": values left on the stack between statements");
                stapel.clear();
                continue;
            case asBC_SetV1: konstant[variable] = arg & 0xFFu; continue;
            case asBC_SetV2: konstant[variable] = arg & 0xFFFFu; continue;
            case asBC_SetV4: konstant[variable] = arg; continue;
            case asBC_SetV8: konstant[variable] = uint64_t(arg) | (uint64_t(bc[2]) << 32); continue;
            case asBC_PshV4:
            case asBC_PshV8: {
                const auto it = konstant.find(variable);
                stapel.push_back({op == asBC_PshV4 ? 1 : 2,
                                  it == konstant.end() ? std::nullopt : std::optional<uint64_t>(it->second), nullptr});
                continue;
            }
            case asBC_PshC4:
            case asBC_TYPEID: stapel.push_back({1, uint64_t(arg), nullptr}); continue;
            case asBC_PshC8: stapel.push_back({2, uint64_t(arg) | (uint64_t(bc[2]) << 32), nullptr}); continue;
            case asBC_PGA: {
                asPWORD adresse = 0;
                std::memcpy(&adresse, bc + 1, sizeof adresse);
                stapel.push_back({AS_PTR_SIZE, std::nullopt, reinterpret_cast<const void*>(adresse)});
                continue;
            }
            case asBC_SwapPtr:
                if (stapel.size() >= 2)
                    std::swap(stapel[stapel.size() - 1], stapel[stapel.size() - 2]);
                continue;
            case asBC_RDSPtr:
            case asBC_GETREF:
            case asBC_GETOBJREF: {
                // A pointer read through, or a variable's index made its address: no constant any more.
                Eintrag* e = Bei(stapel, op == asBC_RDSPtr ? 0 : size_t(variable));
                if (e)
                {
                    e->zeiger = nullptr;
                    e->zahl.reset();
                }
                continue;
            }
            default: break;
            }
            // Any other write to a variable ends what was known of it.
            switch (info.type)
            {
            case asBCTYPE_wW_ARG:
            case asBCTYPE_wW_DW_ARG:
            case asBCTYPE_wW_QW_ARG:
            case asBCTYPE_wW_W_ARG:
            case asBCTYPE_wW_rW_ARG:
            case asBCTYPE_wW_rW_rW_ARG:
            case asBCTYPE_wW_rW_DW_ARG: konstant.erase(variable); break;
            default: break;
            }
            const int aenderung = info.stackInc;
            if (aenderung == 0xFFFF)
            {
                fehler.push_back(std::string(f.GetDeclaration()) + ": byte code " + info.name + " not understood");
                stapel.clear();
            }
            else if (aenderung > 0)
                stapel.push_back({aenderung, std::nullopt, nullptr});
            else
                for (int rest = -aenderung; rest > 0 && !stapel.empty();)
                {
                    rest -= stapel.back().worte;
                    stapel.pop_back();
                }
        }
    }

    // The entry whose words begin `worte` words below the top of the stack.
    static Eintrag* Bei(std::vector<Eintrag>& stapel, size_t worte)
    {
        size_t tiefe = 0;
        for (size_t i = stapel.size(); i-- > 0;)
        {
            if (tiefe == worte)
                return &stapel[i];
            tiefe += size_t(stapel[i].worte);
        }
        return nullptr;
    }

    AngelScript::asIScriptEngine& engine;
    int stringTyp = 0;
    std::set<const AngelScript::asIScriptFunction*> besucht;
};
}
