#pragma once

#include "U_CadParamFederal.h"
#include "U_CadParamFederalItem.h"

// The COFINS parameters window and the editors of its three lists.

// The descriptor of the COFINS window.
const TJanelaParamFederal& JanelaCadParamCOFINS();

class TF_CadParamCOFINS : public TF_CadParamFederal {
    Q_OBJECT
  public:
    explicit TF_CadParamCOFINS(QWidget* parent = nullptr);
};

// The editor of a COFINS return CFOP.
class TF_CadParamCofinsDevolucao : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamCofinsDevolucao(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                           TClasseNegocio* ObjetoPai);
};

// The editor of a COFINS sale CFOP.
class TF_CadParamCofinsVenda : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamCofinsVenda(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                       TClasseNegocio* ObjetoPai);
};

// The editor of a COFINS service type.
class TF_CadParamCofinsServico : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamCofinsServico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai);
};
