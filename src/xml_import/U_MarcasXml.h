#pragma once

#include <QStringView>
#include <utility>
#include <vector>

// The tags of a text for the tag reader's searches: every "<" of the text with the first ">"
// after it. A text "<X>" stands at a position exactly when the text from there to that ">" is X
// (X holding no ">"), and "<X" followed by a character other than ">" exactly when the text from
// there to that ">" (or to the end) starts with X and that character; so one walk over the text
// answers every search for a tag in it, and gives the same first position a substring search
// would.
class TMarcasXml {
  public:
    // Texto must stay unchanged while the marks are used.
    void Indexar(QStringView Texto);
    bool Indexado() const { return FIndexado; }
    // Whether a name can be searched through the marks: it holds no ">".
    static bool SemMaior(QStringView Nome);
    void Esquecer() { FIndexado = false; }

    // Where the first "<Nome>" starts that lies wholly within [De, Ate) of the text; -1 when
    // there is none. Barra: "</Nome>". Maiusculas: the letters a to z of the text count as
    // capitals (Nome given in capitals). Nome holds no ">".
    qsizetype Primeira(QStringView Nome, qsizetype De, qsizetype Ate, bool Barra = false,
                       bool Maiusculas = false) const;
    // The same for "<Nome" (Barra: "</Nome") followed by Seguinte, which is not ">".
    qsizetype PrimeiraSeguida(QStringView Nome, QChar Seguinte, qsizetype De, qsizetype Ate,
                              bool Barra = false) const;

  private:
    // Whether the text from Inicio holds Nome (upper-cased as asked).
    bool Igual(qsizetype Inicio, QStringView Nome, bool Maiusculas) const;
    std::vector<std::pair<qsizetype, qsizetype>>::const_iterator Desde(qsizetype De) const;

    QStringView FTexto;
    // The offset of each "<" and of the first ">" after it (the text's size when none).
    std::vector<std::pair<qsizetype, qsizetype>> FMarcas;
    bool FIndexado = false;
};
