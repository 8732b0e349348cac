// EvdevEingabe.h -- the multi-device back end over /dev/input/event*: every physical mouse and
// keyboard separately (X11 and Wayland alike). Events count only while the window has the focus.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EvdevLeser.h"
#include "GlfwBasis.h"
#include "X11Tastenbelegung.h"

struct libevdev;

class EvdevEingabe : public GlfwBasis
{
public:
    // Throws std::runtime_error unless a mouse and a keyboard can be read in the folder.
    explicit EvdevEingabe(void* fenster, const std::filesystem::path& ordner = "/dev/input");
    ~EvdevEingabe() override;

protected:
    void LiesEreignisse() override;

private:
    struct Quelle
    {
        int fd = -1;
        libevdev* geraet = nullptr;
        std::unique_ptr<EvdevLeser> leser;
        std::filesystem::path pfad;
        // What a returning device is known by.
        std::string name;
        std::string phys;
    };
    bool Oeffne(const std::filesystem::path& pfad);
    // Devices plugged in while running: the folder is looked at again once a second.
    void SucheNeue();
    void Schliesse(Quelle& q);

    std::filesystem::path ordner;
    std::chrono::steady_clock::time_point letzteSuche;
    std::unique_ptr<X11Tastenbelegung> belegung;
    std::vector<Quelle> quellen;
};

// Orders /dev/input's event nodes by number (event2 before event10); other names come first.
bool EvdevVorher(const std::filesystem::path& a, const std::filesystem::path& b);
// Any /dev/input/event* that can be opened for reading.
bool EvdevLesbar(const std::filesystem::path& ordner = "/dev/input");
