#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

class TConexaoServidor;

// A taxpayer's PIS/COFINS rates for one incidence regime, valid from a date on
// (tab_finc_trib_contrib). A taxpayer of one regime (incidence 1 or 2) has rows of that regime
// only; a taxpayer of both (3) keeps each row's own regime.
class TContribuicoes : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_finc_trib MEMBER cod_finc_trib)
    Q_PROPERTY(double alq_pis_entrada MEMBER alq_pis_entrada)
    Q_PROPERTY(double alq_cofins_entrada MEMBER alq_cofins_entrada)
    Q_PROPERTY(double alq_pis_saida MEMBER alq_pis_saida)
    Q_PROPERTY(double alq_cofins_saida MEMBER alq_cofins_saida)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)

  public:
    Q_INVOKABLE TContribuicoes(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                               QObject* parent = nullptr);
    ~TContribuicoes() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_finc_trib_contrib"); }
    // Taxpayer code and tenant from the parent; the parent's incidence unless it is "3".
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // DES_INC_TRIB and the rows of the parent (of its incidence unless it is "3").
    QString SQLListarFilhos() override;
    void EfetuarPreValidacao() override;

    // The taxpayer's rates valid on Data: the row with the latest validity not after it,
    // whatever its incidence.
    static QString SQLRetornarAliquotaPISCOFINS(TConexaoServidor* Conexao,
                                                const QString& Contribuinte, const QDate& Data);
    // The named rate valid on Data; 0 when no row is valid.
    static double RetornarAliquotaPIS_ENTRADA(const QString& Contribuinte,
                                              TConexaoServidor* Conexao, const QDate& Data);
    static double RetornarAliquotaPIS_SAIDA(const QString& Contribuinte, TConexaoServidor* Conexao,
                                            const QDate& Data);
    static double RetornarAliquotaCOFINS_ENTRADA(const QString& Contribuinte,
                                                 TConexaoServidor* Conexao, const QDate& Data);
    static double RetornarAliquotaCOFINS_SAIDA(const QString& Contribuinte,
                                               TConexaoServidor* Conexao, const QDate& Data);

    QString cod_fcontribuinte;
    QString cod_finc_trib;
    double alq_pis_entrada = 0;
    double alq_cofins_entrada = 0;
    double alq_pis_saida = 0;
    double alq_cofins_saida = 0;
    TDateTime dta_vigencia;
};
