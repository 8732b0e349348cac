// Pluralausdruck.cpp -- tokenizer and recursive-descent compiler of plural-forms expressions.
#include "Sprache/Pluralausdruck.h"

#include <cstdlib>
#include <cstring>

namespace gnu_gettext
{
namespace lambda
{
namespace
{
// Token kinds beyond single bytes; bytes keep their own value.
enum Token : int
{
    // Equals the terminating zero byte of the text.
    T_ENDE = 0,
    // Starts above 255, so no named token collides with a single byte.
    T_ZAHL = 256,
    T_N,
    T_SHL,
    T_SHR,
    T_UND,
    T_ODER,
    T_KLEINERGLEICH,
    T_GROESSERGLEICH,
    T_GLEICH,
    T_UNGLEICH,
};

// Real plural headers have a few dozen nodes; these bounds only stop hostile text.
constexpr int MaxTiefe = 64;
// Counts nodes over the whole expression and is never lowered, unlike the depth.
constexpr int MaxKnoten = 1024;

// Turns a C-like expression in n into a tree of evaluable nodes. One token of lookahead is held in
// token: each parsing method expects its first token there and leaves the first one it did not
// use. Precedence comes from the call chain, Bedingt being loosest and Wert tightest. A null
// result means failure and is passed up unchanged, so one error discards the whole tree.
class Uebersetzer
{
public:
    explicit Uebersetzer(const char* text) : p(text) { Weiter(); }

    // Leftover tokens are an error: "n 1" parses n, then fails because a number remains.
    plural_ptr Ausdruck()
    {
        plural_ptr ergebnis = Bedingt();
        if (!ergebnis || token != T_ENDE)
            return nullptr;
        return ergebnis;
    }

private:
    const char* p;
    int token = T_ENDE;
    // Valid only while token is T_ZAHL; the next number overwrites it.
    int zahl = 0;
    // Shared by Bedingt and Unaer. Failure paths may leave it raised, since the compilation is
    // lost by then.
    int tiefe = 0;
    int knoten = 0;

    // At the end of the text p stays on the zero byte, so further calls keep giving T_ENDE.
    void Weiter()
    {
        while (*p == '\t' || *p == '\n' || *p == '\r' || *p == ' ')
            ++p;
        static const struct
        {
            const char* text;
            int token;
        } paare[] = {{"<<", T_SHL},    {">>", T_SHR},           {"&&", T_UND},
                     {"||", T_ODER},   {"<=", T_KLEINERGLEICH}, {">=", T_GROESSERGLEICH},
                     {"==", T_GLEICH}, {"!=", T_UNGLEICH}};
        // Pairs are tried before single bytes, otherwise "<=" would be read as '<' and '='.
        for (const auto& paar : paare)
            if (p[0] == paar.text[0] && p[1] == paar.text[1])
            {
                token = paar.token;
                p += 2;
                return;
            }
        if (*p == 'n')
        {
            token = T_N;
            ++p;
        }
        else if (*p >= '0' && *p <= '9')
        {
            char* ende = nullptr;
            // Base 0 follows C notation: "010" is 8 and "0x10" is 16. At least one digit is
            // consumed, so p advances.
            zahl = static_cast<int>(std::strtol(p, &ende, 0));
            p = ende;
            token = T_ZAHL;
        }
        else if (*p == 0)
            token = T_ENDE;
        else
            token = static_cast<unsigned char>(*p++);
    }

    template <class T, class... A> plural_ptr Neu(A&&... argumente)
    {
        if (++knoten > MaxKnoten)
            return nullptr;
        return std::make_shared<T>(std::forward<A>(argumente)...);
    }

    // Both branches recurse here, which makes the operator right-associative: "n==1 ? 0 : n==2 ? 1
    // : 2" takes the second condition as the else branch of the first. Each further link in such a
    // chain costs one level of depth.
    plural_ptr Bedingt()
    {
        if (++tiefe > MaxTiefe)
            return nullptr;
        plural_ptr bedingung = LogischOder();
        if (bedingung && token == '?')
        {
            Weiter();
            plural_ptr dann = Bedingt();
            if (!dann || token != ':')
                return nullptr;
            Weiter();
            plural_ptr sonst = Bedingt();
            if (!sonst)
                return nullptr;
            bedingung = Neu<conditional>(std::move(bedingung), std::move(dann), std::move(sonst));
        }
        --tiefe;
        return bedingung;
    }

    // One left-associative level: operands from the next tighter level joined by this level's operators.
    template <class Naechste, class Waehle> plural_ptr Stufe(Naechste naechste, Waehle waehle)
    {
        plural_ptr links = (this->*naechste)();
        while (links)
        {
            // An operator foreign to this level stays in token for a looser level to pick up.
            const int op = token;
            plural_ptr (Uebersetzer::*bauen)(plural_ptr, plural_ptr) = waehle(op);
            if (!bauen)
                break;
            Weiter();
            plural_ptr rechts = (this->*naechste)();
            // Folding into links gives left associativity: "7-2-1" becomes (7-2)-1 = 4. A missing
            // right operand makes links null and ends the loop.
            links = (this->*bauen)(std::move(links), std::move(rechts));
        }
        return links;
    }

    template <class T> plural_ptr Binaer(plural_ptr a, plural_ptr b)
    {
        if (!a || !b)
            return nullptr;
        return Neu<T>(std::move(a), std::move(b));
    }

    using Bauer = plural_ptr (Uebersetzer::*)(plural_ptr, plural_ptr);

    // From here to Produkt each level names the next tighter one, in C's order. So "n%10==1 &&
    // n%100!=11" needs no parentheses: the remainders bind first, then the comparisons, then the
    // conjunction.
    plural_ptr LogischOder()
    {
        return Stufe(&Uebersetzer::LogischUnd,
                     [](int t) -> Bauer { return t == T_ODER ? &Uebersetzer::Binaer<l_or> : nullptr; });
    }
    plural_ptr LogischUnd()
    {
        return Stufe(&Uebersetzer::BitOder,
                     [](int t) -> Bauer { return t == T_UND ? &Uebersetzer::Binaer<l_and> : nullptr; });
    }
    plural_ptr BitOder()
    {
        return Stufe(&Uebersetzer::BitXor,
                     [](int t) -> Bauer { return t == '|' ? &Uebersetzer::Binaer<bin_or> : nullptr; });
    }
    plural_ptr BitXor()
    {
        return Stufe(&Uebersetzer::BitUnd,
                     [](int t) -> Bauer { return t == '^' ? &Uebersetzer::Binaer<bin_xor> : nullptr; });
    }
    plural_ptr BitUnd()
    {
        return Stufe(&Uebersetzer::Gleichheit,
                     [](int t) -> Bauer { return t == '&' ? &Uebersetzer::Binaer<bin_and> : nullptr; });
    }
    plural_ptr Gleichheit()
    {
        return Stufe(&Uebersetzer::Relation, [](int t) -> Bauer {
            return t == T_GLEICH ? &Uebersetzer::Binaer<eq> : t == T_UNGLEICH ? &Uebersetzer::Binaer<neq> : nullptr;
        });
    }
    plural_ptr Relation()
    {
        return Stufe(&Uebersetzer::Verschiebung, [](int t) -> Bauer {
            switch (t)
            {
            case '<': return &Uebersetzer::Binaer<lt>;
            case '>': return &Uebersetzer::Binaer<gt>;
            case T_KLEINERGLEICH: return &Uebersetzer::Binaer<lte>;
            case T_GROESSERGLEICH: return &Uebersetzer::Binaer<gte>;
            default: return nullptr;
            }
        });
    }
    plural_ptr Verschiebung()
    {
        return Stufe(&Uebersetzer::Summe, [](int t) -> Bauer {
            return t == T_SHL ? &Uebersetzer::Binaer<shl> : t == T_SHR ? &Uebersetzer::Binaer<shr> : nullptr;
        });
    }
    plural_ptr Summe()
    {
        return Stufe(&Uebersetzer::Produkt, [](int t) -> Bauer {
            return t == '+' ? &Uebersetzer::Binaer<add> : t == '-' ? &Uebersetzer::Binaer<sub> : nullptr;
        });
    }
    plural_ptr Produkt()
    {
        return Stufe(&Uebersetzer::Unaer, [](int t) -> Bauer {
            switch (t)
            {
            case '*': return &Uebersetzer::Binaer<mul>;
            case '/': return &Uebersetzer::Binaer<div>;
            case '%': return &Uebersetzer::Binaer<mod>;
            default: return nullptr;
            }
        });
    }

    // Binds tighter than the binary operators, so "-n%3" is (-n)%3. Prefixes nest by recursion,
    // hence the depth check for long runs such as "!!!!n".
    plural_ptr Unaer()
    {
        if (token != '-' && token != '!' && token != '~')
            return Wert();
        if (++tiefe > MaxTiefe)
            return nullptr;
        const int op = token;
        Weiter();
        plural_ptr operand = Unaer();
        --tiefe;
        if (!operand)
            return nullptr;
        if (op == '-')
            return Neu<minus>(std::move(operand));
        if (op == '!')
            return Neu<l_not>(std::move(operand));
        return Neu<bin_not>(std::move(operand));
    }

    plural_ptr Wert()
    {
        if (token == T_ZAHL)
        {
            // Copied before Weiter, which may read another number into zahl.
            const int wert = zahl;
            Weiter();
            return Neu<number>(wert);
        }
        if (token == T_N)
        {
            Weiter();
            return Neu<identity>();
        }
        if (token == '(')
        {
            Weiter();
            plural_ptr innen = Bedingt();
            // The closing token is saved before Weiter replaces it.
            const int schluss = token;
            Weiter();
            if (!innen || schluss != ')')
                return nullptr;
            return innen;
        }
        // No operand starts with this token; empty text and a dangling operator as in "n+" end up
        // here.
        return nullptr;
    }
};

} // namespace

// Returns null for a null pointer as well as for text that does not compile. The text is needed
// only during the call, as the nodes store numbers and subtrees but no pointer into it.
plural_ptr compile(const char* text)
{
    if (!text)
        return nullptr;
    Uebersetzer uebersetzer(text);
    return uebersetzer.Ausdruck();
}

} // namespace lambda
} // namespace gnu_gettext
