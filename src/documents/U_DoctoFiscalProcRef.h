#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// A judicial or administrative process a document refers to (tab_fdocto_fiscal_proc_ref), by
// its identifier in the taxpayer's register of processes.
class Tdoctofiscalprocref : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString flg_docto_fiscal MEMBER flg_docto_fiscal)
    Q_PROPERTY(qint64 cod_fdocto_fiscal MEMBER cod_fdocto_fiscal)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(qint64 idt_processo_ref MEMBER idt_processo_ref)

  public:
    // With a document, its key.
    Q_INVOKABLE Tdoctofiscalprocref(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                    QObject* parent = nullptr);
    ~Tdoctofiscalprocref() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_fdocto_fiscal_proc_ref");
    }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // A process must be chosen (EVorstalAlert).
    void EfetuarPreValidacao() override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The document's processes still in the register, with number, kind and description.
    QString SQLListarFilhos() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fsistema;
    QString cod_fparticipante;
    QString flg_docto_fiscal;
    qint64 cod_fdocto_fiscal = 0;
    qint64 chv_escrita = 0;
    qint64 idt_processo_ref = 0;
};
