// Quarn_KonsoleKonfig.cpp -- the saved console variables in "spiel.cfg", as TinyXML prints them.
#include <tinyxml.h>

#include <filesystem>

#include "Kern/Quarn_SystemDienste.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Speicher/TSpeicher.h"
#include "Speicher/XmlHelfer.h"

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
    for (const auto& [name, v] : Quarn_KonsolenVariable::Register())
    {
        if (!(v->flags & Quarn_KonsolenVariable::FlagGespeichert))
            continue;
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
    std::string fehler;
    if (!SystemDienste().SchreibeSicher(pfade->konfig, text.CStr(), text.Size(), &fehler))
        Print("!Konfig-Datei nicht geschrieben: %s", fehler.c_str());
}
