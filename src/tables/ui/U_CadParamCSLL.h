#pragma once

#include "U_CadParamFederal.h"
#include "U_CadParamFederalItem.h"

// The CSLL parameters window and the editors of its three lists.

// The descriptor of the CSLL window.
const TJanelaParamFederal& JanelaCadParamCSLL();

class TF_CadParamCSLL : public TF_CadParamFederal {
    Q_OBJECT
  public:
    explicit TF_CadParamCSLL(QWidget* parent = nullptr);
};

// The editor of a CSLL return CFOP.
class TF_CadParamCSLLDevolucao : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamCSLLDevolucao(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai);
};

// The editor of a CSLL sale CFOP.
class TF_CadParamCSLLVenda : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamCSLLVenda(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                     TClasseNegocio* ObjetoPai);
};

// The editor of a CSLL service type.
class TF_CadParamCSLLServico : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamCSLLServico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                       TClasseNegocio* ObjetoPai);
};
