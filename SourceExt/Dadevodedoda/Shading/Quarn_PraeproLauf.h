// Quarn_PraeproLauf.h -- the state of one preprocessor run; its parts live in the Quarn_Praepro*.cpp files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Shading/Quarn_Praeprozessor.h"

class Quarn_PraeproLauf
{
public:
    Quarn_PraeproLauf();
    ~Quarn_PraeproLauf();
    Quarn_PraeproLauf(const Quarn_PraeproLauf&) = delete;
    Quarn_PraeproLauf& operator=(const Quarn_PraeproLauf&) = delete;

    int Lauf(const Quarn_PraeproTag* liste);

    // Bytes with a meaning inside stored macro bodies and expansion texts.
    static constexpr unsigned char MARKE_STRING = 28;     // before a parameter: stringize it
    static constexpr unsigned char MARKE_SCHUTZ = 29;     // before the macro's own name: never expand it again
    static constexpr unsigned char MARKE_VERKETTUNG = 30; // the "##" operator
    static constexpr unsigned char MARKE_ROH = 31;        // the next body byte is a plain character
    static constexpr unsigned char MARKE_PARAMETER = 127; // + index
    static constexpr unsigned char MARKE_LITERAL = 159;   // parameter byte and quote follow
    static constexpr int MAX_PARAMETER = 31;

private:
    // ---- reading (Quarn_PraeproLeser.cpp)
    static constexpr int DATEIENDE = -1;  // the file level is used up; it stays on the stack
    static constexpr int EBENENENDE = -2; // a macro level was used up and has been removed

    enum class Art : std::uint8_t
    {
        DateiEnde,
        Zeilenende,
        Leerraum,
        Kommentar,
        Bezeichner,
        Zahl,
        Zeichenkette,
        Zeichenkonstante,
        Sonstiges,
    };
    struct Token
    {
        Art art = Art::DateiEnde;
        bool geschuetzt = false; // identifier that must not be expanded
        bool ausMakro = false;
        bool ausKlammer = false; // the "{" re-read after the function start text
        int tiefe = 0;           // nesting of the level it was read from
        std::string text;
        std::string starter; // the macro that began the chain of expansions it stems from
    };
    struct Ebene
    {
        bool datei = true;
        bool eingabe = false;    // the input: read through the input callback or standard input
        bool ende = false;       // nothing more to load
        bool verkettung = false; // text joined by "##": a marker after it still belongs to the level below
        bool klammer = false;
        FILE* strom = nullptr; // closed when the level is removed
        std::string text;
        std::size_t pos = 0;
        std::string name, anzeigeName;
        int zeile = 0;      // file levels below the innermost one: the line to go on with
        int meldeZeile = 0; // ... and the line of the "#include" shown in message chains
        int tiefe = 0;
        std::string makro, starter;
    };

    bool Nachladen(Ebene& e);
    int Zeichen();
    int Schau();
    void Zurueck();
    void RohToken(Token& t);
    void NaechstesToken(Token& t, bool expandieren);
    void ZurueckToken(const Token& t);
    void LiesBezeichner(Token& t, int c);
    void LiesZahl(Token& t, int c);
    void LiesLiteral(Token& t, int quote);
    bool LiesKommentar(Token& t, bool zeilenKommentar);
    void PruefeVerkettung(Token& t);
    Ebene& PushEbene();
    void PushMakro(const std::string& text, int tiefe, const std::string& makro, const std::string& starter);
    void PushDatei(FILE* strom, const std::string& name);
    void PopEbene();
    void EntferneMakroEbenen();
    Ebene* InnersteDatei() const;
    void UeberspringeLeerraum(Token& t);
    void UeberspringeZeile();

    // ---- macros (Quarn_PraeproMakro.cpp)
    struct Makro
    {
        std::string name;
        int parameter =
            -1; // -1 object-like, 0..31 function-like, -2..-5 __LINE__, __FILE__, __FUNCTION__, __FUNC_LINE__
        std::string koerper; // with the markers
        std::string ersatz;  // object-like: the text pushed on expansion
    };
    static int Streuwert(const std::string& name);
    Makro* Finde(const std::string& name);
    void Definiere(const std::string& name, int parameter, const std::string& koerper);
    bool Entferne(const std::string& name);
    void DefiniereDirektive();
    void DefiniereAusText(const std::string& text);
    bool Expandiere(Makro& m, Token& t);
    bool SammleArgumente(const Makro& m);
    void Ersetze(const Makro& m, int tiefe, const std::string& starter);
    void GibMakrosAus();

    // ---- directives (Quarn_PraeproDirektive.cpp)
    void Direktive(bool ausMakro);
    void BeendeDirektive(bool pruefen);
    void DirektiveBedingung(const std::string& name);
    void DirektiveSonst(const std::string& name);
    void DirektiveInclude();
    bool OeffneInclude(const std::string& name, bool inAnfuehrung);
    void DirektiveLine(Token& t);
    void DirektivePragma(const std::string& name);

    // ---- "#if" expressions (Quarn_PraeproAusdruck.cpp)
    bool Ausdruck(std::int32_t& wert);
    int AusdruckToken(std::int32_t& wert, int unausgewertet);
    bool LiesDefined(std::int32_t& wert);
    bool LiesSizeof(std::int32_t& wert);
    bool WertAusZahl(const std::string& text, std::int32_t& wert);
    std::int32_t WertAusZeichen(const std::string& text, int unausgewertet);
    void SetzeSizeof(const char* text);

    // ---- the run (Quarn_Praeprozessor.cpp, Quarn_PraeproMeldung.cpp)
    bool Start(const Quarn_PraeproTag* liste);
    void WendeOptionenAn(const Quarn_PraeproTag* liste);
    void Hauptschleife();
    void TextZeile(std::string& anfangsRaum);
    bool VerfolgeFunktion(const Token& t);
    void Ende();
    void ZeilenAnfang();
    // "#line" may set the largest int; counting on from there stays there.
    void NaechsteZeile()
    {
        if (zeile < 0x7fffffff)
            ++zeile;
    }
    void Schreibe(int c)
    {
        if (ausgabeAn)
            ausgabe(c, benutzerDaten);
    }
    void Schreibe(const std::string& s)
    {
        for (unsigned char c : s)
            Schreibe(c);
    }
    void PruefeOktal(const std::string& zahl);
    void Ruf(const char* format, ...);
    void Meldung(int nummer, ...);
    // A fatal message ends the run by throwing this; Lauf catches it.
    struct AbbruchSignal
    {
    };
    [[noreturn]] void Abbruch();

public:
    static const char* const meldungsTexte[67];

private:
    // callbacks and options
    Quarn_PraeproEingabe eingabe = nullptr;
    Quarn_PraeproAusgabe ausgabe = nullptr;
    Quarn_PraeproMeldung meldung = nullptr;
    Quarn_PraeproDateiOeffnen oeffnen = nullptr;
    void* benutzerDaten = nullptr;
    bool kommentareBehalten = false, fehlerOhneErgebnis = false, zeilenKommentare = true;
    int makrosAusgeben = 0;
    std::string eingabeName = "[stdin]";
    bool zeilenmarken = true, warneUnbekannt = false, markeMitLine = true, banner = true;
    bool includesAnzeigen = false, klammernPruefen = false, leerraumBehalten = false;
    bool kommentareVerschachtelt = false, warneVerschachtelt = false, warneFehlendeIncludes = true;
    bool ausgabeAn = true, verkettungExpandieren = false, funktionenMelden = false;
    bool anfuehrungNormal = false, includeRelativ = true;
    std::string funktionsAnfang;
    std::vector<std::string> ausgenommen, includeVerzeichnisse, vorabDateien;
    int groessen[6] = {1, 2, 4, 4, 4, 8};
    int zeigerGroessen[7] = {4, 4, 4, 4, 4, 4, 4};

    // input stack
    std::vector<std::unique_ptr<Ebene>> ebenen;
    std::size_t anzahlEbenen = 0;
    Ebene* oben = nullptr;
    int zeile = 1;
    Token zurueck;
    bool hatZurueck = false;
    bool stumm = false;        // in skipped text: no literal or number messages
    bool inDirektive = false;  // the line end ends the search for macro arguments
    int ueberquerteZeilen = 0; // line ends read while looking for "(" that was not there
    bool direktiveAusgegeben = false;
    bool raumNachName = false; // ... and white space it read there

    // output lines
    bool neuSync = true;
    int leerZeilen = 0;
    std::string letzterMarkenName;

    // symbol table: 64 chains, each sorted by name
    std::vector<std::unique_ptr<Makro>> ketten[64];

    // conditionals
    struct Bedingung
    {
        bool warAktiv, elseGesehen, wahrGesehen;
    };
    std::vector<Bedingung> bedingungen;
    bool kompilieren = true;

    // macro arguments and the work text
    std::vector<std::string> argumente;
    std::string arbeit;

    // bracket balance and function bodies
    int tiefeRund = 0, tiefeEckig = 0, tiefeGeschweift = 0;
    std::string letzterBezeichner, kandidat, funktion;
    int kandidatZustand = 0, funktionsZeile = 0, verfolgungRund = 0;
    bool letztesWarBezeichner = false;

    int fehler = 0;
};
