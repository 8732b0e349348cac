// Quarn_KonsolenBefehl.h -- named console commands, registered by name before the process entry runs.
#pragma once

#include <map>
#include <string>

class Quarn_KonsolenBefehl
{
public:
    using Funktion = void (*)(const std::string& argumente);

    // Registers the command; a second command of the same name replaces the first.
    Quarn_KonsolenBefehl(const char* name, Funktion funktion);
    ~Quarn_KonsolenBefehl();
    Quarn_KonsolenBefehl(const Quarn_KonsolenBefehl&) = delete;
    Quarn_KonsolenBefehl& operator=(const Quarn_KonsolenBefehl&) = delete;

    // Ascending byte order of names; empty until the first registration.
    static std::map<std::string, Quarn_KonsolenBefehl*>& Register();

    std::string name;
    Funktion funktion;
};
