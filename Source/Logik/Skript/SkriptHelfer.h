// SkriptHelfer.h -- the game's script interface: its one registration, and the profile operations game code shares.
#pragma once

#include <cstdint>
#include <string>

namespace Logik
{
// Level, object, tile and film scripts reach the game only through what is registered here. Handles are counted
// SkriptGriffe (objects, components), slot handles (decals) or run handles (effects), never addresses: a handle
// whose target has gone reads as gone, a method called on it does nothing and answers the neutral value, and a
// native given it as an argument sees null. The natives act on the current world (aktuelleWelt), player 1 and the
// current profile. Without a world or a profile, and for indices, slots and teams outside their tables, a native
// does nothing and returns the neutral value (null, 0, false); a null handle where the function needs an object
// raises a script exception, which ends the run as a failed one.
class SkriptHelfer
{
public:
    SkriptHelfer() = delete;

    // Once, after SkriptVerwaltung::Init. A type is registered before every declaration that names it. Each
    // area below registers its part; a class that joins the game later adds its type, methods and functions
    // to the function of its area, at the place its comment names.
    static void RegistriereSpielSchnittstelle();

    // Partikeleffektdefinition and Partikeleffekt.
    static void RegistrierePartikelTypen();
    // ObjektFlags, SpielerAktionen, SchadenReaktion.
    static void RegistriereEnums();
    // The object types with their casts, their own methods and the two shared method sets.
    static void RegistriereObjektTypen();
    // Creating, destroying and attaching objects, and the destruction count.
    static void RegistriereObjektFunktionen();
    // Collecting objects and creatures in circles and rectangles.
    static void RegistriereSammeln();
    // Lookups by id and proper name, players, children and the downcasts.
    static void RegistriereAbfragen();
    // Teams, the world clock, the tile map and the path grid.
    static void RegistriereKarte();
    // Level flow signals, translation, camera, objective markers and screen shake.
    static void RegistriereAblauf();
    // The players' weapons, ammunition and values.
    static void RegistriereSpielerFunktionen();
    // Weapon levels, golden-gun and armour parts, money, achievements, difficulty, free values.
    static void RegistriereProfilFunktionen();
    // Particle effects, explosions, lights and the ambient light.
    static void RegistriereEffekte();
    // Fleck and the decal functions.
    static void RegistriereFlecken();
    static void RegistriereSound();
    // The component types and the functions that find and add them.
    static void RegistriereKomponenten();

    // The profile operations; game modes, the HUD and the menus call them too. Without a current profile
    // the getters return 0 and the setters do nothing.
    static uint32_t GetWaffenstufe(uint32_t waffe);
    static void SetWaffenstufe(uint32_t waffe, uint32_t stufe);
    static bool IstPistoleGolden();
    static uint32_t GetPistoleGolden();
    static void SetPistoleGolden(uint32_t praesenz);
    static uint32_t GetRuestungstufe();
    static uint32_t GetRuestungPraesenz();
    static void SetRuestungPraesenz(uint32_t praesenz);
    // The free values of the current level's scripts, in the level's part of the profile (Profil::SetzeSkriptWert):
    // a key past the part's bounds stops the running script. Without a current world nothing is stored, and a
    // value is read where the key itself says.
    static float GetProfilFloat(const std::string& pfad);
    static void SetProfilFloat(const std::string& pfad, float wert);
    static uint32_t GetGeld();
    static void SetGeld(uint32_t geld);
    static void GibGeld(uint32_t menge);
    static uint32_t GetSchwierigkeit();
    // Not for scripts: switches the object definitions to the new difficulty and tells every object of the
    // current world. A difficulty above 3 changes nothing.
    static void SetSchwierigkeit(uint32_t neu);
    // The set bits of the word; the HUD counts the golden-gun parts with it.
    static uint32_t ZaehleBits(uint32_t wort);

    // The profile key of weapon 0-6's upgrade level.
    static const char* WaffenSchluessel(uint32_t waffe);
    // "leicht", "basis", "schwer", "extrem".
    static const char* SchwierigkeitsName(uint32_t schwierigkeit);
};

// The film script interface, registered as the last step of RegistriereSpielSchnittstelle.
void RegistriereFilmSkriptFunktionen();
}
