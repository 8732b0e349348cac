// TileSkripte.cpp -- the tile and ground scripts: generated as functions of the module "tiles" after every load.
#include <cstdio>
#include <utility>

#include "Inhalte/TileVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Logik.h"
#include "Objekte/SpielerObjekt.h"
#include "Skript/SkriptHuelle.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Karte.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
constexpr const char* kModul = "tiles";

std::string Name(const char* format, uint32_t index)
{
    char puffer[48];
    std::snprintf(puffer, sizeof(puffer), format, unsigned(index));
    return puffer;
}

// The text is taken as it stands: without a final line feed the closing brace lands on its last line.
void Funktion(SkriptQuellen& quelle, const std::string& kopf, const char* parameter, const std::string& text,
              std::string skript)
{
    quelle.Haenge(kopf + parameter + "\n{\n", text, "}\n\n", std::move(skript), "");
}
}

void TileVerwaltung::ErzeugeSkriptModul()
{
    // Tools and tests that read tiles without a script engine keep every script null.
    if (SkriptVerwaltung::GetEngine())
        SkriptVerwaltung::ErzeugeModul(kModul);
}

void TileVerwaltung::VernichteSkriptModul() noexcept
{
    if (!SkriptVerwaltung::GetEngine())
        return;
    try
    {
        SkriptVerwaltung::VernichteModul(kModul);
    }
    catch (const Quarn_Ausnahme& e)
    {
        // Called from the destructor, which must not throw.
        gKonsole.Print("!%s", e.meldung.c_str());
    }
}

SkriptQuellen TileVerwaltung::ErzeugeSkriptQuelle() const
{
    SkriptQuellen quelle;
    quelle.text.reserve(100000);
    for (auto it = tiles.begin(); it != tiles.end(); ++it)
    {
        const TileDaten& t = *it;
        if (!t.zerstoerSkript.empty())
            Funktion(quelle, Name("SchadenReaktion MachKaputt_%u", it.GetIndex()),
                     "(uint x, uint y, uint layer, TVektor richtung, float schaden, MonsterObjekt@ taeter)",
                     t.zerstoerSkript, Name("MachKaputt_%u", it.GetIndex()));
        if (!t.sammelSkript.empty())
            Funktion(quelle, Name("void SammleEin_%u", it.GetIndex()),
                     "(uint x, uint y, uint layer, SpielerObjekt@ spieler)", t.sammelSkript,
                     Name("SammleEin_%u", it.GetIndex()));
    }
    for (size_t j = 0; j < boeden.size(); ++j)
        if (!boeden[j].skript.empty())
            Funktion(quelle, Name("float BodenBeitritt_%u", uint32_t(j)), "(MonsterObjekt@ obj)", boeden[j].skript,
                     Name("BodenBeitritt_%u", uint32_t(j)));
    return quelle;
}

void TileVerwaltung::KompiliereSkripte()
{
    // No pointer of an earlier build may survive, whatever happens below.
    for (TileDaten& t : tiles)
    {
        t.machKaputt = nullptr;
        t.sammleEin = nullptr;
    }
    for (BodenDaten& b : boeden)
        b.bodenBeitritt = nullptr;
    if (!SkriptVerwaltung::GetEngine())
        return;

    asIScriptModule* modul = nullptr;
    try
    {
        // A fresh module for every build: a pooled context may still hold a function of the last one, and
        // the engine refuses to rebuild a module in use. Such a function lives on while it is referenced.
        try
        {
            SkriptVerwaltung::VernichteModul(kModul);
        }
        catch (const Quarn_Ausnahme&)
        {
            // None yet: the engine was started after this manager.
        }
        SkriptVerwaltung::ErzeugeModul(kModul);
        // Read from the cache or from the XML, the scripts are the XML's.
        SkriptVerwaltung::SetHerkunft(kModul, gDatenVerzeichnis + "Tiles.xml");
        const SkriptQuellen quelle = ErzeugeSkriptQuelle();
        // The engine calls an empty text "nothing built"; the empty module is the right result for it.
        if (!quelle.text.empty())
            SkriptVerwaltung::Kompiliere(kModul, quelle);
        modul = SkriptVerwaltung::GetModul(kModul);
    }
    catch (const Quarn_Ausnahme& e)
    {
        gKonsole.Print("Fehler beim Übersetzen der Tile-Skripte von %s (%s:%d): %s", e.funktion.c_str(),
                       e.datei.c_str(), e.zeile, e.meldung.c_str());
        return;
    }
    for (auto it = tiles.begin(); it != tiles.end(); ++it)
    {
        TileDaten& t = *it;
        if (!t.zerstoerSkript.empty())
            t.machKaputt = modul->GetFunctionByName(Name("MachKaputt_%u", it.GetIndex()).c_str());
        if (!t.sammelSkript.empty())
            t.sammleEin = modul->GetFunctionByName(Name("SammleEin_%u", it.GetIndex()).c_str());
    }
    for (size_t j = 0; j < boeden.size(); ++j)
        if (!boeden[j].skript.empty())
            boeden[j].bodenBeitritt = modul->GetFunctionByName(Name("BodenBeitritt_%u", uint32_t(j)).c_str());
}

namespace
{
// The collect script, now: the caller has passed the gate of the level's runs.
void LaufeSammelSkript(asIScriptFunction* funktion, uint32_t x, uint32_t y, uint32_t ebene, SkriptGriff* spieler,
                       uint32_t index)
{
    asIScriptContext* kontext = SkriptVerwaltung::GibKontext();
    int r = kontext->Prepare(funktion);
    if (r >= 0)
    {
        kontext->SetArgDWord(0, x);
        kontext->SetArgDWord(1, y);
        kontext->SetArgDWord(2, ebene);
        kontext->SetArgObject(3, spieler);
        r = SkriptVerwaltung::Fuehre(kontext);
    }
    // A script switched off after it failed or was stopped at a bound is skipped quietly; the tile is collected.
    if (r != asEXECUTION_FINISHED && r != SkriptVerwaltung::LaufAbgeschaltet)
        gKonsole.Print("Ausführung des EinsammelSkripts für Tile %d gescheitert.", int(index));
    kontext->Unprepare();
    SkriptVerwaltung::GibKontextFrei(kontext);
}
}

bool TileVerwaltung::SammleEin(Karte& karte, uint32_t x, uint32_t y, uint32_t ebene, BasisObjekt* spieler) const
{
    if (ebene >= Karte::EbenenAnzahl || x >= karte.breite || y >= karte.hoehe)
        return false;
    uint32_t& feld = karte.GetZelle(x, y).tile[ebene];
    const uint32_t index = KartenIndex(feld);
    const TileDaten* t = index ? GetTile(index) : nullptr;
    if (!t || !(t->flags & sammelbar))
        return false;
    // Off the map first: whatever the script does, the tile cannot be collected twice.
    feld = 0;
    asIScriptFunction* funktion = t->sammleEin;
    if (!funktion)
        return true;
    SkriptGriff* wer = SkriptNatives::GriffVon(dynamic_cast<SpielerObjekt*>(spieler));
    const auto sammle = [funktion, x, y, ebene, wer, index] { LaufeSammelSkript(funktion, x, y, ebene, wer, index); };
    // What the pickup gives is the player's as it leaves the map: its run never waits, so no save and no end of the
    // level can come between. It is the collecting player's world's run.
    if (Welt* welt = spieler ? spieler->GetWelt() : nullptr)
        welt->skriptTor.Laufe({funktion, SkriptTor::Art::Sofort}, SkriptTor::Immer, sammle);
    else
        sammle();
    return true;
}
}
