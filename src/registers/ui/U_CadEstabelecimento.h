#pragma once

#include "U_CadTabelaCodigo.h"
#include "U_CamposCadastro.h"

class QFormLayout;
class QLineEdit;
class TConfirmacaoDescarte;
class TEstabelecimento;
class TF_FrameBase;

// The register window of the logged taxpayer's establishments, with their block-1 indicators,
// substitute-taxpayer registrations, ECF units, certificates and history rows. Once an
// establishment has its first history row its descriptive data changes through history rows
// only.
class TF_CadEstabelecimento : public TF_CadTabelaCodigo,
                              public CamposCadastro::TCamposEstabelecimento {
    Q_OBJECT
  public:
    explicit TF_CadEstabelecimento(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_GravarClick() override;
    void BB_FecharClick() override;

    TDBEditVorstal* E_COD_FCONTRIBUINTE = nullptr;
    TDBEditMascaraVorstal* E_COD_FESTABELECIMENTO = nullptr;
    TF_FrameBase* FM_Escrita = nullptr;
    TF_FrameBase* FM_SubstitutosIE = nullptr;
    TF_FrameBase* FM_ECF = nullptr;
    TF_FrameBase* FM_Certificado = nullptr;
    QLineEdit* E_ContribuinteHistorico = nullptr;
    QLineEdit* E_CodigoHistorico = nullptr;
    QLineEdit* E_NomeHistorico = nullptr;
    TF_FrameBase* FM_Historico = nullptr;
    // The industrial classification (table 4.5.5), open while an industrial establishment is
    // edited.
    TDBComboBoxVorstal* DBC_COD_CLAS_ESTAB_IND = nullptr;

  private:
    // Opens the classification while the row is edited and its activity is industrial.
    void AtualizarClassificacaoIndustrial();
    // Places the classification combo below the activity combo.
    void MontarClassificacaoIndustrial(QFormLayout* Layout);
    // True when the establishment's only history row is row 1 (the list as read).
    static bool SomenteHistoricoInicial(TEstabelecimento& Estabelecimento);
    // Copies the descriptive data typed into history row 1, marked for update.
    void CompletarHistoricoInicial();

    bool FCompletarHistoricoInicial = false;
    TConfirmacaoDescarte* FDescarte = nullptr;
};
