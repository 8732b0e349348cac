// Quarn_PraeproAusdruck.cpp -- the preprocessor's "#if" arithmetic: signed 32-bit ints, C precedence.
#include <cstdlib>

#include "Shading/Quarn_PraeproLauf.h"

namespace
{
// Token kinds and operators share one enum, so AusdruckToken can return either. PLU and NEG do not
// come from there: Ausdruck makes them from ADD and SUB where an operand is expected. The order
// must match the name list in OpName.
enum Op
{
    END,
    VAL,
    LPA,
    RPA,
    MUL,
    DIV,
    MOD,
    ADD,
    SUB,
    ASL,
    ASR,
    LT,
    LE,
    GT,
    GE,
    EQ,
    NE,
    AND,
    XOR,
    OR,
    ANA,
    ORO,
    QUE,
    COL,
    NOT,
    COM,
    PLU,
    NEG,
    FEHLER,
};

// Indexes the list with the enum value, so a new Op needs its text at the same position.
const char* OpName(int op)
{
    static const char* const namen[] = {"end of expression",
                                        "val",
                                        "(",
                                        ")",
                                        "*",
                                        "/",
                                        "%",
                                        "+",
                                        "-",
                                        "<<",
                                        ">>",
                                        "<",
                                        "<=",
                                        ">",
                                        ">=",
                                        "==",
                                        "!=",
                                        "&",
                                        "^",
                                        "|",
                                        "&&",
                                        "||",
                                        "?",
                                        ":",
                                        "!",
                                        "~",
                                        "unary +",
                                        "unary -",
                                        "(none)"};
    return namen[op];
}

// A higher rank binds tighter. An opening parenthesis gets 0, below every binary operator, so
// reducing by rank stops at it.
int Rang(int op)
{
    switch (op)
    {
    case NOT:
    case COM:
    case PLU:
    case NEG: return 14;
    case MUL:
    case DIV:
    case MOD: return 13;
    case ADD:
    case SUB: return 12;
    case ASL:
    case ASR: return 11;
    case LT:
    case LE:
    case GT:
    case GE: return 10;
    case EQ:
    case NE: return 9;
    case AND: return 8;
    case XOR: return 7;
    case OR: return 6;
    case ANA: return 5;
    case ORO: return 4;
    case QUE:
    case COL: return 3;
    default: return 0;
    }
}

// Depth of the value stack and of the operator stack, each checked before something new is pushed.
constexpr int MAX_STAPEL = 127;
}

// Evaluates the rest of the directive line. On an error the line is skipped and false returned; the
// line end is always left to be read.
bool Quarn_PraeproLauf::Ausdruck(std::int32_t& ergebnis)
{
    // An operator waits on the stack until a later token shows that its right side is complete. In
    // 1 + 2 * 3 the "*" has rank 13 against 12, so "+" stays; at the line end 2 * 3 gives 6 and
    // then 1 + 6 gives 7.
    struct OpEintrag
    {
        int op;
        bool ueberspringt; // its right side is not evaluated
    };
    std::int32_t werte[MAX_STAPEL];
    OpEintrag ops[MAX_STAPEL];
    int nw = 0, no = 0;
    // Number of stacked operators whose ueberspringt is set. Above zero the current operand lies
    // in a side that is not taken: it is still computed, but its warnings are withheld. Every pop
    // of such an operator must lower the count again.
    int unausgewertet = 0;
    // True once an operand is complete, so that a binary operator, a closing parenthesis or the
    // end may follow. False where an operand or a prefix operator has to come.
    bool binaer = false;
    auto fehlschlag = [&]() {
        UeberspringeZeile();
        return false;
    };
    // Takes the top operator off, applies it to the topmost values and pushes the result. False
    // means that the failure has been reported and the caller has to give up.
    auto reduziere = [&]() {
        const OpEintrag e = ops[--no];
        if (e.ueberspringt)
            --unausgewertet;
        // COL stands for the whole conditional and takes condition, middle and right side; its QUE
        // was removed when the colon was read.
        const int noetig = e.op == COL ? 3 : Rang(e.op) == 14 ? 1 : 2;
        // A question mark still without its colon ends up here when a parenthesis closes around
        // it, as in "(1 ? 2)".
        if (e.op == LPA || e.op == QUE || nw < noetig)
        {
            Meldung(32, e.op);
            return false;
        }
        nw -= noetig;
        const std::int32_t a = werte[nw];
        const std::int32_t b = noetig > 1 ? werte[nw + 1] : 0;
        // Arithmetic goes through unsigned values so that an overflow wraps around modulo 2^32
        // instead of being undefined for signed ints.
        const std::uint32_t ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
        std::int32_t r = 0;
        switch (e.op)
        {
        case NOT: r = !a; break;
        case COM: r = static_cast<std::int32_t>(~ua); break;
        case PLU: r = a; break;
        case NEG: r = static_cast<std::int32_t>(0u - ua); break;
        case MUL: r = static_cast<std::int32_t>(ua * ub); break;
        case DIV:
        case MOD:
            // A zero divisor yields 0 and evaluation goes on; in "0 && 1 / 0" not even the message
            // appears. The divisor -1 has its own branch because the smallest int divided by -1
            // does not fit; negating it unsigned wraps back to the same value.
            if (b == 0)
            {
                if (unausgewertet == 0)
                    Meldung(45, e.op == DIV ? "divide" : "mod");
                r = 0;
            }
            else if (b == -1)
                r = e.op == DIV ? static_cast<std::int32_t>(0u - ua) : 0;
            else
                r = e.op == DIV ? a / b : a % b;
            break;
        case ADD: r = static_cast<std::int32_t>(ua + ub); break;
        case SUB: r = static_cast<std::int32_t>(ua - ub); break;
        // The mask keeps the count within 0 to 31, where a shift is defined: 1 << 33 shifts by 1
        // and gives 2.
        case ASL: r = static_cast<std::int32_t>(ua << (b & 31)); break;
        case ASR: r = a >> (b & 31); break;
        case LT: r = a < b; break;
        case LE: r = a <= b; break;
        case GT: r = a > b; break;
        case GE: r = a >= b; break;
        case EQ: r = a == b; break;
        case NE: r = a != b; break;
        case AND: r = a & b; break;
        case XOR: r = a ^ b; break;
        case OR: r = a | b; break;
        // Both sides have been computed by now; short-circuiting affects the warnings, not the
        // result.
        case ANA: r = a && b; break;
        case ORO: r = a || b; break;
        case COL: r = a ? b : werte[nw + 2]; break;
        default: break;
        }
        // Needs no depth check, since at least one value was taken off just before.
        werte[nw++] = r;
        return true;
    };
    for (;;)
    {
        std::int32_t wert = 0;
        int op = AusdruckToken(wert, unausgewertet);
        if (op == FEHLER)
            return fehlschlag();
        if (op == VAL)
        {
            // Two operands in a row, as in "1 2".
            if (binaer)
            {
                Meldung(11);
                return fehlschlag();
            }
            if (nw == MAX_STAPEL)
            {
                Meldung(12);
                return fehlschlag();
            }
            werte[nw++] = wert;
            binaer = true;
            continue;
        }
        // Operand position. Prefix operators are pushed without reducing anything, so the
        // innermost is applied first: "- ~ 1" gives ~1 = -2 and then 2. An empty expression or
        // "()" also fails here, because neither the end nor ")" can start an operand.
        if (!binaer)
        {
            if (op == ADD)
                op = PLU;
            else if (op == SUB)
                op = NEG;
            if (op != NOT && op != COM && op != PLU && op != NEG && op != LPA)
            {
                Meldung(14, OpName(op));
                return fehlschlag();
            }
            if (no == MAX_STAPEL)
            {
                Meldung(15, OpName(op));
                return fehlschlag();
            }
            ops[no++] = {op, false};
            continue;
        }
        // These cannot follow a finished operand, as in "1 (2)".
        if (op == NOT || op == COM || op == LPA)
        {
            Meldung(14, OpName(op));
            return fehlschlag();
        }
        // Reduces back to the matching parenthesis and drops it. binaer stays true, because the
        // group now counts as one operand.
        if (op == RPA)
        {
            while (no > 0 && ops[no - 1].op != LPA)
                if (!reduziere())
                    return fehlschlag();
            if (no == 0)
            {
                Meldung(16, OpName(op));
                return fehlschlag();
            }
            --no;
            continue;
        }
        if (op == END)
        {
            // What is left is reduced from the top down. A parenthesis still open or a question
            // mark without its colon is reported here before reduziere sees it.
            while (no > 0)
            {
                const int oben = ops[no - 1].op;
                if (oben == LPA)
                {
                    Meldung(16, OpName(op));
                    return fehlschlag();
                }
                if (oben == QUE)
                {
                    Meldung(17, OpName(oben));
                    return fehlschlag();
                }
                if (!reduziere())
                    return fehlschlag();
            }
            if (nw != 1)
            {
                Meldung(13);
                return fehlschlag();
            }
            ergebnis = werte[0];
            return true;
        }
        const int rang = Rang(op);
        // Strictly greater, so a waiting conditional of equal rank stays and "?" groups to the
        // right: 1 ? 2 : 0 ? 3 : 4 first makes 4 of the right part and then 2 of the whole.
        if (op == QUE)
        {
            while (no > 0 && Rang(ops[no - 1].op) > rang)
                if (!reduziere())
                    return fehlschlag();
        }
        else if (op == COL)
        {
            // Also reduces finished inner conditionals until the "?" belonging to this colon is on
            // top. In 1 ? 0 ? 5 : 6 : 7 the second colon turns 0 ? 5 : 6 into 6 and then meets the
            // first "?".
            while (no > 0 && (Rang(ops[no - 1].op) > rang || ops[no - 1].op == COL))
                if (!reduziere())
                    return fehlschlag();
            if (no == 0 || ops[no - 1].op != QUE)
            {
                Meldung(17, no ? OpName(ops[no - 1].op) : OpName(FEHLER));
                return fehlschlag();
            }
        }
        else
        {
            // Equal rank is reduced too, which groups to the left: 8 - 3 - 2 becomes 5 - 2 = 3.
            while (no > 0 && Rang(ops[no - 1].op) >= rang)
                if (!reduziere())
                    return fehlschlag();
        }
        // Short circuits: the side that is not taken is read but not evaluated, so it warns about nothing.
        bool ueberspringt = false;
        // The reductions above have finished the left side, so its value is on top of the stack.
        if (op == ANA)
            ueberspringt = werte[nw - 1] == 0;
        else if (op == ORO || op == QUE)
            ueberspringt = op == ORO ? werte[nw - 1] != 0 : werte[nw - 1] == 0;
        else if (op == COL)
        {
            // The colon replaces its question mark, which ends any skipping of the middle part.
            // The condition now lies below the middle value, hence nw - 2; when it is not zero,
            // the right side is the one skipped.
            const OpEintrag frage = ops[--no];
            if (frage.ueberspringt)
                --unausgewertet;
            ueberspringt = werte[nw - 2] != 0;
        }
        if (ueberspringt)
            ++unausgewertet;
        if (no == MAX_STAPEL)
        {
            Meldung(15, OpName(op));
            return fehlschlag();
        }
        ops[no++] = {op, ueberspringt};
        binaer = false;
    }
}

// Delivers the next operand or operator of the line as an Op; wert is meaningful for VAL alone.
// Whatever returns FEHLER has already issued its message, so Ausdruck just skips the line.
int Quarn_PraeproLauf::AusdruckToken(std::int32_t& wert, int unausgewertet)
{
    Token t;
    do
        NaechstesToken(t, true);
    while (t.art == Art::Leerraum || t.art == Art::Kommentar);
    // Consumes the next token if it is c and puts it back otherwise, so that a second check sees
    // the same token. Blanks are not skipped: "< <" is not a shift.
    auto folgt = [&](char c) {
        Token n;
        NaechstesToken(n, true);
        if (n.art == Art::Sonstiges && n.text[0] == c)
            return true;
        ZurueckToken(n);
        return false;
    };
    switch (t.art)
    {
    case Art::Zeilenende:
    // Put back because the line end must still be there for whoever reads after the expression.
    case Art::DateiEnde: ZurueckToken(t); return END;
    case Art::Zahl: PruefeOktal(t.text); return WertAusZahl(t.text, wert) ? VAL : FEHLER;
    case Art::Zeichenkonstante: wert = WertAusZeichen(t.text, unausgewertet); return VAL;
    case Art::Zeichenkette: Meldung(18); return FEHLER;
    case Art::Bezeichner:
        if (t.text == "defined")
            return LiesDefined(wert) ? VAL : FEHLER;
        if (t.text == "sizeof")
            return LiesSizeof(wert) ? VAL : FEHLER;
        // A name other than defined and sizeof counts as 0, so "#if NAME" is then false.
        wert = 0;
        return VAL;
    default: break;
    }
    const int c = static_cast<unsigned char>(t.text[0]);
    switch (c)
    {
    case '(': return LPA;
    case ')': return RPA;
    case '*': return MUL;
    case '/': return DIV;
    case '%': return MOD;
    case '+': return ADD;
    case '-': return SUB;
    case '~': return COM;
    case '^': return XOR;
    case '?': return QUE;
    case ':': return COL;
    case '<': return folgt('<') ? ASL : folgt('=') ? LE : LT;
    case '>': return folgt('>') ? ASR : folgt('=') ? GE : GT;
    case '!': return folgt('=') ? NE : NOT;
    case '&': return folgt('&') ? ANA : AND;
    case '|': return folgt('|') ? ORO : OR;
    case '=':
        if (folgt('='))
            return EQ;
        Meldung(20);
        return FEHLER;
    case '\\': Meldung(21); return FEHLER;
    default:
        if (c > ' ' && c < 127)
            Meldung(29, c);
        else
            Meldung(30, c);
        return FEHLER;
    }
}

// Reads hexadecimal, octal or decimal digits and one optional "u". Values wrap at 32 bits and are
// then taken as signed: 0xFFFFFFFF becomes -1.
bool Quarn_PraeproLauf::WertAusZahl(const std::string& text, std::int32_t& wert)
{
    auto ziffer = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    std::uint32_t v = 0;
    std::size_t i = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        for (i = 2; i < text.size() && ziffer(text[i]) >= 0; ++i)
            v = v * 16 + static_cast<std::uint32_t>(ziffer(text[i]));
    else
    {
        // A leading zero means octal: 017 gives 1 * 8 + 7 = 15.
        const std::uint32_t basis = text[0] == '0' ? 8 : 10;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            v = v * basis + static_cast<std::uint32_t>(text[i] - '0');
    }
    if (i < text.size() && (text[i] == 'u' || text[i] == 'U'))
        ++i;
    // Anything left over makes the number invalid, such as the "L" in 1L or the point in 1.5. At
    // the end of the string text[i] reads the terminating zero, which std::string permits.
    if (i < text.size() || i == 0)
    {
        if (text[i] == '.')
            Meldung(29, '.');
        else
            Meldung(11);
        return false;
    }
    wert = static_cast<std::int32_t>(v);
    return true;
}

// A constant of several characters is combined as value * 256 + next character.
std::int32_t Quarn_PraeproLauf::WertAusZeichen(const std::string& text, int unausgewertet)
{
    auto ziffer = [](char c, int basis) {
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : 99;
        return d < basis ? d : -1;
    };
    std::uint32_t v = 0;
    int n = 0;
    // Starts behind the opening quote. An escaped quote is consumed inside the body, so it does
    // not end the loop.
    for (std::size_t i = 1; i < text.size() && text[i] != '\''; ++n)
    {
        int c = static_cast<unsigned char>(text[i++]);
        if (c == '\\' && i < text.size())
        {
            c = static_cast<unsigned char>(text[i++]);
            switch (c)
            {
            case 'a': c = 7; break;
            case 'b': c = 8; break;
            case 'f': c = 12; break;
            case 'n': c = 10; break;
            case 'r': c = 13; break;
            case 't': c = 9; break;
            case 'v': c = 11; break;
            case 'x':
                c = 0;
                // At most three hexadecimal digits: '\x41' gives 4 * 16 + 1 = 65.
                for (int k = 0; k < 3 && i < text.size() && ziffer(text[i], 16) >= 0; ++k)
                    c = c * 16 + ziffer(text[i++], 16);
                break;
            default:
                // The first octal digit is already in c, so up to two more follow: '\101' runs
                // through 1 and 8 to 65. Any other escaped character stands for itself.
                if (c >= '0' && c <= '7')
                {
                    c -= '0';
                    for (int k = 1; k < 3 && i < text.size() && ziffer(text[i], 8) >= 0; ++k)
                        c = c * 8 + ziffer(text[i++], 8);
                }
                break;
            }
        }
        // The first character is sign-extended like a signed char, so '\377' is -1. Further ones
        // are appended as plain bytes: 'ab' gives 97 * 256 + 98 = 24930.
        if (n == 0)
            v = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
        else
        {
            // Testing for the second character gives one message however long the constant is.
            if (n == 1 && unausgewertet == 0)
                Meldung(47, c);
            v = (v << 8) + static_cast<std::uint32_t>(c & 0xff);
        }
    }
    return static_cast<std::int32_t>(v);
}

// Accepts the name with or without parentheses and yields 1 or 0 depending on whether Finde knows
// it.
bool Quarn_PraeproLauf::LiesDefined(std::int32_t& wert)
{
    Token t;
    UeberspringeLeerraum(t);
    const bool klammer = t.art == Art::Sonstiges && t.text == "(";
    if (klammer)
        UeberspringeLeerraum(t);
    if (t.art != Art::Bezeichner)
    {
        Meldung(19);
        // The unexpected token may be the line end; putting it back keeps the caller's skipping
        // within this line.
        ZurueckToken(t);
        return false;
    }
    wert = Finde(t.text) ? 1 : 0;
    if (klammer)
    {
        UeberspringeLeerraum(t);
        if (!(t.art == Art::Sonstiges && t.text == ")"))
        {
            Meldung(19);
            ZurueckToken(t);
            return false;
        }
    }
    return true;
}

// "sizeof" with a type in parentheses: type words, a trailing "*" for pointers, "(*)()" for functions.
bool Quarn_PraeproLauf::LiesSizeof(std::int32_t& wert)
{
    // One bit per type word, so that combinations can be checked with masks whatever order the
    // words come in.
    enum : int
    {
        CHAR = 1,
        SHORT = 2,
        INT = 4,
        LONG = 8,
        FLOAT = 16,
        DOUBLE = 32,
        SIGNED = 64,
        UNSIGNED = 128,
    };
    static const struct
    {
        const char* name;
        int bit;
    } woerter[] = {{"char", CHAR},   {"short", SHORT},   {"int", INT},       {"long", LONG},
                   {"float", FLOAT}, {"double", DOUBLE}, {"signed", SIGNED}, {"unsigned", UNSIGNED}};
    Token t;
    auto ist = [&](const char* s) { return t.art == Art::Sonstiges && t.text == s; };
    UeberspringeLeerraum(t);
    if (!ist("("))
    {
        Meldung(22);
        ZurueckToken(t);
        return false;
    }
    int typ = 0;
    bool doppelt = false, zeiger = false, funktionsZeiger = false;
    for (;;)
    {
        UeberspringeLeerraum(t);
        if (t.art == Art::Bezeichner)
        {
            int bit = 0;
            for (const auto& w : woerter)
                if (t.text == w.name)
                    bit = w.bit;
            if (!bit)
            {
                Meldung(23, t.text.c_str());
                return false;
            }
            // Remembers a repeated word, which the bits alone would hide; "long long" is therefore
            // rejected below.
            doppelt = doppelt || (typ & bit);
            typ |= bit;
            continue;
        }
        if (ist("*"))
        {
            zeiger = true;
            continue;
        }
        if (ist("("))
        {
            // The parenthesis just read opens "(*)()", so exactly these four tokens must follow.
            for (const char* erwartet : {"*", ")", "(", ")"})
            {
                UeberspringeLeerraum(t);
                if (!ist(erwartet))
                {
                    Meldung(22);
                    ZurueckToken(t);
                    return false;
                }
            }
            funktionsZeiger = true;
            continue;
        }
        if (ist(")"))
            break;
        Meldung(22);
        ZurueckToken(t);
        return false;
    }
    // No type word at all, as in "sizeof()" or "sizeof(*)".
    if (typ == 0)
    {
        Meldung(25);
        return false;
    }
    const bool gleitkomma = typ & (FLOAT | DOUBLE);
    // Refuses repeated words, float or double beside any other word, signed with unsigned, char
    // with a length or int, and short with long. "unsigned long int" passes.
    if (doppelt || (gleitkomma && typ != FLOAT && typ != DOUBLE) || ((typ & SIGNED) && (typ & UNSIGNED)) ||
        ((typ & CHAR) && (typ & (SHORT | LONG | INT))) || ((typ & SHORT) && (typ & LONG)))
    {
        Meldung(24);
        return false;
    }
    // Index in the order char, short, int, long, float, double. int comes last as the default, so
    // a bare "unsigned" is an int and "long int" a long.
    const int index = typ & CHAR ? 0 : typ & SHORT ? 1 : typ & LONG ? 3 : typ & FLOAT ? 4 : typ & DOUBLE ? 5 : 2;
    // A function pointer takes precedence over a star and has its own size behind the six types.
    wert = funktionsZeiger ? zeigerGroessen[6] : zeiger ? zeigerGroessen[index] : groessen[index];
    return true;
}

// Option 8: "c,s,i,l,f,d" sizes, or "*" and the pointer sizes of the same types and of functions.
void Quarn_PraeproLauf::SetzeSizeof(const char* text)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    const bool zeiger = *p == '*';
    if (zeiger)
        ++p;
    std::vector<int> zahlen;
    while (*p)
    {
        // Everything that is not a digit merely separates, a minus sign included.
        if (*p >= '0' && *p <= '9')
        {
            char* ende = nullptr;
            zahlen.push_back(static_cast<int>(std::strtol(p, &ende, 10)));
            p = ende;
        }
        else
            ++p;
    }
    const std::size_t soll = zeiger ? 7 : 6;
    // Too many numbers change nothing. Too few are reported but still stored from the front: "1,2"
    // sets char and short and leaves the other sizes as they were.
    if (zahlen.size() > soll)
    {
        Meldung(40);
        return;
    }
    if (zahlen.size() < soll)
        Meldung(39);
    for (std::size_t i = 0; i < zahlen.size(); ++i)
        (zeiger ? zeigerGroessen : groessen)[i] = zahlen[i];
}
