#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

#include "U_CargaSQL.h"

class TClientDataSet;
class TConexaoServidor;
class TDoctoFiscal;
class TEDoctoFiscal;

// The exempt part and the rest of the ICMS (vlr_icms_isentos, vlr_icms_outros) of a taxpayer's
// staged goods items, worked out for a run of integrations by the statement that splits the
// stored items (OutrasIcmsItem::Partes over the staged tables, one query for the run): each
// integrated document's items reach the fiscal documents' items already holding them, so the
// document's insert need not split them again. With the parts the query reads the versions of
// the staged rows it split (their row versions, header and items); a document's own read takes
// them again (CargaVersoes), so a document changed since the run's query, or one the query did
// not hold, is still split by the document's insert.
class TPartesIcmsEncenadas {
  public:
    // The parts of every staged goods item of the taxpayer Contribuinte under the tenant
    // Licenca, in place of those read before.
    void Ler(TConexaoServidor& Conexao, const QString& Contribuinte, const QString& Licenca);
    // The query that reads, with the staged document's own rows, the versions of its header and
    // items as they are now; sent with that read, before Aplicar.
    TCargaSQL CargaVersoes(const TEDoctoFiscal& Documento);
    // The parts read for the staged document Origem into the items copied from it into
    // Destino (matched by their numbers); nothing when none were read for it. True when every
    // item took its parts and the staged rows are those the run's query split: the items are
    // split as the document's insert would split them.
    bool Aplicar(const TEDoctoFiscal& Origem, TDoctoFiscal& Destino);
    void Limpar();
    bool Vazio() const { return FPartes.isEmpty(); }
    // The query Ler reads: one row per staged document, its items' parts in one text and the
    // versions of its rows.
    static QString SQL(const QString& Contribuinte, const QString& Licenca);

  private:
    struct TParte {
        qint64 Item = 0;
        double Isentos = 0;
        double Outros = 0;
    };
    struct TDocumento {
        QList<TParte> Itens;
        QString Versoes;
    };
    static QString Chave(const QString& Estabelecimento, const QString& Tipo, qint64 Documento);
    // By staged document (establishment, kind, number: the key of its items).
    QHash<QString, TDocumento> FPartes;
    // The versions of the current document's rows, read with it (CargaVersoes).
    std::shared_ptr<TClientDataSet> FVersoesLidas;
};
