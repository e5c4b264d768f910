#pragma once

#include "U_ParamFederal.h"
#include "U_ParamFederalItem.h"

// The INSS parameters of a taxpayer (tab_param_inss) and their three code lists; every name of the
// family is in its descriptor, the behaviour in TParamFederal and TParamFederalItem.

// The INSS family's descriptor.
const TFamiliaParamFederal& FamiliaParamINSS();

class TParamINSS : public TParamFederal {
    Q_OBJECT
    Q_PROPERTY(double alq_inss READ Aliquota WRITE SetAliquota)
    Q_PROPERTY(double percentual_base_inss READ Base WRITE SetBase)
    Q_PROPERTY(TListaFilhos* ListaParamINSSDevolucao READ ListaDevolucao)
    Q_PROPERTY(TListaFilhos* ListaParamINSSVenda READ ListaVenda)
    Q_PROPERTY(TListaFilhos* ListaParamINSSServico READ ListaServico)
  public:
    Q_INVOKABLE explicit TParamINSS(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
};

// A code of the INSS return CFOPs list.
class TParamINSSDevolucao : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(QString cod_cfop_inss_devolucao READ CodigoCfop WRITE SetCodigoCfop)
  public:
    Q_INVOKABLE TParamINSSDevolucao(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                    QObject* parent = nullptr);
};

// A code of the INSS sale CFOPs list.
class TParamINSSVenda : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(QString cod_cfop_inss_venda READ CodigoCfop WRITE SetCodigoCfop)
  public:
    Q_INVOKABLE TParamINSSVenda(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                QObject* parent = nullptr);
};

// A code of the INSS service types list.
class TParamINSSServico : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_cfop_inss_servico READ CodigoServico WRITE SetCodigoServico)
  public:
    Q_INVOKABLE TParamINSSServico(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                  QObject* parent = nullptr);
};
