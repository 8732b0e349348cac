// SkriptProfil.cpp -- weapon levels, golden-gun and armour parts, money, achievements and the difficulty in the
// current profile, for scripts and game code alike.
#include <algorithm>
#include <bit>

#include "Inhalte/GrafikVerwaltung.h"
#include "Objekte/BasisObjekt.h"
#include "Profil/Errungenschaft.h"
#include "Profil/ProfilVerwaltung.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptNatives.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
constexpr uint32_t AnzahlWaffen = 7;
constexpr const char* Waffen[AnzahlWaffen] = {"waffe.pistole", "waffe.schrot", "waffe.smg",  "waffe.granate",
                                              "waffe.rakete",  "waffe.laser",  "waffe.feuer"};
constexpr const char* Schwierigkeiten[4] = {"leicht", "basis", "schwer", "extrem"};

uint32_t LiesUInt(const char* schluessel)
{
    const Profil* profil = AktuellesProfil();
    return profil ? profil->GetUInt(schluessel, 0u) : 0u;
}

void SchreibeFloat(const std::string& schluessel, float wert)
{
    if (Profil* profil = AktuellesProfil())
        profil->GetWerte().Set<float>(schluessel, wert);
}

// A key cut for a stop line, on a character boundary.
std::string Gekuerzt(const std::string& text)
{
    size_t laenge = std::min<size_t>(text.size(), 40);
    while (laenge > 0 && laenge < text.size() && (static_cast<unsigned char>(text[laenge]) & 0xC0) == 0x80)
        --laenge;
    return SkriptKontingent::AlsLogZeile(text.substr(0, laenge)) + (laenge < text.size() ? "..." : "");
}

// The player's data is not the level's to bloat: a script that asks for more than the profile takes stops with its
// line.
void Abgewiesen(const char* funktion, const std::string& schluessel, const std::string& grund)
{
    SkriptNatives::WirfImSkript(std::string(funktion) + "( \"" + Gekuerzt(schluessel) + "\") abgewiesen: " + grund);
}

void GibErrungenschaftSkript(const std::string& id)
{
    if (const Profil* profil = AktuellesProfil())
        if (const std::string grund = profil->PruefeSkriptErrungenschaft(id); !grund.empty())
            return Abgewiesen("GibErrungenschaft", id, grund);
    GibErrungenschaft(id);
}
}

const char* SkriptHelfer::WaffenSchluessel(uint32_t waffe) { return waffe < AnzahlWaffen ? Waffen[waffe] : nullptr; }

const char* SkriptHelfer::SchwierigkeitsName(uint32_t schwierigkeit)
{
    return schwierigkeit < 4 ? Schwierigkeiten[schwierigkeit] : nullptr;
}

uint32_t SkriptHelfer::GetWaffenstufe(uint32_t waffe)
{
    const Profil* profil = AktuellesProfil();
    if (waffe >= AnzahlWaffen || !profil)
        return 0;
    // A NaN stored by hand reads as 0, like a missing key.
    const float stufe = std::clamp(profil->GetFloat(Waffen[waffe], 0.0f), 0.0f, 4.0f);
    return uint32_t(stufe);
}

void SkriptHelfer::SetWaffenstufe(uint32_t waffe, uint32_t stufe)
{
    if (waffe >= AnzahlWaffen)
        return;
    SchreibeFloat(Waffen[waffe], float(std::min(stufe, 4u)));
    for (uint32_t i = 0; i < AnzahlWaffen; ++i)
        if (GetWaffenstufe(i) < 4)
            return;
    GibErrungenschaft("skill06_2");
}

bool SkriptHelfer::IstPistoleGolden() { return ZaehleBits(GetPistoleGolden()) >= 8; }

uint32_t SkriptHelfer::GetPistoleGolden() { return LiesUInt("waffe.golden"); }

void SkriptHelfer::SetPistoleGolden(uint32_t praesenz)
{
    SchreibeFloat("waffe.golden", float(praesenz));
    if (ZaehleBits(GetPistoleGolden()) < 8)
        return;
    SetWaffenstufe(0, 4);
    GibErrungenschaft("skill09");
}

uint32_t SkriptHelfer::GetRuestungstufe() { return ZaehleBits(GetRuestungPraesenz()); }

uint32_t SkriptHelfer::GetRuestungPraesenz() { return LiesUInt("waffe.ruestung"); }

void SkriptHelfer::SetRuestungPraesenz(uint32_t praesenz)
{
    SchreibeFloat("waffe.ruestung", float(praesenz));
    if (praesenz == 31)
        GibErrungenschaft("skill10");
}

float SkriptHelfer::GetProfilFloat(const std::string& pfad)
{
    const Profil* profil = AktuellesProfil();
    if (!profil)
        return 0.0f;
    const Welt* welt = aktuelleWelt;
    return welt ? profil->LiesSkriptWert(welt->name, pfad) : profil->GetFloat(pfad, 0.0f);
}

void SkriptHelfer::SetProfilFloat(const std::string& pfad, float wert)
{
    // A value belongs to the level whose script stores it; without a level nothing owns it and nothing is kept.
    Profil* profil = AktuellesProfil();
    const Welt* welt = aktuelleWelt;
    if (!profil || !welt)
        return;
    const std::string grund = profil->SetzeSkriptWert(welt->name, pfad, wert);
    if (!grund.empty())
        Abgewiesen("SetProfilFloat", pfad, grund);
}

uint32_t SkriptHelfer::GetGeld() { return LiesUInt("geld"); }

void SkriptHelfer::SetGeld(uint32_t geld) { SchreibeFloat("geld", float(geld)); }

void SkriptHelfer::GibGeld(uint32_t menge)
{
    // The level's own count, which its end screen shows, lives in the world's film variables.
    if (Welt* welt = aktuelleWelt)
    {
        TEigenschaften& variablen = welt->filmModul.GetVariablen();
        variablen.Set<float>("lvl.geld", float(double(variablen.Get<float>("lvl.geld", 0.0f)) + double(menge)));
    }
    Profil* profil = AktuellesProfil();
    if (!profil)
        return;
    // In floats, as the profile keeps it: no wrap past the largest amount.
    SchreibeFloat("geld", float(double(GetGeld()) + double(menge)));
    float gesamt = profil->GetFloat("geldGesamt", 0.0f) + float(menge);
    if (gesamt > 5000.0f)
    {
        GibErrungenschaft("skill13");
        // Far below the threshold for good: the achievement is granted once.
        gesamt = -1.0e10f;
    }
    SchreibeFloat("geldGesamt", gesamt);
}

uint32_t SkriptHelfer::GetSchwierigkeit() { return LiesUInt("schwierigkeit"); }

void SkriptHelfer::SetSchwierigkeit(uint32_t neu)
{
    if (neu > 3)
        return;
    // A profile holding a value beyond the four names was changed by hand; it counts as the base set.
    const char* alt = SchwierigkeitsName(GetSchwierigkeit());
    const std::string altName = alt ? alt : "basis";
    const std::string neuName = Schwierigkeiten[neu];
    SchreibeFloat("schwierigkeit", float(neu));
    if (gGrafikVerwaltung)
        gGrafikVerwaltung->SetObjektDefKontext(neuName);
    Welt* welt = aktuelleWelt;
    if (!welt)
        return;
    // Slot by slot: an object may create or delete others while it re-applies its definition.
    const TSlotVektor<BasisObjekt*>& objekte = welt->GetObjekte();
    for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
        if (objekte.IstBelegt(i))
            objekte[i]->SchwierigkeitGeaendert(altName, neuName);
}

uint32_t SkriptHelfer::ZaehleBits(uint32_t wort) { return uint32_t(std::popcount(wort)); }

void SkriptHelfer::RegistriereProfilFunktionen()
{
    using SkriptNatives::Global;
    Global<&GetWaffenstufe>("uint GetWaffenstufe( uint Waffe)");
    Global<&SetWaffenstufe>("void SetWaffenstufe( uint Waffe, uint Stufe)");
    Global<&IstPistoleGolden>("bool IstPistoleGolden()");
    Global<&GetPistoleGolden>("uint GetPistoleGolden()");
    Global<&SetPistoleGolden>("void SetPistoleGolden( uint Praesenz)");
    Global<&GetRuestungstufe>("uint GetRuestungstufe()");
    Global<&GetRuestungPraesenz>("uint GetRuestungPraesenz()");
    Global<&SetRuestungPraesenz>("void SetRuestungPraesenz( uint Praesenz)");
    Global<&GibErrungenschaftSkript>("void GibErrungenschaft( const string& pID)");
    Global<&GetProfilFloat>("float GetProfilFloat( const string& in)");
    Global<&SetProfilFloat>("void SetProfilFloat( const string& in, float)");
    Global<&GetGeld>("uint GetGeld()");
    Global<&SetGeld>("void SetGeld( uint)");
    Global<&GibGeld>("void GibGeld( uint)");
    Global<&GetSchwierigkeit>("uint GetSchwierigkeit()");
}
}
