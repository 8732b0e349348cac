// SkriptGlobale.h -- what a switched-off function made its module's globals hold is let go, so that the memory all
// scripts may hold together is free again for the others.
#pragma once

namespace Logik
{
namespace SkriptIntern
{
struct Konto;
}

class SkriptGlobale
{
public:
    // The function of the account is switched off. While a script runs it may still hold a reference into the
    // globals: they are let go at the end of the outermost run.
    static void Merke(SkriptIntern::Konto* konto);
    // Every global of the switched-off functions' modules whose value holds what their runs made (a string's text, an
    // array's buffer, an object their runs made, also inside other arrays and script objects) is taken out of its
    // module, its value destroyed. A function of the module that still uses it fails there with a null pointer,
    // as a script whose global is gone does.
    static void LassLos();
    // Whether functions wait to be let go of.
    static bool Offen();
    // The engine goes: nothing is let go any more.
    static void Vergiss();
};
}
