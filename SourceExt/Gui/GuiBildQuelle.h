// GuiBildQuelle.h -- the picture of a button or choice option: graphic of an atlas, owned or borrowed.
#pragma once

#include <filesystem>

class Quarn_TexturAtlas;
class TBereich;

namespace Gui
{
// An owned source deletes its atlas (a Quarn_ZeichenAtlas holding the picture as graphic 0); a borrowed
// one refers to an atlas someone else keeps alive (the menus lend graphics of their GUI atlas this way).
class BildQuelle
{
public:
    BildQuelle() = default;
    // Loads the image into an own atlas; a file that cannot be read leaves the source empty.
    explicit BildQuelle(const std::filesystem::path& datei);
    // Borrows a graphic of an atlas that outlives the source.
    BildQuelle(Quarn_TexturAtlas* fremdAtlas, int grafikIndex);
    BildQuelle(BildQuelle&& quelle) noexcept;
    BildQuelle& operator=(BildQuelle&& quelle) noexcept;
    BildQuelle(const BildQuelle&) = delete;
    BildQuelle& operator=(const BildQuelle&) = delete;
    ~BildQuelle();

    bool IstLeer() const { return !atlas || index < 0; }
    unsigned GetBreite() const;
    unsigned GetHoehe() const;

    // A new owned atlas, as large as the region's larger side, holding the region as graphic 0.
    static Quarn_TexturAtlas* ErzeugeAtlas(const TBereich& bild);
    // The same for an image file, null when it cannot be read or is empty. Once its texture has the picture the
    // atlas lets its pixels go, and reads the file again when it needs them (a file changed since is logged and
    // leaves the picture transparent).
    static Quarn_TexturAtlas* LadeAtlas(const std::filesystem::path& datei);

    Quarn_TexturAtlas* atlas = nullptr;
    int index = -1;
    bool eigen = false;

private:
    void GibFrei();
};
}
