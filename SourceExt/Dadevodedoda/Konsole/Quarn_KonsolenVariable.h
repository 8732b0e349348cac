// Quarn_KonsolenVariable.h -- named, typed settings with a change callback, registered by name.
#pragma once

#include <climits>
#include <map>
#include <string>

class Quarn_KonsolenVariable;

// Phase 0 runs before any view changes and may veto by returning false; phase 1 runs after the change.
// Both get the requested text, not the text derived from it.
using KonsolenRueckruf = bool (*)(Quarn_KonsolenVariable* variable, int phase, const std::string& text);
// What a part of the game can use of a number only it knows once it runs (the languages with texts, the desktop's
// size): true when it can use `wert`; otherwise false, and `grund` says what it offers.
using KonsolenPruefer = bool (*)(const Quarn_KonsolenVariable& variable, int wert, std::string* grund);

// The whole numbers a number variable takes at all, declared with it.
struct Quarn_KonsolenBereich
{
    int von = INT_MIN;
    int bis = INT_MAX;
};

class Quarn_KonsolenVariable
{
public:
    enum Typ
    {
        TypText = 0,
        TypBool = 1,
        TypInt = 2,
        TypFloat = 3,
        TypVektor = 4,
        TypVierFloats = 5
    };
    enum Flag
    {
        FlagSchreibgeschuetzt = 1,
        FlagGespeichert = 2
    };

    // A variable of the given type whose initial value is set from text (text, float and vector variables).
    Quarn_KonsolenVariable(const char* name, Typ typ, const char* text, int flags = 0,
                           KonsolenRueckruf rueckruf = nullptr);
    Quarn_KonsolenVariable(const char* name, const char* text, int flags = 0, KonsolenRueckruf rueckruf = nullptr)
        : Quarn_KonsolenVariable(name, TypText, text, flags, rueckruf)
    {
    }
    Quarn_KonsolenVariable(const char* name, bool wert, int flags = 0, KonsolenRueckruf rueckruf = nullptr);
    using Bereich = Quarn_KonsolenBereich;
    Quarn_KonsolenVariable(const char* name, int wert, int flags = 0, KonsolenRueckruf rueckruf = nullptr,
                           Bereich bereich = {});
    Quarn_KonsolenVariable(const char* name, float x, float y, float z, float w, int flags = 0,
                           KonsolenRueckruf rueckruf = nullptr);
    // Leaves the registry, so that no listing reads a destroyed variable.
    ~Quarn_KonsolenVariable();
    Quarn_KonsolenVariable(const Quarn_KonsolenVariable&) = delete;
    Quarn_KonsolenVariable& operator=(const Quarn_KonsolenVariable&) = delete;

    static void Registriere(Quarn_KonsolenVariable* variable);
    // The registry in ascending byte order of names; created on first registration.
    static std::map<std::string, Quarn_KonsolenVariable*>& Register();
    static Quarn_KonsolenVariable* Finde(const std::string& name);

    // Takes the text as the value; false, and the value kept, when the text is no value of the variable's type or
    // its callback vetoes it. A number variable takes a whole number within its range, a switch "ja"/"nein" (and
    // "an"/"aus", "on"/"off", "true"/"false", in any case) or 1/0, blanks around either; text, float and vector
    // variables take any text.
    bool SetText(const char* text);
    // Whether the text is a value of the variable's type and range, as SetText judges it; otherwise `grund` says why.
    bool PasstZumTyp(const std::string& text, std::string* grund = nullptr) const;
    // Whether the settings reader takes the text: a value of the type and range that the part of the game which
    // judges the variable (its `pruefer`, once set) can use.
    bool Nimmt(const std::string& text, std::string* grund = nullptr) const;
    // Whether that part can use the value the variable holds.
    bool Brauchbar(std::string* grund = nullptr) const;
    void SetBool(bool wert);
    void SetInt(int wert);
    void SetVierFloats(float x, float y, float z, float w);
    void AktualisiereText();

    char TypBuchstabe() const;

    struct Vektor
    {
        float x = 0, y = 0, z = 0;
    };
    struct VierFloats
    {
        float x = 0, y = 0, z = 0, w = 0;
    };

    // Readers use the view of the variable's type directly.
    std::string name;
    int typ;
    int flags;
    KonsolenRueckruf rueckruf;
    std::string text;
    // The text the variable was declared with: what a setting goes back to when its value is refused.
    std::string vorgabe;
    Bereich bereich;
    // Set by the part of the game that judges the variable, once it can.
    KonsolenPruefer pruefer = nullptr;
    int intWert = 0;
    float floatWert = 0;
    bool boolWert = false;
    Vektor vektorWert;
    VierFloats vierWert;
};

// The accept-all callback of the display variables.
bool AnzeigeVariableGeaendert(Quarn_KonsolenVariable* variable, int phase, const std::string& text);

// The variables of the system.
extern Quarn_KonsolenVariable zeigefps;
extern Quarn_KonsolenVariable zeigeHUD;
extern Quarn_KonsolenVariable heldVorlanModus;
extern Quarn_KonsolenVariable t_konfig;
extern Quarn_KonsolenVariable t_debug;
extern Quarn_KonsolenVariable t_logfile;
extern Quarn_KonsolenVariable sprache;
extern Quarn_KonsolenVariable displaywidth;
extern Quarn_KonsolenVariable displayheight;
extern Quarn_KonsolenVariable displaydepth;
extern Quarn_KonsolenVariable fullscreen;
extern Quarn_KonsolenVariable vsync;
extern Quarn_KonsolenVariable debugShader;
extern Quarn_KonsolenVariable immer_neuladen;
extern Quarn_KonsolenVariable globalhell;
extern Quarn_KonsolenVariable online;
extern Quarn_KonsolenVariable zeigeblocker;
extern Quarn_KonsolenVariable zeigeWegenetz;
extern Quarn_KonsolenVariable zeigeZiele;
