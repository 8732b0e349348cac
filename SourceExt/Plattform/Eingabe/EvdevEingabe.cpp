// EvdevEingabe.cpp -- opening, classifying and reading the evdev nodes.
#include "EvdevEingabe.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include <libevdev/libevdev.h>

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

namespace
{
// Reads mice and keyboards directly from the evdev nodes of a folder. The constructor opens each
// node it can use and gives up by throwing if no mouse or no keyboard is found, which lets another
// back end take over. From then on LiesEreignisse does the work: it looks for new nodes, drains
// each open device into its EvdevLeser, and on a read error parks the engine's device in
// `getrennte`. When a device with the same name and phys returns, Oeffne asks for the parked one
// back before creating a new one.
std::vector<std::filesystem::path> EreignisKnoten(const std::filesystem::path& ordner)
{
    std::vector<std::filesystem::path> knoten;
    std::error_code fehler;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner, fehler))
        if (eintrag.path().filename().string().rfind("event", 0) == 0)
            knoten.push_back(eintrag.path());
    std::sort(knoten.begin(), knoten.end(), EvdevVorher);
    return knoten;
}

bool IstMaus(libevdev* g)
{
    return libevdev_has_event_code(g, EV_REL, REL_X) && libevdev_has_event_code(g, EV_REL, REL_Y) &&
           libevdev_has_event_code(g, EV_KEY, BTN_LEFT);
}

bool IstTastatur(libevdev* g)
{
    return libevdev_has_event_code(g, EV_KEY, KEY_A) && libevdev_has_event_code(g, EV_KEY, KEY_Z) &&
           libevdev_has_event_code(g, EV_KEY, KEY_SPACE);
}
} // namespace

// Orders nodes by number, so event2 comes before event10, where plain text order would reverse
// them. Names without a usable number count as -1 and come first; equal numbers fall back to the
// path, which keeps the order strict for std::sort.
bool EvdevVorher(const std::filesystem::path& a, const std::filesystem::path& b)
{
    auto nummer = [](const std::filesystem::path& p) {
        std::string name = p.filename().string();
        // Allows at most nine digits after "event", so std::stoi cannot overflow an int.
        if (name.size() <= 5 || name.size() > 14 || name.rfind("event", 0) != 0)
            return -1;
        std::string s = name.substr(5);
        bool ziffern = std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
        return ziffern ? std::stoi(s) : -1;
    };
    int na = nummer(a), nb = nummer(b);
    return na != nb ? na < nb : a < b;
}

bool EvdevLesbar(const std::filesystem::path& ordner)
{
    for (const auto& p : EreignisKnoten(ordner))
        if (::access(p.c_str(), R_OK) == 0)
            return true;
    return false;
}

EvdevEingabe::EvdevEingabe(void* f, const std::filesystem::path& ordner) : GlfwBasis(f), ordner(ordner)
{
    // Without an X11 display `belegung` stays null, and keyboard readers are given that null.
    if (Display* x = glfwGetX11Display())
        belegung = std::make_unique<X11Tastenbelegung>(x);
    for (const auto& pfad : EreignisKnoten(ordner))
        Oeffne(pfad);
    // Without a mouse or a keyboard of its own (a laptop's touchpad is no evdev mouse) another
    // back end serves the player better.
    if (GetMouseCount() == 0 || GetKeyboardCount() == 0)
    {
        // The destructor does not run when a constructor throws, so the nodes opened so far must
        // be closed here.
        for (Quelle& q : quellen)
            Schliesse(q);
        throw std::runtime_error("no readable evdev mouse or keyboard");
    }
    letzteSuche = std::chrono::steady_clock::now();
}

bool EvdevEingabe::Oeffne(const std::filesystem::path& pfad)
{
    // Non-blocking, so that LiesEreignisse gets -EAGAIN once a device has nothing more, instead of
    // halting the caller.
    int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    libevdev* g = nullptr;
    if (libevdev_new_from_fd(fd, &g) < 0)
    {
        ::close(fd);
        return false;
    }
    // libevdev may return null for either text; empty strings stand in, because both are stored
    // and used to recognise a returning device.
    const char* name = libevdev_get_name(g);
    const char* phys = libevdev_get_phys(g);
    Quelle q{fd, g, nullptr, pfad, name ? name : "", phys ? phys : ""};
    using Art = Orvix::Device::Kind;
    // The mouse test comes first, so a node that passes both tests is used as a mouse only.
    if (IstMaus(g))
    {
        auto* maus = static_cast<Orvix::StandardMouse*>(getrennte.NimmZurueck(Art::Mouse, q.name, q.phys));
        if (!maus)
            maus = NeueMaus();
        q.leser = std::make_unique<EvdevLeser>(maus);
    }
    else if (IstTastatur(g))
    {
        auto* tastatur = static_cast<Orvix::StandardKeyboard*>(getrennte.NimmZurueck(Art::Keyboard, q.name, q.phys));
        if (!tastatur)
            tastatur = NeueTastatur();
        // The lock lights are read on opening, because num lock or caps lock may already be on
        // before the first key event.
        Sperrlichter lichter{libevdev_get_event_value(g, EV_LED, LED_NUML) != 0,
                             libevdev_get_event_value(g, EV_LED, LED_CAPSL) != 0};
        q.leser = std::make_unique<EvdevLeser>(tastatur, belegung.get(), lichter);
    }
    else
    {
        libevdev_free(g);
        ::close(fd);
        return false;
    }
    quellen.push_back(std::move(q));
    return true;
}

void EvdevEingabe::SucheNeue()
{
    // Called with every read of events, but scans the folder at most once a second.
    auto jetzt = std::chrono::steady_clock::now();
    if (jetzt - letzteSuche < std::chrono::seconds(1))
        return;
    letzteSuche = jetzt;
    // Entries closed by LiesEreignisse are removed here, before its loop starts, so `quellen` does
    // not change while it is being walked.
    std::erase_if(quellen, [](const Quelle& q) { return !q.geraet; });
    for (const auto& pfad : EreignisKnoten(ordner))
    {
        bool offen =
            std::any_of(quellen.begin(), quellen.end(), [&](const Quelle& q) { return q.geraet && q.pfad == pfad; });
        if (!offen && Oeffne(pfad))
            Log("Orvix: device \"%s\" connected", libevdev_get_name(quellen.back().geraet));
    }
}

EvdevEingabe::~EvdevEingabe()
{
    for (Quelle& q : quellen)
        Schliesse(q);
}

void EvdevEingabe::Schliesse(Quelle& q)
{
    if (q.geraet)
        libevdev_free(q.geraet);
    if (q.fd >= 0)
        ::close(q.fd);
    // Both fields are reset so that a second call does nothing, and a null `geraet` marks the
    // entry as closed for the other methods.
    q.geraet = nullptr;
    q.fd = -1;
}

void EvdevEingabe::LiesEreignisse()
{
    SucheNeue();
    for (Quelle& q : quellen)
    {
        if (!q.geraet)
            continue;
        unsigned flag = LIBEVDEV_READ_FLAG_NORMAL;
        for (;;)
        {
            input_event e;
            int rc = libevdev_next_event(q.geraet, flag, &e);
            if (rc == LIBEVDEV_READ_STATUS_SYNC)
            {
                // Events were dropped: the sync pass brings the state up to date.
                flag = LIBEVDEV_READ_FLAG_SYNC;
                // Without focus, events are still read but dropped, so they do not pile up and
                // arrive late when the window regains focus.
                if (HasFocus())
                    q.leser->Verarbeite(e);
                continue;
            }
            // In sync mode -EAGAIN means only that the catch-up is complete; normal reading goes
            // on, as newer events may be waiting.
            if (rc == -EAGAIN && flag == LIBEVDEV_READ_FLAG_SYNC)
            {
                flag = LIBEVDEV_READ_FLAG_NORMAL;
                continue;
            }
            if (rc != LIBEVDEV_READ_STATUS_SUCCESS)
            {
                // In normal mode -EAGAIN just means the device is drained for now; any other error
                // is treated as a disconnect.
                if (rc != -EAGAIN)
                {
                    // Unplugged: its held controls are released and the device stays silent until it returns.
                    if (q.leser->tastatur)
                    {
                        q.leser->tastatur->LasseAllesLos();
                        getrennte.Merke(q.leser->tastatur, q.name, q.phys);
                    }
                    if (q.leser->maus)
                    {
                        q.leser->maus->LasseAllesLos();
                        getrennte.Merke(q.leser->maus, q.name, q.phys);
                    }
                    // Closing frees the node's path, so SucheNeue can open it again when the
                    // device comes back.
                    Schliesse(q);
                }
                break;
            }
            if (HasFocus())
                q.leser->Verarbeite(e);
        }
    }
}
