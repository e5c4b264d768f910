#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// An item of the municipal service list (tab_ftp_servico): the item number times 100 (1.01 is
// stored as 101), its wording, validity date and status ("A" active). A domain table.
//
// Lookups offer only active rows, ordered by code, with `chave_combo` the stored code and
// `DESC_Combo` the item number with two decimals (mask '99.99', whose first blank is the sign's:
// 101 shows "  1.01"), " - " and the wording.
class TTipoServico : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_ftp_Servico MEMBER cod_ftp_Servico)
    Q_PROPERTY(QString des_tp_Servico MEMBER des_tp_Servico)
    Q_PROPERTY(TDateTime dta_tp_Servico MEMBER dta_tp_Servico)
    Q_PROPERTY(QString flg_tp_Servico MEMBER flg_tp_Servico)

  public:
    Q_INVOKABLE explicit TTipoServico(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TTipoServico() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_ftp_Servico"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check, then code and description.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;

    // Typed search over the stored code " - " wording: "101" finds item 1.01, "1.01" does not.
    static QString SQLComboTipoServico(const QString& Valor);
    // The one active row of that stored code.
    static QString SQLComboTipoServico(qint64 Valor);

    qint64 cod_ftp_Servico = 0;
    QString des_tp_Servico;
    TDateTime dta_tp_Servico;
    QString flg_tp_Servico;
};
