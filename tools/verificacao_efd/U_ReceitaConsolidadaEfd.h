#pragma once

// EFD Contribuições 1900 (the revenue of the documents a presumed-profit taxpayer issued in the
// period, consolidated by establishment, model, series, situation, CSTs and CFOP) against the
// documents of the same file: for an establishment whose documents the file details in block C
// (a C010 with C100), each 1900 of models 01, 1B, 04 and 55 against the own exits (IND_OPER 1,
// IND_EMIT 0) of its CNPJ, model, series and situation whose items (C170) carry its CST_PIS,
// CST_COFINS and CFOP. Each item's revenue is its VL_ITEM less its VL_DESC plus its share of what
// the document's header carries beyond its items: the discount the items leave out, the
// abatement, the freight, the insurance and the other expenses, shared by VL_ITEM (within 0,01
// per document sharing them); QUANT_DOC counts each document once in every group of its items.
// A group of documents without its 1900 is a finding on its first document, when the file has
// any 1900. Cancelled, denied and unused numbers (COD_SIT 02 to 05) carry no revenue and are not
// compared. A record that cannot be read leaves the comparison out.

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace VerificacaoEfd {

struct TRegistroOficial;

class TReceitaConsolidadaEfd {
  public:
    using TFalta = std::function<void(int linha, const QString& registro, const QString& texto)>;

    // Each line of a known record of an EFD Contribuições file; `legivel` false when its fields
    // or values could not be read.
    void Registro(int linha, const TRegistroOficial& r, const QStringList& campos, bool legivel);
    // The end of the file: the groups are compared.
    void Encerrar(const TFalta& falta);

  private:
    struct TItem {
        QString chave;  // CST_PIS|CST_COFINS|CFOP
        qint64 valor = 0, desconto = 0;
    };
    struct TDocumento {
        int linha = 0;
        int nivel = -1;  // -1: none open
        bool conta = false;
        QString chave;  // CNPJ|COD_MOD|SER|COD_SIT
        qint64 desconto = 0, acessorios = 0;
        QList<TItem> itens;
    };
    struct TGrupo {
        int linha = 0;  // of the first 1900, or of the first document
        qint64 receita = 0;
        qint64 documentos = 0;
        qint64 tolerancia = 0;
        bool quantidade = false;  // a 1900 of the group fills QUANT_DOC
    };

    void EncerrarDocumento();

    QString cnpj_;  // of the open C010
    QSet<QString> comDocumentos_;
    TDocumento documento_;
    QMap<QString, TGrupo> porDocumentos_;
    QMap<QString, TGrupo> por1900_;
    bool ilegivel_ = false;
};

}  // namespace VerificacaoEfd
