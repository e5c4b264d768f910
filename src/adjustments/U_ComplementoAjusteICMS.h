#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// A document behind an ICMS adjustment entry (tab_complemento_ajuste_icms): participant,
// product item, model, series, number and date of the document and the item's share of the
// adjustment. It belongs to the entry with the same taxpayer, establishment, code and date,
// copied from the entry (with its tenant), and has a number of its own from
// SEQ_COMPLEMENTO_AJUSTE_ICMS, given when it is first stored.
class TComplementoAjusteICMS : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(qint64 num_complemento_ajuste_icms MEMBER num_complemento_ajuste_icms)
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(qint64 cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(QString cod_ajuste_icms MEMBER cod_ajuste_icms)
    Q_PROPERTY(QString num_docto_fiscal MEMBER num_docto_fiscal)
    Q_PROPERTY(TDateTime dta_ajuste MEMBER dta_ajuste)
    Q_PROPERTY(TDateTime dta_docto_fiscal MEMBER dta_docto_fiscal)
    Q_PROPERTY(QString cod_fmodelo MEMBER cod_fmodelo)
    Q_PROPERTY(QString num_serie MEMBER num_serie)
    Q_PROPERTY(QString num_sub_serie MEMBER num_sub_serie)
    Q_PROPERTY(double vlr_ajuste MEMBER vlr_ajuste)

  public:
    Q_INVOKABLE TComplementoAjusteICMS(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                       QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_complemento_ajuste_icms");
    }
    // A new document takes the next number of the sequence.
    void Incluir() override;
    // Unless deleting: participant, product, number, date, model and a value above zero.
    void EfetuarPreValidacao() override;
    // The stored documents of the parent entry whose product exists, with its description.
    QString SQLListarFilhos() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // Not provided: documents are read and written through their entry's list.
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    qint64 num_complemento_ajuste_icms = 0;
    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fparticipante;
    QString cod_fproduto;
    qint64 cod_ftipo_ativ_item = 0;
    QString cod_ajuste_icms;
    QString num_docto_fiscal;
    TDateTime dta_ajuste;
    TDateTime dta_docto_fiscal;
    QString cod_fmodelo;
    QString num_serie;
    QString num_sub_serie;
    double vlr_ajuste = 0;
};
