// TileVerwaltung.cpp -- the tile manager's life, its definitions from "Tiles.xml" and the packing of their pictures.
#include "Inhalte/TileVerwaltung.h"

#include <cmath>
#include <cstdio>
#include <tinyxml.h>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Logik.h"
#include "Speicher/XmlHelfer.h"

namespace Logik
{
// Builds the tile manager's state from an XML document: definitions go into slot containers,
// pictures into three parallel atlases. LiesXml makes three passes over the root's children, and
// one running index goes through LiesTile and LiesFleck, so tiles and decals draw their graphic
// ids from the same sequence. Both fetch source pictures through GetBilderZuQuelldatei, which
// keeps them by name, and AddTileDaten also derives a pixel mask from the colour picture. Script
// texts are stored here as plain text, not compiled. Definitions left from an earlier load are not
// removed by LiesXml, so Leere has to run first.
TileVerwaltung* gTileVerwaltung = nullptr;

namespace
{
constexpr const char* kLaden = "Logik::TileVerwaltung::Laden";
constexpr unsigned kAtlasSeite = 1024;
constexpr unsigned kListenReserve = 5000;

// The text of an element: its first child node when that is a text node, else none.
const char* Text(const TiXmlElement* element)
{
    // Only the first child counts: if an XML comment stands before the script text, the result is
    // null just as for an empty element.
    const TiXmlNode* kind = element->FirstChild();
    const TiXmlText* text = kind ? kind->ToText() : nullptr;
    return text ? text->Value() : nullptr;
}

// Presence alone decides; the element's content is not looked at, so <kannBrennen>0</kannBrennen>
// still counts as set.
bool Hat(const TiXmlElement* element, const char* kind) { return element->FirstChildElement(kind) != nullptr; }

// A decimal index below TileVerwaltung::MaxIndex, or false.
bool LiesIndex(const char* text, uint32_t& index)
{
    // Without this test an empty string would skip the loop and pass as index 0, the empty tile.
    if (!text || !*text)
        return false;
    uint64_t wert = 0;
    for (const char* c = text; *c; ++c)
    {
        // Signs and blanks are refused too: "+7" and " 7" fail, while "007" gives 7.
        if (*c < '0' || *c > '9')
            return false;
        wert = wert * 10 + uint64_t(*c - '0');
        // Testing after each digit keeps wert below 65536 before the next multiplication, so a
        // text of any length cannot overflow it. "65535" passes; "65536" fails at its last digit,
        // when 6553 * 10 + 6 reaches the limit.
        if (wert >= TileVerwaltung::MaxIndex)
            return false;
    }
    // The caller's index changes only on success.
    index = uint32_t(wert);
    return true;
}
}

// The atlases exist from construction on, because Leere and the loading methods use them without a
// null test. Only the normal atlas carries a flag.
TileVerwaltung::TileVerwaltung()
    : farbAtlas(std::make_unique<Quarn_ZeichenAtlas>(kAtlasSeite, kListenReserve, 0u)),
      normalAtlas(
          std::make_unique<Quarn_ZeichenAtlas>(kAtlasSeite, kListenReserve, uint32_t(Quarn_GfxAtlas::FLAG_NORMALMAP))),
      reliefAtlas(std::make_unique<Quarn_ZeichenAtlas>(kAtlasSeite, kListenReserve, 0u))
{
    tiles.Reserviere(5000);
    masken.Reserviere(5000);
    ErzeugeSkriptModul();
}

TileVerwaltung::~TileVerwaltung()
{
    // The script module goes first, while the definitions and atlases still exist.
    VernichteSkriptModul();
    farbAtlas.reset();
    normalAtlas.reset();
    reliefAtlas.reset();
    boeden.clear();
    flecken.Leere();
    quellBilder.clear();
    masken.Leere();
    tiles.Leere();
}

void TileVerwaltung::Leere()
{
    tiles.Leere();
    masken.Leere();
    flecken.Leere();
    boeden.clear();
    // The atlas objects are emptied, not replaced, so pointers handed out by GetAtlas stay valid
    // across a reload.
    farbAtlas->Leeren();
    normalAtlas->Leeren();
    reliefAtlas->Leeren();
    quellBilder.clear();
    quellDateien.clear();
}

void TileVerwaltung::LiesXml(const std::string& pfad)
{
    farbAtlas->Leeren();
    normalAtlas->Leeren();
    reliefAtlas->Leeren();
    TiXmlDocument dokument;
    const bool gelesen = XmlHelfer::LadeDokumentOhneVerdichtung(dokument, pfad);
    // The load can fail without the document recording an error of its own; the fixed text then
    // stands in for the reason.
    if (!gelesen)
        QUARN_WIRF(FormatiereMeldung("Failed to open Tile settings in \"%s\" for reason \"%s\"", pfad.c_str(),
                                     dokument.Error() ? dokument.ErrorDesc() : "Failed to open file"),
                   kLaden);
    const TiXmlElement* wurzel = dokument.FirstChildElement();
    if (!wurzel)
        QUARN_WIRF(FormatiereMeldung("Tile settings \"%s\" contained no root", pfad.c_str()), kLaden);

    // Three tiles with no id, id "10" and no id get 0, 10 and 11, and the first decal after them
    // gets 12.
    uint32_t index = 0;
    for (const TiXmlElement* e = wurzel->FirstChildElement("tile"); e; e = e->NextSiblingElement("tile"))
        LiesTile(e, pfad, index);
    // Runs after all tiles, wherever the decals stand in the document, because the index must
    // already have moved past the tiles.
    for (const TiXmlElement* e = wurzel->FirstChildElement("fleck"); e; e = e->NextSiblingElement("fleck"))
        LiesFleck(e, pfad, index);
    // Only direct children of the root are visited, so the "boden" elements nested in tiles and
    // decals are not taken for ground types.
    for (const TiXmlElement* e = wurzel->FirstChildElement("boden"); e; e = e->NextSiblingElement("boden"))
        LiesBoden(e, pfad);
}

// On entry index is the number this tile gets if it names none; on return it is one past the
// number used. Elements that are absent leave the defaults of TileDaten in place.
void TileVerwaltung::LiesTile(const TiXmlElement* e, const std::string& pfad, uint32_t& index)
{
    TileDaten t;
    if (const char* id = e->Attribute("id"))
        if (!LiesIndex(id, index))
            QUARN_WIRF(FormatiereMeldung("Tile id \"%s\" at %s:%d is not a decimal index below %u", id, pfad.c_str(),
                                         e->Row(), MaxIndex),
                       kLaden);
    const TiXmlElement* grafik = e->FirstChildElement("grafik");
    if (!grafik)
        QUARN_WIRF(FormatiereMeldung("Tile setting at %s:%d misses graphics source", pfad.c_str(), e->Row()), kLaden);
    t.bild = XmlHelfer::LiesAttribut<std::string>(grafik, "bild");
    // Position in cells of 64 pixels, not in pixels: x 2 and y 1 mean the cell whose corner is at
    // pixel 128, 64.
    t.x = XmlHelfer::LiesAttribut<unsigned>(grafik, "x");
    t.y = XmlHelfer::LiesAttribut<unsigned>(grafik, "y");

    static constexpr struct
    {
        const char* name;
        uint32_t flag;
    } kFlags[] = {{"blockiertSicht", blockiertSicht},
                  {"blockiertLauf", blockiertLauf},
                  {"blockiertSchuss", blockiertSchuss},
                  {"blockiertPraesenz", blockiertPraesenz},
                  {"blockiertSchmodder", blockiertSchmodder},
                  {"blockiertExplosion", blockiertExplosion},
                  {"schattenNurParallel", schattenNurParallel},
                  {"blockiertLicht", blockiertLicht},
                  {"kannBrennen", kannBrennen}};
    for (const auto& f : kFlags)
        if (Hat(e, f.name))
            t.flags |= f.flag;

    // Three outcomes: no element keeps the default, an element without "skal" gives 1, and a value
    // that does not start with a number gives 0.
    if (const TiXmlElement* s = e->FirstChildElement("schattenSkal"))
    {
        const char* skal = s->Attribute("skal");
        double wert = 0.0;
        if (!skal)
            wert = 1.0;
        else if (std::sscanf(skal, "%lf", &wert) != 1)
            wert = 0.0;
        t.schattenSkal = float(wert);
    }
    if (const TiXmlElement* z = e->FirstChildElement("zerstoerbar"))
    {
        // The flag is set even without a script text, unlike "sammelbar" below, where an element
        // without text has no effect.
        t.flags |= zerstoerbar;
        if (const char* text = Text(z))
            t.zerstoerSkript = text;
        // Any value of the attribute sets the flag, even "0".
        if (z->Attribute("durchMonster"))
            t.flags |= durchMonster;
    }
    if (const TiXmlElement* s = e->FirstChildElement("sammelbar"))
        if (const char* text = Text(s))
        {
            t.sammelSkript = text;
            t.flags |= sammelbar;
        }
    if (const TiXmlElement* h = e->FirstChildElement("hervorhebung"))
    {
        t.hervorhebung.r = XmlHelfer::LiesAttribut<float>(h, "r");
        t.hervorhebung.g = XmlHelfer::LiesAttribut<float>(h, "g");
        t.hervorhebung.b = XmlHelfer::LiesAttribut<float>(h, "b");
        t.hervorhebung.a = XmlHelfer::LiesAttribut<float>(h, "a");
        // Stored negative: the highlight is drawn additively.
        if (t.hervorhebung.a > 0.0f)
            t.hervorhebung.a = -t.hervorhebung.a;
    }
    if (const TiXmlElement* b = e->FirstChildElement("boden"))
        t.boden = XmlHelfer::LiesAttribut<int>(b, "index");
    if (const TiXmlElement* a = e->FirstChildElement("anim"))
    {
        t.animAnzahl = XmlHelfer::LiesAttribut<int>(a, "anzahl");
        // Seconds times ticks per second, computed in double. The bound below stays under the
        // 64-bit limit of about 9.22e18, and its negated form also rejects NaN, for which every
        // comparison is false.
        const double ticks = double(XmlHelfer::LiesAttribut<float>(a, "dauer")) * gZeitFrequenzD;
        // A duration that does not fit the tick counter is no duration at all.
        if (!(std::fabs(ticks) < 9.0e18))
            QUARN_WIRF(FormatiereMeldung("Tile setting at %s:%d has an animation duration out of range", pfad.c_str(),
                                         e->Row()),
                       kLaden);
        t.animDauer = TZeit(int64_t(ticks));
    }
    AddTileDaten(t, index);
    ++index;
}

// Two numbers are at work: sorte is the decal's slot in flecken, while index is its graphic id in
// the atlases.
void TileVerwaltung::LiesFleck(const TiXmlElement* e, const std::string& pfad, uint32_t& index)
{
    const int sorte = XmlHelfer::LiesAttribut<int>(e, "index");
    if (sorte < 0 || uint32_t(sorte) >= MaxIndex)
        QUARN_WIRF(FormatiereMeldung("Fleck index %d at %s:%d is not below %u", sorte, pfad.c_str(), e->Row(),
                                     MaxIndex),
                   kLaden);
    const TiXmlElement* grafik = e->FirstChildElement("grafik");
    if (!grafik)
        QUARN_WIRF(FormatiereMeldung("Fleck hat keine Quellgrafik bei %s:%d", pfad.c_str(), e->Row()), kLaden);
    // Leaves room for MaxIndex tiles and as many decals. Kinds defined twice use up an id each
    // time, so the number of slots alone does not bound the ids.
    if (index >= 2 * MaxIndex)
        QUARN_WIRF(FormatiereMeldung("Fleck at %s:%d has no graphic id left", pfad.c_str(), e->Row()), kLaden);
    // The slot must be filled before it can be referenced; a kind defined again starts from
    // defaults instead of inheriting old values.
    flecken.SetzeAn(uint32_t(sorte), FleckDaten());
    FleckDaten& f = flecken[uint32_t(sorte)];
    f.bild = XmlHelfer::LiesAttribut<std::string>(grafik, "bild");
    f.x = XmlHelfer::LiesAttribut<unsigned>(grafik, "x");
    f.y = XmlHelfer::LiesAttribut<unsigned>(grafik, "y");
    f.br = XmlHelfer::LiesAttribut<unsigned>(grafik, "br");
    f.ho = XmlHelfer::LiesAttribut<unsigned>(grafik, "ho");
    if (const TiXmlElement* b = e->FirstChildElement("boden"))
        f.boden = XmlHelfer::LiesAttribut<int>(b, "index");
    QuellBilder& bilder = GetBilderZuQuelldatei(f.bild);
    // Widened to 64 bits so that a huge offset cannot wrap: 4294967295 + 2 would be 1 in 32 bits
    // and pass. Unlike tiles, decals are measured in pixels, and an area ending exactly at the
    // picture's edge is allowed.
    if (bilder.farbe.breite < uint64_t(f.x) + f.br || bilder.farbe.hoehe < uint64_t(f.y) + f.ho)
        QUARN_WIRF(FormatiereMeldung("Fleckgrafik %d ragt über Bildgröße von %s hinaus", sorte, f.bild.c_str()),
                   kLaden);
    // The variant pictures may be smaller; the atlas copies only what they have.
    farbAtlas->AddGrafik(index, bilder.farbe, f.x, f.y, f.br, f.ho);
    normalAtlas->AddGrafik(index, bilder.normale, f.x, f.y, f.br, f.ho);
    reliefAtlas->AddGrafik(index, bilder.relief, f.x, f.y, f.br, f.ho);
    f.grafik = index;
    ++index;
}

void TileVerwaltung::LiesBoden(const TiXmlElement* e, const std::string& pfad)
{
    // Ground types have no index of their own; their position in boeden is their order in the
    // document. The reference holds only until the next entry is appended.
    BodenDaten& b = boeden.emplace_back();
    const TiXmlElement* name = e->FirstChildElement("name");
    if (!name)
        QUARN_WIRF(FormatiereMeldung("Boden at %s:%d misses its name", pfad.c_str(), e->Row()), kLaden);
    b.name = XmlHelfer::LiesAttribut<std::string>(name, "text");
    if (const TiXmlElement* s = e->FirstChildElement("schritt"))
    {
        b.schrittSound = XmlHelfer::LiesAttribut<std::string>(s, "sound");
        b.schrittAnzahl = XmlHelfer::LiesAttribut<int>(s, "anzahl");
        b.schrittAbstand = XmlHelfer::LiesAttribut<float>(s, "abstand");
    }
    if (const TiXmlElement* s = e->FirstChildElement("schaden"))
    {
        b.schadenMenge = XmlHelfer::LiesAttribut<float>(s, "menge");
        b.schadenArt = XmlHelfer::LiesAttribut<int>(s, "art");
    }
    if (const TiXmlElement* s = e->FirstChildElement("skript"))
        if (const char* text = Text(s))
            b.skript = text;
}

// One index addresses the graphic in all three atlases, the definition and the mask, so these must
// be filled together.
void TileVerwaltung::AddTileDaten(const TileDaten& daten, uint32_t index)
{
    QuellBilder& bilder = GetBilderZuQuelldatei(daten.bild);
    // The cell's far edge must lie inside the picture: x 3 needs a width of at least 256. The sum
    // is 64 bits wide because x 67108863 would otherwise wrap to 0.
    if (bilder.farbe.breite < (uint64_t(daten.x) + 1) * 64 || bilder.farbe.hoehe < (uint64_t(daten.y) + 1) * 64)
        QUARN_WIRF(FormatiereMeldung("Tile source area at index %d exceeds picture size of %s", int(index),
                                     daten.bild.c_str()),
                   "Logik::TileVerwaltung::AddTileDaten");
    const uint32_t px = daten.x * 64, py = daten.y * 64;
    farbAtlas->AddGrafik(index, bilder.farbe, px, py, 64, 64);
    normalAtlas->AddGrafik(index, bilder.normale, px, py, 64, 64);
    reliefAtlas->AddGrafik(index, bilder.relief, px, py, 64, 64);
    tiles.SetzeAn(index, daten);
    // The mask slot has to exist before ErzeugeMaske writes into it by reference. TestePunkt reads
    // the mask of any defined tile without checking for it.
    masken.SetzeAn(index, PixelMaske());
    TBereich zelle;
    bilder.farbe.LockSubBereich(zelle, int(px), int(py), 64, 64);
    // A tile that blocks presence gets a completely solid mask, whatever its picture's alpha says.
    ErzeugeMaske(zelle, masken[index], (daten.flags & blockiertPraesenz) != 0);
}

// Entries of a std::map do not move, so the returned reference survives later loads and ends when
// Leere drops the pictures.
QuellBilder& TileVerwaltung::GetBilderZuQuelldatei(const std::string& name)
{
    auto gefunden = quellBilder.find(name);
    if (gefunden != quellBilder.end())
        return gefunden->second;
    constexpr const char* kFunktion = "Logik::TileVerwaltung::GetBilderZuQuelldatei";
    // The suffix goes in before the first dot: "wand.png" leads to "wand_nm.png" and
    // "wand_rl.png".
    const size_t punkt = name.find('.');
    if (punkt == std::string::npos)
        QUARN_WIRF(FormatiereMeldung("Graphics file name \"%s\" has no extension for its \"_nm\" and \"_rl\" variants",
                                     name.c_str()),
                   kFunktion);
    // Creates the entry first so that the pictures load straight into it; the order of namen must
    // match that of ziele.
    QuellBilder& bilder = quellBilder[name];
    const std::string namen[3] = {name, name.substr(0, punkt) + "_nm" + name.substr(punkt),
                                  name.substr(0, punkt) + "_rl" + name.substr(punkt)};
    Quarn_Bild* ziele[3] = {&bilder.farbe, &bilder.normale, &bilder.relief};
    for (int i = 0; i < 3; ++i)
    {
        // Joined without a separator, so the directory has to bring its own trailing one.
        const std::string voll = gDatenVerzeichnis + namen[i];
        if (!ziele[i]->LadeBildAusDatei(voll))
        {
            // A half-loaded entry must not answer the next request as if it were complete.
            quellBilder.erase(name);
            // Names only voll, since bilder and ziele refer to the entry just erased.
            QUARN_WIRF(FormatiereMeldung("Graphics file \"%s\" not found or readable", voll.c_str()), kFunktion);
        }
        quellDateien.insert(voll);
    }
    return bilder;
}

// The manager keeps ownership; callers must be ready for null, which kind 2 also gives.
Quarn_ZeichenAtlas* TileVerwaltung::GetAtlas(int passArt) const
{
    switch (passArt)
    {
    case 0: return farbAtlas.get();
    case 1: return normalAtlas.get();
    case 3: return reliefAtlas.get();
    default: return nullptr;
    }
}
}
