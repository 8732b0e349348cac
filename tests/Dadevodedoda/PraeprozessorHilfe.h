// PraeprozessorHilfe.h -- runs the shader preprocessor over texts, with an in-memory file system for includes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Shading/Quarn_Praeprozessor.h"

struct PraeproErgebnis
{
    std::string ausgabe;
    std::string meldungen;            // every piece, joined
    std::vector<std::string> stuecke; // the pieces as the message callback got them
    int code = -1;
};

struct PraeproTestLauf
{
    // Files "#include" can open, by the name the preprocessor asks for.
    std::map<std::string, std::string> dateien;
    // Every name the file-open callback was asked for, in order.
    std::vector<std::string> gefragt;
    // More options after the defaults below; later tags override earlier ones.
    std::vector<Quarn_PraeproTag> optionen;
    // The input is served in pieces of at most this many characters (the preprocessor asks for 511).
    int stueckGroesse = 511;
    // Defaults: input name "SpoeSpoe", no line markers, no banner, the in-memory file system.
    bool standard = true;

    PraeproErgebnis Lauf(const std::string& quelle);
    // Several input segments, each handed out separately as the shader dialect does.
    PraeproErgebnis Lauf(const std::vector<std::string>& segmente);
};

// Runs with the defaults and returns the output only.
std::string Praepro(const std::string& quelle);
