#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// A complementary-information text of a staged document (tab_edocto_fiscal_inf_compl), linked to
// a text of the taxpayer's register (tab_informacao_fiscal) by code and validity date. The row
// is numbered at insert (num_seq_linha), so a text not yet linked is stored too.
class TeDoctoFiscalInfCompl : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString flg_docto_fiscal MEMBER flg_docto_fiscal)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(qint64 cod_edocto_fiscal MEMBER cod_edocto_fiscal)
    Q_PROPERTY(qint64 cod_informacao_fiscal MEMBER cod_informacao_fiscal)
    Q_PROPERTY(TDateTime dta_vigencia_if MEMBER dta_vigencia_if)
    Q_PROPERTY(QString des_complementar_if MEMBER des_complementar_if)
    Q_PROPERTY(QString des_log_msg MEMBER des_log_msg)
    Q_PROPERTY(qint64 num_seq_linha MEMBER num_seq_linha)

  public:
    // With a document, its key.
    Q_INVOKABLE TeDoctoFiscalInfCompl(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                      QObject* parent = nullptr);
    ~TeDoctoFiscalInfCompl() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_edocto_fiscal_inf_compl");
    }
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The document's texts that are in the register, with "code - DD/MM/YYYY - summary" in
    // capitals (des_resumida_if).
    QString SQLListarFilhos() override;
    TInstrucaoParametrizada InstrucaoListarFilhos() override;
    // Unless deleting: code and text; a failure is put in front of des_log_msg.
    void EfetuarPreValidacao() override;
    // A new row takes the next number of SEQ_EDOCTO_FISCAL_INF_COMPL.
    void AntesDeGravar() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fsistema;
    QString cod_fparticipante;
    QString flg_docto_fiscal;
    qint64 chv_escrita = 0;
    qint64 cod_edocto_fiscal = 0;
    qint64 cod_informacao_fiscal = 0;
    TDateTime dta_vigencia_if;
    QString des_complementar_if;
    QString des_log_msg;
    qint64 num_seq_linha = 0;
};
