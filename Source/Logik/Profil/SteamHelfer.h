// SteamHelfer.h -- one high-score request: turns the online service's call results into a flag a worker polls.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "OnlineAufrufe.h"
#include "Profil/Hiscore.h"

// Lives on a worker's stack for one request. The handlers run on the main thread inside the service's pump; the
// worker reads the rows only through NimmEintraege, which first cancels every pending call result: the
// service's unregistering waits for a handler that is running, so no handler touches the rows after that.
class SteamHelfer
{
public:
    enum Modus : int32_t
    {
        Global = 0,
        UmSpieler = 1,
        Freunde = 2,
        Hochladen = 3,
    };

    SteamHelfer() = default;
    // Cancels the pending call results.
    ~SteamHelfer();
    SteamHelfer(const SteamHelfer&) = delete;
    SteamHelfer& operator=(const SteamHelfer&) = delete;

    void HoleGlobal(const std::string& brett, int32_t anzahl);
    void HoleUmSpieler(const std::string& brett, int32_t anzahl);
    void HoleFreunde(const std::string& brett);
    void LadeHoch(const std::string& brett, int64_t punkte);

    void BestenlisteGefunden(const OnlineAufrufErgebnis& ergebnis);
    void EintraegeGeladen(const OnlineAufrufErgebnis& ergebnis);

    // Cancels the pending call results, then hands the rows over (none unless the download completed).
    std::vector<Hiscore::Entry> NimmEintraege();
    bool IstFertig() const { return fertig.load(); }

    int32_t modus = Global;
    int32_t anzahl = 0;
    int64_t punkte = 0;

private:
    void Suche(const std::string& brett);
    void Abbrechen();

    std::vector<Hiscore::Entry> eintraege;
    std::atomic<bool> fertig{false};
    std::atomic<OnlineAufrufNummer> suche{0};
    std::atomic<OnlineAufrufNummer> ladung{0};
};
