#pragma once

#include <QString>

#include "U_CadTabelaCodigo.h"
#include "U_CadastroFilhoPadrao.h"
#include "U_ParamFederalFamilia.h"

class QTabWidget;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TF_FrameBase;

// What tells one federal tax's register window from another's, as the window spells it.
struct TJanelaParamFederal {
    const TFamiliaParamFederal* Familia = nullptr;
    QString Nome;            // "TF_CadParamPis"
    QString Titulo;          // "Módulo de Cadastro de Parametro de PIS"
    QString Ajuda;           // "ParamPis"
    QString EditAliquota;    // "E_Alq_PIS"
    QString CampoAliquota;   // "ALQ_PIS"
    QString RotuloAliquota;  // "&Aliquota PIS %"
    QString EditBase;        // "E_Alq_Base_PIS"
    QString CampoBase;       // "PERCENTUAL_BASE_PIS"
    QString RotuloBase;      // "&Base PIS %"
    QString TituloServico;   // "Cadastro de Serviço"
    // The child-row editors of the return, sale and service lists.
    TClasseFormFilho Editores[kNumListasParamFederal] = {nullptr, nullptr, nullptr};
};

// The register window of one federal tax's parameters: the validity rows of the logged tenant's
// taxpayers, each with its rate and base and, on three tabs, its return CFOPs, sale CFOPs and
// service types in child grids. A new row belongs to the logged taxpayer, whose code cannot be
// changed. The five taxes' windows (TF_CadParamPis...) only name their descriptor.
class TF_CadParamFederal : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    TF_CadParamFederal(QWidget* parent, const TJanelaParamFederal& Janela);

    const TJanelaParamFederal& Janela() const { return FJanela; }

    void ConfigurarFormulario() override;
    // Reads the three lists of the business object and binds them to their frames.
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_GravarClick() override;

    TDBEditVorstal* E_Contribuinte = nullptr;
    TDBDateTimeEditVorstal* E_Dta_Vigencia = nullptr;
    TDBEditVorstal* E_Aliquota = nullptr;
    TDBEditVorstal* E_Base = nullptr;
    QTabWidget* RzPageControl1 = nullptr;
    QWidget* TB_Devolucao = nullptr;
    QWidget* TB_Venda = nullptr;
    QWidget* TB_servico = nullptr;
    TF_FrameBase* FB_Devolucao = nullptr;
    TF_FrameBase* FB_Venda = nullptr;
    TF_FrameBase* FB_servico = nullptr;

  private:
    TF_FrameBase* NovaAba(QWidget*& Aba, const QString& NomeAba, const QString& TextoAba,
                          const QString& NomeFrame, const QString& TituloFrame);
    void FormatarGrade(TF_FrameBase* Frame, const QString& CampoCodigo);

    const TJanelaParamFederal& FJanela;
};
