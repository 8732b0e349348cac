// OnlineSpeicherTest.cpp -- remote storage over a folder: names, index, timestamps, atomic writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineSpeicher.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
bool Schreibe(OnlineSpeicher& s, const std::string& name, const std::string& inhalt)
{
    return s.FileWrite(name, inhalt.data(), int32_t(inhalt.size()));
}

std::string Lies(OnlineSpeicher& s, const std::string& name)
{
    std::string inhalt(size_t(s.GetFileSize(name)), '\0');
    // FileRead returns the number of bytes it read, and the string is cut to that. A short read
    // shows up as a shorter string instead of one padded with zero bytes.
    inhalt.resize(size_t(s.FileRead(name, inhalt.data(), int32_t(inhalt.size()))));
    return inhalt;
}
}

TEST(OnlineSpeicher, NamenPruefung)
{
    struct Fall
    {
        // A std::string rather than a char pointer, so that a name can hold a zero byte. The entry
        // built with length 9 keeps its zero; a plain literal would end there and leave the valid
        // name "null".
        std::string name;
        bool gueltig;
    };
    // The length limit is tested on both sides, 200 and 201. A dot is refused at the start or
    // doubled but allowed to recur, as in a.save.save, and the ä passes while control characters
    // do not.
    const Fall faelle[] = {
        {"profil.pff", true},
        {"_autosave0.save", true},
        {"a.save.save", true},
        {"Mein Spielstand ä.save", true},
        {std::string(200, 'x'), true},
        {std::string(201, 'x'), false},
        {"", false},
        {".", false},
        {"..", false},
        {".versteckt", false},
        {"a..b", false},
        {"ordner/datei", false},
        {"ordner\\datei", false},
        {"/etc/passwd", false},
        {std::string("null\0byte", 9), false},
        {"zeile\numbruch", false},
        {"tab\tname", false},
        {"entf\x7f", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(OnlineSpeicher::IstGueltigerName(f.name), f.gueltig) << f.name;
}

TEST(OnlineSpeicher, UngueltigeNamenBeruehrenKeineDatei)
{
    TestOrdner ordner;
    OnlineSpeicher s(ordner.pfad / "remote");
    // Joined to the storage folder unchecked, this name would land beside remote, which is where
    // the test looks for it afterwards.
    EXPECT_FALSE(Schreibe(s, "../draussen", "x"));
    EXPECT_FALSE(Schreibe(s, ".temp-1", "x"));
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "draussen"));
    EXPECT_EQ(s.GetFileCount(), 0);
    char puffer[4];
    EXPECT_EQ(s.FileRead("../remote", puffer, 4), 0);
    EXPECT_FALSE(s.FileDelete(".."));
}

TEST(OnlineSpeicher, SchreibenLesenIndexUndLoeschen)
{
    TestOrdner ordner;
    OnlineSpeicher s(ordner.pfad / "remote");
    ASSERT_TRUE(s.IstBereit());
    // Written before a.save, so the index below cannot pass by merely keeping the order of
    // writing.
    ASSERT_TRUE(Schreibe(s, "b.save", "zweites"));
    ASSERT_TRUE(Schreibe(s, "a.save", "erstes"));
    ASSERT_TRUE(Schreibe(s, "leer", ""));
    EXPECT_EQ(LiesTestDatei(ordner.pfad / "remote" / "a.save"), "erstes");
    EXPECT_EQ(Lies(s, "b.save"), "zweites");

    // Index order is the byte order of the names.
    ASSERT_EQ(s.GetFileCount(), 3);
    // The -1 is no possible size, so a call that left the parameter alone would be noticed.
    int32_t groesse = -1;
    EXPECT_EQ(s.GetFileNameAndSize(0, groesse), "a.save");
    EXPECT_EQ(groesse, 6);
    EXPECT_EQ(s.GetFileNameAndSize(1, groesse), "b.save");
    EXPECT_EQ(s.GetFileNameAndSize(2, groesse), "leer");
    EXPECT_EQ(groesse, 0);
    // With three files the valid indices are 0 to 2; one past either end gives an empty name
    // instead of an error.
    EXPECT_EQ(s.GetFileNameAndSize(3, groesse), "");
    EXPECT_EQ(s.GetFileNameAndSize(-1, groesse), "");

    // A larger buffer reads only what is there; a missing file reads nothing.
    char puffer[64] = {};
    EXPECT_EQ(s.FileRead("a.save", puffer, sizeof puffer), 6);
    EXPECT_EQ(s.FileRead("fehlt", puffer, sizeof puffer), 0);
    EXPECT_EQ(s.GetFileSize("fehlt"), 0);
    EXPECT_EQ(s.GetFileTimestamp("fehlt"), 0);

    // A delete has to remove both the index entry and the file on disk, so the two are checked
    // separately. Deleting the same name again then reports false.
    EXPECT_TRUE(s.FileDelete("a.save"));
    EXPECT_FALSE(s.FileExists("a.save"));
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "remote" / "a.save"));
    EXPECT_FALSE(s.FileDelete("a.save"));
    EXPECT_EQ(s.GetFileCount(), 2);
}

TEST(OnlineSpeicher, ZeitstempelSteigenStrengAuchUeberNeustart)
{
    TestOrdner ordner;
    std::vector<int64_t> zeiten;
    {
        OnlineSpeicher s(ordner.pfad / "remote");
        // Writes far quicker than any clock tick must still be ordered.
        for (int i = 0; i < 20; ++i)
        {
            // The names repeat as d0, d1, d2, d0 and so on, so rewriting an existing file must
            // give it a newer time just as a first write does.
            ASSERT_TRUE(Schreibe(s, "d" + std::to_string(i % 3), "x"));
            zeiten.push_back(s.GetFileTimestamp("d" + std::to_string(i % 3)));
        }
    }
    for (size_t i = 1; i < zeiten.size(); ++i)
        EXPECT_GT(zeiten[i], zeiten[i - 1]);

    // A later run sees the same times and writes newer ones, even when the files claim the future.
    const auto zukunft = std::filesystem::file_time_type::clock::now() + std::chrono::hours(24 * 365);
    // Changed behind the storage's back and before the second one opens the folder, so the new
    // time can come from nowhere but the disk.
    std::filesystem::last_write_time(ordner.pfad / "remote" / "d0", zukunft);
    OnlineSpeicher s(ordner.pfad / "remote");
    // The last write had i = 19, and 19 % 3 = 1, so the last time recorded is that of d1.
    EXPECT_EQ(s.GetFileTimestamp("d1"), zeiten[19]);
    const int64_t zukunftsZeit = s.GetFileTimestamp("d0");
    ASSERT_TRUE(Schreibe(s, "neu", "x"));
    // The clock is a year behind d0 here. A time taken from the clock alone would be older, so new
    // times must also stay above the newest one found at the start.
    EXPECT_GT(s.GetFileTimestamp("neu"), zukunftsZeit);
}

TEST(OnlineSpeicher, AbgebrochenesSchreibenLaesstAlteDatei)
{
    TestOrdner ordner;
    const auto remote = ordner.pfad / "remote";
    {
        OnlineSpeicher s(remote);
        ASSERT_TRUE(Schreibe(s, "profil.pff", "alter Inhalt"));
        const int64_t zeit = s.GetFileTimestamp("profil.pff");
        // Armed for one write: the next one fails, and the later write of "neu" succeeds without
        // another call.
        s.SetSchreibAbbruch(4);
        EXPECT_FALSE(Schreibe(s, "profil.pff", "neuer, längerer Inhalt"));
        EXPECT_EQ(LiesTestDatei(remote / "profil.pff"), "alter Inhalt");
        EXPECT_EQ(Lies(s, "profil.pff"), "alter Inhalt");
        // The index must be as untouched as the file: a failed write leaves the old time and size
        // in place.
        EXPECT_EQ(s.GetFileTimestamp("profil.pff"), zeit);
        EXPECT_EQ(s.GetFileCount(), 1);
        // The dead write's temporary is on disk, but never part of the storage.
        size_t dateienAufPlatte = 0;
        for (const auto& e : std::filesystem::directory_iterator(remote))
            dateienAufPlatte += e.is_regular_file();
        // The two are profil.pff and the leftover. The folder is listed directly because
        // GetFileCount() leaves the leftover out.
        EXPECT_EQ(dateienAufPlatte, 2u);
        // The next write works again.
        EXPECT_TRUE(Schreibe(s, "profil.pff", "neu"));
        EXPECT_EQ(LiesTestDatei(remote / "profil.pff"), "neu");
    }
    // The next start clears the leftover.
    OnlineSpeicher s(remote);
    size_t dateienAufPlatte = 0;
    for (const auto& e : std::filesystem::directory_iterator(remote))
        dateienAufPlatte += e.is_regular_file();
    EXPECT_EQ(dateienAufPlatte, 1u);
}

TEST(OnlineSpeicher, FremdeDateienZaehlenNicht)
{
    TestOrdner ordner;
    const auto remote = ordner.pfad / "remote";
    std::filesystem::create_directories(remote / "unterordner");
    SchreibeTestDatei(remote / ".versteckt", "x");
    SchreibeTestDatei(remote / "echt.save", "inhalt");
    // The link has a valid name and leads to an accepted file, so being a link is the one reason
    // to leave it out.
    std::filesystem::create_symlink(remote / "echt.save", remote / "verweis.save");
    {
        // Larger than any file the storage accepts: left out, never allocated for.
        std::ofstream gross(remote / "riesig.save", std::ios::binary);
        // Seeking to the limit and writing one byte there gives a size of MaxDateiGroesse + 1, the
        // smallest that is too large. The block closes the stream, so the full size is there when
        // the storage scans the folder.
        gross.seekp(OnlineSpeicher::MaxDateiGroesse);
        gross.put('x');
    }
    OnlineSpeicher s(remote);
    // One of the five entries counts; the subfolder, the hidden file, the link and the oversized
    // file do not.
    ASSERT_EQ(s.GetFileCount(), 1);
    int32_t groesse = 0;
    EXPECT_EQ(s.GetFileNameAndSize(0, groesse), "echt.save");
    EXPECT_EQ(groesse, 6);
    EXPECT_EQ(s.GetFileSize("riesig.save"), 0);
}

TEST(OnlineSpeicher, OrdnerNichtAnlegbar)
{
    TestOrdner ordner;
    SchreibeTestDatei(ordner.pfad / "datei", "x");
    // The parent of remote is a regular file, so creating the folder fails whatever rights the
    // user has, which removing write permission would not ensure for root.
    OnlineSpeicher s(ordner.pfad / "datei" / "remote");
    // The constructor does not throw on this; the object stays usable, refuses writes and reports
    // no files.
    EXPECT_FALSE(s.IstBereit());
    EXPECT_FALSE(Schreibe(s, "a", "x"));
    EXPECT_EQ(s.GetFileCount(), 0);
}
