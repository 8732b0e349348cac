// SpielerAusruestung.cpp -- taking, giving, saving and reading a player's equipment.
#include "Objekte/SpielerAusruestung.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"

#include "Objekte/SpielerObjekt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"

namespace Logik
{
namespace
{
// Carries a player's weapons, flares, lamp and named values as a snapshot that is taken from one
// player object, put onto another, or written to and read from a record. The named values form a
// tree with a fixed bound, and one check measures it for setting, writing and reading alike, so
// whatever is accepted here can be read back. Reading fills a temporary first and replaces the
// target only at the end. The weapons are matched by their place in the list, not by name.
constexpr uint32_t SPAU = SegmentKennung("SPAU");
}

const char* SpielerWerteGrenze::Verletzt(const TEigenschaften& werte)
{
    const TEigenschaften_Serialisierung::Umfang u = TEigenschaften_Serialisierung::Miss(werte);
    if (u.tiefe > MaxTiefe)
        return "tiefer verschachtelt, als ein Pfad reicht";
    // The root counts as a node but is no value, so 1025 nodes are just allowed.
    if (u.knoten - 1 > MaxWerte)
        return "mehr Werte, als ein Spieler hält";
    if (u.bytes > MaxBytes)
        return "mehr Bytes, als ein Spieler hält";
    // Within the count above: the walk is short.
    std::vector<const TEigenschaften*> offen{&werte};
    // Visits the nodes with a list of its own instead of recursion. The order doesn't matter, as
    // one name that is too long decides.
    while (!offen.empty())
    {
        const TEigenschaften* k = offen.back();
        offen.pop_back();
        for (const auto& [schluessel, kind] : k->GetKinder())
        {
            if (schluessel.size() > MaxPfad)
                return "ein Name länger, als ein Pfad sein darf";
            offen.push_back(&kind);
        }
    }
    return nullptr;
}

bool SpielerWerteGrenze::Setze(TEigenschaften& werte, std::string_view pfad, float wert)
{
    // Overwriting a float adds neither a node nor a name, so it needs no measuring.
    if (TEigenschaften* da = werte.FindeKnoten(pfad); da && da->GetWert<float>())
    {
        da->Set<float>("", wert);
        return true;
    }
    // The path as a whole: its names are bounded by its bytes, and its pieces are the levels it nests.
    if (pfad.size() > MaxPfad || size_t(std::count(pfad.begin(), pfad.end(), '.')) >= MaxTiefe)
        return false;
    // Set, measured as the reader measures, and taken back when past the bound: the first node the path made goes
    // with what it made below it, or the node that was there gets back what it held.
    TEigenschaften* vorhanden = &werte;
    std::string neu;
    size_t pos = 0;
    // Follows the path as far as the tree has it. For "a.b.c" with only "a" present, it ends with
    // vorhanden at "a" and neu as "b".
    while (pos < pfad.size())
    {
        // Without a further dot find gives npos, which min turns into the end of the path; pos
        // then lands behind the end and the loop stops.
        const size_t punkt = std::min(pfad.find('.', pos), pfad.size());
        const std::string_view stueck = pfad.substr(pos, punkt - pos);
        pos = punkt + 1;
        auto kind = vorhanden->GetKinder().find(stueck);
        if (kind == vorhanden->GetKinder().end())
        {
            neu = stueck;
            break;
        }
        vorhanden = &kind->second;
    }
    // Filled only when the node at the path was there already without a float. The copy includes
    // the node's children.
    std::optional<TEigenschaften> alt;
    if (neu.empty() && pos >= pfad.size())
        alt.emplace(*vorhanden);
    werte.Set<float>(pfad, wert);
    if (!Verletzt(werte))
        return true;
    // In the example above, removing "b" from "a" takes "c" with it, and "a" is as it was.
    if (alt)
        *vorhanden = std::move(*alt);
    else
        vorhanden->EntferneKind(neu);
    return false;
}

void SpielerWerteGrenze::PruefeFuerSchreiben(const TEigenschaften& werte)
{
    if (const char* grund = Verletzt(werte))
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("Die Werte eines Spielers gehen über ihre Grenze: %s; nicht geschrieben.",
                                               grund),
                             "Logik::SpielerWerteGrenze::PruefeFuerSchreiben");
}

void SpielerWerteGrenze::Lies(TEigenschaften& werte, TSegmentLeser& leser)
{
    TEigenschaften gelesen;
    // The byte limit is handed to the reader because the check below comes only after the tree has
    // been built in memory.
    TEigenschaften_Serialisierung::LiesBinaer(gelesen, leser, MaxBytes);
    if (const char* grund = Verletzt(gelesen))
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("Die Werte eines Spielers gehen über ihre Grenze: %s.", grund),
                             "Logik::SpielerWerteGrenze::Lies");
    werte = std::move(gelesen);
}

void SpielerAusruestung::Uebernimm(const SpielerObjekt& spieler)
{
    aktWaffe = spieler.GetAktWaffe();
    fackelVorhanden = spieler.GetWurffackel()->Vorhanden;
    fackeln = spieler.GetWurffackel()->Muni;
    Taschenlampe = spieler.HatTaschenlampe();
    const auto& liste = spieler.GetWaffen();
    // Stops at the shorter of the two lists; entries beyond the player's weapons keep what they
    // held.
    for (size_t i = 0; i < liste.size() && i < waffen.size(); ++i)
        waffen[i] = {liste[i]->Vorhanden, liste[i]->Muni};
    SpielerWerte = spieler.SpielerWerte;
}

void SpielerAusruestung::WendeAn(SpielerObjekt& spieler) const
{
    WaffeWurffackel* fackel = spieler.GetWurffackel();
    fackel->Vorhanden = fackelVorhanden;
    // A stored 12000 becomes 9999 here; the snapshot itself keeps its number.
    fackel->Muni = std::min(fackeln, SpielerObjekt::MaxMuni);
    spieler.GibTaschenlampe(Taschenlampe);
    const auto& liste = spieler.GetWaffen();
    for (size_t i = 0; i < liste.size() && i < waffen.size(); ++i)
    {
        liste[i]->Vorhanden = waffen[i].vorhanden;
        liste[i]->Muni = std::min(waffen[i].muni, SpielerObjekt::MaxMuni);
    }
    // SetAktWaffe picks the picture by whether the weapon is present, so the loop above has to run
    // first.
    spieler.SetAktWaffe(aktWaffe);
    spieler.SpielerWerte = SpielerWerte;
}

void SpielerAusruestung::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SPAU, Version);
    schreiber << aktWaffe << fackelVorhanden << fackeln << Taschenlampe;
    // No count is written: the record holds exactly AnzahlWaffen pairs, and another number would
    // change its layout.
    for (const WaffenEintrag& w : waffen)
        schreiber << w.vorhanden << w.muni;
    SpielerWerteGrenze::PruefeFuerSchreiben(SpielerWerte);
    TEigenschaften_Serialisierung::SchreibeBinaer(SpielerWerte, schreiber);
    schreiber.Ende();
}

void SpielerAusruestung::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, SPAU, Version);
    // Each read can throw, so all of them go into neu, and this object is touched only after Ende.
    SpielerAusruestung neu;
    leser >> neu.aktWaffe >> neu.fackelVorhanden >> neu.fackeln >> neu.Taschenlampe;
    for (WaffenEintrag& w : neu.waffen)
        leser >> w.vorhanden >> w.muni;
    SpielerWerteGrenze::Lies(neu.SpielerWerte, leser);
    leser.Ende();
    *this = std::move(neu);
}
}
