// OnlineBestenlisten.h -- high-score boards on this machine, answered through asynchronous calls.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "OnlineAufrufe.h"

class OnlineFreunde;
class TSpeicher;

using BestenlistenHandle = uint64_t;

// The payload of FindOrCreateLeaderboard's result.
struct BestenlisteGefunden
{
    BestenlistenHandle liste = 0;
    bool gefunden = false;
};

// The payload of DownloadLeaderboardEntries's result: read the rows with GetDownloadedLeaderboardEntry.
struct BestenlistenGeladen
{
    BestenlistenHandle liste = 0;
    uint64_t eintraege = 0;
    int32_t anzahl = 0;
};

// Named as ::BestenlistenEintrag below: the game's menus have a Spiel::BestenlistenEintrag, and a file that
// has taken in namespace Spiel before reading this header would otherwise find both.
struct BestenlistenEintrag
{
    uint64_t benutzer = 0;
    // 1 = best.
    int32_t rang = 0;
    int32_t punkte = 0;
};

// One file per board in the folder ("<name>.blst", segment 'BLST': the name, the count, then per row the user,
// his name and the score), sorted best first; a user holds one row. Every board sorts descending; the keep-best
// upload keeps a user's higher score, the other method replaces it. The three request kinds all answer from the
// local board: global ranks start..end, ranks around the local user (offsets start..end from his rank, nothing
// when he has no row), and the rows of the friends and the user himself.
//
// Calls run on workers and their results reach their targets only through OnlineAufrufe's pump on the main
// thread. Safe from any thread.
class OnlineBestenlisten
{
public:
    static constexpr uint32_t Version = 256;
    static constexpr uint32_t MaxZeilen = 100000;
    static constexpr size_t MaxNamenLaenge = 128;
    static constexpr const char* Endung = ".blst";

    enum Anfrage : int
    {
        Global = 0,
        UmBenutzer = 1,
        Freunde = 2,
    };
    enum Methode : int
    {
        Ersetzen = 0,
        BehalteBesten = 1,
    };

    // Tests of the failure paths: every search is answered "not found", with an I/O failure, or never (the
    // call handle is 0).
    enum class Stoerung
    {
        Keine,
        NichtGefunden,
        IoFehler,
        KeineAntwort,
    };

    OnlineBestenlisten(std::filesystem::path ordner, OnlineAufrufe& aufrufe, OnlineFreunde& freunde);
    // Waits for the work of every call it started.
    ~OnlineBestenlisten();
    OnlineBestenlisten(const OnlineBestenlisten&) = delete;
    OnlineBestenlisten& operator=(const OnlineBestenlisten&) = delete;

    static bool IstGueltigerName(std::string_view name);

    // The call handle; its result's payload is BestenlisteGefunden. 0 when nothing was started.
    OnlineAufrufNummer FindOrCreateLeaderboard(const std::string& name, int sortierung, int anzeige);
    // The payload is BestenlistenGeladen.
    OnlineAufrufNummer DownloadLeaderboardEntries(BestenlistenHandle liste, int anfrage, int start, int ende);
    bool GetDownloadedLeaderboardEntry(uint64_t eintraege, int32_t index, ::BestenlistenEintrag& aus);
    // Its result carries no payload.
    OnlineAufrufNummer UploadLeaderboardScore(BestenlistenHandle liste, int methode, int32_t punkte);

    void SetStoerung(Stoerung neu);
    // Each call's work waits this long before it answers.
    void SetVerzoegerung(std::chrono::milliseconds dauer);
    // Puts another user's row on a board (made when missing) and writes it; for tests and tools.
    void SetzeEintrag(const std::string& liste, uint64_t benutzer, const std::string& name, int32_t punkte);
    // The board's rows best first; empty for an unknown board.
    std::vector<::BestenlistenEintrag> GetZeilen(const std::string& liste);

    struct Zeile
    {
        uint64_t benutzer = 0;
        std::string name;
        int32_t punkte = 0;
    };
    // The file's form; Lies throws Quarn_Ausnahme on malformed bytes and returns the rows sorted.
    static void Schreibe(const std::string& name, const std::vector<Zeile>& zeilen, TSpeicher& speicher);
    static std::vector<Zeile> Lies(TSpeicher& speicher, std::string& name);

private:
    struct Brett
    {
        std::string name;
        std::vector<Zeile> zeilen;
    };

    // With the lock held.
    Brett& HoleBrett(const std::string& name);
    Brett* BrettVon(BestenlistenHandle liste);
    void SpeichereBrett(const Brett& brett);
    static void Sortiere(std::vector<Zeile>& zeilen);
    OnlineAufrufNummer Starte(std::function<OnlineAufrufErgebnis()> arbeit);

    std::filesystem::path ordner;
    OnlineAufrufe& aufrufe;
    OnlineFreunde& freunde;
    std::mutex sperre;
    std::condition_variable keinerLaeuft;
    // Calls started whose work has not ended.
    int laufend = 0;
    std::map<std::string, BestenlistenHandle> handles;
    std::deque<Brett> bretter;
    std::map<uint64_t, std::vector<::BestenlistenEintrag>> geladen;
    uint64_t naechsteLadung = 1;
    Stoerung stoerung = Stoerung::Keine;
    std::chrono::milliseconds verzoegerung{0};
};
