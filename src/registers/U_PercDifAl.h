#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocio.h"

// The factors of a taxpayer for a destination state, valid from a date on (tab_perc_difal): the
// factor of the ICMS rate differential (DIFAL, never 0) and the factor of the poverty-combat fund
// (FCP, 0 allowed). A row is found by taxpayer, destination state and validity date; the factors
// in force at a date are those of the row with the latest validity date not after it.
class TPercDifAl : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)
    Q_PROPERTY(double fator_difal MEMBER fator_difal)
    Q_PROPERTY(double fator_fd_pobreza MEMBER fator_fd_pobreza)
    Q_PROPERTY(QString uf_destino_difal MEMBER uf_destino_difal)
    Q_PROPERTY(qint64 lj_associacao MEMBER lj_associacao)

  public:
    Q_INVOKABLE explicit TPercDifAl(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TPercDifAl() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_perc_difal"); }
    // The base's check, then destination state, validity date and DIFAL factor.
    void EfetuarPreValidacao() override;
    // Every row of the object's tenant (cnpj_licenca), whatever the taxpayer.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The base formatting, then "##0.00" for both factors.
    void FormatarCampoDataSet(TField* Campo) override;

    // The DIFAL factor in force at Data for the taxpayer and destination state; 0 when none.
    static double PegarAliquota_Difal(const QDate& Data, const QString& Contribuinte,
                                      const QString& UF, TConexaoServidor* Conexao);
    // The FCP factor of that same row (a later row with FCP 0 hides an earlier factor); 0 when
    // none.
    static double PegarAliquota_FundoCombatePobreza(const QDate& Data, const QString& Contribuinte,
                                                    const QString& UF, TConexaoServidor* Conexao);
    // The query both read: the factors of the row in force at Data (its day only).
    static QString SQLFatorVigente(const QDate& Data, const QString& Contribuinte,
                                   const QString& UF, TConexaoServidor* Conexao);

    QString cod_fcontribuinte;
    TDateTime dta_vigencia;
    double fator_difal = 0;
    double fator_fd_pobreza = 0;
    QString uf_destino_difal;
    qint64 lj_associacao = 0;
};
