#pragma once

#include "U_CadParamFederal.h"
#include "U_CadParamFederalItem.h"

// The INSS parameters window and the editors of its three lists.

// The descriptor of the INSS window.
const TJanelaParamFederal& JanelaCadParamINSS();

class TF_CadParamINSS : public TF_CadParamFederal {
    Q_OBJECT
  public:
    explicit TF_CadParamINSS(QWidget* parent = nullptr);
};

// The editor of a INSS return CFOP.
class TF_CadParamINSSDevolucao : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamINSSDevolucao(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai);
};

// The editor of a INSS sale CFOP.
class TF_CadParamINSSVenda : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamINSSVenda(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                     TClasseNegocio* ObjetoPai);
};

// The editor of a INSS service type.
class TF_CadParamINSSServico : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamINSSServico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                       TClasseNegocio* ObjetoPai);
};
