#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// An XML text parsed once by the XML parser into the list of its elements in document order:
// each element with its local name (the namespace prefix left out), its parent, where its
// descendants end, its own character data as the XML defines it (entities, decimal and
// hexadecimal character references and CDATA sections resolved by the parser) and its
// attributes. The tag reader answers its searches from it.
class TArvoreXml {
  public:
    // The text parsed. A text the parser refuses raises EConversaoXml with the parser's message,
    // line and column; the tree is then empty.
    void Ler(const QString& Texto);
    void Limpar();

    int Quantidade() const { return int(FElementos.size()); }
    QStringView Nome(int Elemento) const;
    int Pai(int Elemento) const { return FElementos[size_t(Elemento)].Pai; }
    // One past the element's last descendant: its descendants are Elemento + 1 .. Fim - 1.
    int Fim(int Elemento) const { return FElementos[size_t(Elemento)].Fim; }
    // The character data directly inside the element (not its children's).
    QStringView Texto(int Elemento) const;
    // The value of the element's attribute of that local name; a null view when there is none.
    QStringView Atributo(int Elemento, QStringView NomeAtributo) const;
    // Where the element stands in the text read, from its opening tag through its closing tag.
    QStringView Fonte(int Elemento) const;

    // The first element named Nome among De .. Ate - 1; -1 when there is none.
    int Procurar(QStringView Nome, int De, int Ate,
                 Qt::CaseSensitivity Caso = Qt::CaseSensitive) const;

  private:
    struct TElemento {
        int Pai = -1;
        int Fim = 0;
        qsizetype Nome = 0;
        qsizetype TamanhoNome = 0;
        qsizetype Texto = 0;
        qsizetype TamanhoTexto = 0;
        int PrimeiroAtributo = 0;
        int FimAtributos = 0;
        qsizetype Inicio = 0;
        qsizetype Final = 0;
    };
    struct TAtributo {
        qsizetype Nome = 0;
        qsizetype TamanhoNome = 0;
        qsizetype Valor = 0;
        qsizetype TamanhoValor = 0;
    };

    qsizetype Guardar(QStringView Trecho);

    QString FFonte;
    // Names, texts and attribute values, one after another.
    QString FReserva;
    std::vector<TElemento> FElementos;
    std::vector<TAtributo> FAtributos;
};
