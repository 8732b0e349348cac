// TaktTest.cpp -- the next time of a repeating act, by how late the act came: on its own schedule while less than a
// whole interval late, from now once a whole interval or more.
#include <gtest/gtest.h>

#include "Objekte/Takt.h"

using namespace Logik;

namespace
{
TEST(Takt, TheNextTimeByHowLateTheActCame)
{
    const TZeit abstand = TZeit::AusSekunden(0.25f);
    const TZeit faellig = TZeit::AusSekunden(1.0f);
    const TZeit tick(1);
    struct Fall
    {
        const char* was;
        TZeit faellig, jetzt, naechster;
    };
    const Fall faelle[] = {
        {"on time", faellig, faellig, faellig + abstand},
        {"a tick late", faellig, faellig + tick, faellig + abstand},
        {"a tick short of a whole interval late", faellig, faellig + abstand - tick, faellig + abstand},
        // Kept on its schedule, the next act would be due at once, in the same frame.
        {"exactly a whole interval late", faellig, faellig + abstand, faellig + abstand + abstand},
        {"more than an interval late", faellig, faellig + abstand + abstand + tick,
         faellig + abstand + abstand + tick + abstand},
        {"never due", TZeit(0), faellig, faellig + abstand},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(NaechsterTakt(f.faellig, f.jetzt, abstand).ticks, f.naechster.ticks) << f.was;
}
}
