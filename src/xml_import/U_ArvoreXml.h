#pragma once

#include <QString>
#include <QStringView>
#include <unordered_map>
#include <vector>

// An XML text parsed once by the XML parser into the list of its elements in document order:
// each element with its local name (the namespace prefix left out), its parent, where its
// descendants end, its own character data as the XML defines it (entities, decimal and
// hexadecimal character references and CDATA sections resolved by the parser) and its
// attributes. The tag reader answers its searches from it. The reading is one pass over the
// text, in time and memory proportional to its size, whatever the number of elements, pieces of
// text or levels.
class TArvoreXml {
  public:
    // Elements nested deeper than this are refused: the official layouts of the NF-e, CT-e, CF-e
    // and their events nest about a dozen levels (the signature included), so a deeper text is
    // no fiscal document.
    static constexpr int ProfundidadeMaxima = 32;
    // The reason given for an element nested deeper than ProfundidadeMaxima.
    static QString MotivoProfundidade(QStringView Elemento);

    // The text parsed. A text the parser refuses, or nested deeper than ProfundidadeMaxima,
    // raises EConversaoXml with the reason, line and column; the tree is then empty.
    void Ler(const QString& Texto);
    void Limpar();

    int Quantidade() const { return int(FElementos.size()); }
    QStringView Nome(int Elemento) const;
    // One past the element's last descendant: its descendants are Elemento + 1 .. Fim - 1.
    int Fim(int Elemento) const { return FElementos[size_t(Elemento)].Fim; }
    // The character data directly inside the element (not its children's), its pieces joined;
    // empty when it is only blanks (characters up to 32), which every value read trims.
    QStringView Texto(int Elemento) const;
    // The value of the element's attribute of that local name; a null view when there is none.
    QStringView Atributo(int Elemento, QStringView NomeAtributo) const;
    // Where the element stands in the text read, from its opening tag through its closing tag.
    QStringView Fonte(int Elemento) const;

    // The first element named Nome among De .. Ate - 1; -1 when there is none.
    int Procurar(QStringView Nome, int De, int Ate,
                 Qt::CaseSensitivity Caso = Qt::CaseSensitive) const;

  private:
    // Positions and sizes as int: a text of more than INT_MAX characters is refused. Each
    // element takes 24 bytes, whatever the lengths of its name and text.
    struct TElemento {
        int Fim = 0;
        // Index of its name in FNomes.
        int Nome = 0;
        // Where its text starts in FReserva, its length in the two characters before; 0 when it
        // has none.
        int Texto = 0;
        // Its attributes run to the next element's first one.
        int PrimeiroAtributo = 0;
        int Inicio = 0;
        int Final = 0;
    };
    struct TAtributo {
        int Nome = 0;
        int Valor = 0;
        int TamanhoValor = 0;
    };

    int Guardar(QStringView Trecho);
    // The index of the name in FNomes; a name already kept is not kept again.
    int GuardarNome(QStringView Nome, std::unordered_multimap<size_t, int>& Nomes);
    QStringView NomeGuardado(int Indice) const;
    int FimAtributos(int Elemento) const;

    QString FFonte;
    // Names, texts and attribute values, one after another.
    QString FReserva;
    std::vector<TElemento> FElementos;
    std::vector<TAtributo> FAtributos;
    // Each name of element or attribute the text uses, once.
    struct TNome {
        int Onde = 0;
        int Tamanho = 0;
    };
    std::vector<TNome> FNomes;
};
