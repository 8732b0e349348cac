// ProfilSpielstand.cpp -- the profile's save-game storage: background writes, slots, reading, listing.
#include "Profil/Profil.h"

#include <algorithm>

#include "Absturz/Quarn_AbsturzDienste.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "OnlineDienst.h"
#include "OnlineSpeicher.h"
#include "Profil/SpielstandDatei.h"

namespace Logik
{
namespace
{
// Stores the profile's save games in remote storage and reads, deletes and lists them. One write
// at a time runs on a worker thread, held in offenesSchreiben, and the operations here wait for it
// first, so they see its file. A save gets its file name or slot, then StarteSchreiben numbers it
// one above the highest number in the list and hands the buffer to the worker. Loading takes the
// whole file and lets EntpackeSpielstand unpack it.
constexpr const char* Endung = ".save";
// Must equal the length of Endung; ListeSpielstaende uses it to test that a match ends the name.
constexpr size_t EndungLaenge = 5;

// What orders a save-game file among the others: its write number and its time.
void LiesReihenfolge(OnlineSpeicher& speicher, const std::string& datei, SpielstandEintrag& eintrag)
{
    uint8_t kopf[SpielstandKopfGroesse] = {};
    const int32_t gelesen = speicher.FileRead(datei, kopf, int32_t(sizeof kopf));
    // A negative result counts as 0 bytes, as the cast would turn it into a huge size. Zero bytes
    // give no number and mark the entry as damaged.
    const std::optional<uint64_t> nummer = SpielstandNummer(kopf, size_t(std::max(gelesen, 0)));
    eintrag.nummer = nummer.value_or(0);
    eintrag.kaputt = !nummer;
    eintrag.zeit = speicher.GetFileTimestamp(datei);
}
}

std::string Profil::SpielstandDateiName(const std::string& spielstandName)
{
    // A leading underscore is reserved for the automatic and quick slots.
    const size_t anfang = spielstandName.find_first_not_of('_');
    // Every leading underscore goes: "__a_b" becomes "a_b.save". A name that is empty or all
    // underscores gives npos, which substr would throw on, and takes the fallback below.
    std::string rest = anfang == std::string::npos ? std::string() : spielstandName.substr(anfang);
    if (rest.empty())
        rest = "YourNameGoesHere";
    return rest + Endung;
}

void Profil::WarteAufSchreiben()
{
    // get() leaves the future invalid, so repeated waits within one operation return at once.
    if (offenesSchreiben.valid())
        offenesSchreiben.get();
}

// Numbers 3, 7 and 0 in the list give the new save 8; an empty list gives 1.
void Profil::StarteSchreiben(std::string dateiName, TSpeicher daten)
{
    // Every caller waited for the write before: the list holds every save game written so far.
    uint64_t nummer = 1;
    for (const SpielstandEintrag& e : ListeSpielstaende())
        // A damaged number at the top of the range is matched, not wrapped to 0; the time decides the tie.
        nummer = std::max(nummer, e.nummer == UINT64_MAX ? e.nummer : e.nummer + 1);
    // The future has to be kept: one from std::async blocks in its destructor, so dropping it
    // would make the caller wait for the write.
    offenesSchreiben = std::async(
        std::launch::async,
        [](TSpeicher daten, std::string ordner, std::string name, uint64_t nummer) {
            AbsturzDienste().RichteThreadEin();
            SchreibeSpielstandDatei(std::move(daten), std::move(ordner), std::move(name), nummer);
        },
        std::move(daten), pfad, std::move(dateiName), nummer);
}

void Profil::SpeichereSpielstand(const std::string& spielstandName, TSpeicher daten)
{
    WarteAufSchreiben();
    StarteSchreiben(SpielstandDateiName(spielstandName), std::move(daten));
}

void Profil::SpeichereAutoSpielstand(TSpeicher daten)
{
    // The previous write must be finished before a slot is chosen, or two saves in a row could
    // pick the same one.
    WarteAufSchreiben();
    StarteSchreiben("_autosave" + std::to_string(WaehleSpielstandPlatz("_autosave")) + Endung, std::move(daten));
}

void Profil::SpeichereSchnellSpielstand(TSpeicher daten)
{
    WarteAufSchreiben();
    StarteSchreiben("_quicksave" + std::to_string(WaehleSpielstandPlatz("_quicksave")) + Endung, std::move(daten));
}

// Takes the first free slot from 0 to 4, else the oldest. Numbers 11, 12, 8, 9, 10 give slot 2. A
// damaged save counts as newer, so it is overwritten only when all five are damaged.
unsigned int Profil::WaehleSpielstandPlatz(const std::string& praefix)
{
    WarteAufSchreiben();
    OnlineSpeicher* speicher = OnlineDienst::Speicher();
    if (!speicher)
        return 0;
    unsigned int aeltester = 0;
    SpielstandEintrag aeltestes;
    for (unsigned int i = 0; i < 5; ++i)
    {
        const std::string datei = praefix + char('0' + i) + Endung;
        if (!speicher->FileExists(datei))
            return i;
        SpielstandEintrag eintrag;
        LiesReihenfolge(*speicher, datei, eintrag);
        if (i == 0 || IstNeuer(aeltestes, eintrag))
        {
            aeltester = i;
            aeltestes = eintrag;
        }
    }
    return aeltester;
}

void Profil::LadeSpielstand(const std::string& spielstandName, TSpeicher& daten)
{
    WarteAufSchreiben();
    // The name is used as listed, without SpielstandDateiName, so "_autosave0" reaches its slot.
    const std::string dateiName = spielstandName + Endung;
    OnlineSpeicher* speicher = OnlineDienst::Speicher();
    if (!speicher)
    {
        daten.Zurueckspulen();
        return;
    }
    const int32_t groesse = speicher->GetFileSize(dateiName);
    TSpeicher datei(groesse > 0 ? uint32_t(groesse) : 0);
    if (groesse <= 0 || speicher->FileRead(dateiName, datei.GetDaten(), groesse) != groesse)
    {
        gKonsole.Print("?Unable to read savegame \"%s\".", dateiName.c_str());
        QUARN_WIRF("Unable to read savegame.", "Logik::Profil::LadeSpielstand");
    }
    datei.SetGroesse(uint32_t(groesse));
    // Throws for a damaged file; `daten` is replaced only once unpacking has succeeded.
    EntpackeSpielstand(datei, daten, dateiName);
}

void Profil::LoescheSpielstand(const std::string& spielstandName)
{
    // Without this wait, a running write could bring the file back after its deletion.
    WarteAufSchreiben();
    if (OnlineSpeicher* speicher = OnlineDienst::Speicher())
        speicher->FileDelete(spielstandName + Endung);
}

std::vector<SpielstandEintrag> Profil::ListeSpielstaende()
{
    WarteAufSchreiben();
    std::vector<SpielstandEintrag> liste;
    OnlineSpeicher* speicher = OnlineDienst::Speicher();
    if (!speicher)
        return liste;
    const int32_t anzahl = speicher->GetFileCount();
    for (int32_t i = 0; i < anzahl; ++i)
    {
        int32_t groesse = 0;
        const std::string datei = speicher->GetFileNameAndSize(i, groesse);
        // Only names whose one ".save" is their end are save games. An empty one stays in the list as damaged:
        // it may be the save the player expects to continue from.
        const size_t stelle = datei.find(Endung);
        // "Haus.save" matches at 4, and 4 + 5 is its size, so it stays; "Haus.save.bak" and
        // "a.save.save" are skipped.
        if (stelle == std::string::npos || stelle + EndungLaenge != datei.size())
            continue;
        SpielstandEintrag eintrag;
        eintrag.name = datei.substr(0, stelle);
        if (datei.rfind("_autosave", 0) == 0)
            eintrag.art = SpielstandEintrag::Automatisch;
        else if (datei.rfind("_quicksave", 0) == 0)
            eintrag.art = SpielstandEintrag::Schnell;
        LiesReihenfolge(*speicher, datei, eintrag);
        liste.push_back(std::move(eintrag));
    }
    return liste;
}
}
