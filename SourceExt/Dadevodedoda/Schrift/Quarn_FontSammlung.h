// Quarn_FontSammlung.h -- every generated font once per (TrueType file, pixel size), and the default font.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

class Quarn_Font3D;

class Quarn_FontSammlung
{
public:
    Quarn_FontSammlung();
    ~Quarn_FontSammlung();

    // Reads the bitmap font that stands in for fonts that cannot be generated. An empty path changes
    // nothing. False when there is no default font afterwards.
    bool LadeStandardSchriftart(const std::string& pfad);
    // The shared font of (file, size), generated on first use. When generating fails the default font is
    // handed out (an empty one when there is none), never null; nothing is stored, so a later call tries again.
    std::shared_ptr<Quarn_Font3D> GetSchriftart(const std::string& pfad, unsigned pixelGroesse);
    // Drops every font and the default font; holders keep theirs.
    void Leeren();

    std::map<std::pair<std::string, unsigned>, std::shared_ptr<Quarn_Font3D>> schriftarten;
    std::shared_ptr<Quarn_Font3D> standard;

private:
    std::shared_ptr<Quarn_Font3D> leer;
};

// The process's one collection. The logic layer gives it its default font at start-up and empties it at
// shutdown.
extern Quarn_FontSammlung gFontSammlung;
