#pragma once

#include <QString>

#include "U_ClasseNegocio.h"
#include "U_ListaFilhos.h"
#include "U_ParamFederalFamilia.h"

// A federal tax parameter row of a taxpayer (tab_param_pis and its kin, keyed by taxpayer and
// validity date): the tax's rate and base percentage, both in percent, and three child lists of
// codes (return CFOPs, sale CFOPs, service types) written and deleted with it. The five taxes
// share this implementation; each family's class (TParamPis...) only names its columns and
// lists as properties, and its family descriptor gives every other name.
class TParamFederal : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)

  public:
    TParamFederal(TConexaoServidor* ConexaoServidor, const TFamiliaParamFederal& Familia,
                  QObject* parent = nullptr);
    ~TParamFederal() override;

    const TFamiliaParamFederal& Familia() const { return FFamilia; }
    // The list of one kind (nullptr before CriarObjetosFilhos).
    TListaFilhos* Lista(TTipoListaParamFederal Tipo) const { return FListas[Tipo]; }

    QString PegarNomeTabelaSQL() const override { return FFamilia.Tabela; }
    // The rows of the logged tenant's taxpayers, by taxpayer and validity date.
    QString SQLListaCadastro() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Rate and base as percentages ("#0.00%", the value not scaled).
    void FormatarCampoDataSet(TField* Campo) override;
    // Taxpayer, then validity date.
    void EfetuarPreValidacao() override;
    // The return, sale and service lists, in that order.
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // Deletion: the three lists' rows first; inclusion and alteration: the three lists written.
    void ProcessarFilhos() override;

    double Aliquota() const { return FAliquota; }
    void SetAliquota(double v) { FAliquota = v; }
    double Base() const { return FBase; }
    void SetBase(double v) { FBase = v; }
    TListaFilhos* ListaDevolucao() const { return FListas[tlDevolucao]; }
    TListaFilhos* ListaVenda() const { return FListas[tlVenda]; }
    TListaFilhos* ListaServico() const { return FListas[tlServico]; }

    QString cod_fcontribuinte;
    TDateTime dta_vigencia;

  private:
    const TFamiliaParamFederal& FFamilia;
    double FAliquota = 0;
    double FBase = 0;
    TListaFilhos* FListas[kNumListasParamFederal] = {nullptr, nullptr, nullptr};
};
