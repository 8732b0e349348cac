// Quarn_Praeprozessor.cpp -- one preprocessor run: options, the line loop and the output.
#include <algorithm>
#include <ctime>

#include "Shading/Quarn_PraeproLauf.h"

// Drives one run from the option list to the finished output. Lauf calls Start, which predefines
// macros, applies the options and stacks the pre-included files on top of the input; Hauptschleife
// then takes the text line by line, and Ende checks what was left open. Directives, dropped lines
// and kept lines part ways in Hauptschleife, and the kept ones go through TextZeile. Lines without
// output are only counted in leerZeilen, and ZeilenAnfang settles that count before the next
// written line. Nothing here resets the counters, so one object serves one run.
Quarn_PraeproLauf::Quarn_PraeproLauf() = default;

Quarn_PraeproLauf::~Quarn_PraeproLauf()
{
    // Level 0 is still stacked after a normal end, and an abort leaves more of them, so the rest
    // is taken off here.
    while (anzahlEbenen)
        PopEbene();
}

int Quarn_PraeproLauf::Lauf(const Quarn_PraeproTag* liste)
{
    try
    {
        if (!Start(liste))
            return 1;
        Hauptschleife();
        Ende();
    }
    catch (const AbbruchSignal&)
    {
    }
    catch (const std::bad_alloc&)
    {
        // Reporting can itself run out of memory, and that second exception must not leave Lauf.
        try
        {
            Meldung(65);
        }
        catch (...)
        {
        }
    }
    // Only errors count: warnings and fatal messages do not raise fehler.
    return fehler > 0 && !fehlerOhneErgebnis ? 1 : 0;
}

bool Quarn_PraeproLauf::Start(const Quarn_PraeproTag* liste)
{
    // These two tags are looked up in a pass of their own because the predefinitions must exist
    // before the other options are applied; otherwise PRAEPRO_ENTFERNE would find nothing to
    // remove.
    bool ohneQuembcpp = false, ohneEingebaute = false;
    for (const Quarn_PraeproTag* p = liste; p && p->tag != PRAEPRO_ENDE; ++p)
    {
        if (p->tag == PRAEPRO_OHNE_QUEMBCPP)
            ohneQuembcpp = p->wert != 0;
        if (p->tag == PRAEPRO_OHNE_EINGEBAUTE)
            ohneEingebaute = p->wert != 0;
    }
    if (!ohneQuembcpp)
        Definiere("quembcpp", -1, "1");
    if (!ohneEingebaute)
    {
        // These four are entered with an empty text and a negative number of their own; only the
        // date and the time get a fixed text here.
        Definiere("__LINE__", -2, "");
        Definiere("__FILE__", -3, "");
        Definiere("__FUNCTION__", -4, "");
        Definiere("__FUNC_LINE__", -5, "");
        static const char* const monate[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const std::time_t jetzt = std::time(nullptr);
        // localtime returns a pointer to shared storage, so the value is copied at once. Date and
        // time both come from this one reading and cannot disagree.
        const std::tm z = *std::localtime(&jetzt);
        char text[64];
        std::snprintf(text, sizeof text, "\"%3s %2d %4d\"", monate[z.tm_mon], z.tm_mday, z.tm_year + 1900);
        Definiere("__DATE__", -1, text);
        // The quotes are part of the value, so the macro expands to a string. The hour is padded
        // with a blank, not a zero: 9 hours, 5 minutes and 3 seconds give " 9:05:03".
        std::snprintf(text, sizeof text, "\"%2d:%02d:%02d\"", z.tm_hour, z.tm_min, z.tm_sec);
        Definiere("__TIME__", -1, text);
    }
    WendeOptionenAn(liste);
    if (!ausgabe)
        return false;
    Ebene& e = PushEbene();
    e.eingabe = true;
    e.name = eingabeName;
    zeile = 1;
    // The banner goes to the message callback, not into the output.
    if (banner)
        Ruf("%s", "Tellwick shader preprocessor\n");
    // Each file is stacked on top of the one before, and the top is read first, so pushing from
    // the back keeps the order of the list: for A and B, B is pushed, then A, and the text comes
    // as A, B, input.
    for (std::size_t i = vorabDateien.size(); i-- > 0;)
    {
        const std::string& name = vorabDateien[i];
        FILE* strom = oeffnen ? oeffnen(name.c_str(), "r") : std::fopen(name.c_str(), "r");
        if (!strom)
        {
            if (warneFehlendeIncludes)
                Meldung(48, name.c_str());
            continue;
        }
        Ebene* aussen = InnersteDatei();
        // Hauptschleife takes the line number from here when the file above has ended, so the
        // level underneath has to start at 1.
        aussen->zeile = aussen->meldeZeile = 1;
        PushDatei(strom, name);
    }
    return true;
}

// Tags take effect in list order. A message raised by one tag is lost unless PRAEPRO_MELDUNG and
// its user data came earlier in the list.
void Quarn_PraeproLauf::WendeOptionenAn(const Quarn_PraeproTag* liste)
{
    for (const Quarn_PraeproTag* p = liste; p && p->tag != PRAEPRO_ENDE; ++p)
    {
        // Only text tags carry a text pointer.
        auto Text = [p]() {
            // A null pointer reads as empty text, which for PRAEPRO_EINGABENAME then becomes
            // "[stdin]".
            const char* roh = reinterpret_cast<const char*>(p->wert);
            return std::string(roh ? roh : "");
        };
        const bool an = p->wert != 0;
        switch (p->tag)
        {
        case PRAEPRO_KOMMENTARE_BEHALTEN: kommentareBehalten = an; break;
        case PRAEPRO_DEFINIERE: DefiniereAusText(Text()); break;
        case PRAEPRO_FEHLER_OHNE_ERGEBNIS: fehlerOhneErgebnis = an; break;
        case PRAEPRO_INCLUDE_VERZEICHNIS:
            // Twenty entries are kept; the next one is reported and the tags after it are not
            // applied.
            if (includeVerzeichnisse.size() == 20)
            {
                Meldung(56);
                return;
            }
            includeVerzeichnisse.push_back(Text());
            break;
        case PRAEPRO_OHNE_QUEMBCPP:
        case PRAEPRO_OHNE_EINGEBAUTE: break; // looked at before the predefinitions
        case PRAEPRO_OHNE_ZEILENKOMMENTARE: zeilenKommentare = !an; break;
        case PRAEPRO_SIZEOF_GROESSEN: SetzeSizeof(Text().c_str()); break;
        case PRAEPRO_ENTFERNE:
            if (!Entferne(Text()))
                Meldung(41, Text().c_str());
            break;
        case PRAEPRO_MAKROS_AUSGEBEN: ++makrosAusgeben; break;
        case PRAEPRO_EINGABENAME: eingabeName = Text().empty() ? "[stdin]" : Text(); break;
        case PRAEPRO_EINGABE: eingabe = reinterpret_cast<Quarn_PraeproEingabe>(p->wert); break;
        case PRAEPRO_AUSGABE: ausgabe = reinterpret_cast<Quarn_PraeproAusgabe>(p->wert); break;
        case PRAEPRO_BENUTZERDATEN: benutzerDaten = reinterpret_cast<void*>(p->wert); break;
        case PRAEPRO_ZEILENMARKEN: zeilenmarken = an; break;
        case PRAEPRO_MELDUNG: meldung = reinterpret_cast<Quarn_PraeproMeldung>(p->wert); break;
        case PRAEPRO_WARNE_UNBEKANNTE_DIREKTIVE: warneUnbekannt = an; break;
        case PRAEPRO_ZEILENMARKE_MIT_LINE: markeMitLine = an; break;
        case PRAEPRO_VERSIONSBANNER: banner = an; break;
        case PRAEPRO_INCLUDES_ANZEIGEN: includesAnzeigen = an; break;
        case PRAEPRO_KLAMMERN_PRUEFEN: klammernPruefen = an; break;
        case PRAEPRO_LEERRAUM_BEHALTEN: leerraumBehalten = an; break;
        case PRAEPRO_KOMMENTARE_VERSCHACHTELT: kommentareVerschachtelt = an; break;
        case PRAEPRO_WARNE_VERSCHACHTELTE_KOMMENTARE: warneVerschachtelt = an; break;
        case PRAEPRO_WARNE_FEHLENDE_INCLUDES: warneFehlendeIncludes = an; break;
        case PRAEPRO_AUSGABE_AN: ausgabeAn = an; break;
        case PRAEPRO_VORAB_DATEI:
        case PRAEPRO_VORAB_DATEI_2:
            if (vorabDateien.size() == 20)
            {
                Meldung(57);
                return;
            }
            vorabDateien.push_back(Text());
            break;
        case PRAEPRO_VERKETTUNG_EXPANDIEREN: verkettungExpandieren = an; break;
        case PRAEPRO_FUNKTIONSANFANG: funktionsAnfang = Text(); break;
        case PRAEPRO_FUNKTION_AUSNEHMEN: ausgenommen.push_back(Text()); break;
        case PRAEPRO_FUNKTIONEN_MELDEN: funktionenMelden = an; break;
        case PRAEPRO_ANFUEHRUNGSZEICHEN_NORMAL: anfuehrungNormal = an; break;
        case PRAEPRO_INCLUDE_RELATIV: includeRelativ = an; break;
        case PRAEPRO_DATEI_OEFFNEN: oeffnen = reinterpret_cast<Quarn_PraeproDateiOeffnen>(p->wert); break;
        default: Meldung(42); break;
        }
    }
}

void Quarn_PraeproLauf::Hauptschleife()
{
    Token t;
    std::string anfangsRaum;
    for (;;)
    {
        anfangsRaum.clear();
        RohToken(t);
        while (t.art == Art::Leerraum)
        {
            // The kept white space is capped at 511 characters: with 500 collected, at most 11
            // more are taken.
            if (leerraumBehalten)
                anfangsRaum.append(t.text, 0, 511 - std::min<std::size_t>(511, anfangsRaum.size()));
            RohToken(t);
        }
        if (t.art == Art::DateiEnde)
        {
            // The end of level 0 is the end of the run. Any other file end returns to the file
            // that lies below it.
            if (InnersteDatei() == ebenen[0].get())
                return;
            EntferneMakroEbenen();
            PopEbene();
            // The line number belongs to the file being returned to, and neuSync makes
            // ZeilenAnfang write a marker for the change of file.
            zeile = InnersteDatei()->zeile;
            neuSync = true;
            continue;
        }
        if (t.art == Art::Zeilenende)
        {
            NaechsteZeile();
            ++leerZeilen;
            continue;
        }
        // Tested before kompilieren, because the directives that end a dropped block stand inside
        // that block.
        if (t.art == Art::Sonstiges && t.text == "#")
        {
            Direktive(t.ausMakro);
            continue;
        }
        // The first token is given back so that TextZeile or the skipping sees the whole line.
        ZurueckToken(t);
        if (!kompilieren)
        {
            UeberspringeZeile();
            RohToken(t);
            // Skipping can also stop at the end of the file. That token goes back, and the top of
            // the loop deals with it.
            if (t.art == Art::Zeilenende)
            {
                NaechsteZeile();
                ++leerZeilen;
            }
            else
                ZurueckToken(t);
            continue;
        }
        TextZeile(anfangsRaum);
    }
}

// A kept line: macros expanded, white space between tokens as one blank, none before the line end.
void Quarn_PraeproLauf::TextZeile(std::string& anfangsRaum)
{
    bool geschrieben = false, raum = false;
    std::string zwischenRaum;
    Token t;
    raumNachName = false;
    for (;;)
    {
        NaechstesToken(t, true);
        switch (t.art)
        {
        case Art::Leerraum:
            raum = true;
            if (leerraumBehalten)
                zwischenRaum.append(t.text, 0, 511 - std::min<std::size_t>(511, zwischenRaum.size()));
            continue;
        case Art::Zeilenende:
            NaechsteZeile();
            // A line whose macros expanded to nothing has written nothing and counts as dropped.
            // Pending white space is lost here, which keeps blanks off the line end.
            if (geschrieben)
                Schreibe('\n');
            else
                ++leerZeilen;
            return;
        case Art::DateiEnde:
            if (geschrieben)
                Schreibe('\n');
            // Only Hauptschleife may leave a file, so the end token is handed back to it.
            ZurueckToken(t);
            return;
        default: break;
        }
        if (t.art == Art::Zahl)
            PruefeOktal(t.text);
        // Comments are kept away from the tracking, so one between a name and its "(" does not
        // break the pair. A token that was taken is not written; what was pushed in its place
        // arrives with the next calls.
        if (t.art != Art::Kommentar && VerfolgeFunktion(t))
            continue;
        if (!geschrieben)
        {
            // Has to come before any other output of the line, since it writes the line ends or
            // the marker still owed.
            ZeilenAnfang();
            geschrieben = true;
            if (leerraumBehalten)
                Schreibe(anfangsRaum);
        }
        else if (raum)
        {
            if (leerraumBehalten)
                Schreibe(zwischenRaum);
            else
                Schreibe(' ');
        }
        // raumNachName speaks of the blank behind the token being written now, so it is taken over
        // only after that token's own leading blank is out.
        raum = raumNachName;
        raumNachName = false;
        zwischenRaum.clear();
        if (raum)
            zwischenRaum = " ";
        Schreibe(t.text);
        if (ueberquerteZeilen > 0)
        {
            // A function-like macro name without "(": the lines read while looking for it are over.
            Schreibe('\n');
            // The line end just written stands for one crossed line. With three crossed, two are
            // left for ZeilenAnfang.
            leerZeilen += ueberquerteZeilen - 1;
            ueberquerteZeilen = 0;
            return;
        }
    }
}

// Follows brackets and function bodies in the kept text. Returns true when the token was taken to
// put the function start text (option 30) in front of the body.
bool Quarn_PraeproLauf::VerfolgeFunktion(const Token& t)
{
    if (t.art == Art::Bezeichner)
    {
        letzterBezeichner = t.text;
        letztesWarBezeichner = true;
        return false;
    }
    // Holds only for the token directly before this one; any token but a name clears it.
    const bool warBezeichner = letztesWarBezeichner;
    letztesWarBezeichner = false;
    if (t.art != Art::Sonstiges)
        return false;
    switch (t.text[0])
    {
    case '(':
        // kandidatZustand is 1 inside the parameter list of a possible function and 2 once that
        // list is closed. Calls inside a body do not start a candidate.
        if (tiefeGeschweift == 0 && verfolgungRund == 0 && warBezeichner)
        {
            kandidat = letzterBezeichner;
            kandidatZustand = 1;
        }
        ++verfolgungRund;
        ++tiefeRund;
        break;
    case ')':
        // verfolgungRund does not fall below zero, while tiefeRund may, so that Ende can report a
        // surplus ")".
        if (verfolgungRund > 0 && --verfolgungRund == 0 && kandidatZustand == 1)
            kandidatZustand = 2;
        --tiefeRund;
        break;
    case '[': ++tiefeEckig; break;
    case ']': --tiefeEckig; break;
    case '{':
        // A brace at the outermost level after a closed parameter list opens a function body. In
        // "float4 f(float2 t) : COLOR {" the colon and the name leave state 2 alone, so the body
        // is still recognised.
        if (tiefeGeschweift == 0 && kandidatZustand == 2)
        {
            bool ausnahme = false;
            for (const std::string& a : ausgenommen)
                ausnahme = ausnahme || a == kandidat;
            if (!funktionsAnfang.empty() && !t.ausKlammer && !ausnahme)
            {
                // The last one pushed is read first, so the brace comes back before the start
                // text. The state stays 2 and the returning brace is treated as the body's
                // opening; it must carry ausKlammer, or this branch would be taken again without
                // end.
                PushMakro(funktionsAnfang, t.tiefe + 1, "__init_func__", "__init_func__");
                PushMakro("{", t.tiefe + 1, "__brace__", "__brace__");
                oben->klammer = true;
                return true;
            }
            funktion = kandidat;
            funktionsZeile = zeile;
            kandidatZustand = 0;
            if (funktionenMelden)
                Ruf("#> Function defined at line %d: %s <#\n", zeile, funktion.c_str());
        }
        ++tiefeGeschweift;
        break;
    case '}':
        // funktion and funktionsZeile hold only between a body's outer braces.
        if (--tiefeGeschweift == 0)
        {
            funktion.clear();
            funktionsZeile = 0;
        }
        break;
    case ';':
    case ',':
    case '=':
        // A prototype such as "float f(float x);" ends here, and a later "{" is not taken for its
        // body. Commas between parameters do not count, since verfolgungRund is above zero there.
        if (tiefeGeschweift == 0 && verfolgungRund == 0)
            kandidatZustand = 0;
        break;
    default: break;
    }
    return false;
}

void Quarn_PraeproLauf::Ende()
{
    // This one is an error and changes the result code; the bracket messages below are warnings.
    if (!bedingungen.empty())
        Meldung(28, static_cast<int>(bedingungen.size()));
    if (klammernPruefen)
    {
        // Any depth but zero is reported, so a surplus closing bracket shows up as a negative
        // number.
        if (tiefeEckig)
            Meldung(49, tiefeEckig);
        if (tiefeRund)
            Meldung(50, tiefeRund);
        if (tiefeGeschweift)
            Meldung(51, tiefeGeschweift);
    }
    if (makrosAusgeben)
        GibMakrosAus();
}

// Before the first character of an output line: the dropped lines as line ends, or one line marker
// when more than four were dropped or the numbering was disturbed.
void Quarn_PraeproLauf::ZeilenAnfang()
{
    if (zeilenmarken)
    {
        // Three dropped lines become three line ends; five become one marker. With zeilenmarken
        // off, the dropped lines simply vanish from the output.
        if (neuSync || leerZeilen > 4)
        {
            const Ebene* d = InnersteDatei();
            const std::string& name = d->anzeigeName.empty() ? d->name : d->anzeigeName;
            std::string marke = (markeMitLine ? "#line " : "# ") + std::to_string(zeile);
            // The name is added only when it differs from the last marker's, so markers within one
            // file carry just the number.
            if (name != letzterMarkenName)
            {
                marke += " \"" + name + "\"";
                letzterMarkenName = name;
            }
            marke += '\n';
            Schreibe(marke);
        }
        else
            for (; leerZeilen > 0; --leerZeilen)
                Schreibe('\n');
    }
    leerZeilen = 0;
    neuSync = false;
}

// A number with a leading 0 is octal unless it is a floating-point number; 8 and 9 have no place in it.
void Quarn_PraeproLauf::PruefeOktal(const std::string& zahl)
{
    // A lone "0", hexadecimal numbers and floating-point forms such as "09.5" are left out.
    if (anfuehrungNormal || stumm || zahl.size() < 2 || zahl[0] != '0' || zahl[1] == 'x' || zahl[1] == 'X' ||
        zahl.find_first_of(".eE") != std::string::npos)
        return;
    // Stops at the first character that is no digit, such as a suffix, and warns once per number:
    // "0189" is reported at the 8.
    for (char c : zahl)
    {
        if (c < '0' || c > '9')
            return;
        if (c == '8' || c == '9')
        {
            Meldung(46);
            return;
        }
    }
}

int Praeprozessiere(const Quarn_PraeproTag* liste)
{
    try
    {
        Quarn_PraeproLauf lauf;
        return lauf.Lauf(liste);
    }
    catch (const std::bad_alloc&)
    {
        // Lauf handles lack of memory during the run itself; this covers the construction of the
        // run object.
        return 1;
    }
}
