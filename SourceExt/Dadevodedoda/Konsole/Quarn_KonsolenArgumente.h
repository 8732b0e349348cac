// Quarn_KonsolenArgumente.h -- splits a command's argument text into arguments with number values.
#pragma once

#include <string>
#include <vector>

class Quarn_KonsolenArgumente
{
public:
    // Blanks and commas separate; double quotes group; see the .cpp for the exact rules.
    explicit Quarn_KonsolenArgumente(const std::string& text);

    size_t Anzahl() const { return texte.size(); }
    // The argument has the form of a number; the index must be below the count.
    bool IstZahl(size_t index) const;
    // The argument's number, or 0 when the index is not below the count.
    float GetZahl(size_t index) const;

    std::vector<std::string> texte;
    std::vector<float> zahlen;

private:
    void Neu(const std::string& text);
};
