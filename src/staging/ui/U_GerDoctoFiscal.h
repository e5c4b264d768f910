#pragma once

#include <QString>

#include "U_CadastroPadrao.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TDBMemoVorstal;
class TEDoctoFiscal;
class TF_FrameBase;
struct TProgressoIntegracao;

// The review of the staged NF-e and CT-e of the logged taxpayer: the list of staged documents,
// the header shown read-only with its child rows edited through the child editors, the save
// that re-validates the document, and "&Integrar", which books a valid one (and, in the same
// run, every other staged document that comes out valid) through the integration run of the
// business layer. The XML texts of the NF-e (import declaration, complementary information,
// fiscal observations, referenced processes) are shown beside their child lists and handed to
// the complementary-information editor when it opens.
class TF_GerDoctoFiscal : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    explicit TF_GerDoctoFiscal(QWidget* parent = nullptr);
    ~TF_GerDoctoFiscal() override;

    TEDoctoFiscal* Documento() const;

    // --- Hooks of the standard window ---
    void ConfigurarFormulario() override;
    // After the base: "&Integrar" only in list mode on a row with status "2".
    void ConfigurarTela() override;
    void FormatarCamposLista(TField* Campo) override;
    void ParametrizarListaObjetosFilhos() override;
    // After the base, which enables every editor of the data pages for an inclusion or an
    // alteration: the header and its tax pages stay read-only.
    void PrepararDados() override;
    void BB_AlterarClick() override;
    void BB_GravarClick() override;

    // --- Operations ---
    // Confirmation, then the integration of the selected row when it is valid; refusals are
    // listed in one alert at the end.
    void btbIntegrarClick();
    // Whether complementary information is still to be linked to the NF-e being edited.
    bool VerificainfCompl();
    // The memo of the selector's tab shows the header text the selector names.
    void ExibeTexto(QComboBox* Seletor, QPlainTextEdit* Memo);
    // "&Integrar" follows the current row: enabled in list mode on status "2".
    void AtualizarIntegrar();
    // The text of the tab's memo, handed to the child editor the frame opens next.
    void EntregarTexto(QPlainTextEdit* Memo);

    QPushButton* btbIntegrar = nullptr;
    QCheckBox* CB_IntegrarTodas = nullptr;
    QGroupBox* G_Associacao = nullptr;
    QGroupBox* G_Integracao = nullptr;
    QGroupBox* G_Status = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;
    QGroupBox* G_ProgressoGeral = nullptr;
    QLabel* L_PontoProcGeral = nullptr;
    QProgressBar* PS_ProcGeral = nullptr;
    TF_FrameBase* FM_DoctoFiscalitem = nullptr;
    TF_FrameBase* FM_DoctoFiscalItemServico = nullptr;
    TF_FrameBase* FM_DoctoImportacao = nullptr;
    TF_FrameBase* FM_InformacaoComplementar = nullptr;
    TF_FrameBase* FM_InfoAjustes = nullptr;
    TF_FrameBase* FM_ProcessoReferenciado = nullptr;
    TF_FrameBase* FM_NOTAS = nullptr;
    QComboBox* C_DI = nullptr;
    QComboBox* C_IC = nullptr;
    QComboBox* C_OF = nullptr;
    QComboBox* C_PR = nullptr;
    QPlainTextEdit* M_DI = nullptr;
    QPlainTextEdit* M_IC = nullptr;
    QPlainTextEdit* M_OF = nullptr;
    QPlainTextEdit* M_PR = nullptr;
    TDBMemoVorstal* M_LogCabecalho = nullptr;
    // The header's groups and its taxes as the issuer stated them and as booked on entry.
    QWidget* P_Cabecalho = nullptr;
    QGroupBox* G_Valores = nullptr;
    QGroupBox* G_Frete = nullptr;
    QTabWidget* PC_Tributos = nullptr;
    QWidget* TS_TributosEmitente = nullptr;
    QWidget* TS_TributosEntrada = nullptr;

  private:
    void MontarCabecalho();
    void MontarPaginas();
    void MontarGruposIntegracao();
    // The integration run over the window's staged document, with the window's bars.
    TProgressoIntegracao Progresso();
    // Integrates the window's staged document and shows the refusals.
    void Integrar(bool Validando);
    void HabilitarAcoes(bool Habilitar);
    void TotalizarItens();

    QString FFlgConfigTipoDocto;
};
