// SkriptProbebau.cpp -- every script section is built once in a throwaway copy of the process before the module
// is built here.
//
// The system's AngelScript compiler ends the process on some texts: an internal assertion (a void value or null
// as an operand of an operator, a void call through a function handle or a class's operator method) or a fault
// (null as the operand of ++, --, or of '-' through a conditional). Which texts do it is the compiler's
// business, not a list of ours: the copy builds exactly what the program would build, with the same engine and
// module, and only a text the copy came back from is built in the program. The copy's compiler messages come
// back with it, so a text that ends the copy is still logged with the compiler's own lines. Where the program
// started the small helper process, the copy is one of the helper, which has the same interface registered.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "Kern/Quarn_Probelauf.h"
#include "Kern/TZeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using Kanal = Quarn_Probelauf::Kanal;

// A compiler message as a record: type, row, column, the section, a NUL, the text.
void Weiterleiten(const asSMessageInfo* info, void* kanal)
{
    if (!info)
        return;
    const int zahlen[3] = {int(info->type), info->row, info->col};
    std::string satz(reinterpret_cast<const char*>(zahlen), sizeof zahlen);
    satz += info->section ? info->section : "";
    satz += '\0';
    satz += info->message ? info->message : "";
    static_cast<Kanal*>(kanal)->Melde(satz.data(), satz.size());
}

struct Nachricht
{
    int typ = 0;
    int zeile = 0;
    int spalte = 0;
    std::string sektion;
    std::string text;
};

bool Lies(const std::string& satz, Nachricht& n)
{
    int zahlen[3];
    const size_t null = satz.find('\0', sizeof zahlen);
    if (satz.size() < sizeof zahlen || null == std::string::npos)
        return false;
    std::memcpy(zahlen, satz.data(), sizeof zahlen);
    n = {zahlen[0], zahlen[1], zahlen[2], satz.substr(sizeof zahlen, null - sizeof zahlen), satz.substr(null + 1)};
    return true;
}

// The build as Kompiliere does it, with the messages going into the channel. Global variables are not set up:
// that runs script code, which the program does after its own build; the copy only compiles. In the null twin
// this runs in the program itself, so the engine is left as it was found.
int BaueZurProbe(asIScriptModule* modul, const std::string& name, const char* quelle, Kanal& kanal)
{
    asIScriptEngine* engine = modul->GetEngine();
    const asPWORD globaleVorher = engine->GetEngineProperty(asEP_INIT_GLOBAL_VARS_AFTER_BUILD);
    engine->SetEngineProperty(asEP_INIT_GLOBAL_VARS_AFTER_BUILD, false);
    engine->SetMessageCallback(asFUNCTION(Weiterleiten), &kanal, asCALL_CDECL);
    int ergebnis = modul->AddScriptSection(name.c_str(), quelle, 0, 0);
    if (ergebnis >= 0)
        ergebnis = modul->Build();
    engine->SetMessageCallback(asFUNCTION(SkriptVerwaltung::NachrichtenCallback), nullptr, asCALL_CDECL);
    engine->SetEngineProperty(asEP_INIT_GLOBAL_VARS_AFTER_BUILD, globaleVorher);
    return ergebnis;
}

// A statement or declaration ended by ';': where it stands in the text, [anfang, ende) before the ';', and whether
// it stands in a block of code (a function body) rather than among declarations (global, class, namespace).
struct Stueck
{
    size_t anfang;
    size_t ende;
    bool imCode;
};

// The text's statements and declarations, read with the engine's own tokenizer. The heads of control statements
// (if, for, while, switch, else, do, case labels) are not part of the statement after them, and a statement around a
// block (a lambda among its arguments) spans the block, so that blanking out any last part of the list leaves text
// the parser still takes.
std::vector<Stueck> Stuecke(const asIScriptEngine* engine, std::string_view text)
{
    std::vector<std::pair<size_t, size_t>> woerter;
    for (size_t pos = 0; pos < text.size();)
    {
        asUINT laenge = 0;
        const asETokenClass art = engine->ParseToken(text.data() + pos, text.size() - pos, &laenge);
        if (laenge == 0)
            break;
        if (art != asTC_WHITESPACE && art != asTC_COMMENT)
            woerter.emplace_back(pos, laenge);
        pos += laenge;
    }
    enum class Art
    {
        Code,
        Deklarationen,
        Liste,
    };
    struct Block
    {
        Art art;
        size_t anfang;
        int klammern;
    };
    constexpr size_t keiner = std::string_view::npos;
    std::vector<Block> bloecke;
    std::vector<Stueck> stuecke;
    size_t anfang = keiner;
    int klammern = 0;
    std::string_view vorher;
    const auto Wort = [&](size_t i) { return text.substr(woerter[i].first, woerter[i].second); };
    const auto Oben = [&]() { return bloecke.empty() ? Art::Deklarationen : bloecke.back().art; };
    // Steps i onto the word that closes the head starting there: a matching ')', or the ':' of a label.
    const auto UeberspringeKopf = [&](size_t& i, std::string_view ende) {
        int tiefe = 0;
        for (++i; i < woerter.size(); ++i)
        {
            const std::string_view w = Wort(i);
            tiefe += (w == "(" || w == "[") - (w == ")" || w == "]");
            if (tiefe <= 0 && w == ende)
                return;
        }
    };
    for (size_t i = 0; i < woerter.size(); ++i)
    {
        const std::string_view w = Wort(i);
        const bool imCode = Oben() == Art::Code;
        if (imCode && anfang == keiner)
        {
            if (w == "if" || w == "while" || w == "for" || w == "switch")
            {
                UeberspringeKopf(i, ")");
                vorher = ")";
                continue;
            }
            if (w == "else" || w == "do" || w == "try" || w == "catch")
            {
                vorher = w;
                continue;
            }
            if (w == "case" || w == "default")
            {
                UeberspringeKopf(i, ":");
                vorher = ":";
                continue;
            }
        }
        if (w == "{")
        {
            const bool liste = Oben() == Art::Liste || vorher == "=" || vorher == "," || vorher == "(";
            const bool code = imCode || vorher == ")" || vorher == "const" || vorher == "override" ||
                              vorher == "final" || vorher == "explicit" || vorher == "property" || vorher == "get" ||
                              vorher == "set";
            bloecke.push_back({liste ? Art::Liste : code ? Art::Code : Art::Deklarationen, anfang, klammern});
            if (!liste)
            {
                anfang = keiner;
                klammern = 0;
            }
        }
        else if (w == "}")
        {
            if (!bloecke.empty())
            {
                const Block block = bloecke.back();
                bloecke.pop_back();
                // A block inside a statement belongs to it; a function or class ends its declaration.
                if (block.art != Art::Liste)
                {
                    const bool imAusdruck = Oben() == Art::Code;
                    anfang = imAusdruck ? block.anfang : keiner;
                    klammern = imAusdruck ? block.klammern : 0;
                }
            }
        }
        else if (w == ";" && klammern == 0 && Oben() != Art::Liste)
        {
            if (anfang != keiner)
                stuecke.push_back({anfang, woerter[i].first, imCode});
            anfang = keiner;
        }
        else
        {
            klammern += (w == "(" || w == "[") - (w == ")" || w == "]");
            if (anfang == keiner)
                anfang = woerter[i].first;
        }
        vorher = w;
    }
    return stuecke;
}

// The helper's work: what it is asked, and for whose interface.
enum Auftrag : char
{
    Bauen = 'B',
    Teilen = 'T',
};
// What the helper answers, without building, for a program whose registered interface is not its own: a text the
// helper's engine refuses for an unknown name might end the program's compiler, which knows it.
constexpr int AndereSchnittstelle = 0x7e57;

uint64_t Streue(uint64_t h, std::string_view text)
{
    for (const char c : text)
        h = (h ^ uint8_t(c)) * 1099511628211ull;
    return (h ^ 0xff) * 1099511628211ull;
}

// Everything registered with the engine that a text can name, as one number.
uint64_t Schnittstelle(const asIScriptEngine* engine)
{
    const auto Name = [](const asITypeInfo* t) { return std::string(t->GetNamespace()) + "::" + t->GetName(); };
    uint64_t h = 14695981039346656037ull;
    for (asUINT i = 0; i < engine->GetGlobalFunctionCount(); ++i)
        h = Streue(h, engine->GetGlobalFunctionByIndex(i)->GetDeclaration(true, true, true));
    for (asUINT i = 0; i < engine->GetObjectTypeCount(); ++i)
    {
        const asITypeInfo* typ = engine->GetObjectTypeByIndex(i);
        h = Streue(h, Name(typ));
        h = Streue(h, std::to_string(typ->GetFlags()) + "/" + std::to_string(typ->GetSize()));
        for (asUINT j = 0; j < typ->GetMethodCount(); ++j)
            h = Streue(h, typ->GetMethodByIndex(j)->GetDeclaration(true, true, true));
        for (asUINT j = 0; j < typ->GetPropertyCount(); ++j)
            h = Streue(h, typ->GetPropertyDeclaration(j, true));
        for (asUINT j = 0; j < typ->GetBehaviourCount(); ++j)
            h = Streue(h, typ->GetBehaviourByIndex(j, nullptr)->GetDeclaration(true, true, true));
        for (asUINT j = 0; j < typ->GetFactoryCount(); ++j)
            h = Streue(h, typ->GetFactoryByIndex(j)->GetDeclaration(true, true, true));
    }
    for (asUINT i = 0; i < engine->GetGlobalPropertyCount(); ++i)
    {
        const char* name = nullptr;
        const char* raum = nullptr;
        int typId = 0;
        bool konstant = false;
        engine->GetGlobalPropertyByIndex(i, &name, &raum, &typId, &konstant);
        h = Streue(h, std::string(raum ? raum : "") + "::" + (name ? name : "") + " " +
                          engine->GetTypeDeclaration(typId, true) + (konstant ? " const" : ""));
    }
    for (asUINT i = 0; i < engine->GetEnumCount(); ++i)
    {
        const asITypeInfo* typ = engine->GetEnumByIndex(i);
        h = Streue(h, Name(typ));
        for (asUINT j = 0; j < typ->GetEnumValueCount(); ++j)
        {
            int wert = 0;
            h = Streue(h, typ->GetEnumValueByIndex(j, &wert) + std::string("=") + std::to_string(wert));
        }
    }
    for (asUINT i = 0; i < engine->GetFuncdefCount(); ++i)
        h = Streue(h, engine->GetFuncdefByIndex(i)->GetFuncdefSignature()->GetDeclaration(true, true, true));
    for (asUINT i = 0; i < engine->GetTypedefCount(); ++i)
    {
        const asITypeInfo* typ = engine->GetTypedefByIndex(i);
        h = Streue(h, Name(typ) + "=" + std::to_string(typ->GetTypedefTypeId()));
    }
    return h;
}

// The program's interface changes only while it registers: read again only when a count changed.
uint64_t EigeneSchnittstelle(const asIScriptEngine* engine)
{
    struct Stand
    {
        const asIScriptEngine* engine = nullptr;
        asUINT zahlen[6] = {};
        uint64_t wert = 0;
    };
    static Stand stand;
    const asUINT zahlen[6] = {engine->GetGlobalFunctionCount(), engine->GetObjectTypeCount(),
                              engine->GetGlobalPropertyCount(), engine->GetEnumCount(),
                              engine->GetFuncdefCount(),        engine->GetTypedefCount()};
    if (stand.engine != engine || !std::equal(std::begin(zahlen), std::end(zahlen), stand.zahlen))
    {
        stand.engine = engine;
        std::copy(std::begin(zahlen), std::end(zahlen), stand.zahlen);
        stand.wert = Schnittstelle(engine);
    }
    return stand.wert;
}

// A question to the helper: the work, the interface it must have, the section's name, the text.
std::string Frage(Auftrag auftrag, const asIScriptEngine* engine, const std::string& name, std::string_view text)
{
    const uint64_t schnittstelle = EigeneSchnittstelle(engine);
    const uint32_t laenge = uint32_t(name.size());
    std::string frage(1, char(auftrag));
    frage.append(reinterpret_cast<const char*>(&schnittstelle), sizeof schnittstelle);
    frage.append(reinterpret_cast<const char*>(&laenge), sizeof laenge);
    frage += name;
    frage += text;
    return frage;
}

// In the helper: the program's interface registered once, as the game registers it after Init.
void BereiteProbebauVor()
{
    SkriptVerwaltung::Init();
    SkriptHelfer::RegistriereSpielSchnittstelle();
    // The engine's first build readies every registered function, which takes longer than a level's scripts: done
    // here once, not in every copy.
    asIScriptEngine* engine = SkriptVerwaltung::GetEngine();
    if (asIScriptModule* modul = engine->GetModule("probebau", asGM_ALWAYS_CREATE))
    {
        modul->AddScriptSection("probebau", "void f() {}");
        modul->Build();
        modul->Discard();
    }
    EigeneSchnittstelle(engine);
}

// In a copy of the helper, which dies after it: nothing of it needs tidying.
int ProbebauImHelfer(const std::string& frage, Kanal& kanal)
{
    asIScriptEngine* engine = SkriptVerwaltung::GetEngine();
    uint64_t schnittstelle = 0;
    uint32_t laenge = 0;
    const size_t kopf = 1 + sizeof schnittstelle + sizeof laenge;
    if (!engine || frage.size() < kopf)
        return AndereSchnittstelle;
    std::memcpy(&schnittstelle, frage.data() + 1, sizeof schnittstelle);
    std::memcpy(&laenge, frage.data() + 1 + sizeof schnittstelle, sizeof laenge);
    if (schnittstelle != EigeneSchnittstelle(engine) || frage.size() - kopf < laenge)
        return AndereSchnittstelle;
    const std::string name = frage.substr(kopf, laenge);
    const std::string text = frage.substr(kopf + laenge);
    if (frage[0] == Teilen)
    {
        const std::vector<Stueck> liste = Stuecke(engine, text);
        kanal.Melde(liste.data(), liste.size() * sizeof(Stueck));
        return 0;
    }
    return BaueZurProbe(engine->GetModule(name.c_str(), asGM_ALWAYS_CREATE), name, text.c_str(), kanal);
}

// The work asked of the helper where one runs for this interface, otherwise (none can be made, it does not
// answer, or it has another interface) of a copy of the program.
Quarn_Probelauf::Ergebnis Frage(Auftrag auftrag, const asIScriptEngine* engine, const std::string& name,
                                std::string_view text, const Quarn_Probelauf::Arbeit& hier, int hoechstensMs)
{
    const int sekunden = SkriptVerwaltung::ProbebauSekunden(text.size());
    if (Probelauf().DienstGestartet())
    {
        Quarn_Probelauf::Ergebnis ergebnis =
            Probelauf().FrageDienst(Frage(auftrag, engine, name, text), sekunden, hoechstensMs);
        const bool fremd = ergebnis.ende == Quarn_Probelauf::Ende::Fertig && ergebnis.antwort == AndereSchnittstelle;
        if (ergebnis.ende != Quarn_Probelauf::Ende::NichtGestartet && !fremd)
            return ergebnis;
        gKonsole.Print("?SkriptVerwaltung::Kompiliere(): Sektion %s wird in einer Kopie des Spiels geprüft (%s).",
                       name.c_str(), fremd ? "anderes Skript-Interface im Hilfsprozess" : ergebnis.fehler.c_str());
    }
    return Probelauf().Fuehre(hier, sekunden, hoechstensMs);
}

Quarn_Probelauf::Ergebnis Probebau(asIScriptModule* modul, const std::string& name, const std::string& quelle,
                                   int hoechstensMs = 0)
{
    return Frage(
        Bauen, modul->GetEngine(), name, quelle,
        [&](Kanal& kanal) { return BaueZurProbe(modul, name, quelle.c_str(), kanal); }, hoechstensMs);
}

// The search's time on the engine's counter, which a test can move by hand.
int64_t JetztMs() { return LiesZaehler() / (gZeitFrequenz / 1000); }

// Lines of the text, first to last; von 0 when unknown.
struct Zeilen
{
    int von = 0;
    int bis = 0;
};

// The line of the first statement the compiler cannot come back from, asked of copies: the pieces from the k-th on
// are blanked out, and the smallest k whose text still ends the copy is one past the culprit. Statements in code
// first, with every declaration kept, so that a statement is never blamed for a declaration it needs; then
// declarations too. Every step builds the whole text again, so the search as a whole has SuchMs and only texts up
// to MaxSuchLaenge: what it has narrowed down by then (the lines between the last piece that built and the first
// that ended the copy) is the answer. Nothing when the copies do not narrow it down at all.
Zeilen FindeAbsturzZeile(asIScriptModule* modul, const std::string& name, const std::string& quelle)
{
    const std::string_view text(quelle.c_str());
    if (text.size() > SkriptVerwaltung::MaxSuchLaenge)
        return {};
    const int64_t frist = JetztMs() + SkriptVerwaltung::SuchMs;
    const auto Rest = [&]() { return int(std::max<int64_t>(frist - JetztMs(), 0)); };
    // Even the engine's tokenizer reads the text only in a copy.
    const auto teilung = Frage(
        Teilen, modul->GetEngine(), name, text,
        [&](Kanal& kanal) {
            const std::vector<Stueck> liste = Stuecke(modul->GetEngine(), text);
            kanal.Melde(liste.data(), liste.size() * sizeof(Stueck));
            return 0;
        },
        std::max(Rest(), 1));
    if (teilung.ende != Quarn_Probelauf::Ende::Fertig || teilung.meldungen.size() != 1)
        return {};
    std::vector<Stueck> alle(teilung.meldungen[0].size() / sizeof(Stueck));
    std::memcpy(alle.data(), teilung.meldungen[0].data(), alle.size() * sizeof(Stueck));
    // A statement is listed at its ';', so one inside a lambda comes before the statement around it; in the order of
    // their beginnings, blanking a last part of the list keeps every statement that encloses one it keeps.
    std::stable_sort(alle.begin(), alle.end(), [](const Stueck& a, const Stueck& b) { return a.anfang < b.anfang; });
    const size_t imCode = size_t(std::count_if(alle.begin(), alle.end(), [](const Stueck& s) { return s.imCode; }));
    const auto Zeile = [&](size_t stelle) {
        stelle = std::min(stelle, text.size());
        return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(stelle), '\n'));
    };
    enum class Bau
    {
        Baut,
        Endet,
        // The copy ran out of time: the step tells nothing.
        Offen,
    };
    for (const bool nurCode : {true, false})
    {
        // Without declarations the second round would ask the same again.
        if (!nurCode && imCode == alle.size())
            break;
        std::vector<Stueck> stuecke;
        for (const Stueck& s : alle)
            if (s.imCode || !nurCode)
                stuecke.push_back(s);
        if (stuecke.empty())
            continue;
        const auto OhneAb = [&](size_t k) {
            if (Rest() <= 0)
                return Bau::Offen;
            std::string leer(text);
            for (size_t s = k; s < stuecke.size(); ++s)
                for (size_t c = stuecke[s].anfang; c < stuecke[s].ende && c < leer.size(); ++c)
                    if (leer[c] != '\n')
                        leer[c] = ' ';
            const auto ende = Probebau(modul, name, leer, std::max(Rest(), 1)).ende;
            return ende == Quarn_Probelauf::Ende::Fertig        ? Bau::Baut
                   : ende == Quarn_Probelauf::Ende::Abgestuerzt ? Bau::Endet
                                                                : Bau::Offen;
        };
        // The whole text fails; without all of these pieces it must build, or none of them is to blame.
        const Bau ohneAlle = OhneAb(0);
        if (ohneAlle == Bau::Offen)
            return {};
        if (ohneAlle == Bau::Endet)
            continue;
        size_t gut = 0, schlecht = stuecke.size();
        while (schlecht - gut > 1)
        {
            const size_t mitte = gut + (schlecht - gut) / 2;
            const Bau bau = OhneAb(mitte);
            if (bau == Bau::Offen)
                return {Zeile(stuecke[gut].anfang), Zeile(stuecke[schlecht - 1].ende)};
            (bau == Bau::Endet ? schlecht : gut) = mitte;
        }
        const int zeile = Zeile(stuecke[gut].anfang);
        return {zeile, zeile};
    }
    return {};
}
}

int SkriptVerwaltung::ProbebauSekunden(size_t laenge) { return 5 + int(laenge / 100000); }

bool SkriptVerwaltung::StarteProbebauHelfer()
{
    Quarn_Probelauf::Dienst dienst;
    dienst.vorbereiten = &BereiteProbebauVor;
    dienst.arbeit = &ProbebauImHelfer;
    return Probelauf().StarteDienst(dienst);
}

bool SkriptVerwaltung::UebersteheProbebau(asIScriptModule* modul, const std::string& name, const std::string& quelle)
{
    Quarn_Probelauf::Ergebnis ergebnis = Probebau(modul, name, quelle);
    // No copy, or one that waited without using its processor time (blocked, or a machine too busy to give it a
    // core), says nothing about the text: asked once more, and then the text is built unguarded rather than a valid
    // script refused. Both are said loudly, the game cannot guard its scripts then.
    const auto Ungeklaert = [](const Quarn_Probelauf::Ergebnis& e) {
        return e.ende == Quarn_Probelauf::Ende::NichtGestartet || e.ende == Quarn_Probelauf::Ende::Stockt;
    };
    const auto Grund = [](const Quarn_Probelauf::Ergebnis& e) {
        return e.ende == Quarn_Probelauf::Ende::Stockt ? std::string("Probelauf kam nicht voran") : e.fehler;
    };
    if (Ungeklaert(ergebnis))
    {
        gKonsole.Print("!SkriptVerwaltung::Kompiliere(): kein Probelauf für Sektion %s möglich (%s); neuer Versuch.",
                       name.c_str(), Grund(ergebnis).c_str());
        ergebnis = Probebau(modul, name, quelle);
        if (Ungeklaert(ergebnis))
        {
            gKonsole.Print("!SkriptVerwaltung::Kompiliere(): Skript in Sektion %s wird ungeprüft übersetzt: wieder "
                           "kein Probelauf möglich (%s).",
                           name.c_str(), Grund(ergebnis).c_str());
            ++ungeprueft;
            return true;
        }
    }
    if (ergebnis.ende == Quarn_Probelauf::Ende::Fertig)
        return true;
    // What the compiler said before the copy ended, as the program's own build would have logged it.
    Zeilen zeilen;
    for (const std::string& satz : ergebnis.meldungen)
        if (Nachricht n; Lies(satz, n))
        {
            const asSMessageInfo info = {n.sektion.c_str(), n.zeile, n.spalte, asEMsgType(n.typ), n.text.c_str()};
            NachrichtenCallback(&info, nullptr);
            if (n.typ == asMSGTYPE_ERROR)
                zeilen = {n.zeile, n.zeile};
        }
    if (!zeilen.von && ergebnis.ende == Quarn_Probelauf::Ende::Abgestuerzt)
        zeilen = FindeAbsturzZeile(modul, name, quelle);
    // The lines as the author finds them: within the script when the module was put together from scripts.
    std::string wo = name;
    if (zeilen.von)
    {
        const Stelle von = FindeStelle(name, zeilen.von);
        wo = von.sektion + " (Z: " + von.zeile;
        if (zeilen.bis > zeilen.von)
        {
            const Stelle bis = FindeStelle(name, zeilen.bis);
            wo += " bis " + (bis.sektion == von.sektion ? bis.zeile : bis.sektion + " Z: " + bis.zeile);
        }
        wo += ")";
    }
    switch (ergebnis.ende)
    {
    case Quarn_Probelauf::Ende::Abgestuerzt:
        if (ergebnis.signal)
            gKonsole.Print("!SkriptVerwaltung::Kompiliere(): Skript in Sektion %s bringt den Übersetzer zum Absturz "
                           "(Signal %d); nicht übersetzt.",
                           wo.c_str(), ergebnis.signal);
        else
            gKonsole.Print("!SkriptVerwaltung::Kompiliere(): Skript in Sektion %s bringt den Übersetzer zum Absturz "
                           "(Ende mit %d); nicht übersetzt.",
                           wo.c_str(), ergebnis.code);
        break;
    case Quarn_Probelauf::Ende::Zeitueberschreitung:
        gKonsole.Print("!SkriptVerwaltung::Kompiliere(): Skript in Sektion %s hält den Übersetzer über %d s auf; "
                       "nicht übersetzt.",
                       wo.c_str(), ProbebauSekunden(quelle.size()));
        break;
    default: break;
    }
    return false;
}
}
