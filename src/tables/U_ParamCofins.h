#pragma once

#include "U_ParamFederal.h"
#include "U_ParamFederalItem.h"

// The COFINS parameters of a taxpayer (tab_param_cofins) and their three code lists; every name of
// the family is in its descriptor, the behaviour in TParamFederal and TParamFederalItem.

// The COFINS family's descriptor.
const TFamiliaParamFederal& FamiliaParamCofins();

class TParamCofins : public TParamFederal {
    Q_OBJECT
    Q_PROPERTY(double alq_cofins READ Aliquota WRITE SetAliquota)
    Q_PROPERTY(double percentual_base_cofins READ Base WRITE SetBase)
    Q_PROPERTY(TListaFilhos* ListaParamCofinsDevolucao READ ListaDevolucao)
    Q_PROPERTY(TListaFilhos* ListaParamCofinsVenda READ ListaVenda)
    Q_PROPERTY(TListaFilhos* ListaParamCofinsServico READ ListaServico)
  public:
    Q_INVOKABLE explicit TParamCofins(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
};

// A code of the COFINS return CFOPs list.
class TParamCofinsDevolucao : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(QString cod_cfop_cofins_devolucao READ CodigoCfop WRITE SetCodigoCfop)
  public:
    Q_INVOKABLE TParamCofinsDevolucao(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                      QObject* parent = nullptr);
};

// A code of the COFINS sale CFOPs list.
class TParamCofinsVenda : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(QString cod_cfop_cofins_venda READ CodigoCfop WRITE SetCodigoCfop)
  public:
    Q_INVOKABLE TParamCofinsVenda(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                  QObject* parent = nullptr);
};

// A code of the COFINS service types list.
class TParamCOFINSServico : public TParamFederalItem {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_cfop_cofins_servico READ CodigoServico WRITE SetCodigoServico)
  public:
    Q_INVOKABLE TParamCOFINSServico(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                    QObject* parent = nullptr);
};
