// SkriptFelder.h -- the scripts' array type, the array add-on's class registered by the game itself, so that every
// operation that makes an array longer asks the script's memory bounds before the add-on allocates.
#pragma once

#include <angelscript.h>

namespace Logik
{
// As for the strings (SkriptZeichenketten.h): the add-on registers its type whole, the engine takes no second
// registration, so this one declares what the add-on of 2.35.1 declares and calls the add-on's class
// (CScriptArray) for all of it. A construction, a resize, an insert, a reserve or an assignment that would cross a
// bound stops the run before the add-on is called; the array is left as it was, a new one is not made. The add-on
// is never refused a block it asks for: it does not survive every refusal (a construction with a default value
// wrote through the buffer it was refused). The copies into the elements are the element type's own, and ask
// for themselves.
class SkriptFelder
{
public:
    static void Registriere(AngelScript::asIScriptEngine* engine);
    // Whether the type is an instance of the array template.
    static bool IstFeld(const AngelScript::asITypeInfo* typ);
};
}
