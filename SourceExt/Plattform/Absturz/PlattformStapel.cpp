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
    Rahmen rahmen;
    for (int i = 0; i < maxRahmen; ++i)
    {
        unw_word_t ip = 0;
        unw_get_reg(&cursor, UNW_REG_IP, &ip);
        rahmen = Rahmen();
        rahmen.adresse = ip;
        unw_word_t versatz = 0;
        if (unw_get_proc_name(&cursor, rahmen.name, sizeof rahmen.name, &versatz) == 0)
            rahmen.nameVersatz = versatz;
        else
            rahmen.name[0] = 0;
        // A return address points behind the call; the module lookup takes the call itself.
        rahmen.modulBekannt = FindeModul(i == 0 ? ip : ip - 1, rahmen.modul);
        const int schritt = unw_step(&cursor);
        if (schritt > 0)
        {
            unw_word_t naechste = 0;
            unw_get_reg(&cursor, UNW_REG_IP, &naechste);
            rahmen.ruecksprung = naechste;
        }
        if (!rueckruf(nutzer, rahmen) || schritt <= 0)
            break;
    }
    return true;
}
