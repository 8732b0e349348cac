// TestOrdner.h -- a fresh temporary folder per test, removed afterwards.
#pragma once

#include <filesystem>
#include <random>
#include <string>

// Owns a randomly numbered folder in the system's temporary directory from construction to
// destruction.
struct TestOrdner
{
    std::filesystem::path pfad;
    TestOrdner()
    {
        std::random_device zufall;
        pfad = std::filesystem::temp_directory_path() / ("tellwick-test-" + std::to_string(zufall()));
        std::filesystem::create_directories(pfad);
    }
    ~TestOrdner()
    {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code fehler;
        std::filesystem::remove_all(pfad, fehler);
    }
    TestOrdner(const TestOrdner&) = delete;
    TestOrdner& operator=(const TestOrdner&) = delete;
};
