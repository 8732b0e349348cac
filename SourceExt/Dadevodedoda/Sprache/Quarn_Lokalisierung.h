// Quarn_Lokalisierung.h -- translation of message ids through one catalogue per language, English as fallback.
#pragma once

#include <filesystem>
#include <string>

class Quarn_Lokalisierung
{
public:
    static constexpr int AnzahlSprachen = 8;

    // Loads "<code>.mo" of every language from the folder and selects the language from `sprache`, or from
    // the system language when `sprache` is outside 0..7. May be called again; it starts over.
    static void Init(const std::filesystem::path& ordner);

    // Makes language 0..7 current and stores it in `sprache` when its catalogue loaded.
    static void Wechsle(int index);

    // The current catalogue's text, else the English one's, else the id itself. Never throws.
    static std::string Uebersetze(const char* id);

    // Whether the catalogue file of language 0..7 was read: a language without one would only show English.
    static bool HatKatalog(int index);

    // The current language number (0 before Init).
    static int GetIndex();

    // The catalogue file code ("de_DE") and the name key ("TXT_SPRACHE_DEUTSCH") of a language; empty outside 0..7.
    static const char* GetCode(int index);
    static const char* GetNamensSchluessel(int index);
};
