#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// A referenced process of a staged document (tab_edocto_fiscal_proc_ref): a process of the
// taxpayer's register (tab_fprocesso_ref).
class TeDoctoFiscalprocref : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString flg_docto_fiscal MEMBER flg_docto_fiscal)
    Q_PROPERTY(qint64 cod_edocto_fiscal MEMBER cod_edocto_fiscal)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(qint64 idt_processo_ref MEMBER idt_processo_ref)
    Q_PROPERTY(QString des_log_msg MEMBER des_log_msg)

  public:
    // With a document, its key.
    Q_INVOKABLE TeDoctoFiscalprocref(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                     QObject* parent = nullptr);
    ~TeDoctoFiscalprocref() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_edocto_fiscal_proc_ref");
    }
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The document's processes that are in the register, with number, kind and description
    // (des_ProcRef).
    QString SQLListarFilhos() override;
    TInstrucaoParametrizada InstrucaoListarFilhos() override;
    // Unless deleting: the process; a failure is put in front of des_log_msg.
    void EfetuarPreValidacao() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fsistema;
    QString cod_fparticipante;
    QString flg_docto_fiscal;
    qint64 cod_edocto_fiscal = 0;
    qint64 chv_escrita = 0;
    qint64 idt_processo_ref = 0;
    QString des_log_msg;
};
