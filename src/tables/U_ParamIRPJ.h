#pragma once

#include "U_ParamFederal.h"
#include "U_ParamFederalItem.h"

// The IRPJ parameters of a taxpayer (tab_param_irpj) and their three code lists; every name of the
// family is in its descriptor, the behaviour in TParamFederal and TParamFederalItem.

// The IRPJ family's descriptor.
const TFamiliaParamFederal& FamiliaParamIRPJ();

class TParamIRPJ : public TParamFederal {
    Q_OBJECT
    Q_PROPERTY(double alq_irpj READ Aliquota WRITE SetAliquota)
    Q_PROPERTY(double percentual_base_irpj READ Base WRITE SetBase)
    Q_PROPERTY(TListaFilhos* ListaParamIRPJDevolucao READ ListaDevolucao)
    Q_PROPERTY(TListaFilhos* ListaParamIRPJVenda READ ListaVenda)
    Q_PROPERTY(TListaFilhos* ListaParamIRPJServico READ ListaServico)
  public:
    Q_INVOKABLE explicit TParamIRPJ(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
};

// A code of the IRPJ return CFOPs list.
class TParamIRPJDevolucao : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(QString cod_cfop_irpj_devolucao READ CodigoCfop WRITE SetCodigoCfop)
  public:
    Q_INVOKABLE TParamIRPJDevolucao(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                    QObject* parent = nullptr);
};

// A code of the IRPJ sale CFOPs list.
class TParamIRPJVenda : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(QString cod_cfop_irpj_venda READ CodigoCfop WRITE SetCodigoCfop)
  public:
    Q_INVOKABLE TParamIRPJVenda(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                QObject* parent = nullptr);
};

// A code of the IRPJ service types list.
class TParamIRPJServico : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_cfop_irpj_servico READ CodigoServico WRITE SetCodigoServico)
  public:
    Q_INVOKABLE TParamIRPJServico(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                  QObject* parent = nullptr);
};
