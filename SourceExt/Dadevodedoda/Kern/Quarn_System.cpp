// Quarn_System.cpp -- where the game's data and the user's files live, and the window's presence.
#include "Kern/Quarn_System.h"

#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_SystemDienste.h"
#include "Konsole/Quarn_Konsole.h"

// Works out the application and user folders from what the system services report, and turns focus
// and minimise events into one presence value. Both folder paths go through Init; both window
// callbacks store their own flag and then go through SetzePraesenz, which signals listeners.
Quarn_System gSystem;

Quarn_System::Quarn_System()
{
    // The global gSystem is built during static initialisation, when services may not be plugged
    // in yet; its folders then stay empty until FindeOrdner is called.
    if (SystemDiensteEingesteckt())
        FindeOrdner();
}

void Quarn_System::FindeOrdner() { Init(SystemDienste().ExePfad(), SystemDienste().BenutzerDatenBasis()); }

Quarn_System::Quarn_System(const std::optional<std::filesystem::path>& exePfad,
                           const std::optional<std::filesystem::path>& datenBasis)
{
    Init(exePfad, datenBasis);
}

void Quarn_System::Init(const std::optional<std::filesystem::path>& exePfad,
                        const std::optional<std::filesystem::path>& datenBasis)
{
    // A bare file name such as "spiel" has no parent path and counts as unknown too.
    if (!exePfad || !exePfad->has_parent_path())
    {
        gKonsole.Print("!Unable to obtain path to executable.");
        gKonsole.Print("!Now we are all going to die.");
        QUARN_WIRF("Unable to obtain path to game executable.", "Quarn_System::Quarn_System");
    }
    anwendungsOrdner = exePfad->parent_path();
    // An executable in bin32 or bin64 works with the data of the folder above.
    const auto ordnerName = anwendungsOrdner.filename();
    // For example, /opt/spiel/bin64/spiel gives /opt/spiel. The comparison is case-sensitive.
    if ((ordnerName == "bin32" || ordnerName == "bin64") && anwendungsOrdner.has_parent_path())
        anwendungsOrdner = anwendungsOrdner.parent_path();

    if (datenBasis)
        benutzerOrdner = *datenBasis;
    else
    {
        gKonsole.Print("?Unable to obtain path to \"AppData\". Trying application directory...");
        benutzerOrdner = anwendungsOrdner;
    }
    benutzerOrdner /= "Tellwick";
    std::error_code fehler;
    // The existence test comes first because create_directories also returns false for a folder
    // that is already there. With the error_code overloads a failure is printed instead of thrown.
    if (!std::filesystem::is_directory(benutzerOrdner, fehler) &&
        !std::filesystem::create_directories(benutzerOrdner, fehler))
        gKonsole.Print("!Unable to create user data path \"%s\". This will end in tears.",
                       benutzerOrdner.string().c_str());
}

void Quarn_System::SetFokus(bool fokus)
{
    fokussiert = fokus;
    // Minimised wins over focus: focus gained while minimised is only remembered, and
    // SetMinimiert(false) then reports Vorne.
    SetzePraesenz(sichtbar ? (fokussiert ? Vorne : OhneFokus) : Minimiert);
}

void Quarn_System::SetMinimiert(bool minimiert)
{
    sichtbar = !minimiert;
    SetzePraesenz(minimiert ? Minimiert : (fokussiert ? Vorne : OhneFokus));
}

void Quarn_System::SetzePraesenz(Praesenz neu)
{
    if (neu == praesenz)
        return;
    // Stored before the signal, so that listeners reading praesenz see the new value.
    praesenz = neu;
    praesenzSignal(neu);
}
