// WeltObjektSkripte.cpp -- the world's table of object script functions and their one shared module.
#include "Welt/Welt.h"

#include <string_view>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Objekte/BasisObjekt.h"
#include "Skript/SkriptVerwaltung.h"

namespace Logik
{
ObjektSkript* Welt::ErzeugeObjektSkript(BasisObjekt* objekt, const std::string& skriptName, const std::string& code,
                                        const std::string& parameter, const std::string& typ, const std::string& datei)
{
    const std::string schluessel = skriptName + "_" + code;
    if (const auto da = objektSkripte.find(schluessel); da != objektSkripte.end())
    {
        ++da->second.referenzen;
        return &da->second;
    }
    // Let go since the last build or the one before: its function is in the module, or comes with the next build.
    for (auto* abgelegt : {&abgelegteSkripte, &vorherAbgelegteSkripte})
        if (auto knoten = abgelegt->extract(schluessel))
        {
            ObjektSkript& wieder = objektSkripte.insert(std::move(knoten)).position->second;
            wieder.referenzen = 1;
            return &wieder;
        }
    ObjektSkript& eintrag = objektSkripte.try_emplace(schluessel).first->second;
    // Named from a counter, not from the creator's id: entries outlive their creator, and a reused id with
    // other code would give two functions of one name and break the whole module.
    eintrag.funktionsName = "f_" + skriptName + "_" + std::to_string(naechsteSkriptNr++);
    eintrag.referenzen = 1;
    eintrag.herkunft = datei;
    eintrag.quelltext.reserve(1000);
    eintrag.quelltext = typ + " " + eintrag.funktionsName + "( " + parameter + " )\n{\n  ";
    eintrag.codeAnfang = eintrag.quelltext.size();
    eintrag.codeLaenge = code.size();
    eintrag.quelltext += code + "\n} \n\n";
    // Named for the author after the object that brought it first; objects with the same code share it.
    eintrag.skript = skriptName;
    if (objekt && !objekt->GetEigename().empty())
        eintrag.skript += " von " + objekt->GetEigename();
    if (!laedt && !neuBauen)
    {
        // Not inside the run that brought the text (it may bring many, in a loop): once, at the next frame's
        // beginning, in turn with the level's runs; at once while the level does not play yet. A hit that waits for
        // the build is an event, so the build is one too.
        neuBauen = true;
        skriptTor.Laufe({nullptr, SkriptTor::Art::Ereignis, {}, true}, SkriptTor::Immer, [this] {
            if (!neuBauen)
                return;
            const SkriptVerwaltung::ZeitDesLevels zeit;
            KompiliereObjektSkripte();
        });
    }
    return &eintrag;
}

void Welt::GibObjektSkriptFrei(ObjektSkript* skript)
{
    for (auto it = objektSkripte.begin(); it != objektSkripte.end(); ++it)
    {
        if (&it->second != skript)
            continue;
        // The entry stays, with the function the module holds or the pending build makes, for a text that comes
        // back (a decoration turned into another and back, in a loop or every frame). One without a function and no
        // build to come did not build: kept, it would break every later build.
        if (--it->second.referenzen > 0)
            return;
        if (it->second.funktion || neuBauen)
            abgelegteSkripte.insert(objektSkripte.extract(it));
        else
            objektSkripte.erase(it);
        return;
    }
}

void Welt::KompiliereObjektSkripte()
{
    neuBauen = false;
    SkriptQuellen quellen;
    quellen.text.reserve(100000);
    // The entries let go since the last build are built as well, and kept until the next: what was let go before
    // that is not.
    std::map<std::string, ObjektSkript> vergessen;
    vergessen.swap(vorherAbgelegteSkripte);
    for (const auto* tabelle : {&objektSkripte, &abgelegteSkripte})
        for (const auto& [schluessel, eintrag] : *tabelle)
        {
            const std::string_view q = eintrag.quelltext;
            quellen.Haenge(std::string(q.substr(0, eintrag.codeAnfang)),
                           std::string(q.substr(eintrag.codeAnfang, eintrag.codeLaenge)),
                           std::string(q.substr(eintrag.codeAnfang + eintrag.codeLaenge)), eintrag.skript,
                           eintrag.herkunft);
        }
    try
    {
        // The engine refuses to rebuild a module whose functions are still referenced (the entries hold
        // theirs), so every build gets a fresh module of the same name; the old functions live on while
        // referenced.
        if (SkriptVerwaltung::GetEngine())
        {
            // The origin goes with the old module; the fresh one holds scripts of the same file.
            const std::string datei = SkriptVerwaltung::GetHerkunft(modulName);
            try
            {
                SkriptVerwaltung::VernichteModul(modulName);
            }
            catch (const Quarn_Ausnahme&)
            {
                // None yet: the engine was started after this world was made.
            }
            SkriptVerwaltung::ErzeugeModul(modulName);
            if (!datei.empty())
                SkriptVerwaltung::SetHerkunft(modulName, datei);
        }
        // A level without object scripts has nothing to build; the engine would call an empty build a failure.
        if (quellen.text.empty())
            return;
        SkriptVerwaltung::Kompiliere(modulName, quellen);
    }
    catch (const Quarn_Ausnahme& e)
    {
        // Every entry keeps the function it had; it holds its own reference to it. Of those let go, one that has
        // none may be what did not build: it goes.
        gKonsole.Print("!Fehler beim Kompilieren der Objektskripte");
        gKonsole.Print("!  %s", e.meldung.c_str());
        std::erase_if(abgelegteSkripte, [](const auto& eintrag) { return !eintrag.second.funktion; });
        return;
    }
    AngelScript::asIScriptModule* modul = SkriptVerwaltung::GetModul(modulName);
    for (auto* tabelle : {&objektSkripte, &abgelegteSkripte})
        for (auto& [schluessel, eintrag] : *tabelle)
        {
            AngelScript::asIScriptFunction* neu = modul->GetFunctionByName(eintrag.funktionsName.c_str());
            SkriptVerwaltung::SetHerkunft(neu, eintrag.herkunft);
            // A script switched off stays off in the new build, whichever object runs it.
            if (neu && SkriptVerwaltung::IstAbgeschaltet(eintrag.funktion))
                SkriptVerwaltung::SchalteAb(neu);
            eintrag.SetFunktion(neu);
        }
    vorherAbgelegteSkripte.swap(abgelegteSkripte);
}
}
