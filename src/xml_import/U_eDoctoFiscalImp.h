#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// An import declaration of a staged document (tab_edocto_fiscal_imp): its kind ("0" import
// declaration, "1" simplified declaration), number, PIS and COFINS paid on import and drawback
// act. The row is numbered at insert (num_seq_linha), so a row without declaration number is
// stored too, with its message.
class TeDoctoFiscalImp : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 cod_edocto_fiscal MEMBER cod_edocto_fiscal)
    Q_PROPERTY(QString flg_docto_fiscal MEMBER flg_docto_fiscal)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString flg_doc_imp MEMBER flg_doc_imp)
    Q_PROPERTY(QString num_doc_imp MEMBER num_doc_imp)
    Q_PROPERTY(double vlr_pis_imp MEMBER vlr_pis_imp)
    Q_PROPERTY(double vlr_cofins_imp MEMBER vlr_cofins_imp)
    Q_PROPERTY(QString num_acdraw MEMBER num_acdraw)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(QString des_log_msg MEMBER des_log_msg)
    Q_PROPERTY(qint64 num_seq_linha MEMBER num_seq_linha)

  public:
    // With a document, its code and taxpayer.
    Q_INVOKABLE TeDoctoFiscalImp(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                 QObject* parent = nullptr);
    ~TeDoctoFiscalImp() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_edocto_fiscal_imp"); }
    // Taxpayer, establishment, participant, code, period key, system and tenant of the document;
    // the row's kind (the document's when the row has none).
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The document's declarations with the kind's description (des_doc_imp).
    QString SQLListarFilhos() override;
    TInstrucaoParametrizada InstrucaoListarFilhos() override;
    // Unless deleting: kind, number, amounts and drawback act; the first failure replaces
    // des_log_msg.
    void EfetuarPreValidacao() override;
    // A new row takes the next number of SEQ_EDOCTO_FISCAL_IMP.
    void AntesDeGravar() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 cod_edocto_fiscal = 0;
    QString flg_docto_fiscal;
    QString cod_fparticipante;
    QString flg_doc_imp;
    QString num_doc_imp;
    double vlr_pis_imp = 0;
    double vlr_cofins_imp = 0;
    QString num_acdraw;
    QString cod_fsistema;
    qint64 chv_escrita = 0;
    QString des_log_msg;
    qint64 num_seq_linha = 0;
};
