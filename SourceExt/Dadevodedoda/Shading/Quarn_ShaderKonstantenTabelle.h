// Quarn_ShaderKonstantenTabelle.h -- the constants of a compiled shader, walked by handle as a constant table is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ShaderKonstantenBeschreibung
{
    std::string name;
    unsigned registerIndex = 0;  // first register; for a sampler its sampler number
    unsigned registerAnzahl = 1; // of all elements together
    unsigned elemente = 1;       // 1 for a constant that is no array
    unsigned glieder = 0;        // members of a structure, 0 otherwise
    bool sampler = false;
};

class ShaderKonstantenTabelle
{
public:
    using Handle = int32_t;
    static constexpr Handle kKein = -1;

    // Top-level constants.
    unsigned GetAnzahl() const { return unsigned(oben.size()); }
    // Member index of a structure constant, or with kKein the index-th top-level constant; kKein when absent.
    // An array of structures answers with the members of its first element.
    Handle GetKonstante(Handle eltern, unsigned index) const;
    // Copies up to anzahl descriptions of the handle into ziel and sets anzahl to how many the handle has.
    bool GetBeschreibung(Handle h, ShaderKonstantenBeschreibung* ziel, unsigned& anzahl) const;

    // Adds a constant below eltern (kKein: at the top) and returns its handle.
    Handle Fuege(Handle eltern, ShaderKonstantenBeschreibung beschreibung);
    void Leere();

private:
    struct Eintrag
    {
        ShaderKonstantenBeschreibung beschreibung;
        std::vector<Handle> kinder;
    };
    std::vector<Eintrag> eintraege;
    std::vector<Handle> oben;
};
