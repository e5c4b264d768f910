#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"
#include "U_ParamFederalFamilia.h"

// One code of a federal tax parameter row's list (tab_param_pis_devolucao and its kin): a CFOP
// of the return or sale list, or a service type of the service list, stored under its header
// row's taxpayer, validity date and tenant, which it copies from the header whenever it is
// written. The fifteen lists share this implementation; each list's class only names its code
// column as a property.
class TParamFederalItem : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)

  public:
    TParamFederalItem(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                      const TFamiliaParamFederal& Familia, TTipoListaParamFederal Tipo,
                      QObject* parent = nullptr);
    ~TParamFederalItem() override;

    const TFamiliaParamFederal& Familia() const { return FFamilia; }
    TTipoListaParamFederal Tipo() const { return FTipo; }

    QString PegarNomeTabelaSQL() const override;
    // The rows of the header's taxpayer and validity date (the date compared as day/month/year
    // text, which the connection's DMY date style reads).
    QString SQLListarFilhos() override;
    // The header's taxpayer, validity date and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    // The code of the return and sale lists.
    QString CodigoCfop() const { return FCodigoCfop; }
    void SetCodigoCfop(const QString& v) { FCodigoCfop = v; }
    // The code of the service list.
    qint64 CodigoServico() const { return FCodigoServico; }
    void SetCodigoServico(qint64 v) { FCodigoServico = v; }

    QString cod_fcontribuinte;
    TDateTime dta_vigencia;

  private:
    const TFamiliaParamFederal& FFamilia;
    TTipoListaParamFederal FTipo;
    QString FCodigoCfop;
    qint64 FCodigoServico = 0;
};
