// Quarn_KonsoleKonfig.cpp -- the saved console variables in "spiel.cfg", as TinyXML prints them.
#include <tinyxml.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Kern/Quarn_SystemDienste.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Speicher/TSpeicher.h"
#include "Speicher/XmlHelfer.h"

namespace
{
// Why the printed text would not give the written variables back, or empty when it would.
std::string WasNichtZurueckkommt(const char* text, size_t laenge,
                                 const std::vector<std::pair<std::string, std::string>>& werte)
{
    TiXmlDocument gelesen;
    if (!XmlHelfer::ParseDokument(gelesen, text, laenge) || !gelesen.FirstChildElement())
        return "der Text ist kein lesbares XML";
    const TiXmlElement* g = gelesen.FirstChildElement()->FirstChildElement("var");
    for (const auto& [name, wert] : werte)
    {
        if (!g || !g->Attribute("name") || !g->Attribute("wert") || name != g->Attribute("name") ||
            wert != g->Attribute("wert"))
            return "der Wert von \"" + name + "\" käme anders zurück";
        g = g->NextSiblingElement("var");
    }
    return {};
}
}

void Quarn_Konsole::LadeKonfig(const std::filesystem::path& ordner, const char* dateiName)
{
    Pfade& p = GetPfade();
    p.konfig = ordner / dateiName;
    p.konfigRettung = {};
    // Left by a save that did not finish.
    std::error_code fehler;
    std::filesystem::remove(p.konfig.string() + ".tmp", fehler);
    // Only a file that is not there is missing; one that is there but empty, unreadable or garbled is damaged.
    if (!std::filesystem::exists(p.konfig, fehler))
    {
        Print("?Keine Konfig-Datei gefunden, benutze Standardwerte.");
        return;
    }
    TSpeicher text;
    if (!text.LadeDatei(p.konfig, 0))
    {
        Print("?Konfig-Datei fehlerhaft, benutze Standardwerte.");
        return;
    }
    // A file that is there but not applied would be lost at the first save: a copy of it is kept first.
    TiXmlDocument dokument;
    if (!XmlHelfer::ParseDokument(dokument, reinterpret_cast<const char*>(text.GetDaten()), text.GetGroesse()))
    {
        Print("?Konfig-Datei fehlerhaft, benutze Standardwerte.");
        if (text.GetGroesse() > 0)
            p.konfigRettung.Behalte(text.GetDaten(), text.GetGroesse());
        return;
    }
    const TiXmlElement* wurzel = dokument.FirstChildElement();
    if (!wurzel || !wurzel->FirstChildElement("var"))
    {
        Print("?Konfig-Datei fehlerhaft, benutze Standardwerte.");
        if (text.GetGroesse() > 0)
            p.konfigRettung.Behalte(text.GetDaten(), text.GetGroesse());
        return;
    }
    // Write protection is not consulted: the file may set any registered variable.
    for (const TiXmlElement* var = wurzel->FirstChildElement("var"); var; var = var->NextSiblingElement("var"))
    {
        const char* name = var->Attribute("name");
        Quarn_KonsolenVariable* v = name ? Quarn_KonsolenVariable::Finde(name) : nullptr;
        const char* wert = var->Attribute("wert");
        if (v && wert)
            v->SetText(wert);
    }
}

void Quarn_Konsole::SpeichereKonfig()
{
    if (!pfade || pfade->konfig.empty())
        return;
    const std::string konfigPfad = pfade->konfig.string();
    TiXmlDocument dokument;
    dokument.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    auto* wurzel = new TiXmlElement("config");
    dokument.LinkEndChild(wurzel);
    std::vector<std::pair<std::string, std::string>> werte;
    for (const auto& [name, v] : Quarn_KonsolenVariable::Register())
    {
        if (!(v->flags & Quarn_KonsolenVariable::FlagGespeichert))
            continue;
        werte.emplace_back(name, v->text);
        auto* var = new TiXmlElement("var");
        var->SetAttribute("name", name);
        var->SetAttribute("wert", v->text);
        wurzel->LinkEndChild(var);
    }
    const std::string kopie = konfigPfad + ".bak";
    const auto schreibeKopie = [&kopie](const void* d, size_t n) {
        return SystemDienste().SchreibeSicher(kopie, d, n);
    };
    const std::string name = pfade->konfig.filename().string();
    if (!pfade->konfigRettung.Sichere(schreibeKopie, (name + ".bak").c_str(), name.c_str(), "?Unlesbare Konfig-Datei"))
        return;
    TiXmlPrinter text;
    dokument.Accept(&text);
    // Read back as the next start reads it: a value that would not come back as it is (a character the printer
    // writes and the parser drops) leaves the old file as it was.
    if (const std::string anders = WasNichtZurueckkommt(text.CStr(), text.Size(), werte); !anders.empty())
    {
        Print("!Konfig-Datei nicht geschrieben, die alte bleibt: %s", anders.c_str());
        return;
    }
    std::string fehler;
    if (!SystemDienste().SchreibeSicher(pfade->konfig, text.CStr(), text.Size(), &fehler))
        Print("!Konfig-Datei nicht geschrieben: %s", fehler.c_str());
}
