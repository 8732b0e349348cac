// GrafikQuelle.cpp -- reading a graphic's source rectangle from a definition file.
#include "Inhalte/GrafikQuelle.h"

#include "Speicher/XmlHelfer.h"

namespace Logik
{
// Copies the five attributes of the element as they stand, without any range check; LadeGrafik
// tests the rectangle later, once it knows the size of the picture.
GrafikQuelle LiesGrafikQuelle(const TiXmlElement* bild)
{
    GrafikQuelle quelle;
    quelle.quelle = XmlHelfer::LiesAttribut<std::string>(bild, "quelle");
    quelle.x = XmlHelfer::LiesAttribut<int>(bild, "x");
    quelle.y = XmlHelfer::LiesAttribut<int>(bild, "y");
    quelle.br = XmlHelfer::LiesAttribut<int>(bild, "br");
    quelle.ho = XmlHelfer::LiesAttribut<int>(bild, "ho");
    return quelle;
}
}
