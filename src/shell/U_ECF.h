#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"
#include "U_DialetoSQL.h"

// An ECF unit (fiscal coupon printer) of an establishment (tab_fecf), one row per unit number
// and registration date. A unit's registration periods, [dta_registro, dta_inativacao] with an
// open end counting as 01/01/2100, never overlap another period of the same unit; inactive units
// count too.
class TECF : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 cod_fecf MEMBER cod_fecf)
    Q_PROPERTY(QString cod_fmodelo MEMBER cod_fmodelo)
    Q_PROPERTY(QString num_fab_ecf MEMBER num_fab_ecf)
    Q_PROPERTY(QString modelo_ecf MEMBER modelo_ecf)
    Q_PROPERTY(qint64 cod_fcfop MEMBER cod_fcfop)
    Q_PROPERTY(TDateTime dta_registro MEMBER dta_registro)
    Q_PROPERTY(TDateTime dta_inativacao MEMBER dta_inativacao)
    Q_PROPERTY(QString flg_ativo MEMBER flg_ativo)

  public:
    Q_INVOKABLE TECF(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai = nullptr,
                     QObject* parent = nullptr);
    ~TECF() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fecf"); }
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The parent's units, by number.
    QString SQLListarFilhos() override;
    void EfetuarPreValidacao() override;
    // Refuses a registration period that overlaps another of the same unit
    // ("ECF já cadsatrado com esta data.").
    void EfetuarValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    // The establishment's units (inactive ones too), by number: CHAVE_COMBO the number padded
    // to three digits, DESC_COMBO "007 - model - serial", DTA_REGISTRO, DTA_INATIVACAO,
    // FLG_ATIVO; only those whose description holds Valor in any case (a value with "%" is the
    // pattern itself), of the logged tenant. The database kind does not change the statement.
    static QString SQLComboECF(const QString& Contribuinte, const QString& Estabelecimento,
                               const QString& Valor, TTipoBD TipoBD = bdPostgreSQL);

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 cod_fecf = 0;
    QString cod_fmodelo;
    QString num_fab_ecf;
    QString modelo_ecf;
    qint64 cod_fcfop = 0;
    TDateTime dta_registro;
    TDateTime dta_inativacao;
    QString flg_ativo;
};
