// Quarn_KonsoleKonfig.cpp -- the saved console variables in "spiel.cfg", as TinyXML prints them.
#include <tinyxml.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Kern/Quarn_SystemDienste.h"
#include "Konsole/Quarn_KonfigPruefung.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Speicher/TSpeicher.h"
#include "Speicher/XmlHelfer.h"

namespace
{
using Werte = std::vector<std::pair<std::string, std::string>>;

// What the pending copy of the settings file keeps, for its line: a file that could not be read at all, or one whose
// values were refused in part.
const char* gRettungsArt = "?Unlesbare Konfig-Datei";
// The file as read and where, for a value refused only once the game has learnt what it can use; and whether one was.
std::string gKonfigText;
std::filesystem::path gKonfigPfad;
bool gSpaeterAbgelehnt = false;

// The settings document as TinyXML prints it.
std::string Drucke(const Werte& werte)
{
    TiXmlDocument dokument;
    dokument.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    auto* wurzel = new TiXmlElement("config");
    dokument.LinkEndChild(wurzel);
    for (const auto& [name, wert] : werte)
    {
        auto* var = new TiXmlElement("var");
        var->SetAttribute("name", name);
        var->SetAttribute("wert", wert);
        wurzel->LinkEndChild(var);
    }
    TiXmlPrinter text;
    dokument.Accept(&text);
    return std::string(text.CStr(), text.Size());
}

// Whether the printed text gives the written variables back, read as the next start reads it.
bool KommtZurueck(const std::string& text, const Werte& werte)
{
    TiXmlDocument gelesen;
    if (!XmlHelfer::ParseDokument(gelesen, text.data(), text.size()) || !gelesen.FirstChildElement())
        return false;
    const TiXmlElement* g = gelesen.FirstChildElement()->FirstChildElement("var");
    for (const auto& [name, wert] : werte)
    {
        if (!g || !g->Attribute("name") || !g->Attribute("wert") || name != g->Attribute("name") ||
            wert != g->Attribute("wert"))
            return false;
        g = g->NextSiblingElement("var");
    }
    return !g;
}

// The reader's line for a refused value.
void MeldeAbgelehnt(Quarn_Konsole& konsole, const std::filesystem::path& datei, const char* wert, const char* name,
                    const std::string& grund, const std::string& bleibt)
{
    konsole.Print("!Konfig-Datei \"%s\": Wert \"%.80s\" für \"%s\" abgelehnt (%s), es bleibt \"%s\".",
                  datei.string().c_str(), wert, name, grund.empty() ? "nicht annehmbar" : grund.c_str(),
                  bleibt.c_str());
}
}

void Quarn_Konsole::LadeKonfig(const std::filesystem::path& ordner, const char* dateiName)
{
    Pfade& p = GetPfade();
    p.konfig = ordner / dateiName;
    p.konfigRettung = {};
    gKonfigText.clear();
    gKonfigPfad = p.konfig;
    gSpaeterAbgelehnt = false;
    gRettungsArt = "?Unlesbare Konfig-Datei";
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
    gKonfigText.assign(reinterpret_cast<const char*>(text.GetDaten()), text.GetGroesse());
    // Write protection is not consulted: the file may set any registered variable. A value out of its variable's
    // range is refused, and the variable keeps what it held (its default, or the file's last good value for it).
    bool abgelehnt = false;
    for (const TiXmlElement* var = wurzel->FirstChildElement("var"); var; var = var->NextSiblingElement("var"))
    {
        const char* name = var->Attribute("name");
        Quarn_KonsolenVariable* v = name ? Quarn_KonsolenVariable::Finde(name) : nullptr;
        const char* wert = var->Attribute("wert");
        if (!v || !wert)
            continue;
        std::string grund;
        if (v->Nimmt(wert, &grund) && v->SetText(wert))
            continue;
        MeldeAbgelehnt(*this, p.konfig, wert, name, grund, v->text);
        abgelehnt = true;
    }
    // The file's own text for a refused value is kept beside it before the first save writes the kept one.
    if (abgelehnt)
    {
        p.konfigRettung.Behalte(text.GetDaten(), text.GetGroesse());
        gRettungsArt = "?Konfig-Datei mit abgelehnten Werten";
    }
}

void PruefeKonfig(Quarn_KonsolenVariable& v)
{
    std::string grund;
    if (v.Brauchbar(&grund))
        return;
    const std::string wert = v.text;
    v.SetText(v.vorgabe.c_str());
    MeldeAbgelehnt(gKonsole, gKonfigPfad, wert.c_str(), v.name.c_str(), grund, v.text);
    gSpaeterAbgelehnt = gSpaeterAbgelehnt || !gKonfigText.empty();
}

void Quarn_Konsole::SpeichereKonfig()
{
    if (!pfade || pfade->konfig.empty())
        return;
    const std::string konfigPfad = pfade->konfig.string();
    // Each value is judged on its own, as the next start would read it: one that would come back otherwise (a
    // character the printer writes and the parser drops) is left out and named, and the others are kept.
    Werte werte;
    std::string ausgelassen;
    int anzahlAusgelassen = 0;
    for (const auto& [name, v] : Quarn_KonsolenVariable::Register())
    {
        if (!(v->flags & Quarn_KonsolenVariable::FlagGespeichert))
            continue;
        const Werte einzeln{{name, v->text}};
        if (KommtZurueck(Drucke(einzeln), einzeln))
            werte.emplace_back(name, v->text);
        else
        {
            ausgelassen += (ausgelassen.empty() ? "\"" : ", \"") + name + "\"";
            ++anzahlAusgelassen;
        }
    }
    const std::string kopie = konfigPfad + ".bak";
    const auto schreibeKopie = [&kopie](const void* d, size_t n) {
        return SystemDienste().SchreibeSicher(kopie, d, n);
    };
    // A value refused after reading leaves the file as read to be kept, as one refused at reading does.
    if (gSpaeterAbgelehnt && !pfade->konfigRettung.Offen())
    {
        pfade->konfigRettung.Behalte(reinterpret_cast<const uint8_t*>(gKonfigText.data()), gKonfigText.size());
        gRettungsArt = "?Konfig-Datei mit abgelehnten Werten";
    }
    gSpaeterAbgelehnt = false;
    const std::string name = pfade->konfig.filename().string();
    if (!pfade->konfigRettung.Sichere(schreibeKopie, (name + ".bak").c_str(), name.c_str(), gRettungsArt))
        return;
    const std::string text = Drucke(werte);
    // The whole file read back once more: the writer never writes what its reader would refuse or give back
    // otherwise (a file without any value is refused as damaged).
    if (werte.empty() || !KommtZurueck(text, werte))
    {
        Print("!Konfig-Datei nicht geschrieben, die alte bleibt: sie käme anders zurück");
        return;
    }
    std::string fehler;
    if (!SystemDienste().SchreibeSicher(pfade->konfig, text.data(), text.size(), &fehler))
        Print("!Konfig-Datei nicht geschrieben: %s", fehler.c_str());
    else if (anzahlAusgelassen > 0)
        Print("!Konfig-Datei ohne %s geschrieben: %s anders zurück", ausgelassen.c_str(),
              anzahlAusgelassen == 1 ? "sein Wert käme" : "ihre Werte kämen");
}
