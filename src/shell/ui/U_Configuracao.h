#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QToolButton;
class TComboValores;

// The settings window: edits the data module's INI object (above all the
// database connection, which it can test on the spot) and writes the file.
// Pages "Conexão (Banco de Dados)" and "&Opções" are shown; the proxy,
// integration and NF-e web-service pages exist hidden, their values loaded and
// saved with the rest. Saving, testing and "&Fechar" ask the main window to
// rebuild its menu; closing from the frame saves nothing.
class TF_Configuracao : public QDialog {
    Q_OBJECT
  public:
    explicit TF_Configuracao(QWidget* parent = nullptr);
    ~TF_Configuracao() override;

    // Loads every control from the INI object and applies the connector rule
    // (done each time the window is shown). A DEBUGAR or NUM_MAX_REG_CAD that
    // is not an integer raises EVorstalError; an INI object whose reading
    // failed raises EVorstalAlert with the reading error.
    void CarregarValores();
    void CB_TipoConectorChange();
    // Copies the controls into the INI object, writes the file, says so.
    // While the INI could not be read nothing is written: the file is read
    // again, and when it now reads the window shows its values and asks for a
    // new save (EVorstalInformation); when not, EVorstalAlert with the error.
    void BB_GravarClick();
    // The refusal shown while the INI cannot be read.
    static QString MensagemIniNaoLido();
    void BB_FecharClick();
    // Saves, rebuilds the connection from the file and shows the outcome.
    // True when the connection opened.
    bool BB_TesteConexaoClick();

    // The NF-e web-service folders shown when none is stored.
    static QString PastaXMLPadrao();
    static QString PastaSchemasPadrao();
    static QString LinkConsultaNFePadrao();
    // IL_Imagens: 2 success, 3 failure, 4 test, 5 save, 6 close, 7 folder.
    static const QList<QPixmap>& IL_Imagens();
    // The picture I_Status shows (-1 before a test).
    int IndiceStatus() const { return indiceStatus_; }

    QTabWidget* PC_Configuracao() const { return pcConfiguracao_; }
    QWidget* TS_Configuracao() const { return tsConfiguracao_; }
    QWidget* TS_Opcoes() const { return tsOpcoes_; }
    QWidget* TS_Proxy() const { return tsProxy_; }
    QWidget* TS_Integracao() const { return tsIntegracao_; }
    QWidget* TS_WSNFE() const { return tsWSNFE_; }
    TComboValores* CB_Bancos() const { return cbBancos_; }
    TComboValores* CB_TipoConector() const { return cbTipoConector_; }
    QLabel* L_NomeBanco() const { return lNomeBanco_; }
    QLineEdit* E_NomeBanco() const { return eNomeBanco_; }
    QLineEdit* E_IPServidor() const { return eIPServidor_; }
    QLineEdit* E_Porta() const { return ePorta_; }
    QLineEdit* E_Usuario() const { return eUsuario_; }
    QLineEdit* E_Senha() const { return eSenha_; }
    QPushButton* BB_TesteConexao() const { return bbTesteConexao_; }
    QLabel* I_Status() const { return iStatus_; }
    QLabel* L_Status() const { return lStatus_; }
    QSpinBox* SE_NumMaxRegCad() const { return seNumMaxRegCad_; }
    QCheckBox* CB_Debugar() const { return cbDebugar_; }
    QLineEdit* E_CaminhoXML() const { return eCaminhoXML_; }
    QLineEdit* E_CaminhoSchemas() const { return eCaminhoSchemas_; }
    QLineEdit* E_LinkCOnsuktaNFe() const { return eLinkConsulta_; }
    QPushButton* BB_Gravar() const { return bbGravar_; }
    QPushButton* BB_Fechar() const { return bbFechar_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void MontarTela();
    void EscolherPasta(QLineEdit* destino);
    void MostrarStatus(bool sucesso);

    int indiceStatus_ = -1;
    QTabWidget* pcConfiguracao_ = nullptr;
    QWidget* tsConfiguracao_ = nullptr;
    QWidget* tsOpcoes_ = nullptr;
    QWidget* tsProxy_ = nullptr;
    QWidget* tsIntegracao_ = nullptr;
    QWidget* tsWSNFE_ = nullptr;
    QTabWidget* pcIntegracao_ = nullptr;
    QPushButton* bbGravar_ = nullptr;
    QPushButton* bbFechar_ = nullptr;
    // Connection
    TComboValores* cbBancos_ = nullptr;
    TComboValores* cbTipoConector_ = nullptr;
    QLabel* lNomeBanco_ = nullptr;
    QLineEdit* eNomeBanco_ = nullptr;
    QLineEdit* eIPServidor_ = nullptr;
    QLineEdit* ePorta_ = nullptr;
    QLineEdit* eUsuario_ = nullptr;
    QLineEdit* eSenha_ = nullptr;
    QPushButton* bbTesteConexao_ = nullptr;
    QLabel* iStatus_ = nullptr;
    QLabel* lStatus_ = nullptr;
    // Options
    QSpinBox* seNumMaxRegCad_ = nullptr;
    QCheckBox* cbDebugar_ = nullptr;
    // Proxy
    QLineEdit* eUsuarioProxy_ = nullptr;
    QLineEdit* eSenhaProxy_ = nullptr;
    QLineEdit* eIPProxy_ = nullptr;
    QLineEdit* ePortaProxy_ = nullptr;
    // Integration
    QLineEdit* eFastURL_ = nullptr;
    QLineEdit* eFastLoja_ = nullptr;
    QLineEdit* eFastUsuario_ = nullptr;
    QLineEdit* eFastSenha_ = nullptr;
    QLineEdit* eFastId_ = nullptr;
    QLineEdit* eCIAURL_ = nullptr;
    QLineEdit* eCIAUsuario_ = nullptr;
    QLineEdit* eCIASenha_ = nullptr;
    QLineEdit* eCIALjAssociacao_ = nullptr;
    QLineEdit* eCIALjCodigo_ = nullptr;
    QLineEdit* eCIAPorta_ = nullptr;
    // NF-e web service
    QLineEdit* eCaminhoXML_ = nullptr;
    QLineEdit* eCaminhoSchemas_ = nullptr;
    QSpinBox* eMaxTentativas_ = nullptr;
    QSpinBox* eIntervaloTentativas_ = nullptr;
    QSpinBox* eDiasConsulta_ = nullptr;
    QLineEdit* eLinkConsulta_ = nullptr;
    QCheckBox* cbFormCampanha_ = nullptr;
    QCheckBox* cbFazerDownloadXML_ = nullptr;
    QCheckBox* cbManifestaCiencia_ = nullptr;
    QStatusBar* sbConfiguracao_ = nullptr;
};
