// SkriptVerschachtelung.cpp -- refuses script text nested deeper than the engine's recursive compiler survives.
//
// AngelScript parses and compiles nesting by recursion on the main thread's stack: a few thousand nested
// brackets, chained conditionals or unbraced if/while statements overflow it, and some dozens of nested
// template arguments ("array<array<...>>") take exponential time. Real scripts stay far below the limits
// here; text beyond them is refused before the engine sees it. The text is read with the engine's own
// tokenizer, so comments, strings, "<<" and "<=" are what the compiler takes them for, and a '<' counts as a
// template argument list only where the parser opens one: right after the name of a registered template type.
// A comparison is no nesting at all.
#include "Skript/SkriptVerwaltung.h"

#include <algorithm>
#include <set>
#include <string_view>

using namespace AngelScript;

namespace Logik
{
namespace
{
constexpr int MaxKlammerTiefe = 256;
constexpr int MaxKetteProAnweisung = 256;
constexpr int MaxVorlagenTiefe = 16;

bool IstEins(std::string_view wort, std::initializer_list<std::string_view> liste)
{
    return std::find(liste.begin(), liste.end(), wort) != liste.end();
}

// The names under which the engine takes a '<' as the start of template arguments.
std::set<std::string, std::less<>> VorlagenNamen(const asIScriptEngine* engine)
{
    std::set<std::string, std::less<>> namen;
    for (asUINT i = 0; i < engine->GetObjectTypeCount(); ++i)
        if (const asITypeInfo* typ = engine->GetObjectTypeByIndex(i); typ && (typ->GetFlags() & asOBJ_TEMPLATE))
            namen.insert(typ->GetName());
    return namen;
}
}

int SkriptVerwaltung::FindeZuTiefeZeile(const std::string& text)
{
    PruefeEngine("Logik::SkriptVerwaltung::FindeZuTiefeZeile");
    const auto vorlagenNamen = VorlagenNamen(engine);
    int zeile = 1;
    int klammern = 0; // ( [ {
    int kette = 0;    // conditionals, assignments and control words within one statement
    int vorlagen = 0; // template argument lists not yet closed since the last separator
    std::string_view vorher;
    asETokenClass vorherArt = asTC_UNKNOWN;
    for (size_t pos = 0; pos < text.size();)
    {
        asUINT laenge = 0;
        const asETokenClass art = engine->ParseToken(text.data() + pos, text.size() - pos, &laenge);
        const std::string_view wort(text.data() + pos, std::max<size_t>(laenge, 1));
        const int zeileHier = zeile;
        zeile += int(std::count(wort.begin(), wort.end(), '\n'));
        pos += wort.size();
        if (art == asTC_WHITESPACE || art == asTC_COMMENT)
            continue;
        if (IstEins(wort, {"(", "[", "{"}))
        {
            if (++klammern > MaxKlammerTiefe)
                return zeileHier;
        }
        else if (IstEins(wort, {")", "]", "}"}))
            klammern -= klammern > 0;
        else if (wort == "<" && vorherArt == asTC_IDENTIFIER && vorlagenNamen.count(vorher))
        {
            if (++vorlagen > MaxVorlagenTiefe)
                return zeileHier;
        }
        else if (wort.starts_with(">") && !wort.starts_with(">="))
            vorlagen = std::max(0, vorlagen - int(std::count(wort.begin(), wort.end(), '>')));
        // Assignments and conditionals nest to the right; so do unbraced control statements.
        else if (IstEins(wort, {"?", "=", "+=", "-=", "*=", "/=", "%=", "**=", "&=", "|=", "^=", "<<=", ">>=", ">>>=",
                                "if", "else", "while", "for", "do", "switch"}))
        {
            if (++kette > MaxKetteProAnweisung)
                return zeileHier;
        }
        // Separators end what a template argument list could span.
        if (IstEins(wort, {"(", ")", "{", "}", ";", ",", "?", ":", "=", "&&", "||", "and", "or"}))
            vorlagen = 0;
        if (IstEins(wort, {";", "{", "}"}))
            kette = 0;
        vorher = wort;
        vorherArt = art;
    }
    return 0;
}
}
