#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

class TListaFilhos;

// A Simples Nacional annex in force (domain table tab_simples_nacional, keyed by code and start
// of validity): its annex type, the factor range (used by type "5") and the increased rate. The
// code is numbered from SEQ_SIMPLES_NACIONAL on include. Its revenue bands
// (TSimplesNacionalFaixa) are child rows written and deleted with it.
class TSimplesNacional : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_simples_nacional MEMBER cod_simples_nacional)
    Q_PROPERTY(QString cod_tipo_anexo_sn MEMBER cod_tipo_anexo_sn)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)
    Q_PROPERTY(double vlr_ini_fator MEMBER vlr_ini_fator)
    Q_PROPERTY(double vlr_fim_fator MEMBER vlr_fim_fator)
    Q_PROPERTY(double alq_majorada MEMBER alq_majorada)

  public:
    Q_INVOKABLE explicit TSimplesNacional(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);
    ~TSimplesNacional() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_simples_nacional"); }
    // The band list, made with the object and freed with it.
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // After the annex row: on delete every band of the annex is deleted; on include and alter
    // the changed bands are written.
    void ProcessarFilhos() override;
    // Code, annex type and validity; on include only, the factors: zeroed for a type other than
    // "5", required and increasing for type "5".
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The factors hidden in lists; the increased rate as a percentage.
    void FormatarCampoDataSet(TField* Campo) override;
    QString SQLListaCadastro() override;

    TListaFilhos* ListaSimplesNacionalFaixa() const { return FListaSimplesNacionalFaixa; }

    qint64 cod_simples_nacional = 0;
    QString cod_tipo_anexo_sn;
    TDateTime dta_vigencia;
    double vlr_ini_fator = 0;
    double vlr_fim_fator = 0;
    double alq_majorada = 0;

  private:
    TListaFilhos* FListaSimplesNacionalFaixa = nullptr;
};
