#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseBasicaConexao.h"

// The queries of the month's non-cumulative PIS/COFINS worksheet, each block grouped by the pair
// of PIS and COFINS rates. Column names start with the block's prefix (V sales of goods, PS
// services rendered, DC returns of purchases, CS services taken, C purchases of goods, DV
// returns of sales, DD/VC/TL/EE/AG/G the other documents by kind) followed by _ALQ_PIS,
// _VLR_PIS, _ALQ_COFINS, _VLR_COFINS and _VLR_ITEM. Dates go through the connection's date
// literal, the taxpayer through its quoting. Only builds text.
class TRelFiscais : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TRelFiscais(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    // Item rows of documents of kind flg ("3" V, "2" C, "1" PS, "0" CS), regular, issued in
    // the period, with a PIS or a COFINS rate.
    QString SQLVendasCompras(const QDate& DataInicial, const QDate& DataFinal, const QString& flg,
                             const QString& Contribuinte) const;
    // Coupon rows of the period as the non-cumulative ledger counts them (a printer's on days
    // with its Z reduction), by their PIS base (V columns).
    QString SQLVendasECF(const QDate& DataInicial, const QDate& DataFinal,
                         const QString& Contribuinte) const;
    // Returns: "3" purchases returned by exit documents (DC), else sales returned by entry
    // documents (DV); regular, with PIS and COFINS values.
    QString SQLDevolucoes(const QDate& DataInicial, const QDate& DataFinal, const QString& flg,
                          const QString& Contribuinte) const;
    // Other documents of kind flg ("0" DD ... "5" G) as an aliased sub-select.
    QString SQLOutrosDocs(const QDate& DataInicial, const QDate& DataFinal, const QString& flg,
                          const QString& Contribuinte) const;
    // The debit blocks "3", "1" and "D"; any other selector gives an empty text.
    QString SQLDebitos(const QDate& DataInicial, const QDate& DataFinal, const QString& flg,
                       const QString& Contribuinte) const;
    // The credit blocks "0", "2", "D", "DD", "VC", "TL", "EE", "AG" and "G"; any other selector
    // gives an empty text.
    QString SQLCreditos(const QDate& DataInicial, const QDate& DataFinal, const QString& flg,
                        const QString& Contribuinte) const;
    // One row, PIS and COFINS, of the period's adjustments: "0" the credit adjustments (credit
    // increases and contribution reductions), anything else the debit adjustments (contribution
    // increases and credit reductions). NULL sums without adjustments.
    QString SQLAjustes(const QDate& DataInicial, const QDate& DataFinal, const QString& flg,
                       const QString& Contribuinte) const;

  private:
    QString Periodo(const QString& Coluna, const QDate& DataInicial, const QDate& DataFinal) const;
    static QString Agrupar(const QString& Prefixo, const QString& Fonte);
};
