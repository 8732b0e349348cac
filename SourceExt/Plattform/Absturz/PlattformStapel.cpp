// PlattformStapel.cpp -- stack walks with libunwind, from a signal's machine context or from the caller.
#include "PlattformAbsturz.h"
#include "PlattformMaps.h"

#define UNW_LOCAL_ONLY
#include <libunwind.h>

bool PlattformAbsturz::WalkeStapel(const void* kontext, int maxRahmen, RahmenRueckruf rueckruf, void* nutzer)
{
    unw_context_t eigener;
    unw_cursor_t cursor;
    if (kontext)
    {
        // On x86-64 a signal's ucontext_t is libunwind's context type.
        auto* uc = const_cast<unw_context_t*>(static_cast<const unw_context_t*>(kontext));
        if (unw_init_local2(&cursor, uc, UNW_INIT_SIGNAL_FRAME) != 0)
            return false;
    }
    else
    {
        if (unw_getcontext(&eigener) != 0 || unw_init_local(&cursor, &eigener) != 0)
            return false;
    }
    // The whole walk first, then the source lookup of all frames at once; static, as the handler's alternate stack
    // is small (walks do not overlap: a crash is reported once per process).
    static Rahmen rahmen[MaxQuellen];
    static uint64_t suchAdressen[MaxQuellen];
    if (maxRahmen > MaxQuellen)
        maxRahmen = MaxQuellen;
    int anzahl = 0;
    for (int schritt = 1; anzahl < maxRahmen && schritt > 0; ++anzahl)
    {
        Rahmen& r = rahmen[anzahl];
        r = Rahmen();
        unw_word_t ip = 0;
        unw_get_reg(&cursor, UNW_REG_IP, &ip);
        r.adresse = ip;
        unw_word_t versatz = 0;
        if (unw_get_proc_name(&cursor, r.name, sizeof r.name, &versatz) == 0)
            r.nameVersatz = versatz;
        else
            r.name[0] = 0;
        // A return address points behind the call; the module and the line are those of the call itself.
        suchAdressen[anzahl] = anzahl == 0 ? ip : ip - 1;
        r.modulBekannt = FindeModul(suchAdressen[anzahl], r.modul);
        schritt = unw_step(&cursor);
        if (schritt > 0)
        {
            unw_word_t naechste = 0;
            unw_get_reg(&cursor, UNW_REG_IP, &naechste);
            r.ruecksprung = naechste;
        }
    }
    FindeQuellen(rahmen, suchAdressen, anzahl);
    for (int i = 0; i < anzahl; ++i)
        if (!rueckruf(nutzer, rahmen[i]))
            break;
    return true;
}
