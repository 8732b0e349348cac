// PlattformAbsturzDienste.cpp -- the engine's crash services, answered by the handler, module and stack code.
#include "PlattformAbsturzDienste.h"

#include "PlattformAbsturz.h"

// Forwards each crash service to the static PlattformAbsturz function of the same name and hands
// back its result unchanged. The filter and the replaced handlers live there, not here. Being
// constinit, this object is ready before dynamic initialisers run, so their order does not matter
// to it. The forwarders add no lock or allocation, which keeps them within the rules for calls
// from the crash handler.
constinit PlattformAbsturzDienste gPlattformAbsturzDienste;

void PlattformAbsturzDienste::Installiere(Filter filter) { PlattformAbsturz::Installiere(filter); }
void PlattformAbsturzDienste::Entferne() { PlattformAbsturz::Entferne(); }
void PlattformAbsturzDienste::RichteThreadEin() { PlattformAbsturz::RichteThreadEin(); }
bool PlattformAbsturzDienste::FindeModul(uint64_t adresse, Modul& modul)
{
    return PlattformAbsturz::FindeModul(adresse, modul);
}
void PlattformAbsturzDienste::ZaehleModuleAuf(ModulRueckruf rueckruf, void* nutzer)
{
    PlattformAbsturz::ZaehleModuleAuf(rueckruf, nutzer);
}
bool PlattformAbsturzDienste::WalkeStapel(const void* kontext, int maxRahmen, RahmenRueckruf rueckruf, void* nutzer)
{
    return PlattformAbsturz::WalkeStapel(kontext, maxRahmen, rueckruf, nutzer);
}
int PlattformAbsturzDienste::OeffneZumAnhaengen(const char* pfad) { return PlattformAbsturz::OeffneZumAnhaengen(pfad); }
// The -1 of a failed open may be passed on: write fails and the loop ends, and Schliesse skips
// negative numbers.
void PlattformAbsturzDienste::Schreibe(int datei, const char* text, size_t laenge)
{
    PlattformAbsturz::Schreibe(datei, text, laenge);
}
void PlattformAbsturzDienste::Schliesse(int datei) { PlattformAbsturz::Schliesse(datei); }
void PlattformAbsturzDienste::SchreibeFehlerausgabe(const char* text, size_t laenge)
{
    PlattformAbsturz::SchreibeFehlerausgabe(text, laenge);
}
bool PlattformAbsturzDienste::SchreibeMiniDump(const char* pfad, const Absturz& absturz, int& fehler, bool& erstellt)
{
    return PlattformAbsturz::SchreibeMiniDump(pfad, absturz, fehler, erstellt);
}
