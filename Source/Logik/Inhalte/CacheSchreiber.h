// CacheSchreiber.h -- a binary cache as it goes to disk (atlas files, then the record that vouches for them), and
// the thread that writes the caches a first start built while the game already shows its menu.
#pragma once

#include <atomic>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "Speicher/TSpeicher.h"

class Quarn_GfxAtlas;

namespace Logik
{
// The bytes of one cache, taken on the game thread; writing them touches nothing the game uses, so it may run on
// any thread. The record is sealed over the atlas files as they then lie on disk and written last: a start that
// finds the record finds whole atlases beside it, and a write cut short anywhere (failure, exit, crash) leaves
// atlas files without a record, which no start trusts.
struct CacheSatz
{
    struct Datei
    {
        std::string pfad;
        TSpeicher inhalt;
    };

    // Removes the old record first, so that from here on no start pairs it with new atlases; then takes each
    // atlas's bytes as they are now, and the record (without its seal).
    // The atlases go to the files of the same place in dateien.
    // quellen: the pictures the atlases were cut from, which the seal names so that an edited one renews the cache.
    static CacheSatz Nimm(std::string satzPfad, TSpeicher satz, const std::vector<std::string>& dateien,
                          std::initializer_list<const Quarn_GfxAtlas*> atlanten, std::vector<std::string> quellen = {});

    // Writes the atlases in order, then the sealed record; a file that already holds the same bytes is left as it
    // is. abbrechen is asked before each file; a failed or abandoned write leaves the record unwritten and answers
    // false. Each file's bytes are let go once written.
    bool Schreibe(const std::atomic<bool>* abbrechen = nullptr);

    std::vector<Datei> atlanten;
    std::vector<std::string> quellen;
    std::string satzPfad;
    TSpeicher satz;
};

// Writes caches on a thread of its own. Nothing it writes is read by the game until it has finished (Fertig), and
// ending it early (the destructor, Abbrechen) stops it before its next file and waits for the one in hand, so an
// exit mid-write leaves no record that vouches for an atlas not written.
class CacheSchreiber
{
public:
    explicit CacheSchreiber(std::vector<CacheSatz> saetze);
    ~CacheSchreiber();
    CacheSchreiber(const CacheSchreiber&) = delete;
    CacheSchreiber& operator=(const CacheSchreiber&) = delete;

    // Whether the thread is done (every cache written, failed or abandoned); never waits.
    bool Fertig() const { return fertig.load(std::memory_order_acquire); }
    // Waits until it is done, leaving the thread to be joined by whoever owns the writer.
    void WarteBisFertig() const { fertig.wait(false, std::memory_order_acquire); }
    // Asks the thread to stop before its next file; does not wait.
    void VerlangeAbbruch() { abbrechen.store(true, std::memory_order_relaxed); }
    bool AbbruchVerlangt() const { return abbrechen.load(std::memory_order_relaxed); }
    // Asks it to stop and waits for it.
    void Abbrechen();
    // Waits until it is done.
    void Warte();
    // Once done: per cache, in the order given, whether it was written whole.
    const std::vector<bool>& Geschrieben() const { return geschrieben; }

private:
    std::vector<CacheSatz> saetze;
    std::vector<bool> geschrieben;
    std::atomic<bool> abbrechen{false};
    std::atomic<bool> fertig{false};
    std::thread faden;
};

// Waits until the writer the game's start-up set going (SchreibeCaches in Logik.h) is done, without handing its
// caches over (PruefeCaches does that in a turn); at once when there is none.
void WarteAufCacheSchreiber();
}
