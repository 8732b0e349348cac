// OnlineDienst.h -- start, stop and per-frame pump of the local online services, and their accessors.
#pragma once

#include <filesystem>

class OnlineAufrufe;
class OnlineBestenlisten;
class OnlineFreunde;
class OnlineSpeicher;
class OnlineStatistik;

// The game's online services run on this machine: remote storage is a folder below the per-user folder,
// the persona name is the login name; achievements and the high-score boards live in benutzerOrdner /
// "online". Every accessor returns null until Init has succeeded and after Shutdown; callers treat null as
// "service unavailable".
//
// Init, Shutdown and RunCallbacks belong to the main thread (the one that called Init). The storage may
// also be used from worker threads.
class OnlineDienst
{
public:
    // Tests of the failure paths: while set, Init fails and every accessor stays null.
    static void SetOhneDienst(bool an);
    static bool IstOhneDienst();

    // Opens the services with remote storage in benutzerOrdner / "remote" (created when missing). False in
    // the no-service mode or when the folder cannot be made; the services then stay unavailable.
    static bool Init(const std::filesystem::path& benutzerOrdner);
    // Waits for running calls, drops their undelivered results and closes every service.
    static void Shutdown();
    // Once per frame on the main thread: delivers finished call results to their registered targets.
    static void RunCallbacks();

    static bool IstAktiv();
    static OnlineSpeicher* Speicher();
    static OnlineFreunde* Freunde();
    static OnlineAufrufe* Aufrufe();
    static OnlineStatistik* Statistik();
    static OnlineBestenlisten* Bestenlisten();
};
