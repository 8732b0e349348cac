// LevelQuelle.cpp -- reading level sources line by line into a world.
#include "LevelQuelle.h"

#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Objekte/SpielerObjekt.h"
#include "Speicher/TSpeicher.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/Welt.h"

namespace
{
struct Lauf
{
    Logik::Welt& welt;
    Logik::BasisObjekt* objekt = nullptr;
    std::istringstream zeile;

    template <class T> T Lies(const char* was)
    {
        T wert{};
        if (!(zeile >> wert))
            throw std::runtime_error(std::string("fehlt: ") + was);
        return wert;
    }
    std::string Rest()
    {
        std::string rest;
        std::getline(zeile >> std::ws, rest);
        return rest;
    }
    Logik::SpielerObjekt& Spieler()
    {
        auto* spieler = dynamic_cast<Logik::SpielerObjekt*>(objekt);
        if (!spieler)
            throw std::runtime_error("nur für Spieler");
        return *spieler;
    }
    Logik::BasisObjekt& Objekt()
    {
        if (!objekt)
            throw std::runtime_error("kein Objekt davor");
        return *objekt;
    }
    void Kacheln(bool nurRand)
    {
        const uint32_t schicht = Lies<uint32_t>("schicht"), tile = Lies<uint32_t>("tile");
        const uint32_t x0 = Lies<uint32_t>("x0"), y0 = Lies<uint32_t>("y0");
        const uint32_t x1 = Lies<uint32_t>("x1"), y1 = Lies<uint32_t>("y1");
        Logik::Karte& karte = welt.karte;
        if (schicht >= 8 || x1 < x0 || y1 < y0 || x1 >= karte.breite || y1 >= karte.hoehe)
            throw std::runtime_error("Rechteck oder Schicht außerhalb der Karte");
        for (uint32_t y = y0; y <= y1; ++y)
            for (uint32_t x = x0; x <= x1; ++x)
                if (!nurRand || x == x0 || x == x1 || y == y0 || y == y1)
                    karte.GetZelle(x, y).tile[schicht] = tile;
    }
};

using Befehl = std::function<void(Lauf&)>;

const std::map<std::string, Befehl>& Befehle()
{
    static const std::map<std::string, Befehl> befehle = {
        {"name", [](Lauf& l) { l.welt.name = l.Rest(); }},
        {"groesse",
         [](Lauf& l) {
             const uint32_t b = l.Lies<uint32_t>("breite"), h = l.Lies<uint32_t>("hoehe");
             if (b == 0 || h == 0 || b > 4096 || h > 4096)
                 throw std::runtime_error("Größe außerhalb 1..4096");
             l.welt.karte.SetGroesse(b, h);
         }},
        {"umlicht",
         [](Lauf& l) {
             l.welt.karte.umlicht.r = l.Lies<float>("r");
             l.welt.karte.umlicht.g = l.Lies<float>("g");
             l.welt.karte.umlicht.b = l.Lies<float>("b");
         }},
        {"kacheln", [](Lauf& l) { l.Kacheln(false); }},
        {"rahmen", [](Lauf& l) { l.Kacheln(true); }},
        {"objekt",
         [](Lauf& l) {
             const std::string klasse = l.Lies<std::string>("Klasse");
             const float x = l.Lies<float>("x"), y = l.Lies<float>("y");
             float winkel = 0.0f;
             l.zeile >> winkel;
             l.objekt = Logik::ObjekteHelfer::ErstelleObjekt(klasse, &l.welt);
             l.objekt->SetPosition(TVektor(x, y, 0.0f));
             l.objekt->SetWinkel(winkel);
         }},
        {"eigenname", [](Lauf& l) { l.Objekt().SetEigename(l.Lies<std::string>("Name")); }},
        {"skript", [](Lauf& l) { l.Objekt().SetDauerSkript(l.Rest()); }},
        {"taschenlampe", [](Lauf& l) { l.Spieler().GibTaschenlampe(true); }},
        {"waffe",
         [](Lauf& l) {
             const uint32_t slot = l.Lies<uint32_t>("slot"), muni = l.Lies<uint32_t>("munition");
             Logik::BasisWaffe* waffe = l.Spieler().GetWaffe(slot);
             if (!waffe)
                 throw std::runtime_error("kein Waffenslot " + std::to_string(slot));
             waffe->Vorhanden = true;
             waffe->Muni = muni;
         }},
        {"fackeln",
         [](Lauf& l) {
             Logik::WaffeWurffackel* fackel = l.Spieler().GetWurffackel();
             fackel->Muni = l.Lies<uint32_t>("anzahl");
             fackel->Vorhanden = fackel->Muni > 0;
         }},
        {"aktwaffe", [](Lauf& l) { l.Spieler().SetAktWaffe(l.Lies<uint32_t>("slot")); }},
        {"spielerindex",
         [](Lauf& l) {
             const uint32_t index = l.Lies<uint32_t>("index");
             if (index >= 4)
                 throw std::runtime_error("Spielerindex außerhalb 0..3");
             l.Spieler().SetSpielerIndex(index);
         }},
    };
    return befehle;
}
}

std::unique_ptr<Logik::Welt> LevelQuelle::Baue(const std::string& text)
{
    auto welt = std::make_unique<Logik::Welt>();
    Lauf lauf{*welt, nullptr, {}};
    std::istringstream zeilen(text);
    std::string zeile;
    for (int nummer = 1; std::getline(zeilen, zeile); ++nummer)
    {
        const bool fortsetzung = !zeile.empty() && (zeile[0] == ' ' || zeile[0] == '\t');
        if (const size_t kommentar = zeile.find('#'); kommentar != std::string::npos)
            zeile.erase(kommentar);
        lauf.zeile = std::istringstream(zeile);
        std::string befehl;
        if (!(lauf.zeile >> befehl))
            continue;
        try
        {
            if (!fortsetzung)
                lauf.objekt = befehl == "objekt" ? nullptr : lauf.objekt;
            const auto it = Befehle().find(befehl);
            if (it == Befehle().end())
                throw std::runtime_error("unbekannter Befehl \"" + befehl + "\"");
            it->second(lauf);
        }
        catch (const Quarn_Ausnahme& a)
        {
            throw std::runtime_error("Zeile " + std::to_string(nummer) + ": " + a.meldung);
        }
        catch (const std::exception& e)
        {
            throw std::runtime_error("Zeile " + std::to_string(nummer) + ": " + e.what());
        }
    }
    return welt;
}

bool LevelQuelle::Schreibe(const std::string& text, const std::string& ziel, std::string& fehler)
{
    try
    {
        const std::unique_ptr<Logik::Welt> welt = Baue(text);
        TSpeicher speicher;
        welt->Speichere(speicher);
        if (speicher.SpeichereDatei(ziel, 0))
            return true;
        fehler = "\"" + ziel + "\" nicht schreibbar";
    }
    catch (const std::exception& e)
    {
        fehler = e.what();
    }
    return false;
}
