#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseBasicaConexao.h"
#include "U_TiposBasicos.h"

class TClientDataSet;

// The DIFAL ledger of a taxpayer's month per destination state and the invoices, items and
// products behind it: the statements and loaders of the DIFAL summary, the filters that tie its
// datasets to each other, the column captions, the totals and the state names. Reads only.
//
// Entrada_Saida: "E" keeps goods-entry invoices (document kind 2), "S" every other invoice,
// anything else all. An empty establishment means every establishment of the taxpayer.
class TResumoDIFAL : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    struct TotalSintetico {
        Currency TotDebito;
        Currency TotAjusteDebito;
        Currency TotCredito;
        Currency TotAjusteCredito;
        Currency TotFCPDebito;
        Currency TotFCPAjusteDebito;
        Currency TotFCPCredito;
        Currency TotFCPAjusteCredito;
        Currency TotSdoDev;
        Currency TotSdoCred;
        Currency TotSdoAtual;
    };
    struct TotalAnalitico {
        Currency ICMSDestino;
        Currency FCPDestino;
        Currency ICMSRemetente;
        int Registros = 0;
    };

    Q_INVOKABLE explicit TResumoDIFAL(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TResumoDIFAL() override;

    // The report header: taxpayer, establishment, its name and state registration.
    static QString SQLDadosContribuinte(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento);
    void CarregarDadosContribuinte(TClientDataSet* DataSet, const QString& CodContribuinte,
                                   const QString& CodEstabelecimento);

#define LEDRAVON_RESUMO_DIFAL(Nome)                                                      \
    QString Sql##Nome(const QString& CodContribuinte, const QString& CodEstabelecimento, \
                      const QString& Entrada_Saida, const QDate& DtaInicial,             \
                      const QDate& DtaFinal) const;                                      \
    void Carregar##Nome(TClientDataSet* DataSet, const QString& CodContribuinte,         \
                        const QString& CodEstabelecimento, const QString& Entrada_Saida, \
                        const QDate& DtaInicial, const QDate& DtaFinal);

    // The ledger rows of the month per establishment and state, with the balances.
    LEDRAVON_RESUMO_DIFAL(DIFALSintetico)
    // One row per invoice with DIFAL items.
    LEDRAVON_RESUMO_DIFAL(DIFALAnalitico)
    // One row per DIFAL item.
    LEDRAVON_RESUMO_DIFAL(DIFALItem)
    // The DIFAL items summed per product, CST and rates.
    LEDRAVON_RESUMO_DIFAL(DIFALProduto)
#undef LEDRAVON_RESUMO_DIFAL

    // Filters on the destination state (and the invoice number for the items). The old filter
    // goes first; a closed dataset is left alone.
    static void FiltrarUFAnalitico(TClientDataSet* DataSet, const QString& UF);
    static void FiltrarItemUF(TClientDataSet* DataSet, const QString& UF);
    static void FiltrarProdutoUF(TClientDataSet* DataSet, const QString& UF);
    static void FiltrarItem(TClientDataSet* DataSet, const QString& UF, const QString& Documento);

    // Column caption (names in any case); empty for a column without one.
    static QString RetornarDescCampo(const QString& NomeCampo);
    // Whether the column is shown: not the link columns DOCUMENTO_ITEM, DIFERENCA, UF_DESTINO.
    static bool EsconderCampo(const QString& NomeCampo);

    // Sums over the rows in view (filtered when a filter is on); the dataset ends on its first
    // row.
    static TotalSintetico CalcularTotaisSintetico(TClientDataSet* Dataset);
    static TotalAnalitico CalcularTotaisAnalitico(TClientDataSet* Dataset);

    // The state's name, in capitals when Maiuscula; empty for an unknown abbreviation.
    static QString UFToDescricao(const QString& UF, bool Maiuscula);

  private:
    QString SqlComum(const QString& CodContribuinte, const QString& CodEstabelecimento,
                     const QString& Entrada_Saida, const QDate& DtaInicial, const QDate& DtaFinal,
                     bool Participante, bool Produto) const;
    void Abrir(const QString& Sql, TClientDataSet* DataSet);
};
