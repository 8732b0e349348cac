// OnlineSpeicher.h -- remote storage: the player's files in one flat folder, written atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

// Files are addressed by plain names; a name is valid when it is 1 to MaxNamenLaenge bytes long, does not
// start with '.', and holds no '/', '\\', "..", or control character. Calls with an invalid name fail like
// calls for a missing file. Files on disk with invalid names (the writer's temporaries among them), of
// other kinds, or larger than MaxDateiGroesse are not part of the storage.
//
// A write goes to a temporary file that is flushed, given its timestamp and renamed over the target, so
// a crash leaves either the old or the new file, never a half-written one. Timestamps are nanoseconds
// since 1970 and strictly increase with every write of this process, also against the files found at
// start, so the order of timestamps is the order of writes.
//
// The file index is the byte order of the names. All calls are safe from any thread.
class OnlineSpeicher
{
public:
    static constexpr size_t MaxNamenLaenge = 200;
    static constexpr int32_t MaxDateiGroesse = 100 * 1024 * 1024;

    // Creates the folder when needed; a folder that cannot be made leaves the storage unusable (IstBereit).
    explicit OnlineSpeicher(std::filesystem::path ordner);

    bool IstBereit() const { return bereit; }
    const std::filesystem::path& GetOrdner() const { return ordner; }
    static bool IstGueltigerName(std::string_view name);

    int32_t GetFileCount();
    // The name of the file at that index with its size; an empty name and size 0 for an index out of range.
    std::string GetFileNameAndSize(int32_t index, int32_t& groesse);
    // 0 for a missing file.
    int32_t GetFileSize(const std::string& name);
    // Reads up to `groesse` bytes from the start of the file; the number of bytes read, 0 on failure.
    int32_t FileRead(const std::string& name, void* ziel, int32_t groesse);
    // Replaces (or creates) the whole file; false when nothing was changed.
    bool FileWrite(const std::string& name, const void* daten, int32_t groesse);
    bool FileExists(const std::string& name);
    bool FileDelete(const std::string& name);
    // 0 for a missing file.
    int64_t GetFileTimestamp(const std::string& name);

    // Tests: the next write stops after that many bytes as if the process had died there (the temporary
    // file stays, the target is untouched) and reports failure. Negative turns it off.
    void SetSchreibAbbruch(int64_t nachBytes);

private:
    struct Eintrag
    {
        int64_t groesse = 0;
        int64_t zeit = 0;
    };

    void LiesOrdner();
    bool SchreibeTemporaer(const std::filesystem::path& temp, const void* daten, int32_t groesse, int64_t zeit);

    std::filesystem::path ordner;
    bool bereit = false;
    std::mutex sperre;
    std::map<std::string, Eintrag, std::less<>> dateien;
    int64_t letzteZeit = 0;
    uint64_t tempNummer = 0;
    int64_t schreibAbbruch = -1;
};
