// InhaltUmgebung.h -- the shipped data as the game reads it: the level files found at run time, their role rules,
// the English catalogue asked through the miss recorder, and a recorder of every name a lookup did not find.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Kern/FehlNamen.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Objekte/SpielerObjekt.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Welt/Welt.h"

namespace Inhalt
{
inline const std::filesystem::path gQuelle = TELLWICK_QUELLE;

// The file names of every level in Daten/, sorted.
inline std::vector<std::string> LevelDateien()
{
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(gQuelle / "Daten"))
        if (eintrag.is_regular_file() && eintrag.path().extension() == ".lvl")
            namen.push_back(eintrag.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// A level's case name: its file name without ".lvl", every other sign than letters and digits as '_'.
inline std::string LevelName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = std::filesystem::path(info.param).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

inline bool Beginnt(const std::string& text, const std::string& anfang) { return text.rfind(anfang, 0) == 0; }

// Records, while it lives, every name a lookup was asked for and did not find, as "<kind> \"<name>\"". One at a
// time: the engine has one listener slot.
class FehlSammler
{
public:
    FehlSammler()
    {
        aktiv = this;
        FehlNamen::gMelder = &Nimm;
    }
    ~FehlSammler()
    {
        FehlNamen::gMelder = nullptr;
        aktiv = nullptr;
    }
    FehlSammler(const FehlSammler&) = delete;
    FehlSammler& operator=(const FehlSammler&) = delete;

    std::set<std::string> namen;

    // One name a line, for failure messages.
    static std::string Liste(const std::set<std::string>& namen)
    {
        std::string text;
        for (const std::string& n : namen)
            text += "  " + n + "\n";
        return text;
    }

private:
    static void Nimm(FehlNamen::Art art, const std::string& name)
    {
        if (aktiv)
            aktiv->namen.insert(std::string(FehlNamen::Name(art)) + " \"" + name + "\"");
    }
    static inline FehlSammler* aktiv = nullptr;
};

// The shipped catalogues with English current, as the game starts in English.
inline void LadeKataloge()
{
    Quarn_Lokalisierung::Init(gQuelle / "Sprachen");
    Quarn_Lokalisierung::Wechsle(0);
}

// A line of a door of the level's totals, of a script's own allowances or of the scripts' gate (the message, without
// the log's prefix): something a level's scripts asked for was held back, refused or stopped. The shipped game must
// never meet one.
inline bool IstTuerZeile(const std::string& zeile)
{
    return zeile.rfind("!Skript in ", 0) == 0 || zeile.rfind("!Die Skripte des Levels", 0) == 0;
}

// Whether the English catalogue has the id (a text equal to its id counts too).
inline bool ImKatalog(const std::string& id)
{
    FehlNamen::Melder vorher = FehlNamen::gMelder;
    static bool fehlt;
    fehlt = false;
    FehlNamen::gMelder = [](FehlNamen::Art art, const std::string&) { fehlt = fehlt || art == FehlNamen::Art::Text; };
    Quarn_Lokalisierung::Uebersetze(id.c_str());
    FehlNamen::gMelder = vorher;
    return !fehlt;
}

// The objects whose proper name begins with the text.
inline std::vector<const Logik::BasisObjekt*> ObjekteMitNamen(const Logik::Welt& welt, const std::string& anfang)
{
    std::vector<const Logik::BasisObjekt*> gefunden;
    for (const Logik::BasisObjekt* objekt : welt.GetObjekte())
        if (objekt && Beginnt(objekt->GetEigename(), anfang))
            gefunden.push_back(objekt);
    return gefunden;
}

// Floor a walker can stand on: a ground tile and nothing in the wall layer.
inline bool FreierBoden(const Logik::Welt& welt, float x, float y)
{
    const Logik::Karte& k = welt.karte;
    if (x < 0.0f || y < 0.0f || uint32_t(x) >= k.breite || uint32_t(y) >= k.hoehe)
        return false;
    const auto& zelle = const_cast<Logik::Karte&>(k).GetZelle(uint32_t(x), uint32_t(y));
    return zelle.tile[0] != 0 && zelle.tile[4] == 0;
}

// What the level's role (from its file name) asks of it and it does not give; empty when all holds.
inline std::vector<std::string> RollenFehler(const std::string& datei, const Logik::Welt& welt)
{
    std::vector<std::string> fehler;
    const std::string stamm = std::filesystem::path(datei).stem().string();
    auto Fordere = [&](bool gilt, const std::string& was) {
        if (!gilt)
            fehler.push_back(was);
    };
    for (const auto& [name, film] : welt.filmVerwaltung.GetFilme())
        Fordere(Logik::FilmVerwaltung::IstBezeichner(name), "film name \"" + name + "\" is no identifier");
    if (Beginnt(stamm, "story_"))
    {
        Fordere(welt.spieler[0] != nullptr, "no player 1");
        Fordere(Beginnt(welt.name, "TXT_") && ImKatalog(welt.name),
                "level name \"" + welt.name + "\" is no key of the English catalogue");
    }
    else if (Beginnt(stamm, "surv_"))
    {
        for (size_t i = 0; i < 4; ++i)
            Fordere(welt.spieler[i] != nullptr, "no player in slot " + std::to_string(i));
        Fordere(ImKatalog(stamm) && ImKatalog(stamm + "_text"),
                "map keys \"" + stamm + "\" and \"" + stamm + "_text\" not both in the English catalogue");
        Fordere(welt.filmVerwaltung.GetFilme().count("intro") == 1, "no film \"intro\", which the modes start");
    }
    else if (Beginnt(stamm, "dm_"))
    {
        const auto spawns = ObjekteMitNamen(welt, "spawn");
        Fordere(spawns.size() >= 4, std::to_string(spawns.size()) + " objects named \"spawn...\", 4 needed");
        for (const Logik::BasisObjekt* s : spawns)
            Fordere(FreierBoden(welt, s->GetPosition().x, s->GetPosition().y),
                    "\"" + s->GetEigename() + "\" is not on free floor");
        Fordere(ImKatalog(stamm), "map key \"" + stamm + "\" not in the English catalogue");
        Fordere(welt.filmVerwaltung.GetFilme().count("lvlstart") == 1, "no film \"lvlstart\", which the mode starts");
        // The mode makes each player at a spawn point with his own team; a placed one would stand beside them on
        // team 0, out of the match.
        for (size_t i = 0; i < 4; ++i)
            Fordere(welt.spieler[i] == nullptr, "places a player in slot " + std::to_string(i));
    }
    else if (stamm == "multitest")
    {
        // The page puts player n at its point and lights "l<n>" for him: all four, with three or four players.
        const std::pair<float, float> punkte[] = {{2.3f, 2.3f}, {7.7f, 2.3f}, {2.3f, 7.7f}, {7.7f, 7.7f}};
        for (size_t n = 0; n < 4; ++n)
        {
            const auto [x, y] = punkte[n];
            const std::string name = "l" + std::to_string(n + 1);
            const auto* licht = dynamic_cast<const Logik::LichtObjekt*>(welt.FindeObjekt(name));
            Fordere(licht != nullptr, "no LichtObjekt \"" + name + "\"");
            if (licht)
                Fordere((licht->GetPosition() - TVektor(x, y, 0.0f)).Laenge() < 2.0f,
                        "\"" + name + "\" is not beside player " + std::to_string(n + 1));
            for (float dx : {-0.5f, 0.0f, 0.5f})
                Fordere(FreierBoden(welt, x + dx, y),
                        "no free floor at " + std::to_string(x + dx) + "," + std::to_string(y));
        }
    }
    else if (stamm == "fussball")
    {
        Fordere(welt.FindeObjekt("sp_ball") != nullptr, "no \"sp_ball\"");
        Fordere(!ObjekteMitNamen(welt, "spawn_l").empty() && !ObjekteMitNamen(welt, "spawn_r").empty(),
                "not both sides' \"spawn_l...\" and \"spawn_r...\"");
    }
    else
        fehler.push_back("no role known for this file name");
    return fehler;
}
}
