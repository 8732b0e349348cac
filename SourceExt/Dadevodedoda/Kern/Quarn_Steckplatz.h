// Quarn_Steckplatz.h -- where the application plugs in one platform service; until it does, and again after
// it unplugs it, the engine's null twin of the service answers.
#pragma once

template <class Dienst, class Zwilling> class Quarn_Steckplatz
{
public:
    void Stecke(Dienst* neu) { eingesteckt = neu; }
    Dienst& Get() { return eingesteckt ? *eingesteckt : NullZwilling(); }
    bool IstEingesteckt() const { return eingesteckt != nullptr; }

private:
    // Never destroyed: objects destroyed at exit may still use the service.
    static Zwilling& NullZwilling()
    {
        static auto* zwilling = new Zwilling();
        return *zwilling;
    }

    // Constant-initialised in a constinit object: static constructors of any file may already ask for it.
    Dienst* eingesteckt = nullptr;
};
