// Quarn_KonsoleKonfig.cpp -- the saved console variables in "spiel.cfg", as TinyXML prints them.
#include <tinyxml.h>

#include "Quarn_Konsole.h"
#include "Quarn_KonsolenVariable.h"
#include "XmlHelfer.h"

// Loads console variables from an XML file of name and value pairs and saves those flagged
// FlagGespeichert. LadeKonfig has to run first, because it stores the path SpeichereKonfig writes
// to. It does so before reading, so a missing file can still be created by a later save.
void Quarn_Konsole::LadeKonfig(const std::filesystem::path& ordner, const char* dateiName)
{
    GetPfade().konfig = ordner / dateiName;
    TiXmlDocument dokument;
    if (!XmlHelfer::LadeDokument(dokument, GetPfade().konfig))
    {
        Print("?Keine Konfig-Datei gefunden, benutze Standardwerte.");
        return;
    }
    const TiXmlElement* wurzel = dokument.FirstChildElement();
    if (!wurzel || !wurzel->FirstChildElement("var"))
    {
        Print("?Konfig-Datei fehlerhaft, benutze Standardwerte.");
        return;
    }
    // Write protection is not consulted: the file may set any registered variable.
    for (const TiXmlElement* var = wurzel->FirstChildElement("var"); var; var = var->NextSiblingElement("var"))
    {
        const char* name = var->Attribute("name");
        Quarn_KonsolenVariable* v = name ? Quarn_KonsolenVariable::Finde(name) : nullptr;
        const char* wert = var->Attribute("wert");
        // SetText keeps the current value when it refuses the text, so one bad entry does not stop
        // the rest from loading.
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
    // The document owns and deletes linked nodes, hence no delete here.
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
    // Written beside and renamed over the old file, so a crash mid-write keeps the previous settings.
    const std::string temp = konfigPfad + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return;
    const bool ok = dokument.SaveFile(f);
    // fclose comes first in the condition so that the file is closed even when saving failed. Its
    // result counts too, since buffered data may fail to reach the disk only at this point.
    if (std::fclose(f) == 0 && ok)
        std::rename(temp.c_str(), konfigPfad.c_str());
    else
        std::remove(temp.c_str());
}
