#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"
#include "U_ListaFilhos.h"

// An invoice with instalments (tab_fatura_nf): the credit title (EFD C140) that groups the
// term-payment notes of model "01" of one participant, with its instalments (C141,
// TFaturaNFParcela) written in the invoice's transaction. Keyed by taxpayer, establishment,
// participant, title number, source system and the period key (YYYYMM) of its bookkeeping
// date; writes are refused while the fiscal book of that period is closed. A note is linked to
// an invoice through three columns of the note (cod_fatura_nf, cod_sistema_fatura,
// chv_escrita_fatura), written one note at a time by the statements of SQLVincularFatura.
class TFaturaNF : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString cod_fatura_nf MEMBER cod_fatura_nf)
    Q_PROPERTY(QString des_fatura_nf MEMBER des_fatura_nf)
    Q_PROPERTY(QString flg_ind_emitente MEMBER flg_ind_emitente)
    Q_PROPERTY(QString flg_ind_titulo MEMBER flg_ind_titulo)
    Q_PROPERTY(qint64 num_parcelas MEMBER num_parcelas)
    Q_PROPERTY(double vlr_total_parcelas MEMBER vlr_total_parcelas)
    Q_PROPERTY(TDateTime dta_primeiro_vencimento MEMBER dta_primeiro_vencimento)
    Q_PROPERTY(TDateTime dta_ultimo_vencimento MEMBER dta_ultimo_vencimento)
    Q_PROPERTY(TDateTime dta_escrita_fiscal MEMBER dta_escrita_fiscal)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(TListaFilhos* ListaParcelas READ ListaParcelas)

  public:
    Q_INVOKABLE explicit TFaturaNF(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TFaturaNF() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fatura_nf"); }
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // The stored row, then the bookkeeping period of its date (flgEscreveFiscal).
    void Ler() override;
    // Description of an "other" title, bookkeeping date, open fiscal period, establishment,
    // participant and number; on inclusion the period key from the bookkeeping date.
    void EfetuarPreValidacao() override;
    // Deleting: the instalments first; otherwise they are written.
    void ProcessarFilhos() override;
    // The taxpayer's invoices within the object's tenant, with the participant's name.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // No import writes invoices: EVorstalErrorIntegration.
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    TListaFilhos* ListaParcelas() const { return FListaParcelas; }

    // The period key YYYYMM of a date (0 for the empty date).
    static qint64 ChaveEscrita(const QDate& Data);

    // The update that links one note to an invoice (Vincular) or clears its link. Every text is
    // quoted; the period keys and the note's number must be integers (EVorstalError otherwise).
    // The note is also limited to the logged tenant. The caller executes it and commits.
    static QString SQLVincularFatura(const QString& contribuinte, const QString& Estabelecimento,
                                     const QString& Participante, const QString& CodFatura,
                                     const QString& CodSistemaFatura,
                                     const QString& ChaveEscritaFatura, const QString& CodSistemaNF,
                                     const QString& ChaveEscritaNF, const QString& CodDoctoFiscal,
                                     bool Vincular);
    // The model "01" term-payment notes of the participant at the establishment, with
    // flg_nota_vinculada 'S' or 'N': those linked to the invoice, or (ListarParaVinculo) those
    // unlinked or linked to it whose entry/exit date lies in DtaIni..DtaFim. Logged tenant only.
    static QString SQLVinculoNF_X_Fatura(const QString& contribuinte,
                                         const QString& Estabelecimento,
                                         const QString& Participante, const QString& CodFatura,
                                         const QString& CodSistema, const QString& ChaveEscrita,
                                         const QDate& DtaIni, const QDate& DtaFim,
                                         TConexaoServidor* ConexaoServidor, bool ListarParaVinculo);
    // The same list restricted by TipoFiltro: 0 linked only, 1 unlinked only, 2 all.
    static QString SQLVinculoNF_X_Fatura(const QString& contribuinte,
                                         const QString& Estabelecimento,
                                         const QString& Participante, const QString& CodFatura,
                                         const QString& CodSistema, const QString& ChaveEscrita,
                                         const QDate& DtaIni, const QDate& DtaFim,
                                         TConexaoServidor* ConexaoServidor, bool ListarParaVinculo,
                                         int TipoFiltro);

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fparticipante;
    QString cod_fatura_nf;
    QString des_fatura_nf;
    QString flg_ind_emitente;
    QString flg_ind_titulo;
    qint64 num_parcelas = 0;
    double vlr_total_parcelas = 0;
    TDateTime dta_primeiro_vencimento;
    TDateTime dta_ultimo_vencimento;
    TDateTime dta_escrita_fiscal;
    QString cod_fsistema;
    qint64 chv_escrita = 0;

  private:
    TListaFilhos* FListaParcelas = nullptr;
};
