#pragma once

#include "U_CadParamFederal.h"
#include "U_CadParamFederalItem.h"

// The IRPJ parameters window and the editors of its three lists.

// The descriptor of the IRPJ window.
const TJanelaParamFederal& JanelaCadParamIRPJ();

class TF_CadParamIRPJ : public TF_CadParamFederal {
    Q_OBJECT
  public:
    explicit TF_CadParamIRPJ(QWidget* parent = nullptr);
};

// The editor of a IRPJ return CFOP.
class TF_CadParamIRPJDevolucao : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamIRPJDevolucao(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai);
};

// The editor of a IRPJ sale CFOP.
class TF_CadParamIRPJVenda : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamIRPJVenda(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                     TClasseNegocio* ObjetoPai);
};

// The editor of a IRPJ service type.
class TF_CadParamIRPJServico : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamIRPJServico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                       TClasseNegocio* ObjetoPai);
};
