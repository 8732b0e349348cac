// GetrennteGeraeteTest.cpp -- an unplugged device that returns (same name, same physical path) is given
// back, so its id, and with it its player's bindings in multi-device mode, stay.
#include "GetrennteGeraete.h"
#include "OrvixFixture.h"

namespace
{

TEST_F(OrvixTest, EinZurueckkehrendesGeraetBekommtSeineIdZurueck)
{
    sys->SetMultiDeviceMode(true);
    auto* tastatur0 = sys->NeueTastatur();
    auto* tastatur1 = sys->NeueTastatur();
    auto* zwilling = sys->NeueTastatur(); // the same model in another port
    auto* maus = sys->NeueMaus();
    Bereit();
    const int32_t id1 = tastatur1->id;
    sys->GetDigitalChannel(7).AddButton(id1, 0x39);

    using Art = Orvix::Device::Kind;
    Orvix::GetrennteGeraete getrennte;
    getrennte.Merke(tastatur1, "USB Keyboard", "usb-0000:00:14.0-2/input0");
    getrennte.Merke(zwilling, "USB Keyboard", "usb-0000:00:14.0-3/input0");
    getrennte.Merke(maus, "USB Mouse", "usb-0000:00:14.0-4/input0");

    struct Fall
    {
        Art art;
        const char* name;
        const char* pfad;
        Orvix::Device* erwartet;
    };
    const Fall faelle[] = {
        {Art::Keyboard, "USB Keyboard", "usb-0000:00:14.0-9/input0", nullptr},   // another port: a new device
        {Art::Keyboard, "Other Keyboard", "usb-0000:00:14.0-2/input0", nullptr}, // another device in the port
        {Art::Mouse, "USB Keyboard", "usb-0000:00:14.0-2/input0", nullptr},      // the keyboard's mouse half
        {Art::Keyboard, "USB Keyboard", "usb-0000:00:14.0-3/input0", zwilling},
        {Art::Keyboard, "USB Keyboard", "usb-0000:00:14.0-2/input0", tastatur1},
        {Art::Keyboard, "USB Keyboard", "usb-0000:00:14.0-2/input0", nullptr}, // given back once only
        {Art::Mouse, "USB Mouse", "usb-0000:00:14.0-4/input0", maus},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(getrennte.NimmZurueck(f.art, f.name, f.pfad), f.erwartet) << f.name << " " << f.pfad;

    // Back with its id: the player's binding answers to it and not to the other keyboard.
    EXPECT_EQ(tastatur1->id, id1);
    Taste(tastatur0, 0x39, true);
    EXPECT_FALSE(sys->GetDigitalChannel(7).state);
    Taste(tastatur1, 0x39, true);
    EXPECT_TRUE(sys->GetDigitalChannel(7).state);
}

} // namespace
