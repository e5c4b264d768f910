#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A PIS tax-situation code (tab_fcst_pis): the two-digit code, kept as a number, its
// description and registration date. A domain table.
//
// Lookups return the SQL of a code list with `chave_combo` (the code) and `DESC_Combo` (the code
// as two digits, " - " and the description), ordered by code.
class TCST_PIS : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fcst_pis MEMBER cod_fcst_pis)
    Q_PROPERTY(QString des_cst_pis MEMBER des_cst_pis)
    Q_PROPERTY(TDateTime dta_cst_pis MEMBER dta_cst_pis)

  public:
    Q_INVOKABLE explicit TCST_PIS(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TCST_PIS() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fcst_pis"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check, then the code (0 is missing) and the description.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;

    // Every code matching the typed value.
    static QString SQLCombocst_pis(const QString& valor);
    // The code equal to the number.
    static QString SQLCombocst_pis(qint64 valor);
    // By kind of fiscal document and issuer, with the code's attributes and the taxpayer's rate
    // (see CSTContribuicao::SQLPorTipoDoctoFiscal).
    static QString SQLComboCSTPisPorTipoDoctoFiscal(const QString& TipoDocto,
                                                    const QString& TipoEmitente,
                                                    const QString& valor,
                                                    const QString& contribuinte);
    // By kind of other document and issuer.
    static QString SQLComboCSTPisPorTipoDoctoEx(const QString& TipoDocto,
                                                const QString& TipoEmitente, const QString& valor);
    // By the operation indicator of record F100.
    static QString SQLComboCSTPISF100(const QString& IndOper, const QString& valor);

    qint64 cod_fcst_pis = 0;
    QString des_cst_pis;
    TDateTime dta_cst_pis;
};
