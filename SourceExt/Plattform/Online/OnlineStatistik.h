// OnlineStatistik.h -- the player's achievements and statistics, kept in a file of the per-user folder.
#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

class TSpeicher;

// Unlocks live in memory until StoreStats writes them (segment 'ERFO': the count, then every id). The game keeps
// no statistic values of its own here; resetting the statistics resets the achievements with them when asked.
// A file that cannot be read is set aside as ".bak" and the store starts empty. All calls are safe from any
// thread.
class OnlineStatistik
{
public:
    static constexpr const char* DateiName = "errungenschaften.erfo";
    static constexpr uint32_t Version = 256;
    // Ids are 1 to 128 printable bytes; a file claiming more entries than this is refused.
    static constexpr size_t MaxIdLaenge = 128;
    static constexpr uint32_t MaxAnzahl = 4096;

    explicit OnlineStatistik(std::filesystem::path ordner);

    static bool IstGueltigeId(std::string_view id);

    // False for an invalid id or a full store.
    bool SetAchievement(const std::string& id);
    // False for an invalid id; erreicht says whether it is unlocked.
    bool GetAchievement(const std::string& id, bool& erreicht) const;
    // Writes the store; false when the write failed (logged).
    bool StoreStats();
    bool ResetAllStats(bool auchErrungenschaften);

    std::set<std::string> GetErreichte() const;
    const std::filesystem::path& GetDatei() const { return datei; }
    // How often StoreStats ran, for tests that watch the game's calls.
    int GetSpeicherungen() const;

    // The file's form; Lies throws Quarn_Ausnahme on malformed bytes.
    static void Schreibe(const std::set<std::string>& ids, TSpeicher& speicher);
    static std::set<std::string> Lies(TSpeicher& speicher);

private:
    std::filesystem::path datei;
    mutable std::mutex sperre;
    std::set<std::string> erreicht;
    int speicherungen = 0;
};
