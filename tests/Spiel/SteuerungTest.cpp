// SteuerungTest.cpp -- the controls' start, default bindings and their channels per player, menu
// words, typed characters, mouse mode and grab, pad activity and the profile hook.
#include <functional>
#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "SteuerungTestHilfe.h"

using namespace Logik;
using namespace Spiel;

namespace
{
using A = Orvix::AnalogChannel;

// Device ids of the usual set: keyboard 0, mouse 1, pad 2.
class StandardGeraete : public SteuerungTest
{
protected:
    // The devices exist before any test calls Starte, so a test can still add more of them or set
    // flags first.
    void SetUp() override
    {
        SteuerungTest::SetUp();
        // The order of these three calls gives the ids 0, 1 and 2 that the channel expectations
        // below spell out. A device added by a test comes after them.
        k = sys->NeueTastatur();
        m = sys->NeueMaus();
        sys->NeuerJoystick();
    }
    Orvix::StandardKeyboard* k = nullptr;
    Orvix::StandardMouse* m = nullptr;
};

// Finds a binding by action: the row holding the action in zeilen has the same index in belegung.
// In the mouse rows action 10 sits at index 7 and action 9 at index 8, so an action number must
// not be used as an index. Returns null if the device's rows lack the action; otherwise the
// pointer reaches into belegung and lives no longer than its contents.
const Bindung* Slot(const std::vector<BindungsPaar>& belegung, const std::vector<int>& zeilen, int aktion, int slot)
{
    for (size_t r = 0; r < zeilen.size(); ++r)
        if (zeilen[r] == aktion)
            return &belegung[r][size_t(slot)];
    return nullptr;
}

TEST_F(StandardGeraete, VorgabenJeSpieler)
{
    Starte();
    const auto& konf = steuerung->GetKonfigurationen();
    // Fatal on purpose: the loops below index players 0 to 3.
    ASSERT_EQ(konf.size(), 4u);
    // The row order is not the action order: 10 stands before 9. The mouse rows have action 4
    // where the pad rows have 5 and 6, so action 7 is row 5 here and row 6 for the pad.
    EXPECT_EQ(steuerung->GetMausZeilen(), (std::vector<int>{0, 1, 2, 3, 4, 7, 8, 10, 9, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(steuerung->GetPadZeilen(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 10, 9, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(steuerung->GetAllgemeineZeilen(), (std::vector<int>{18, 19, 20, 21}));
    for (int p = 0; p < 4; ++p)
    {
        // Player 0 starts with art 0, the other three with art 1.
        EXPECT_EQ(konf[size_t(p)].art, p == 0 ? 0 : 1);
        EXPECT_FALSE(konf[size_t(p)].nachBlick);
    }

    // {action, slot, device, kind, key}; the device number is the player's own.
    struct Soll
    {
        int aktion, slot, geraet, sorte, taste;
    };
    // The first entry reads: action 0, slot 0, device 1, kind 2, key 0x1E. Entries with device 0
    // and key -1 stand for slots that must be empty.
    const Soll maus[] = {{0, 0, 1, 2, 0x1E}, {0, 1, 1, 2, 0xCB}, {1, 0, 1, 2, 0x20},  {1, 1, 1, 2, 0xCD},
                         {2, 0, 1, 2, 0x11}, {2, 1, 1, 2, 0xC8}, {3, 0, 1, 2, 0x1F},  {3, 1, 1, 2, 0xD0},
                         {4, 0, 2, 0, 0},    {4, 1, 0, 2, -1},   {7, 0, 2, 2, 0},     {8, 0, 2, 2, 1},
                         {10, 0, 2, 0, 2},   {9, 0, 2, 1, 2},    {11, 0, 1, 2, 0x02}, {17, 0, 1, 2, 0x08},
                         {17, 1, 0, 2, -1}};
    const Soll pad[] = {{0, 0, 3, 1, 0},  {1, 0, 3, 0, 0}, {2, 0, 3, 1, 1},  {3, 0, 3, 0, 1},   {5, 0, 3, 0, 3},
                        {6, 0, 3, 0, 4},  {7, 0, 3, 0, 5}, {7, 1, 3, 2, 0},  {8, 0, 3, 0, 2},   {8, 1, 3, 2, 2},
                        {10, 0, 3, 2, 5}, {9, 0, 3, 2, 4}, {9, 1, 0, 2, -1}, {11, 0, 0, 2, -1}, {17, 1, 0, 2, -1}};
    for (int p = 0; p < 4; ++p)
    {
        // Compares one expected entry with the binding of the current player p in the given table.
        auto pruefe = [&](const Soll& s, const std::vector<BindungsPaar>& belegung, const std::vector<int>& zeilen) {
            const Bindung* b = Slot(belegung, zeilen, s.aktion, s.slot);
            // A fatal failure leaves just this lambda; the loops go on with the next entry.
            ASSERT_TRUE(b);
            // A bound slot carries the player's own number as device number, an empty one -1. For
            // player 2 the entry {7, 0, 2, 2, 0} becomes {2, 2, 2, 0}, while {4, 1, 0, 2, -1}
            // becomes {0, -1, 2, -1}.
            const Bindung soll{s.geraet, s.geraet ? p : -1, s.sorte, s.taste};
            EXPECT_EQ(*b, soll) << "player " << p << " action " << s.aktion << " slot " << s.slot;
        };
        // Both tables are checked for all four players, whatever their art: the table not in use
        // is filled too, which a later change of device relies on.
        for (const Soll& s : maus)
            pruefe(s, konf[size_t(p)].mausBelegung, steuerung->GetMausZeilen());
        for (const Soll& s : pad)
            pruefe(s, konf[size_t(p)].padBelegung, steuerung->GetPadZeilen());
    }
    // Index 0 to 3 here are the actions 18 to 21 of the general rows. Their device number is 0, as
    // they belong to no single player.
    const auto& allg = steuerung->GetAllgemeineBelegung();
    ASSERT_EQ(allg.size(), 4u);
    EXPECT_EQ(allg[0][0], (Bindung{1, 0, 2, 0x01}));
    EXPECT_EQ(allg[0][1], (Bindung{3, 0, 2, 1}));
    EXPECT_EQ(allg[1][0], (Bindung{1, 0, 2, 0x43}));
    EXPECT_EQ(allg[2][0], (Bindung{1, 0, 2, 0x3F}));
    EXPECT_EQ(allg[3][0], (Bindung{1, 0, 2, 0x3B}));
    EXPECT_TRUE(allg[3][1].IstLeer());
}

// A channel's bindings as {device, control, kind, value, factor}.
std::vector<std::vector<float>> Analog(Orvix::InputSystem* sys, int32_t id)
{
    // Flattened to floats so that whole lists compare with one ==. The order of the bindings
    // counts in that comparison.
    std::vector<std::vector<float>> v;
    for (const auto& b : sys->GetAnalogChannel(id).bindings)
        v.push_back({float(b.deviceId), float(b.control), float(b.kind), b.value, b.factor});
    return v;
}
std::vector<std::vector<float>> Digital(Orvix::InputSystem* sys, int32_t id)
{
    // Four fields here, without a factor: a button has 0 as axis flag and threshold, an axis has 1
    // and a signed threshold.
    std::vector<std::vector<float>> v;
    for (const auto& b : sys->GetDigitalChannel(id).bindings)
        v.push_back({float(b.deviceId), float(b.control), float(b.isAxis), b.threshold});
    return v;
}
using L = std::vector<std::vector<float>>;

// The ids count up from a player's base: 256 for player 0, 512 for player 1, 768 for player 2.
// Offsets 0 and 1 are the move pair, 2 and 3 the aim, and from 4 on come the actions starting with
// 7. Action 9 is thus 256 + 4 + (9 - 7) = 262.
TEST_F(StandardGeraete, KanaeleJeSpielerUndGeraet)
{
    Starte();
    // Player 1: keys push the move pair, the mouse position is the aim, the wheel changes weapons.
    EXPECT_EQ(Analog(sys, 256), (L{{0, 0x1E, A::Button, -1, 1},
                                   {0, 0x20, A::Button, 1, 1},
                                   {0, 0xCB, A::Button, -1, 1},
                                   {0, 0xCD, A::Button, 1, 1}}));
    // The single binding of action 4 fills two channels, mouse axis 0 here and axis 1 in the next.
    EXPECT_EQ(Analog(sys, 258), (L{{1, 0, A::RawAxis, 0, 1}}));
    EXPECT_EQ(Analog(sys, 259), (L{{1, 1, A::RawAxis, 0, 1}}));
    EXPECT_EQ(Digital(sys, 260), (L{{1, 0, 0, 0}}));
    // The kind of an axis binding sets the sign of the threshold: kind 1 gives -0.5, kind 0 gives
    // 0.5.
    EXPECT_EQ(Digital(sys, 262), (L{{1, 2, 1, -0.5f}}));
    EXPECT_EQ(Digital(sys, 263), (L{{1, 2, 1, 0.5f}}));
    EXPECT_EQ(Digital(sys, 264), (L{{0, 0x02, 0, 0}}));
    // Players 2 to 4 share the only pad: both move directions on one axis give the raw axis.
    for (int p = 1; p < 4; ++p)
    {
        const int b = KanalBasis(p);
        // The stored device numbers are 1 to 3, yet they lead to id 2, because a number beyond the
        // last pad falls back to one that exists.
        EXPECT_EQ(Analog(sys, b), (L{{2, 0, A::RawAxis, 0, 1}})) << p;
        EXPECT_EQ(Analog(sys, b + 1), (L{{2, 1, A::RawAxis, 0, 1}})) << p;
        EXPECT_EQ(Analog(sys, b + 2), (L{{2, 3, A::RawAxis, 0, 1}})) << p;
        EXPECT_EQ(Analog(sys, b + 3), (L{{2, 4, A::RawAxis, 0, 1}})) << p;
        // Both slots of action 7 end up in one channel, slot 0 (axis 5) before slot 1 (button 0).
        EXPECT_EQ(Digital(sys, b + 4), (L{{2, 5, 1, 0.5f}, {2, 0, 0, 0}})) << p;
        // Action 11 has two empty pad slots, so its channel stays without bindings.
        EXPECT_EQ(Digital(sys, b + 8), L{}) << p;
    }
    // General actions lie below the players' blocks: action 18 is channel 15 and action 21 is
    // channel 18. Keyboard and pad slots both feed the channel.
    EXPECT_EQ(Digital(sys, 15), (L{{0, 0x01, 0, 0}, {2, 1, 0, 0}}));
    EXPECT_EQ(Digital(sys, 18), (L{{0, 0x3B, 0, 0}}));

    // A player switched to keyboard and mouse uses the same keyboard and mouse as player 1.
    steuerung->SetGeraeteArt(2, ART_MAUS_TASTATUR);
    // The new device takes effect at once; no frame has to pass before the channels are rebound.
    EXPECT_EQ(steuerung->GetGeraeteArt(2), ART_MAUS_TASTATUR);
    EXPECT_EQ(Analog(sys, 768), Analog(sys, 256));
    EXPECT_EQ(Analog(sys, 770), (L{{1, 0, A::RawAxis, 0, 1}}));
    EXPECT_EQ(Digital(sys, 772), (L{{1, 0, 0, 0}}));
}

TEST_F(SteuerungTest, OhnePadBleibenPadKanaeleLeer)
{
    sys->NeueTastatur();
    Starte();
    // Player 1 is a pad player by default. Without a pad his bindings find no device and are left
    // out of the channel rather than bound to a wrong one.
    EXPECT_EQ(Analog(sys, 512), L{});
    EXPECT_EQ(Analog(sys, 258), L{});
    EXPECT_EQ(Digital(sys, 15), (L{{0, 0x01, 0, 0}}));
    EXPECT_EQ(Steuerung::GeraeteId(GERAET_PAD, 0), -1);
    // A number outside the range, too high or negative, leads to the one keyboard; -1 comes back
    // when there is no device of that kind.
    EXPECT_EQ(Steuerung::GeraeteId(GERAET_TASTATUR, 7), 0);
    EXPECT_EQ(Steuerung::GeraeteId(GERAET_TASTATUR, -3), 0);
    EXPECT_EQ(Steuerung::GeraeteId(GERAET_KEINS, 0), -1);
}

TEST_F(StandardGeraete, MenuWorteAusTastenUndRad)
{
    Starte();
    const struct
    {
        int taste, menu;
    } tasten[] = {{0x01, MENU_ZURUECK},     {0x0E, MENU_LOESCHEN},    {0x1C, MENU_ENTER},
                  {0x9C, MENU_ENTER},       {0x1D, MENU_MODIFIKATOR}, {0x9D, MENU_MODIFIKATOR},
                  {0x2A, MENU_MODIFIKATOR}, {0x36, MENU_MODIFIKATOR}, {0x39, MENU_BESTAETIGEN},
                  {0xC8, MENU_HOCH},        {0xCB, MENU_LINKS},       {0xCD, MENU_RECHTS},
                  {0xD0, MENU_RUNTER},      {0xD3, MENU_ENTFERNEN}};
    // The four frames walk through one key press: 3 is pressed and held (1 + 2), 2 is held, 4 is
    // released and 0 is idle.
    for (const auto& t : tasten)
    {
        Frame([&] { Taste(k, t.taste, true); });
        EXPECT_EQ(steuerung->GetMenuAktion(t.menu), 3) << t.taste;
        Frame();
        EXPECT_EQ(steuerung->GetMenuAktion(t.menu), 2) << t.taste;
        Frame([&] { Taste(k, t.taste, false); });
        EXPECT_EQ(steuerung->GetMenuAktion(t.menu), 4) << t.taste;
        Frame();
        EXPECT_EQ(steuerung->GetMenuAktion(t.menu), 0) << t.taste;
    }

    // The wheel has no release of its own. A step counts as a press in its frame, and the next
    // frame without a report yields the release.
    Frame([&] { Rad(m, 1.0f); });
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_RAD_VOR), 3);
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_RAD_ZURUECK), 0);
    // The same step feeds the menu word and the player's action side by side.
    EXPECT_EQ(E(0).aktionen[SPIELER_WAFFEZURUECK], 3);
    Frame();
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_RAD_VOR), 4);
    EXPECT_EQ(E(0).aktionen[SPIELER_WAFFEZURUECK], 4);
    Frame([&] { Rad(m, -1.0f); });
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_RAD_ZURUECK), 3);
    EXPECT_EQ(E(0).aktionen[SPIELER_WAFFEWEITER], 3);
}

TEST_F(StandardGeraete, DruckUndFreigabeInEinemFrameBleibenBeide)
{
    // A click with no hold or a tap: the bound action and its menu word each see a press and a release.
    Starte();
    struct
    {
        const char* was;
        // The argument is true for down and false for up.
        std::function<void(bool)> eingabe;
        int aktion, menu;
    } const faelle[] = {
        {"linke Maustaste", [this](bool r) { Knopf(m, 0, r); }, SPIELER_SCHUSS, MENU_BESTAETIGEN},
        {"rechte Maustaste", [this](bool r) { Knopf(m, 1, r); }, SPIELER_WURF, MENU_ZWEITE},
        {"Escape", [this](bool r) { Taste(k, 0x01, r); }, SPIELER_ABBRUCH, MENU_ZURUECK},
    };
    for (const auto& f : faelle)
    {
        SCOPED_TRACE(f.was);
        // Both reports arrive before the frame is evaluated, so a look at the final state alone
        // would find the button up and miss the click.
        Frame([&] {
            f.eingabe(true);
            f.eingabe(false);
        });
        // The held bit is missing, since the button is up again at the end of the frame.
        EXPECT_EQ(E(0).aktionen[f.aktion], AKTION_RUNTER | AKTION_HOCH);
        EXPECT_EQ(steuerung->GetMenuAktion(f.menu), AKTION_RUNTER | AKTION_HOCH);
        Frame();
        EXPECT_EQ(E(0).aktionen[f.aktion], 0);
        EXPECT_EQ(steuerung->GetMenuAktion(f.menu), 0);
    }
}

TEST_F(StandardGeraete, LeertasteUndZeichenBeiTexteingabe)
{
    Starte();
    Frame([&] { Taste(k, 0x39, true, u' '); });
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_BESTAETIGEN), 3);
    EXPECT_TRUE(steuerung->GetZeichen().empty());
    // Releases the key before text entry starts, so that no hold carries over into the next part.
    Frame([&] { Taste(k, 0x39, false); });

    steuerung->SetTextEingabe(true);
    Frame([&] {
        Taste(k, 0x39, true, u' ');
        Taste(k, 0x39, false);
        Taste(k, 0x1E, true, u'a');
        Taste(k, 0x1E, false);
    });
    // While text is entered the space bar is a character and must not confirm as well.
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_BESTAETIGEN), 0);
    EXPECT_EQ(steuerung->GetZeichen(), (std::vector<char16_t>{u' ', u'a'}));
    // Typed characters last for one frame; a reader has to fetch them before the next.
    Frame();
    EXPECT_TRUE(steuerung->GetZeichen().empty());
}

TEST_F(StandardGeraete, ZweiteTastaturBewegtNichtDasMenu)
{
    auto* k2 = sys->NeueTastatur();
    sys->NeueMaus();
    Starte();
    // Player 1 starts as a pad player; without this switch the second keyboard would move nobody.
    steuerung->SetGeraeteArt(1, ART_MAUS_TASTATUR);
    steuerung->SetMausModus(false, 2);
    // The rest of the test makes sense just in this mode, so it stops here if the mode is off.
    ASSERT_TRUE(sys->IsMultiDeviceMode());
    // The keyboard touched first becomes the first one: the first keyboard is touched first.
    Frame([&] {
        Taste(k, 0x30, true);
        Taste(k, 0x30, false);
    });
    Frame([&] { Taste(k2, 0xC8, true); });
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_HOCH), 0);
    // Up is negative y. The key moves player 1 although the menu ignores it.
    EXPECT_FLOAT_EQ(E(1).bewegung.y, -1.0f);
    EXPECT_FLOAT_EQ(E(0).bewegung.y, 0.0f);
    Frame([&] { Taste(k, 0xC8, true); });
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_HOCH), 3);
    EXPECT_FLOAT_EQ(E(0).bewegung.y, -1.0f);
}

TEST_F(StandardGeraete, MausModusSchaltetMehrfachmaus)
{
    sys->NeueMaus();
    Starte();
    steuerung->SetMausModus(true, 2);
    EXPECT_FALSE(sys->IsMultiDeviceMode()); // player 2 is a pad player
    EXPECT_TRUE(steuerung->IstMenuZeiger());
    steuerung->SetGeraeteArt(1, ART_MAUS_TASTATUR);
    // A count of -1 keeps the previous one, here the 2 from the first call.
    steuerung->SetMausModus(false, -1);
    EXPECT_EQ(steuerung->GetSpielerAnzahl(), 2);
    EXPECT_TRUE(sys->IsMultiDeviceMode());
    steuerung->SetMausModus(false, 1);
    EXPECT_FALSE(sys->IsMultiDeviceMode());
    // Four mode and device calls before the last one and still two lines: a line is written when
    // the mode changes, not per call.
    EXPECT_EQ(gOrvixLog,
              (std::vector<std::string>{"Orvix: enabled multi mouse mode", "Orvix: disabled multi mouse mode"}));
}

TEST_F(StandardGeraete, StartLogUndVollbildGriff)
{
    LogMitschnitt log;
    // The flag and the log capture must be in place before Init, which decides on the grab and
    // writes the lines checked below.
    gScreen.flags = Quarn_Screen3D::FLAG_VOLLBILD;
    steuerung = std::make_unique<Steuerung>();
    steuerung->Init();
    EXPECT_EQ(sys->handler, steuerung.get());
    EXPECT_TRUE(log.Enthaelt("Eingabe steht, 1 Mäuse, 1 Tastaturen, 1 GamePads."));
    EXPECT_TRUE(log.Enthaelt("Orvix: enabled mouse grab"));
    EXPECT_TRUE(log.Enthaelt("Orvix: grabbing mouse"));
    EXPECT_TRUE(sys->IsGrabbed());
    EXPECT_TRUE(sys->gefangen);

    // Back to a window: the grab goes; a second notice without change does nothing.
    gScreen.flags = 0;
    gScreen.darstellungGeaendert();
    EXPECT_FALSE(sys->IsGrabWanted());
    EXPECT_FALSE(sys->gefangen);
    EXPECT_TRUE(log.Enthaelt("Orvix: disabled mouse grab"));
    const size_t zeilen = log.zeilen.size();
    gScreen.darstellungGeaendert();
    EXPECT_EQ(log.zeilen.size(), zeilen);

    // Focus of the window reaches the input system.
    gScreen.FensterFokus(false);
    EXPECT_FALSE(sys->HasFocus());
    gScreen.FensterFokus(true);
    EXPECT_TRUE(sys->HasFocus());

    steuerung->Schluss();
    // After the end no log callback may be left behind, as it would outlive the controls.
    EXPECT_EQ(Orvix::InputSystem::GetLogCallback(), nullptr);
}

TEST_F(SteuerungTest, OhneEingabesystemScheitertDerStart)
{
    // Removes the fixture's input system, so Init has to create one itself through the factory set
    // below.
    delete sys;
    sys = nullptr;
    LogMitschnitt log;
    Orvix::InputSystem::SetBackEnd(Orvix::TestInput::Fabrik);
    // The screen object is global, so its window is put back after the attempt.
    void* vorher = gScreen.nativesFenster;
    gScreen.nativesFenster = nullptr; // the test back end refuses a missing window
    steuerung = std::make_unique<Steuerung>();
    try
    {
        steuerung->Init();
        // Reached when Init returns normally, which would otherwise let the test pass unnoticed.
        ADD_FAILURE() << "no exception";
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_EQ(a.meldung, "Eingabe gescheitert");
        EXPECT_EQ(a.funktion, "Spiel::Steuerung::Init");
    }
    Orvix::InputSystem::SetBackEnd(nullptr);
    gScreen.nativesFenster = vorher;
    EXPECT_TRUE(log.Enthaelt("!Eingabe-Initialisierung gescheitert."));
    // A failed start leaves no half-built instance behind.
    EXPECT_EQ(Orvix::InputSystem::GetInstance(), nullptr);
}

TEST_F(StandardGeraete, PadAktivitaet)
{
    Starte();
    int zaehler = 0;
    steuerung->padAktivitaet.connect([&] { ++zaehler; });
    Pad(0, {}, 1u << 3);
    Frame();
    EXPECT_EQ(zaehler, 1);
    // Replaces the whole pad state: button 3 is no longer in the mask, so this counts as its
    // release.
    Pad(0, {{2, 0.3f}});
    Frame(); // button up counts, the small axis does not
    EXPECT_EQ(zaehler, 2);
    // A deflection to the negative side counts as well.
    Pad(0, {{2, -0.6f}});
    Frame();
    EXPECT_EQ(zaehler, 3);
}

TEST_F(StandardGeraete, ProfilwechselLiestOptionenUndBindetNeu)
{
    Starte();
    // A local signal takes the place of the profile's own, so the test decides when the change is
    // announced.
    boost::signals2::signal<void()> profilGewechselt;
    steuerung->VerbindeProfilWechsel(profilGewechselt);
    // This stores the options; the signal in the next line is what makes the controls bind anew.
    steuerung->UebernimmSpielerOptionen(1, ART_MAUS_TASTATUR, true);
    profilGewechselt();
    EXPECT_EQ(Analog(sys, 512), Analog(sys, 256));
    Frame();
    EXPECT_TRUE(E(1).nachBlick);
    EXPECT_FALSE(E(0).nachBlick);

    steuerung->Schluss();
    // Were the connection still there, the signal would now turn player 1 back into a pad player
    // and channel 512 would differ from 256.
    steuerung->UebernimmSpielerOptionen(1, ART_PAD, false);
    profilGewechselt(); // disconnected: the bindings stay
    EXPECT_EQ(Analog(sys, 512), Analog(sys, 256));
}
}
