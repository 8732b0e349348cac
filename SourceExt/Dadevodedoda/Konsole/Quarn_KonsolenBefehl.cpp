// Quarn_KonsolenBefehl.cpp -- the command registry, running a command line, and set, help and quit.
#include "Konsole/Quarn_KonsolenBefehl.h"

#include "Kern/Quarn_System.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenArgumente.h"
#include "Konsole/Quarn_KonsolenVariable.h"

// Keeps the commands in one map by name, which each command object enters in its constructor and
// leaves in its destructor. A command line is split at its first blank, and the rest goes unparsed
// to the function found under the first word. The commands set, help and quit are objects at file
// level, so the map is a function-local static: the first registration builds it, whichever source
// file that comes from, and it is destroyed after those objects.
std::map<std::string, Quarn_KonsolenBefehl*>& Quarn_KonsolenBefehl::Register()
{
    static std::map<std::string, Quarn_KonsolenBefehl*> reg;
    return reg;
}

Quarn_KonsolenBefehl::Quarn_KonsolenBefehl(const char* name, Funktion funktion) : name(name), funktion(funktion)
{
    Register()[this->name] = this;
}

Quarn_KonsolenBefehl::~Quarn_KonsolenBefehl()
{
    auto& reg = Register();
    // A later command of the same name may have taken the entry, and that one has to stay.
    if (auto it = reg.find(name); it != reg.end() && it->second == this)
        reg.erase(it);
}

void Quarn_Konsole::FuehreAus(const std::string& zeile)
{
    auto& reg = Quarn_KonsolenBefehl::Register();
    if (reg.empty())
    {
        Print("!Keine Konsolenbefehle definiert.");
        return;
    }
    const size_t blank = zeile.find(' ');
    // A line that begins with a blank has no command name and is passed over without a message.
    if (blank == 0)
        return;
    const std::string name = blank == std::string::npos ? zeile : zeile.substr(0, blank);
    // Further blanks stay in the arguments: "set  x" hands over " x", and the command's own
    // splitting drops the blank.
    const std::string argumente = blank == std::string::npos ? std::string() : zeile.substr(blank + 1);
    auto it = reg.find(name);
    if (it == reg.end())
        gKonsole.Print("!Unbekannter Befehl \"%s\"", name.c_str());
    else
        it->second->funktion(argumente);
}

namespace
{
// The number of arguments picks the action: none lists the variables, one shows a value, more
// assign.
void BefehlSet(const std::string& text)
{
    const Quarn_KonsolenArgumente arg(text);
    auto& reg = Quarn_KonsolenVariable::Register();
    if (arg.Anzahl() == 0)
    {
        gKonsole.Print("Definierte Variablen sind:");
        if (reg.empty())
            gKonsole.Print("!Keine Variablen definiert.");
        for (const auto& [name, v] : reg)
            gKonsole.Print("%c - %c%c%c - %s: %s", v->TypBuchstabe(),
                           v->flags & Quarn_KonsolenVariable::FlagGespeichert ? 'd' : '*',
                           v->flags & Quarn_KonsolenVariable::FlagSchreibgeschuetzt ? 'n' : '*',
                           v->rueckruf ? 'f' : '*', name.c_str(), v->text.c_str());
        return;
    }
    Quarn_KonsolenVariable* v = Quarn_KonsolenVariable::Finde(arg.texte[0]);
    if (!v)
    {
        gKonsole.Print("!Variable %s ist nicht definiert.", arg.texte[0].c_str());
        return;
    }
    if (arg.Anzahl() == 1)
    {
        gKonsole.Print("%s = %s", v->name.c_str(), v->text.c_str());
        return;
    }
    if (v->flags & Quarn_KonsolenVariable::FlagSchreibgeschuetzt)
    {
        // While t_debug is on, write protection merely warns and the assignment goes ahead.
        if (!t_debug.boolWert)
        {
            gKonsole.Print("!Zuweisung unmöglich: Variable \"%s\" ist schreibgeschützt.", v->name.c_str());
            return;
        }
        gKonsole.Print("?Debug-Modus: schreibgeschützte Variable \"%s\" geändert.", v->name.c_str());
    }
    // The splitter took the separators out, so they are put back in one form: "set globalhell 1
    // 0.5 0" assigns "1, 0.5, 0", which SetText splits again.
    std::string wert;
    for (size_t i = 1; i < arg.Anzahl(); ++i)
        wert += (i > 1 ? ", " : "") + arg.texte[i];
    std::string grund;
    // Nimmt comes first because it can name a reason and asks the variable's pruefer, which
    // SetText does not. SetText can still refuse through the callback, hence the second message
    // without a reason.
    if (!v->Nimmt(wert, &grund))
        gKonsole.Print("!Wert \"%s\" für Variable \"%s\" abgelehnt (%s), es bleibt \"%s\".", wert.c_str(),
                       v->name.c_str(), grund.c_str(), v->text.c_str());
    else if (!v->SetText(wert.c_str()))
        gKonsole.Print("!Wert \"%s\" für Variable \"%s\" abgelehnt, es bleibt \"%s\".", wert.c_str(),
                       v->name.c_str(), v->text.c_str());
    else
        gKonsole.Print("Variable \"%s\" auf Wert \"%s\" gesetzt.", v->name.c_str(), v->text.c_str());
}

void BefehlHelp(const std::string&)
{
    gKonsole.Print("Definierte Konsolenbefehle sind:");
    auto& reg = Quarn_KonsolenBefehl::Register();
    if (reg.empty())
        gKonsole.Print("!Keine Konsolenbefehle definiert.");
    for (const auto& [name, befehl] : reg)
        gKonsole.Print(" - %s", name.c_str());
}

void BefehlQuit(const std::string&) { gSystem.beenden = true; }

Quarn_KonsolenBefehl Konsolenbefehl_set("set", BefehlSet);
Quarn_KonsolenBefehl Konsolenbefehl_help("help", BefehlHelp);
Quarn_KonsolenBefehl Konsolenbefehl_quit("quit", BefehlQuit);
}
