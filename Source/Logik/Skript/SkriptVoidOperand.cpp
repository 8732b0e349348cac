// SkriptVoidOperand.cpp -- refuses script text whose bitwise operator takes the value of a call without one, or
// whose arithmetic prefix operator takes null.
//
// The system's AngelScript 2.35.1 compiler reports "No conversion from 'void' to 'int'" for an operand of
// &, |, ^, <<, >>, >>> (or their assignments) that is a call returning void, and then fails an internal
// assertion, which ends the process. Such text never compiles anyway, so it is refused before the engine
// sees it. A call counts as void when any function or method of that name returns void: the engine's
// registered ones and the ones the text declares. Over-refusing costs nothing, since a void value is an
// error in every operand position.
//
// The same compiler reads a null pointer in its prefix-operator code for "-null", "~null", "++null" and "--null"
// (also with parentheses or '@' between), which crashes the process; that text is refused as well.
#include "Skript/SkriptQuelltext.h"
#include "Skript/SkriptVerwaltung.h"

#include <cctype>
#include <cstring>
#include <set>
#include <vector>

using namespace AngelScript;

namespace Logik
{
namespace
{
struct Zeichen
{
    std::string text;
    int zeile;
    bool wort;
};

bool IstWortZeichen(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Words, and operators of up to four characters; comments, strings and numbers' insides are dropped.
std::vector<Zeichen> Zerlege(const std::string& text)
{
    static const char* const operatoren[] = {">>>=", ">>>", ">>=", "<<=", "&&", "||", "^^", "&=", "|=", "^=",
                                             "<<",   ">>",  "::",  "==",  "!=", "<=", ">=", "+=", "-=", "*=",
                                             "/=",   "%=",  "**",  "++",  "--"};
    std::vector<Zeichen> aus;
    int zeile = 1;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i)
    {
        const char c = text[i];
        if (c == '\n')
            ++zeile;
        else if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        else if (const SkriptQuelltext::Stueck stueck = SkriptQuelltext::Ueberspringe(text, i, zeile);
                 stueck != SkriptQuelltext::Stueck::Keins)
        {
            if (stueck == SkriptQuelltext::Stueck::Text)
                aus.push_back({"\"", zeile, false});
        }
        else if (IstWortZeichen(c))
        {
            const size_t anfang = i;
            while (i + 1 < n && (IstWortZeichen(text[i + 1]) || (text[i + 1] == '.' && std::isdigit(
                                                                                     static_cast<unsigned char>(c)))))
                ++i;
            aus.push_back({text.substr(anfang, i + 1 - anfang), zeile, true});
        }
        else
        {
            size_t laenge = 1;
            for (const char* op : operatoren)
                if (text.compare(i, std::strlen(op), op) == 0)
                {
                    laenge = std::strlen(op);
                    break;
                }
            aus.push_back({text.substr(i, laenge), zeile, false});
            i += laenge - 1;
        }
    }
    return aus;
}

bool IstBitOperator(const std::string& t)
{
    static const char* const ops[] = {"&", "|", "^", "<<", ">>", ">>>", "&=", "|=", "^=", "<<=", ">>=", ">>>="};
    for (const char* op : ops)
        if (t == op)
            return true;
    return false;
}

bool IstSchluesselwort(const std::string& t)
{
    static const char* const woerter[] = {"if", "while", "for", "switch", "return", "case", "not", "and", "or",
                                          "xor", "is", "cast", "function"};
    for (const char* w : woerter)
        if (t == w)
            return true;
    return false;
}

constexpr size_t kKeins = static_cast<size_t>(-1);

class Pruefung
{
public:
    Pruefung(const std::vector<Zeichen>& z, const std::set<std::string>& voidNamen)
        : z(z), voidNamen(voidNamen), passend(z.size(), kKeins), schliessend(z.size(), kKeins)
    {
        // Each ')' with its '(' found once: long texts full of brackets stay linear.
        std::vector<size_t> offen;
        for (size_t i = 0; i < z.size(); ++i)
            if (z[i].text == "(")
                offen.push_back(i);
            else if (z[i].text == ")" && !offen.empty())
            {
                passend[i] = offen.back();
                schliessend[offen.back()] = i;
                offen.pop_back();
            }
    }

    // The expression ending at the ')' at `ende` is a void call, bare or in parentheses.
    bool EndetMitVoidAufruf(size_t ende, int tiefe = 0) const
    {
        if (tiefe > 64 || z[ende].text != ")")
            return false;
        const size_t auf = Passend(ende);
        if (auf == kKeins)
            return false;
        if (auf > 0 && z[auf - 1].wort && !IstSchluesselwort(z[auf - 1].text))
            return voidNamen.count(z[auf - 1].text) > 0;
        return ende > auf + 1 && EndetMitVoidAufruf(ende - 1, tiefe + 1);
    }
    // The operand starting at `anfang` is a void call, maybe after opening parentheses, unary operators and a
    // qualified or member path.
    bool BeginntMitVoidAufruf(size_t anfang) const
    {
        size_t i = anfang;
        while (i < z.size() && !z[i].wort &&
               (z[i].text == "(" || z[i].text == "-" || z[i].text == "+" || z[i].text == "~" || z[i].text == "!" ||
                z[i].text == "@"))
            ++i;
        // A chain of members and calls ("a.b(1).c()"): the value is the last call's.
        std::string letzterAufruf;
        while (i < z.size() && z[i].wort)
        {
            const std::string& name = z[i].text;
            ++i;
            letzterAufruf.clear();
            if (i < z.size() && z[i].text == "(")
            {
                letzterAufruf = name;
                if (schliessend[i] == kKeins)
                    break;
                i = schliessend[i] + 1;
            }
            if (i < z.size() && (z[i].text == "." || z[i].text == "::"))
                ++i;
            else
                break;
        }
        return !letzterAufruf.empty() && voidNamen.count(letzterAufruf) > 0;
    }

private:
    size_t Passend(size_t zu) const { return passend[zu]; }

    const std::vector<Zeichen>& z;
    const std::set<std::string>& voidNamen;
    std::vector<size_t> passend;
    std::vector<size_t> schliessend;
};
}

int SkriptVerwaltung::FindeVoidOperandZeile(const std::string& text)
{
    const std::vector<Zeichen> z = Zerlege(text);
    std::set<std::string> voidNamen;
    // Declared in the text: "void Name(".
    for (size_t i = 0; i + 2 < z.size(); ++i)
        if (z[i].text == "void" && z[i + 1].wort && z[i + 2].text == "(")
            voidNamen.insert(z[i + 1].text);
    if (engine)
    {
        const auto Merke = [&voidNamen](const asIScriptFunction* f) {
            if (f && f->GetReturnTypeId() == asTYPEID_VOID && f->GetName())
                voidNamen.insert(f->GetName());
        };
        for (asUINT i = 0; i < engine->GetGlobalFunctionCount(); ++i)
            Merke(engine->GetGlobalFunctionByIndex(i));
        for (asUINT i = 0; i < engine->GetObjectTypeCount(); ++i)
            if (const asITypeInfo* typ = engine->GetObjectTypeByIndex(i))
                for (asUINT m = 0; m < typ->GetMethodCount(); ++m)
                    Merke(typ->GetMethodByIndex(m));
    }
    if (voidNamen.empty())
        return 0;
    const Pruefung pruefung(z, voidNamen);
    for (size_t i = 1; i < z.size(); ++i)
    {
        if (z[i].wort || !IstBitOperator(z[i].text))
            continue;
        if (pruefung.EndetMitVoidAufruf(i - 1) || pruefung.BeginntMitVoidAufruf(i + 1))
            return z[i].zeile;
    }
    return 0;
}

int SkriptVerwaltung::FindeNullOperandZeile(const std::string& text)
{
    const std::vector<Zeichen> z = Zerlege(text);
    for (size_t i = 0; i + 1 < z.size(); ++i)
    {
        const std::string& op = z[i].text;
        if (z[i].wort || (op != "-" && op != "~" && op != "++" && op != "--"))
            continue;
        size_t j = i + 1;
        while (j < z.size() && (z[j].text == "(" || z[j].text == "@"))
            ++j;
        if (j < z.size() && z[j].wort && z[j].text == "null")
            return z[i].zeile;
    }
    return 0;
}
}
