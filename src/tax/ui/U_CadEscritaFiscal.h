#pragma once

#include "U_CadastroPadrao.h"

class TDBEditVorstal;
class TF_FrameBase;

// "Cadastro de Escrita Fiscal": the tenant's bookkeeping-period rows, one at a time, with the
// period's history rows in the "Histórico" frame. A new row takes the logged taxpayer, whose edit
// stays disabled.
class TF_CadEscritaFiscal : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    explicit TF_CadEscritaFiscal(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void ConfigurarObjetoNegocio(TClasseNegocio* Objeto) override;
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_GravarClick() override;
    void BB_FecharClick() override;

    TDBEditVorstal* E_NUM_FESCRITA_FISCAL = nullptr;
    TDBEditVorstal* E_COD_FCONTRIBUINTE = nullptr;
    TDBEditVorstal* E_COD_FESTABELECIMENTO = nullptr;
    TDBEditVorstal* E_DTA_INI_ESCRITA = nullptr;
    TDBEditVorstal* E_DTA_FIM_ESCRITA = nullptr;
    TDBEditVorstal* E_FLG_LIVRO_FISCAL = nullptr;
    TDBEditVorstal* E_FLG_STATUS_ESCRITA = nullptr;
    TDBEditVorstal* E_DTA_STATUS_ESCRITA = nullptr;
    TDBEditVorstal* E_FLG_STATUS_ENVIO = nullptr;
    TDBEditVorstal* E_NUM_RECIBO_ENVIO = nullptr;
    TDBEditVorstal* E_COD_USUARIO = nullptr;
    TDBEditVorstal* E_FLG_OCORRENCIA_ESCRITA = nullptr;
    TF_FrameBase* FM_Historico = nullptr;

  protected:
    // The caption, once the base has shown its title.
    void showEvent(QShowEvent* event) override;
};
