// Quarn_System.h -- application and per-user folders, the quit flag, window presence, the event poll.
#pragma once

#include <boost/signals2/signal.hpp>
#include <filesystem>
#include <functional>
#include <optional>

class Quarn_System
{
public:
    enum Praesenz
    {
        Vorne = 0,
        OhneFokus = 1,
        Minimiert = 2
    };

    // Fixes the folders from the running executable and the user's data folder, when the system services
    // are plugged in already; otherwise the application calls FindeOrdner once it has plugged them in.
    Quarn_System();
    // For tests: the executable path and the user's data base as the system would report them.
    Quarn_System(const std::optional<std::filesystem::path>& exePfad,
                 const std::optional<std::filesystem::path>& datenBasis);

    // Fixes the folders through the plugged-in system services.
    void FindeOrdner();

    // Presence rule of the window callbacks; the signal fires only on a change.
    void SetFokus(bool fokus);
    void SetMinimiert(bool minimiert);

    Praesenz praesenz = Vorne;
    bool sichtbar = true;
    bool fokussiert = true;
    bool beenden = false;
    std::filesystem::path benutzerOrdner;
    std::filesystem::path anwendungsOrdner;
    std::function<void()> EreignisPumpe;
    boost::signals2::signal<void(Praesenz)> praesenzSignal;

private:
    void Init(const std::optional<std::filesystem::path>& exePfad,
              const std::optional<std::filesystem::path>& datenBasis);
    void SetzePraesenz(Praesenz neu);
};

extern Quarn_System gSystem;
