// KonfigSchreiben.cpp -- fuzz target: the settings file from the writer's side. The input sets the saved variables
// (the game's own, and a text, a number and a switch of the target's) as the console and the file set them, one text
// each (texts split at zero bytes); the writer writes "spiel.cfg", and the file is read as the next start reads it.
// Every value comes back as it was, but one the writer left out and named; the reader refuses nothing the writer
// wrote.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzOrdner.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"

namespace
{
// The lines of a run, to see what the writer named and whether the reader refused anything.
class Zeilen : public Quarn_KonsoleBasisAnzeige
{
public:
    void NeueZeile(const char* text, unsigned laenge) override { zeilen.emplace_back(text, laenge); }
    bool IstAktiv() override { return true; }
    bool Enthaelt(const std::string& teil) const
    {
        for (const std::string& z : zeilen)
            if (z.find(teil) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> zeilen;
};

constexpr int Gespeichert = Quarn_KonsolenVariable::FlagGespeichert;
Quarn_KonsolenVariable probeText("zz_probe_text", "", Gespeichert);
Quarn_KonsolenVariable probeZahl("zz_probe_zahl", 7, Gespeichert);
Quarn_KonsolenVariable probeSchalter("zz_probe_schalter", false, Gespeichert);

// The saved variables with the value each had before the first run: every run starts from them. Set back as code
// sets them, by type, so that only the file's way is the reader's.
struct Vorgabe
{
    Quarn_KonsolenVariable* variable;
    std::string text;
    int zahl;
    bool schalter;
};

const std::vector<Vorgabe>& Vorgaben()
{
    static const auto vorgaben = [] {
        t_logfile.SetBool(false);
        gKonsole.StarteLog(".", "fuzz.log");
        std::vector<Vorgabe> v;
        for (const auto& [name, variable] : Quarn_KonsolenVariable::Register())
            if (variable->flags & Gespeichert)
                v.push_back({variable, variable->text, variable->intWert, variable->boolWert});
        return v;
    }();
    return vorgaben;
}

void SetzeZurueck()
{
    for (const Vorgabe& v : Vorgaben())
    {
        if (v.variable->typ == Quarn_KonsolenVariable::TypInt)
            v.variable->SetInt(v.zahl);
        else if (v.variable->typ == Quarn_KonsolenVariable::TypBool)
            v.variable->SetBool(v.schalter);
        else if (!v.variable->SetText(v.text.c_str()))
            __builtin_trap();
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse > (1u << 18))
        return 0;
    const auto& vorgaben = Vorgaben();
    SetzeZurueck();
    const std::filesystem::path& ordner = FuzzOrdner();
    std::error_code fehler;
    std::filesystem::remove(ordner / "spiel.cfg", fehler);
    std::filesystem::remove(ordner / "spiel.cfg.bak", fehler);
    gKonsole.LadeKonfig(ordner, "spiel.cfg");

    // One text for each variable in the registry's order, as far as the input reaches; a text a variable refuses
    // leaves its value.
    const std::string eingabe(reinterpret_cast<const char*>(daten), groesse);
    size_t anfang = 0;
    for (const Vorgabe& v : vorgaben)
    {
        Quarn_KonsolenVariable* variable = v.variable;
        if (anfang > eingabe.size())
            break;
        size_t ende = eingabe.find('\0', anfang);
        if (ende == std::string::npos)
            ende = eingabe.size();
        variable->SetText(eingabe.substr(anfang, ende - anfang).c_str());
        anfang = ende + 1;
    }
    std::map<Quarn_KonsolenVariable*, std::string> gesetzt;
    for (const Vorgabe& v : vorgaben)
        gesetzt[v.variable] = v.variable->text;

    Zeilen zeilen;
    gKonsole.SpeichereKonfig();
    if (zeilen.Enthaelt("Konfig-Datei nicht geschrieben"))
        return 0;
    std::string ohne;
    for (const std::string& z : zeilen.zeilen)
        if (z.find("!Konfig-Datei ohne ") != std::string::npos)
            ohne = z;
    // Every variable back at its start, then the file as the next start reads it.
    SetzeZurueck();
    zeilen.zeilen.clear();
    gKonsole.LadeKonfig(ordner, "spiel.cfg");
    if (zeilen.Enthaelt("abgelehnt") || zeilen.Enthaelt("fehlerhaft"))
        __builtin_trap();
    for (const auto& [variable, text] : gesetzt)
        if (variable->text != text && ohne.find("\"" + variable->name + "\"") == std::string::npos)
            __builtin_trap();
    return 0;
}
