#pragma once

#include "U_ParamFederal.h"
#include "U_ParamFederalItem.h"

// The CSLL parameters of a taxpayer (tab_param_CSLL) and their three code lists; every name of the
// family is in its descriptor, the behaviour in TParamFederal and TParamFederalItem.

// The CSLL family's descriptor.
const TFamiliaParamFederal& FamiliaParamCSLL();

class TParamCSLL : public TParamFederal {
    Q_OBJECT
    Q_PROPERTY(double alq_CSLL READ Aliquota WRITE SetAliquota)
    Q_PROPERTY(double percentual_base_CSLL READ Base WRITE SetBase)
    Q_PROPERTY(TListaFilhos* ListaParamCSLLDevolucao READ ListaDevolucao)
    Q_PROPERTY(TListaFilhos* ListaParamCSLLVenda READ ListaVenda)
    Q_PROPERTY(TListaFilhos* ListaParamCSLLServico READ ListaServico)
  public:
    Q_INVOKABLE explicit TParamCSLL(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
};

// A code of the CSLL return CFOPs list.
class TParamCSLLDevolucao : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(QString cod_cfop_CSLL_devolucao READ CodigoCfop WRITE SetCodigoCfop)
  public:
    Q_INVOKABLE TParamCSLLDevolucao(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                    QObject* parent = nullptr);
};

// A code of the CSLL sale CFOPs list.
class TParamCSLLVenda : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(QString cod_cfop_CSLL_venda READ CodigoCfop WRITE SetCodigoCfop)
  public:
    Q_INVOKABLE TParamCSLLVenda(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                QObject* parent = nullptr);
};

// A code of the CSLL service types list.
class TParamCSLLServico : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_cfop_CSLL_servico READ CodigoServico WRITE SetCodigoServico)
  public:
    Q_INVOKABLE TParamCSLLServico(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                  QObject* parent = nullptr);
};
