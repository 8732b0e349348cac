// Quarn_PraeproMakro.cpp -- the preprocessor's symbol table, macro definition and expansion.
#include <algorithm>

#include "Shading/Quarn_PraeproLauf.h"

namespace
{
// Nesting of expansions without a return to file text that counts as endless recursion.
constexpr int MAX_VERSCHACHTELUNG = 1000;

// Bytes in a macro body that could be taken for markers; DefiniereDirektive puts MARKE_ROH before
// them. Byte 29 is not listed because Zeichen already drops it from file text.
bool IstMarkenByte(unsigned char c) { return c == 28 || c == 30 || c == 31 || (c >= 127 && c <= 159); }

void EntferneSchutz(std::string& s)
{
    s.erase(std::remove(s.begin(), s.end(), static_cast<char>(Quarn_PraeproLauf::MARKE_SCHUTZ)), s.end());
}
}

// Adds the bytes and the length: "ab" gives 97 + 98 + 2 = 197, and 197 % 64 is chain 5. "ba" lands
// in the same chain, so Finde must still compare names.
int Quarn_PraeproLauf::Streuwert(const std::string& name)
{
    unsigned summe = 0;
    for (unsigned char c : name)
        summe += c;
    return static_cast<int>((summe + name.size()) % 64);
}

Quarn_PraeproLauf::Makro* Quarn_PraeproLauf::Finde(const std::string& name)
{
    for (auto& m : ketten[Streuwert(name)])
        if (m->name == name)
            return m.get();
    return nullptr;
}

// parameter is the number of parameters, or -1 for a macro without a parameter list. Lower values
// mark macros whose text Expandiere computes at each use.
void Quarn_PraeproLauf::Definiere(const std::string& name, int parameter, const std::string& koerper)
{
    auto& kette = ketten[Streuwert(name)];
    // The chain is kept sorted by name, which lower_bound relies on; a new macro goes in exactly
    // at the place found.
    auto stelle = std::lower_bound(kette.begin(), kette.end(), name,
                                   [](const std::unique_ptr<Makro>& m, const std::string& n) { return m->name < n; });
    Makro* m = nullptr;
    if (stelle != kette.end() && (*stelle)->name == name)
    {
        m = stelle->get();
        // Repeating the same definition is silent. A different one gives message 7 but still
        // replaces the old one.
        if (m->parameter == parameter && m->koerper == koerper)
            return;
        Meldung(7, name.c_str());
    }
    else
        m = kette.insert(stelle, std::make_unique<Makro>())->get();
    m->name = name;
    m->parameter = parameter;
    m->koerper = koerper;
    // Without parameters the final text is the same at each use, so the MARKE_ROH bytes are taken
    // out once here. Bodies with a parameter list are resolved in Ersetze.
    m->ersatz.clear();
    if (parameter == -1)
        for (std::size_t i = 0; i < koerper.size(); ++i)
            m->ersatz += static_cast<unsigned char>(koerper[i]) == MARKE_ROH ? koerper[++i] : koerper[i];
}

// Destroys the macro, so a pointer obtained from Finde must not be used afterwards. Returns false
// if the name was not defined.
bool Quarn_PraeproLauf::Entferne(const std::string& name)
{
    auto& kette = ketten[Streuwert(name)];
    for (auto it = kette.begin(); it != kette.end(); ++it)
        if ((*it)->name == name)
        {
            kette.erase(it);
            return true;
        }
    return false;
}

// "#define": the name, a parameter list directly after it, and the body to the line end, stored with
// markers for parameters, stringizing, pasting and the macro's own name.
void Quarn_PraeproLauf::DefiniereDirektive()
{
    Token t;
    UeberspringeLeerraum(t);
    if (t.art != Art::Bezeichner)
    {
        Meldung(6);
        // The offending token may itself be the line end. Without putting it back,
        // UeberspringeZeile would swallow the next line as well.
        ZurueckToken(t);
        UeberspringeZeile();
        return;
    }
    const std::string name = t.text;
    std::vector<std::string> parameter;
    int anzahl = -1;
    // Blanks are not skipped here, because "(" opens a parameter list only directly after the
    // name: "f(x)" takes one parameter, while "f (x)" has none and the body "(x)".
    RohToken(t);
    if (t.art == Art::Sonstiges && t.text == "(")
    {
        anzahl = 0;
        std::size_t laenge = 0;
        UeberspringeLeerraum(t);
        if (!(t.art == Art::Sonstiges && t.text == ")"))
            for (;;)
            {
                if (t.art != Art::Bezeichner)
                {
                    Meldung(6);
                    ZurueckToken(t);
                    UeberspringeZeile();
                    return;
                }
                if (static_cast<int>(parameter.size()) == MAX_PARAMETER)
                {
                    Meldung(58);
                    Abbruch();
                }
                laenge += t.text.size() + 1;
                if (laenge > 1024)
                {
                    Meldung(59);
                    Abbruch();
                }
                parameter.push_back(t.text);
                UeberspringeLeerraum(t);
                if (t.art == Art::Sonstiges && t.text == ")")
                    break;
                if (!(t.art == Art::Sonstiges && t.text == ","))
                {
                    Meldung(6);
                    ZurueckToken(t);
                    UeberspringeZeile();
                    return;
                }
                UeberspringeLeerraum(t);
            }
        anzahl = static_cast<int>(parameter.size());
        RohToken(t);
    }
    auto parameterIndex = [&](const std::string& n) -> int {
        for (std::size_t i = 0; i < parameter.size(); ++i)
            if (parameter[i] == n)
                return static_cast<int>(i);
        return -1;
    };
    std::string koerper;
    bool raum = false;
    // Appends one piece of the body. Earlier white space shrinks to a single blank, with none at
    // the start or after a paste marker; trailing space is never written because no piece follows
    // it. With roh set, marker-like bytes are escaped, and those escapes count towards the 512
    // limit.
    auto haenge = [&](const std::string& s, bool roh) {
        if (raum && !koerper.empty() && static_cast<unsigned char>(koerper.back()) != MARKE_VERKETTUNG)
            koerper += ' ';
        raum = false;
        for (unsigned char c : s)
        {
            if (roh && IstMarkenByte(c))
                koerper += static_cast<char>(MARKE_ROH);
            koerper += static_cast<char>(c);
        }
        if (koerper.size() > 512)
        {
            Meldung(64);
            Abbruch();
        }
    };
    // The first body token is already in t, so the loop reads only between rounds. In the switch,
    // "continue" fetches the next token, while "break" at the line end reaches the break below and
    // leaves the loop.
    for (;; RohToken(t))
    {
        switch (t.art)
        {
        case Art::Zeilenende:
        case Art::DateiEnde: ZurueckToken(t); break;
        case Art::Leerraum:
        case Art::Kommentar: raum = true; continue;
        case Art::Bezeichner: {
            // The parameter test comes first, so a parameter named like the macro counts as a
            // parameter. Otherwise the macro's own name is stored with the protection marker,
            // which keeps it from being expanded again when the replacement is read.
            const int p = parameterIndex(t.text);
            if (p >= 0)
                haenge(std::string(1, static_cast<char>(MARKE_PARAMETER + p)), false);
            else if (t.text == name)
                haenge(static_cast<char>(MARKE_SCHUTZ) + t.text, false);
            else
                haenge(t.text, true);
            continue;
        }
        case Art::Zeichenkette:
        case Art::Zeichenkonstante: {
            const char quote = t.text[0];
            // A literal whose whole content is a parameter name is a place for the argument: with
            // parameter x, "x" is replaced but "x y" stays as written. The length and last
            // character rule out empty and unclosed literals.
            const int p =
                t.text.size() >= 3 && t.text.back() == quote ? parameterIndex(t.text.substr(1, t.text.size() - 2)) : -1;
            if (p >= 0)
                haenge(std::string{static_cast<char>(MARKE_LITERAL), static_cast<char>(MARKE_PARAMETER + p), quote},
                       false);
            else
                haenge(t.text, true);
            continue;
        }
        case Art::Sonstiges:
            if (t.text == "#")
            {
                const int d = Schau();
                if (d == '#')
                {
                    Zeichen();
                    while (!koerper.empty() && koerper.back() == ' ')
                        koerper.pop_back();
                    // Together with the test in haenge this stores "a ## b" without blanks around
                    // the marker. PruefeVerkettung needs that, as it looks only at the character
                    // right behind the left token.
                    raum = false;
                    haenge(std::string(1, static_cast<char>(MARKE_VERKETTUNG)), false);
                    continue;
                }
                // "#" is always the stringize operator: before a parameter it quotes it, else it goes.
                RohToken(t);
                // The parameter must follow "#" directly. After "# x" the token here is the blank,
                // so "#" is dropped and x is handled as an ordinary parameter.
                const int p = t.art == Art::Bezeichner ? parameterIndex(t.text) : -1;
                if (p >= 0)
                    haenge(std::string{static_cast<char>(MARKE_STRING), static_cast<char>(MARKE_PARAMETER + p)}, false);
                else
                    ZurueckToken(t);
                continue;
            }
            haenge(t.text, true);
            continue;
        default: haenge(t.text, true); continue;
        }
        break;
    }
    Definiere(name, anzahl, koerper);
}

// Option 2: "name=value", or "name" for the value 1, read as a "#define" line.
void Quarn_PraeproLauf::DefiniereAusText(const std::string& text)
{
    std::string befehl = text;
    // Only the first "=" is replaced: "A=B=C" defines A as "B=C", and "A=" gives an empty body.
    const std::size_t gleich = befehl.find('=');
    if (gleich == std::string::npos)
        befehl += " 1";
    else
        befehl[gleich] = ' ';
    befehl += '\n';
    Ebene& e = PushEbene();
    e.name = eingabeName;
    e.text = befehl;
    e.ende = true;
    const int warZeile = zeile;
    DefiniereDirektive();
    Token t;
    RohToken(t);
    // Takes the line end that DefiniereDirektive put back and clears the slot, so that no token of
    // this text reaches the real input.
    hatZurueck = false;
    while (oben != &e)
        PopEbene();
    PopEbene();
    zeile = warZeile;
}

// Replaces the identifier t by its macro. Returns false when t stays as it is.
bool Quarn_PraeproLauf::Expandiere(Makro& m, Token& t)
{
    // File text has depth 0, so its macros expand at depth 1. PushMakro drops used-up levels, so
    // the stack may stay flat in a recursion; this count grows all the same. With A defined as B
    // and B as A, depth 1000 is reached at B, with A as starter.
    const int tiefe = t.tiefe + 1;
    const std::string starter = t.tiefe == 0 ? m.name : t.starter;
    if (tiefe >= MAX_VERSCHACHTELUNG)
    {
        Meldung(9, m.name.c_str(), starter.c_str());
        // Returning true makes NaechstesToken go on with the file text behind the macro call.
        EntferneMakroEbenen();
        return true;
    }
    switch (m.parameter)
    {
    case -1: PushMakro(m.ersatz, tiefe, m.name, starter); return true;
    case -2: PushMakro(std::to_string(zeile), tiefe, m.name, starter); return true;
    case -3: {
        // The top level may be an expansion, so the nearest file below it supplies the name.
        const Ebene* d = InnersteDatei();
        PushMakro("\"" + (d->anzeigeName.empty() ? d->name : d->anzeigeName) + "\"", tiefe, m.name, starter);
        return true;
    }
    case -4:
        PushMakro("\"" + (funktion.empty() ? std::string("<unknown function>") : funktion) + "\"", tiefe, m.name,
                  starter);
        return true;
    case -5: PushMakro(std::to_string(funktionsZeile), tiefe, m.name, starter); return true;
    default:
        if (m.parameter < 0)
        {
            Meldung(60, m.name.c_str());
            Abbruch();
        }
        break;
    }
    // Function-like: white space and line ends may stand before "(" (in a directive, no line end).
    Token la;
    int zeilen = 0;
    raumNachName = false;
    for (;;)
    {
        // RohToken leaves used-up macro levels, so a name at the end of one expansion can find its
        // "(" in the text behind it.
        RohToken(la);
        if (la.art == Art::Leerraum || la.art == Art::Kommentar)
        {
            raumNachName = true;
            continue;
        }
        if (la.art == Art::Zeilenende && !inDirektive)
        {
            ++zeilen;
            NaechsteZeile();
            continue;
        }
        break;
    }
    if (!(la.art == Art::Sonstiges && la.text == "("))
    {
        Meldung(43, m.name.c_str());
        ZurueckToken(la);
        // Only la can be put back; the blanks and line ends before it are gone. raumNachName and
        // ueberquerteZeilen keep a record of them.
        ueberquerteZeilen += zeilen;
        // Keeps NaechstesToken from trying the name again if this token is put back and read once
        // more.
        t.geschuetzt = true;
        return false;
    }
    raumNachName = false;
    if (zeilen)
        neuSync = true;
    if (SammleArgumente(m))
        Ersetze(m, tiefe, starter);
    return true;
}

// Reads the arguments up to the closing parenthesis: split at top-level commas, as written.
bool Quarn_PraeproLauf::SammleArgumente(const Makro& m)
{
    // argumente is shared with Ersetze, which must run before the next call is collected. That
    // holds because arguments are read with RohToken, unexpanded, so no inner call comes between.
    argumente.clear();
    argumente.emplace_back();
    std::size_t gesamt = 0;
    bool ueberlaufGemeldet = false;
    int klammern = 0;
    Token t;
    auto haenge = [&](const std::string& s) {
        // The limit applies to all arguments together. A piece that does not fit is left out
        // whole, and the message comes once per call.
        if (gesamt + s.size() > 1024)
        {
            if (!ueberlaufGemeldet)
                Meldung(59);
            ueberlaufGemeldet = true;
            return;
        }
        gesamt += s.size();
        argumente.back() += s;
    };
    for (;;)
    {
        RohToken(t);
        switch (t.art)
        {
        case Art::DateiEnde:
            Meldung(10);
            ZurueckToken(t);
            return false;
        case Art::Zeilenende:
            if (inDirektive)
            {
                Meldung(10);
                ZurueckToken(t);
                return false;
            }
            NaechsteZeile();
            neuSync = true;
            [[fallthrough]];
        case Art::Leerraum:
        case Art::Kommentar:
            // Runs of white space and line ends inside an argument become one blank, and leading
            // ones disappear.
            if (!argumente.back().empty() && argumente.back().back() != ' ')
                haenge(" ");
            continue;
        case Art::Sonstiges:
            // For "f((a,b),c)" the inner "(" raises klammern to 1, so the first comma is kept as
            // text. After the inner ")" it is 0 again and the next comma splits, giving "(a,b)"
            // and "c".
            if (t.text == "(")
                ++klammern;
            else if (t.text == ")" && klammern > 0)
                --klammern;
            else if (t.text == ")" || (t.text == "," && klammern == 0))
            {
                while (!argumente.back().empty() && argumente.back().back() == ' ')
                    argumente.back().pop_back();
                if (t.text == ")")
                {
                    // "f()" yields one empty argument. For a macro without parameters that means
                    // none at all; for one parameter it is a valid empty argument.
                    if (m.parameter == 0 && argumente.size() == 1 && argumente[0].empty())
                        argumente.clear();
                    // A wrong count is reported but the call is still replaced: Ersetze uses empty
                    // text for missing arguments and ignores surplus ones.
                    if (static_cast<int>(argumente.size()) != m.parameter)
                        Meldung(44, m.name.c_str());
                    return true;
                }
                if (static_cast<int>(argumente.size()) == MAX_PARAMETER)
                {
                    Meldung(61);
                    Abbruch();
                }
                argumente.emplace_back();
                continue;
            }
            haenge(t.text);
            continue;
        case Art::Bezeichner:
            // The flag would be lost when the argument is turned into text, so the marker is
            // written back for the next reading.
            if (t.geschuetzt)
                haenge(static_cast<char>(MARKE_SCHUTZ) + t.text);
            else
                haenge(t.text);
            continue;
        default: haenge(t.text); continue;
        }
    }
}

// Puts the arguments into the body and pushes the result to be read again.
void Quarn_PraeproLauf::Ersetze(const Makro& m, int tiefe, const std::string& starter)
{
    static const std::string leer;
    auto argument = [&](unsigned char marke) -> const std::string& {
        const std::size_t i = marke - MARKE_PARAMETER;
        return i < argumente.size() ? argumente[i] : leer;
    };
    std::string& aus = arbeit;
    aus.clear();
    const std::string& k = m.koerper;
    // Only the body is searched for markers. Inserted arguments are not searched here, so a byte
    // in them is not taken for a parameter.
    for (std::size_t i = 0; i < k.size(); ++i)
    {
        const unsigned char b = k[i];
        if (b == MARKE_ROH)
            aus += k[++i];
        else if (b == MARKE_STRING)
        {
            std::string a = argument(k[++i]);
            EntferneSchutz(a);
            aus += '"';
            for (char c : a)
            {
                // Quotes and backslashes get a backslash so that the result is one literal: the
                // argument a"b becomes "a\"b".
                if (c == '\\' || c == '"')
                    aus += '\\';
                aus += c;
            }
            aus += '"';
        }
        else if (b == MARKE_LITERAL)
        {
            std::string a = argument(k[i + 1]);
            const char quote = k[i + 2];
            i += 2;
            EntferneSchutz(a);
            // An argument that already starts with this quote is used as it is, so both abc and
            // "abc" give "abc" rather than doubled quotes.
            if (!a.empty() && a[0] == quote)
                aus += a;
            else
                aus += quote + a + quote;
        }
        else if (b >= MARKE_PARAMETER && b < MARKE_PARAMETER + MAX_PARAMETER)
            aus += argument(b);
        else
            aus += static_cast<char>(b);
        if (aus.size() > 511)
        {
            Meldung(62, m.name.c_str());
            Abbruch();
        }
    }
    PushMakro(aus, tiefe, m.name, starter);
}

// Option 10: every macro as a "#define" line, parameters written __1, __2 and so on.
void Quarn_PraeproLauf::GibMakrosAus()
{
    for (const auto& kette : ketten)
        for (const auto& m : kette)
        {
            // Macros with a computed text have no fixed body to print. The single name tested here
            // appears only from level 2 on.
            if (m->parameter < -1 || (m->name == "quembcpp" && makrosAusgeben < 2))
                continue;
            std::string text = "#define " + m->name;
            if (m->parameter >= 0)
            {
                text += '(';
                for (int p = 1; p <= m->parameter; ++p)
                    text += (p > 1 ? ",__" : "__") + std::to_string(p);
                text += ')';
            }
            text += '\t';
            const std::string& k = m->koerper;
            auto zeichen = [&](unsigned char c) {
                if (c >= 32 && c < 127)
                    text += static_cast<char>(c);
                else
                {
                    char oktal[8];
                    // Byte 127 is written as \0177. The longest result, for 255, has five
                    // characters and fits the buffer.
                    std::snprintf(oktal, sizeof oktal, "\\0%o", c);
                    text += oktal;
                }
            };
            for (std::size_t i = 0; i < k.size(); ++i)
            {
                // Turns the stored markers back into source form. Parameter names are not kept, so
                // "f(x) x+1" comes out as f(__1), a tab and __1+1. A stringize marker writes just
                // "#", and the parameter byte after it adds its name in the next round.
                const unsigned char b = k[i];
                if (b == MARKE_ROH)
                    zeichen(static_cast<unsigned char>(k[++i]));
                else if (b == MARKE_SCHUTZ)
                    continue;
                else if (b == MARKE_STRING)
                    text += '#';
                else if (b == MARKE_VERKETTUNG)
                    text += "##";
                else if (b == MARKE_LITERAL)
                {
                    const std::string p =
                        "__" + std::to_string(static_cast<unsigned char>(k[i + 1]) - MARKE_PARAMETER + 1);
                    text += k[i + 2] + p + k[i + 2];
                    // The literal marker takes three bytes: itself, the parameter and the quote.
                    // The loop's own step skips the first.
                    i += 2;
                }
                else if (b >= MARKE_PARAMETER && b < MARKE_PARAMETER + MAX_PARAMETER)
                    text += "__" + std::to_string(b - MARKE_PARAMETER + 1);
                else
                    zeichen(b);
            }
            text += '\n';
            Schreibe(text);
        }
}
