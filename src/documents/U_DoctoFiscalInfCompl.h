#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"
#include "U_TiposBasicos.h"

// A complementary-information text attached to a document (tab_fdocto_fiscal_inf_compl): one
// of the taxpayer's standard texts (code and validity date) and this document's own wording.
class TDoctoFiscalInfCompl : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString flg_docto_fiscal MEMBER flg_docto_fiscal)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(qint64 cod_fdocto_fiscal MEMBER cod_fdocto_fiscal)
    Q_PROPERTY(qint64 cod_informacao_fiscal MEMBER cod_informacao_fiscal)
    Q_PROPERTY(TDateTime dta_vigencia_if MEMBER dta_vigencia_if)
    Q_PROPERTY(QString des_complementar_if MEMBER des_complementar_if)

  public:
    // With a document, its key.
    Q_INVOKABLE TDoctoFiscalInfCompl(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                     QObject* parent = nullptr);
    ~TDoctoFiscalInfCompl() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_fdocto_fiscal_inf_compl");
    }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The document's texts with "CODE - dd/mm/yyyy - summary" of the standard text.
    QString SQLListarFilhos() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fsistema;
    QString cod_fparticipante;
    QString flg_docto_fiscal;
    qint64 chv_escrita = 0;
    qint64 cod_fdocto_fiscal = 0;
    qint64 cod_informacao_fiscal = 0;
    TDateTime dta_vigencia_if;
    QString des_complementar_if;
};
