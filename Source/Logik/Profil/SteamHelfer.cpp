// SteamHelfer.cpp -- a request's search, download and upload, and its handlers on the main thread.
#include "Profil/SteamHelfer.h"

#include <algorithm>
#include <any>

#include "OnlineBestenlisten.h"
#include "OnlineDienst.h"
#include "OnlineFreunde.h"

namespace
{
// Runs one leaderboard request in two asynchronous steps. The public calls store the mode and its
// values, then Suche looks up the board; BestenlisteGefunden starts the download or upload the
// mode asks for, and EintraegeGeladen collects the rows. fertig means the request has ended, not
// that it succeeded: after a failure there are simply no rows. suche and ladung hold the pending
// handles for Abbrechen.
constexpr int SortierungAbsteigend = 2;
constexpr int AnzeigeNumerisch = 1;
}

SteamHelfer::~SteamHelfer() { Abbrechen(); }

void SteamHelfer::HoleGlobal(const std::string& brett, int32_t n)
{
    // Mode and count are plain members read by the handler on the main thread, so they must be set
    // before Suche registers it.
    modus = Global;
    anzahl = n;
    Suche(brett);
}

void SteamHelfer::HoleUmSpieler(const std::string& brett, int32_t n)
{
    modus = UmSpieler;
    anzahl = std::max(n, 1);
    Suche(brett);
}

void SteamHelfer::HoleFreunde(const std::string& brett)
{
    modus = Freunde;
    Suche(brett);
}

void SteamHelfer::LadeHoch(const std::string& brett, int64_t neu)
{
    modus = Hochladen;
    punkte = neu;
    Suche(brett);
}

void SteamHelfer::Suche(const std::string& brett)
{
    OnlineBestenlisten* listen = OnlineDienst::Bestenlisten();
    OnlineAufrufe* aufrufe = OnlineDienst::Aufrufe();
    if (!listen || !aufrufe)
    {
        fertig = true;
        return;
    }
    // A handle of 0 registers nothing: the request runs into its time-out.
    const OnlineAufrufNummer nummer = listen->FindOrCreateLeaderboard(brett, SortierungAbsteigend, AnzeigeNumerisch);
    suche = nummer;
    if (nummer != 0)
        aufrufe->Registriere(nummer, [this](const OnlineAufrufErgebnis& e) { BestenlisteGefunden(e); });
}

void SteamHelfer::BestenlisteGefunden(const OnlineAufrufErgebnis& ergebnis)
{
    // The leading :: picks the result type, as the bare name means this method here. The pointer
    // form of any_cast gives null for another type instead of throwing.
    const auto* fund = std::any_cast<::BestenlisteGefunden>(&ergebnis.daten);
    OnlineBestenlisten* listen = OnlineDienst::Bestenlisten();
    OnlineAufrufe* aufrufe = OnlineDienst::Aufrufe();
    if (ergebnis.ioFehler || !fund || !fund->gefunden || !listen || !aufrufe)
    {
        fertig = true;
        return;
    }
    OnlineAufrufNummer nummer = 0;
    switch (modus)
    {
    case Global: nummer = listen->DownloadLeaderboardEntries(fund->liste, OnlineBestenlisten::Global, 1, anzahl); break;
    case UmSpieler: {
        const int32_t unten = (anzahl - 1) / 2;
        nummer = listen->DownloadLeaderboardEntries(fund->liste, OnlineBestenlisten::UmBenutzer, unten - anzahl, unten);
        break;
    }
    case Freunde: nummer = listen->DownloadLeaderboardEntries(fund->liste, OnlineBestenlisten::Freunde, 0, 0); break;
    // Hochladen ends here, once the score is handed over. Only the low 32 bits are sent; scores up
    // to 2147483647 arrive unchanged.
    default: {
        // The upload's own result is not awaited; it is dropped when it comes.
        const OnlineAufrufNummer hoch = listen->UploadLeaderboardScore(fund->liste, OnlineBestenlisten::BehalteBesten,
                                                                       int32_t(uint32_t(uint64_t(punkte))));
        aufrufe->Abmelden(hoch);
        fertig = true;
        return;
    }
    }
    ladung = nummer;
    if (nummer != 0)
        aufrufe->Registriere(nummer, [this](const OnlineAufrufErgebnis& e) { EintraegeGeladen(e); });
}

void SteamHelfer::EintraegeGeladen(const OnlineAufrufErgebnis& ergebnis)
{
    const auto* ladungsDaten = std::any_cast<BestenlistenGeladen>(&ergebnis.daten);
    OnlineBestenlisten* listen = OnlineDienst::Bestenlisten();
    OnlineFreunde* freunde = OnlineDienst::Freunde();
    if (!ergebnis.ioFehler && ladungsDaten && listen && freunde)
        for (int32_t i = 0; i < ladungsDaten->anzahl; ++i)
        {
            BestenlistenEintrag e;
            // A row that cannot be fetched is left out, so there may be fewer rows than the
            // download reported.
            if (listen->GetDownloadedLeaderboardEntry(ladungsDaten->eintraege, i, e))
                eintraege.push_back({e.rang, freunde->GetFriendPersonaName(e.benutzer), int64_t(e.punkte)});
        }
    // Set after the last row, so a worker that sees the flag finds the rows complete.
    fertig = true;
}

void SteamHelfer::Abbrechen()
{
    OnlineAufrufe* aufrufe = OnlineDienst::Aufrufe();
    if (!aufrufe)
        return;
    // The search first: its handler may still start the download, whose number is read only after it.
    aufrufe->Abmelden(suche.exchange(0));
    // exchange(0) forgets the handle, so the destructor does not cancel it again after
    // NimmEintraege.
    aufrufe->Abmelden(ladung.exchange(0));
}

std::vector<Hiscore::Entry> SteamHelfer::NimmEintraege()
{
    Abbrechen();
    return std::move(eintraege);
}
