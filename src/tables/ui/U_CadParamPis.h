#pragma once

#include "U_CadParamFederal.h"
#include "U_CadParamFederalItem.h"

// The PIS parameters window and the editors of its three lists.

// The descriptor of the PIS window.
const TJanelaParamFederal& JanelaCadParamPis();

class TF_CadParamPis : public TF_CadParamFederal {
    Q_OBJECT
  public:
    explicit TF_CadParamPis(QWidget* parent = nullptr);
};

// The editor of a PIS return CFOP.
class TF_CadParamPisDevolucao : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamPisDevolucao(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                        TClasseNegocio* ObjetoPai);
};

// The editor of a PIS sale CFOP.
class TF_CadParamPisvenda : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamPisvenda(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                    TClasseNegocio* ObjetoPai);
};

// The editor of a PIS service type.
class TF_CadParamPisServico : public TF_CadParamFederalItem {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadParamPisServico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                      TClasseNegocio* ObjetoPai);
};
