// PlattformShellTest.cpp -- addresses go to xdg-open as one argument, with no shell in between; a missing
// xdg-open is reported.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "PlattformSystem.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
// PATH points at a folder of the test's for as long as it lives.
struct Pfad
{
    explicit Pfad(const std::filesystem::path& ordner) : vorher(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        setenv("PATH", ordner.c_str(), 1);
    }
    ~Pfad() { setenv("PATH", vorher.c_str(), 1); }
    std::string vorher;
};

TEST(PlattformShell, AdresseBleibtEinArgument)
{
    TestOrdner ordner;
    const auto ausgabe = ordner.pfad / "aufruf.txt";
    const auto skript = ordner.pfad / "xdg-open";
    // Builtins only: the PATH of the test holds nothing but this script.
    SchreibeTestDatei(skript, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + ausgabe.string() + "'\n");
    chmod(skript.c_str(), 0755);
    Pfad pfad(ordner.pfad);
    // Blanks, quotes and a ';' would split or run commands in a shell string; here they are one argument.
    const std::string adresse = "https://example.org/a b?x='1';touch " + (ordner.pfad / "boese").string();
    ASSERT_EQ(PlattformSystem::OeffneMitShell(adresse), 0);
    // The script runs in a process of its own; only a script that never runs takes a minute.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (LiesTestDatei(ausgabe).empty() && std::chrono::steady_clock::now() < ende)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(LiesTestDatei(ausgabe), "1|" + adresse);
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "boese"));
}

TEST(PlattformShell, OhneXdgOpenGemeldet)
{
    TestOrdner leer;
    Pfad pfad(leer.pfad);
    EXPECT_EQ(PlattformSystem::OeffneMitShell("https://example.org/"), ENOENT);
}
}
