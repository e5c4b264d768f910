#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// One instalment of an invoice (tab_fatura_nf_parcela, EFD C141): number, due date and value.
// It carries the invoice's six key columns, copied from the invoice before every write.
class TFaturaNFParcela : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString cod_fatura_nf MEMBER cod_fatura_nf)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(qint64 num_parcela MEMBER num_parcela)
    Q_PROPERTY(TDateTime dta_vencimento MEMBER dta_vencimento)
    Q_PROPERTY(double vlr_parcela MEMBER vlr_parcela)
    Q_PROPERTY(TDateTime dta_escrita_fiscal MEMBER dta_escrita_fiscal)

  public:
    // With an invoice, its six key values and tenant.
    Q_INVOKABLE TFaturaNFParcela(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                 QObject* parent = nullptr);
    ~TFaturaNFParcela() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fatura_nf_parcela"); }
    // The stored instalments of the parent invoice, within its tenant.
    QString SQLListarFilhos() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // Not provided for instalments: EVorstalError.
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fparticipante;
    QString cod_fatura_nf;
    QString cod_fsistema;
    qint64 chv_escrita = 0;
    qint64 num_parcela = 0;
    TDateTime dta_vencimento;
    double vlr_parcela = 0;
    TDateTime dta_escrita_fiscal;
};
