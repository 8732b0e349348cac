// Hiscore.h -- blocking upload and fetch of the high-score boards, for background tasks.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

class SteamHelfer;

namespace Hiscore
{
struct Entry
{
    // 1 = best.
    int32_t rank = 0;
    std::string name;
    int64_t score = 0;
};

// Sends the score to the board (the board keeps the user's best); returns when it was sent, when the request
// failed, or after ten seconds.
void LadePunkteHoch(const std::string& brett, int64_t punkte);
// At most `anzahl` rows by ascending rank: the best entry, the rows around the user, the friends, then the top
// rows until the table is full. Empty without the service or the board. Blocks up to ten seconds per request.
std::vector<Entry> HoleBestenliste(const std::string& brett, unsigned anzahl);

// The clock and the pause of the waits; tests put a clock of their own here.
struct Uhr
{
    std::function<std::chrono::steady_clock::time_point()> jetzt = [] { return std::chrono::steady_clock::now(); };
    std::function<void(std::chrono::milliseconds)> schlafe = [](std::chrono::milliseconds d) {
        std::this_thread::sleep_for(d);
    };
};
Uhr& GetUhr();
constexpr std::chrono::seconds Frist{10};

// Waits until the request is done or ten seconds have passed, polling every 100 ms; on the main thread it runs
// the service's pump every 10 ms instead, since the results arrive only through it.
void Warte(const SteamHelfer& helfer);
// The main thread's wait for a background task that needs the pump: pumps every 10 ms until it has ended.
void WartePumpend(std::future<void>& aufgabe);
}
