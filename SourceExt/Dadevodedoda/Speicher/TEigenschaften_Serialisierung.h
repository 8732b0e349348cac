// TEigenschaften_Serialisierung.h -- the binary ('EIGN') and XML forms of property trees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class TEigenschaften;
class TSegmentLeser;
class TSegmentSchreiber;
class TSpeicher;
class TiXmlElement;

namespace TEigenschaften_Serialisierung
{
// The deepest tree both readers take: a node this many levels below the root read (the root is level 0). Deeper
// ones are malformed data to them: no file of the game nests that far, and they recurse. The binary writer refuses
// a deeper tree, so no file the game writes holds what its reader refuses.
inline constexpr int MaxTiefe = 256;

// A tree's extent, measured without recursion (a tree too deep to write must still be measured): the level of its
// deepest node below the measured one, its nodes (the measured one included) and the bytes of its binary form.
struct Umfang
{
    size_t tiefe = 0;
    size_t knoten = 0;
    uint64_t bytes = 0;
};
Umfang Miss(const TEigenschaften& knoten);
// What a child under that key adds to its parent's binary form: its key and its whole tree.
uint64_t KindBytes(std::string_view schluessel, const TEigenschaften& kind);

// Segment 'EIGN' version 256: the type name and a zero byte (a single zero byte without value), the value,
// the child count, then per child in key order its key as a "TEXT" string and its own segment. The node's
// own name is not written. A tree deeper than MaxTiefe is reported and thrown as Quarn_Ausnahme before anything is
// written.
void SchreibeBinaer(const TEigenschaften& knoten, TSpeicher& speicher);
// The same into the buffer of an open segment.
void SchreibeBinaer(const TEigenschaften& knoten, TSegmentSchreiber& schreiber);

// Reads that form into an existing node, merging: values in the stream replace old ones, children in the
// stream are added or read into existing ones, other children stay. Malformed data is reported and thrown
// as Quarn_Ausnahme; whatever was read before stays in the tree.
void LiesBinaer(TEigenschaften& knoten, TSpeicher& speicher);
// The same from the buffer of an open segment.
void LiesBinaer(TEigenschaften& knoten, TSegmentLeser& leser);
// A whole tree whose binary form holds at most so many bytes, replacing the node's content only once read whole: a
// larger one is reported and thrown before any of it is read (the older form, without a length, once it was read),
// and the node stays as it was.
void LiesBinaer(TEigenschaften& knoten, TSegmentLeser& leser, uint64_t hoechstensBytes);

// Reads the value of one of the seven type names into the node; any other name is malformed data.
struct StandardBinaerLeser
{
    void operator()(TEigenschaften& knoten, const std::string& typ, TSpeicher& speicher) const;
};

// Reads the document's root element into the node. Throws Quarn_Ausnahme "Datei nicht geladen" when the
// file cannot be opened or parsed, and the message of SetzeWertAusText for a value that does not convert.
void LadeEigenschaftenAusXml(TEigenschaften& knoten, const std::filesystem::path& pfad);
// The element's first text becomes the node's value (type from the attribute "typ"); each child element is
// read into the child named by its tag, so repeated tags merge into one child.
void LiesXmlElement(TEigenschaften& knoten, const TiXmlElement* element);
// "TVektor" (three numbers), "TAlphaFarbe" (four), "string", "int", "unsigned int"; any other or no type is
// a float. The whole text must convert, else Quarn_Ausnahme naming the value, the node and the type.
void SetzeWertAusText(TEigenschaften& knoten, const char* typ, const std::string& text);
}
