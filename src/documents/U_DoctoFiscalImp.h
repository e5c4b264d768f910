#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// An import declaration of an entry document (tab_fdocto_fiscal_imp): kind "0" import
// declaration or "1" simplified declaration, its number, the PIS and COFINS paid on the import
// and the drawback act.
class TDoctoFiscalImp : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 cod_fdocto_fiscal MEMBER cod_fdocto_fiscal)
    Q_PROPERTY(QString flg_docto_fiscal MEMBER flg_docto_fiscal)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString flg_doc_imp MEMBER flg_doc_imp)
    Q_PROPERTY(QString num_doc_imp MEMBER num_doc_imp)
    Q_PROPERTY(double vlr_pis_imp MEMBER vlr_pis_imp)
    Q_PROPERTY(double vlr_cofins_imp MEMBER vlr_cofins_imp)
    Q_PROPERTY(QString num_acdraw MEMBER num_acdraw)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)

  public:
    // With a document, its number and taxpayer.
    Q_INVOKABLE TDoctoFiscalImp(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                QObject* parent = nullptr);
    ~TDoctoFiscalImp() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fdocto_fiscal_imp"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Kind, number, and PIS and COFINS not below zero (EVorstalAlert).
    void EfetuarPreValidacao() override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The document's declarations with the kind's description.
    QString SQLListarFilhos() override;
    // The document's key and tenant; the kind stays the row's own when it has one.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 cod_fdocto_fiscal = 0;
    QString flg_docto_fiscal;
    QString cod_fparticipante;
    QString flg_doc_imp;
    QString num_doc_imp;
    double vlr_pis_imp = 0;
    double vlr_cofins_imp = 0;
    QString num_acdraw;
    QString cod_fsistema;
    qint64 chv_escrita = 0;
};
