// KampagneBefehle.cpp -- "story": a new story from the console.
#include "Modi/KampagneBefehle.h"

#include "Anwendung.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenArgumente.h"
#include "Konsole/Quarn_KonsolenBefehl.h"
#include "Modi/KampagneModus.h"

namespace Spiel
{
void Konsolenbefehl_story(const std::string& argumente)
{
    if (!gAnwendung)
        return;
    const Quarn_KonsolenArgumente args(argumente);
    uint32_t level = 0;
    if (args.Anzahl() > 0)
    {
        const float zahl = args.IstZahl(0) ? args.GetZahl(0) : -1.0f;
        if (!(zahl >= 0.0f && zahl < 1000000.0f))
        {
            gKonsole.Print("?story: keine Levelnummer: %s", argumente.c_str());
            return;
        }
        level = uint32_t(zahl);
    }
    gAnwendung->SchliesseMenus();
    auto* modus = new KampagneModus();
    // The owner first, so that a story that ends at once can show its page.
    modus->owner = gAnwendung;
    modus->LadeLevel(level, true);
    gAnwendung->SetzeModus(modus);
}

void RegistriereKampagnenBefehle() { static Quarn_KonsolenBefehl story("story", Konsolenbefehl_story); }
}
