// StackWalker.cpp -- module announcement, the frame walk and the line format of stack reports.
#include "Absturz/StackWalker.h"

#include "Absturz/TFesterText.h"

namespace
{
const char* Dateiname(const char* pfad)
{
    const char* name = pfad;
    for (const char* p = pfad; *p; ++p)
        if (*p == '/')
            name = p + 1;
    return name;
}

void Kopiere(char* ziel, size_t groesse, const char* quelle)
{
    size_t i = 0;
    for (; quelle[i] && i + 1 < groesse; ++i)
        ziel[i] = quelle[i];
    ziel[i] = 0;
}
} // namespace

void StackWalker::Modul(void* nutzer, const Quarn_AbsturzDienste::Modul& modul)
{
    static_cast<StackWalker*>(nutzer)->ModulGeladen(modul.pfad, Dateiname(modul.pfad), modul.basis,
                                                    modul.ende - modul.basis);
}

bool StackWalker::Rahmen(void* nutzer, const Quarn_AbsturzDienste::Rahmen& rahmen)
{
    auto* walker = static_cast<StackWalker*>(nutzer);
    // Static: the entry is large, and the handler's alternate stack is better spent on the walk itself.
    // Walks do not overlap: the report runs once per process and the walker is not reentrant.
    static Eintrag eintrag;
    eintrag = Eintrag();
    eintrag.adresse = rahmen.adresse;
    if (rahmen.name[0])
    {
        TFesterText name;
        name.Text(rahmen.name).Text("+0x").Hex(rahmen.nameVersatz, 1, false);
        Kopiere(eintrag.name, sizeof eintrag.name, name.CStr());
    }
    else
        walker->MeldeFehler("unw_get_proc_name", 0, rahmen.adresse);
    // The debug information's name is the function as the source spells it, the symbol table's only its linkage.
    if (rahmen.funktion[0])
        Kopiere(eintrag.undFullName, sizeof eintrag.undFullName, rahmen.funktion);
    if (rahmen.datei[0])
    {
        Kopiere(eintrag.zeilenDatei, sizeof eintrag.zeilenDatei, rahmen.datei);
        eintrag.zeile = rahmen.zeile;
    }
    else
        walker->MeldeFehler("FindeQuellen", 0, rahmen.adresse);
    if (rahmen.modulBekannt)
    {
        // The offset from the module's base is what addr2line and the debuggers take.
        TFesterText modul;
        modul.Text(Dateiname(rahmen.modul.pfad)).Text("+0x").Hex(rahmen.adresse - rahmen.modul.basis, 1, false);
        Kopiere(eintrag.modulName, sizeof eintrag.modulName, modul.CStr());
        Kopiere(eintrag.bildName, sizeof eintrag.bildName, rahmen.modul.pfad);
        eintrag.symbolTyp = "ELF";
    }
    else
        walker->MeldeFehler("FindeModul", 0, rahmen.adresse);
    walker->AufrufEintrag(walker->anzahl++ == 0 ? Erster : Naechster, eintrag);
    if (rahmen.ruecksprung == 0)
    {
        walker->AufrufEintrag(Letzter, eintrag);
        return false;
    }
    return true;
}

bool StackWalker::ZeigeAufrufstapel(const void* kontext)
{
    if (!moduleGeladen)
    {
        AbsturzDienste().ZaehleModuleAuf(&StackWalker::Modul, this);
        moduleGeladen = true;
    }
    anzahl = 0;
    const bool ok = AbsturzDienste().WalkeStapel(kontext, MaxRahmen, &StackWalker::Rahmen, this);
    if (!ok)
        MeldeFehler("unw_init_local", 0, 0);
    Ausgabe("\n");
    return ok;
}

void StackWalker::ModulGeladen(const char*, const char*, uint64_t, uint64_t) {}

void StackWalker::MeldeFehler(const char*, int, uint64_t) {}

void StackWalker::AufrufEintrag(EintragArt art, Eintrag& eintrag)
{
    if (art == Letzter || eintrag.adresse == 0)
        return;
    const char* name = eintrag.name[0] ? eintrag.name : "(function-name not available)";
    if (eintrag.undName[0])
        name = eintrag.undName;
    if (eintrag.undFullName[0])
        name = eintrag.undFullName;
    // Address and module offset lead every line, for addr2line and the debuggers; the source file and line follow
    // where the debug information has them.
    static TFesterText zeile;
    zeile.Leere();
    const char* modul = eintrag.modulName[0] ? eintrag.modulName : "(module-name not available)";
    zeile.Zeiger(eintrag.adresse).Text(" (").Text(modul).Text("): ");
    if (eintrag.zeilenDatei[0])
        zeile.Text(eintrag.zeilenDatei).Text(" (").Dezimal(eintrag.zeile).Text(")");
    else
        zeile.Text("(filename not available)");
    zeile.Text(": ").Text(name).Text("\n");
    Ausgabe(zeile.CStr());
}

void StackWalker::Ausgabe(const char* text)
{
    size_t laenge = 0;
    while (text[laenge])
        ++laenge;
    AbsturzDienste().SchreibeFehlerausgabe(text, laenge);
}
