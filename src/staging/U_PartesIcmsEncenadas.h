#pragma once

#include <QHash>
#include <QList>
#include <QString>

class TConexaoServidor;
class TDoctoFiscal;
class TEDoctoFiscal;

// The exempt part and the rest of the ICMS (vlr_icms_isentos, vlr_icms_outros) of a taxpayer's
// staged goods items, worked out for a run of integrations by the statement that splits the
// stored items (OutrasIcmsItem::Partes over the staged tables, one query for the run): each
// integrated document's items reach the fiscal documents' items already holding them, so the
// split the document's insert runs after its items finds nothing to change. An item the
// reading does not hold, or one changed since, is still split by that statement.
class TPartesIcmsEncenadas {
  public:
    // The parts of every staged goods item of the taxpayer Contribuinte under the tenant
    // Licenca, in place of those read before.
    void Ler(TConexaoServidor& Conexao, const QString& Contribuinte, const QString& Licenca);
    // The parts read for the staged document Origem into the items copied from it into
    // Destino (matched by their numbers); nothing when none were read for it.
    void Aplicar(const TEDoctoFiscal& Origem, TDoctoFiscal& Destino) const;
    void Limpar() { FPartes.clear(); }
    // The query Ler reads: one row per staged document, its items' parts in one text.
    static QString SQL(const QString& Contribuinte, const QString& Licenca);

  private:
    struct TParte {
        qint64 Item = 0;
        double Isentos = 0;
        double Outros = 0;
    };
    static QString Chave(const QString& Estabelecimento, const QString& Tipo, qint64 Documento);
    // By staged document (establishment, kind, number: the key of its items).
    QHash<QString, QList<TParte>> FPartes;
};
