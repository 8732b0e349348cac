// OnlineStatistik.cpp -- achievements in memory and in their file.
#include "OnlineStatistik.h"

#include "Kern/Quarn_Ausnahme.h"
#include "OnlineDatei.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"

namespace
{
// Keeps the set of unlocked ids in memory under one mutex and moves it to and from a segment file.
// The constructor fills the set through Lies and SetAchievement adds to it, but nothing reaches
// the disk until StoreStats serialises the whole set with Schreibe. Schreibe and Lies have to
// agree on the order: segment start, count, ids, end.
constexpr uint32_t Kennung = SegmentKennung("ERFO");
}

OnlineStatistik::OnlineStatistik(std::filesystem::path ordner) : datei(std::move(ordner) / DateiName)
{
    // The assignment happens only once Lies has returned, so a file that makes it throw midway
    // leaves erreicht empty, not half filled.
    OnlineDatei::Lies(
        datei, [this](TSpeicher& s) { erreicht = Lies(s); }, "Errungenschaften");
}

bool OnlineStatistik::IstGueltigeId(std::string_view id)
{
    if (id.empty() || id.size() > MaxIdLaenge)
        return false;
    // Unsigned, so bytes from 0x80 up, as in UTF-8 text, pass; as negative chars they would count
    // as control characters.
    for (unsigned char c : id)
        if (c <= 0x20 || c == 0x7F)
            return false;
    return true;
}

bool OnlineStatistik::SetAchievement(const std::string& id)
{
    if (!IstGueltigeId(id))
        return false;
    std::lock_guard lock(sperre);
    // With 4096 entries a repeated id still succeeds and a new one fails. The written count thus
    // stays within what Lies accepts.
    if (erreicht.size() >= MaxAnzahl && !erreicht.count(id))
        return false;
    erreicht.insert(id);
    return true;
}

bool OnlineStatistik::GetAchievement(const std::string& id, bool& ist) const
{
    ist = false;
    if (!IstGueltigeId(id))
        return false;
    std::lock_guard lock(sperre);
    ist = erreicht.count(id) != 0;
    return true;
}

bool OnlineStatistik::StoreStats()
{
    std::lock_guard lock(sperre);
    ++speicherungen;
    TSpeicher s;
    Schreibe(erreicht, s);
    return OnlineDatei::Schreibe(datei, s, "Errungenschaften");
}

bool OnlineStatistik::ResetAllStats(bool auchErrungenschaften)
{
    std::lock_guard lock(sperre);
    // Clears memory only; the file keeps its ids until the next StoreStats.
    if (auchErrungenschaften)
        erreicht.clear();
    return true;
}

std::set<std::string> OnlineStatistik::GetErreichte() const
{
    std::lock_guard lock(sperre);
    return erreicht;
}

int OnlineStatistik::GetSpeicherungen() const
{
    std::lock_guard lock(sperre);
    return speicherungen;
}

void OnlineStatistik::Schreibe(const std::set<std::string>& ids, TSpeicher& speicher)
{
    TSegmentSchreiber schreiber(speicher, Kennung, Version);
    schreiber.SchreibeUInt(uint32_t(ids.size()));
    for (const std::string& id : ids)
        speicher.SchreibeString(id);
    schreiber.Ende();
}

std::set<std::string> OnlineStatistik::Lies(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, Kennung, Version);
    uint32_t anzahl = 0;
    leser >> anzahl;
    if (anzahl > MaxAnzahl)
        QUARN_MELDE_UND_WIRF("Zu viele Errungenschaften in der Datei.", "OnlineStatistik::Lies");
    std::set<std::string> ids;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        std::string id;
        leser >> id;
        if (!IstGueltigeId(id))
            QUARN_MELDE_UND_WIRF("Ungueltige Errungenschaft in der Datei.", "OnlineStatistik::Lies");
        ids.insert(id);
    }
    leser.Ende();
    return ids;
}
