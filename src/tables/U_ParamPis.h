#pragma once

#include "U_ParamFederal.h"
#include "U_ParamFederalItem.h"

// The PIS parameters of a taxpayer (tab_param_pis) and their three code lists; every name of the
// family is in its descriptor, the behaviour in TParamFederal and TParamFederalItem.

// The PIS family's descriptor.
const TFamiliaParamFederal& FamiliaParamPis();

class TParamPis : public TParamFederal {
    Q_OBJECT
    Q_PROPERTY(double alq_pis READ Aliquota WRITE SetAliquota)
    Q_PROPERTY(double percentual_base_pis READ Base WRITE SetBase)
    Q_PROPERTY(TListaFilhos* ListaParamPisDevolucao READ ListaDevolucao)
    Q_PROPERTY(TListaFilhos* ListaParamPisVenda READ ListaVenda)
    Q_PROPERTY(TListaFilhos* ListaParamPisServico READ ListaServico)
  public:
    Q_INVOKABLE explicit TParamPis(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
};

// A code of the PIS return CFOPs list.
class TParamPisDevolucao : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(QString cod_cfop_pis_devolucao READ CodigoCfop WRITE SetCodigoCfop)
  public:
    Q_INVOKABLE TParamPisDevolucao(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                   QObject* parent = nullptr);
};

// A code of the PIS sale CFOPs list.
class TParamPisVenda : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(QString cod_cfop_pis_venda READ CodigoCfop WRITE SetCodigoCfop)
  public:
    Q_INVOKABLE TParamPisVenda(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                               QObject* parent = nullptr);
};

// A code of the PIS service types list.
class TParamPisServico : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_cfop_pis_servico READ CodigoServico WRITE SetCodigoServico)
  public:
    Q_INVOKABLE TParamPisServico(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                 QObject* parent = nullptr);
};
