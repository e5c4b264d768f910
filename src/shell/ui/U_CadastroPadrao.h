#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <type_traits>

#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_TiposPersistencia.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TComboBoxVorstal;
class TConexaoServidor;
class TDBGridVorstal;
class TDataSetTableModel;
class TDataSetToCSVVorstal;
class TDataSource;
class TFiltroEnter;
class TField;
class TPesquisa;

// The remembered list position.
struct TRecCursorGrid {
    TBookmark PonteiroAnterior = 0;
    TBookmark PonteiroAtual = 0;
    TBookmark PonteiroPosterior = 0;
    int RecNoAnterior = 0;
    int RecNoAtual = 0;
    int RecNoPosterior = 0;
    TTipoOperacao OperacaoAnterior = toBrowser;
};

// The standard register window: the rows of one business class in a list page and one row at a
// time in a record page, driven through one operation (TTipoOperacao). A module window derives
// from it, names its business class, title and help key in ConfigurarFormulario, places its
// editors (controls with a published DataField bound to DS_Dados) on P_Dados, and fills its child
// lists in ParametrizarListaObjetosFilhos.
//
// Created in two steps: construct, then FormCreate, which runs the virtual set-up; use
// TF_CadastroPadrao::Criar<T>(parent). FormShow runs the first time the window is shown. Closing
// frees the window.
class TF_CadastroPadrao : public QWidget {
    Q_OBJECT
  public:
    explicit TF_CadastroPadrao(QWidget* parent = nullptr);
    // Opened for one automatic update: "Periodo Automático?" unticked, the row limit set to the
    // absolute value of ANumMaximoRegistros (kept only when it is 1), and "Gravar"/"Fechar"
    // close the window.
    TF_CadastroPadrao(QWidget* parent, int ANumMaximoRegistros);
    ~TF_CadastroPadrao() override;

    // Constructs a window of class T and runs FormCreate.
    template <class T, class... Args>
    static T* Criar(Args&&... args) {
        static_assert(std::is_base_of_v<TF_CadastroPadrao, T>);
        T* f = new T(std::forward<Args>(args)...);
        try {
            f->FormCreate();
        } catch (...) {
            delete f;
            throw;
        }
        return f;
    }

    // --- Properties ---
    TClasseObjeto ClasseNegocioFormulario() const { return FClasseObjeto; }
    TClasseNegocio* ObjetoNegocioFormulario() const { return FObjetoNegocio.get(); }
    TTipoOperacao TipoOperacao() const { return FTipoOperacao; }
    QString TituloFormulario() const { return FTituloFormulario; }
    int NumMaximoRegistros() const { return FNumMaximoRegistros; }
    QString NomeCampoPesquisaSimples() const { return FNomeCampoPesquisaSimples; }
    const TRecCursorGrid& RecPonteiroGrid() const { return FRecPonteiroGrid; }
    TConexaoServidor* ConexaoServidor() const { return FConexaoServidor; }
    // The list report "I&mprimir" prints ("CFOP"); empty when the table has none.
    QString NomeRelatorio() const { return FNomeRelatorio; }
    // The saved filters of this window (made when the window is first shown; follows the
    // business object when it is recreated). Owned by the window.
    TPesquisa* PesquisaPadrao() const { return FPesquisaPadrao; }
    // The filter window "Manutenção de Filtros" opened for this window, while it is open; it
    // closes with this window.
    QWidget* FormPesquisa() const { return FFormPesquisa.data(); }

    // --- Components ---
    TClientDataSet* CDS_Dados() const { return cdsDados_; }
    TDataSource* DS_Dados() const { return dsDados_; }
    QLabel* L_TituloForm() const { return lTituloForm_; }
    QPushButton* BB_Incluir() const { return bbIncluir_; }
    QPushButton* BB_Alterar() const { return bbAlterar_; }
    QPushButton* BB_Excluir() const { return bbExcluir_; }
    QPushButton* BB_Imprimir() const { return bbImprimir_; }
    QPushButton* BB_Gravar() const { return bbGravar_; }
    QPushButton* BB_Fechar() const { return bbFechar_; }
    QPushButton* BB_Ajuda() const { return bbAjuda_; }
    QPushButton* BB_Pesquisar() const { return bbPesquisar_; }
    QCheckBox* CB_AutoIncluir() const { return cbAutoIncluir_; }
    QGroupBox* G_FiltroPeriodo() const { return gFiltroPeriodo_; }
    QComboBox* CB_MesPeriodoAutomatico() const { return cbMes_; }
    QSpinBox* S_AnoPeriodoAutomatico() const { return sAno_; }
    QCheckBox* CB_PeriodoAuto() const { return cbPeriodoAuto_; }
    QLineEdit* E_NomeCampoFiltroPeriodoAutomatico() const { return eNomeCampoPeriodo_; }
    QTabWidget* PC_Principal() const { return pcPrincipal_; }
    QWidget* TS_Lista() const { return tsLista_; }
    QWidget* TS_Dados() const { return tsDados_; }
    QLabel* L_Lista() const { return lLista_; }
    TComboBoxVorstal* CBL_SelecaoFiltro() const { return cblSelecaoFiltro_; }
    TDBGridVorstal* DBG_Dados() const { return dbgDados_; }
    TDataSetTableModel* ModeloLista() const;
    QLineEdit* E_DiretorioDoArquivo() const { return eDiretorio_; }
    QLineEdit* E_ArquivoCSV() const { return eArquivoCSV_; }
    QPushButton* BB_Diretorio() const { return bbDiretorio_; }
    QPushButton* BB_ExportarCSV() const { return bbExportarCSV_; }
    QLabel* L_CampoPesquisaSimples() const { return lCampoPesquisa_; }
    QLineEdit* E_CampoPesquisaSimples() const { return eCampoPesquisa_; }
    QTabWidget* PC_Dados() const { return pcDados_; }
    QWidget* TS_DadosPrincipais() const { return tsDadosPrincipais_; }
    QWidget* P_Dados() const { return pDados_; }
    TDataSetToCSVVorstal* DCC_CSV() const { return dccCSV_; }

    // --- Creation and showing ---
    // ConfigurarFormulario, the business object, its key list, the captions.
    void FormCreate();
    // Runs once, the first time the window is shown (or when called directly before).
    void FormShow();

    // --- Virtual operations, in their order ---
    virtual void ConfigurarFormulario();
    virtual void CarregarListaRegistros();
    virtual QString AplicarFiltroPeriodo(const QString& strSQL);
    virtual void ConfigurarTela();
    virtual void PrepararDados();
    virtual void ValidarDadosFormulario() {}
    virtual void BloquearCamposChave();
    virtual void LiberarCamposChave();
    virtual void DesabilitarCamposDados();
    virtual void HabilitarCamposDados();
    virtual void RecarregarRegistro();
    virtual void FormatarCamposLista(TField* Campo);
    virtual void AcertarValoresDefault();
    virtual void RecriarObjetoNegocio();
    virtual void HabilitarFramesFilhos(const QString& Campos, bool Habilitar, bool Limpar);
    virtual void GuardarPosicaoGrid();
    virtual void RestaurarPosicaoGrid();
    virtual void ParametrizarListaObjetosFilhos() = 0;
    virtual void ConfigurarObjetoNegocio(TClasseNegocio* Objeto) { (void)Objeto; }

    // --- Other operations ---
    static bool CampoExiste(const TField* Campo, const QString& Nome);
    QVariant LerPropriedadeComponente(const QString& NomePropriedade, QObject* Componente);
    void ExecutarPesquisaSimples();
    // The saved filter chosen in CBL_SelecaoFiltro (its key "tenant.user.window.number"); the
    // quick search for "Nenhum". A key that is not one of this window's filters lists nothing.
    void ExecutarPesquisaPadrao();

    // --- Event handlers ---
    virtual void BB_IncluirClick();
    virtual void BB_AlterarClick();
    virtual void BB_ExcluirClick();
    virtual void BB_ImprimirClick();
    virtual void BB_GravarClick();
    virtual void BB_FecharClick();
    virtual void BB_AjudaClick();
    virtual void BB_PesquisarClick();
    virtual void DBG_DadosDblClick();
    virtual void DBG_DadosTitleClick(int Coluna);
    virtual void BB_DiretorioClick();
    virtual void BB_ExportarCSVClick();
    void E_CampoPesquisaSimplesKeyPress();
    void CB_MesPeriodoAutomaticoChange();
    void S_AnoPeriodoAutomaticoChange();
    void CBL_SelecaoFiltroCloseUp();

  protected:
    void showEvent(QShowEvent* event) override;
    // Closing the window closes its filter window.
    void closeEvent(QCloseEvent* event) override;

    // The query of the list with the row limit, the fields formatted and the caption updated.
    void AbrirLista(const QString& strSQL);
    // The texts "Lista de Registros (n):".
    void AtualizarContagemLista();
    // The month and year of the period filter back into the INI file.
    void GravarPeriodoIni();
    // The operation-bound part of BB_GravarClick (steps 2 and 3); the resulting operation.
    TTipoOperacao GravarOperacao();
    // Applies the in-memory order of a title click.
    void OrdenarLista(const QString& Campo, bool Descendente);
    QString TextoMesPeriodo() const;

    QString FTituloFormulario;
    TClasseObjeto FClasseObjeto = nullptr;
    TNegocioPtr<TClasseNegocio> FObjetoNegocio;
    TTipoOperacao FTipoOperacao = toBrowser;
    QString FListaCamposPK;
    QString FNomeCampoAutoInc;
    QString FNomeCampoPesquisaSimples;
    bool FFlgIsPesquisaPadrao = false;
    bool FFlgIsPesquisaSimples = false;
    TRecCursorGrid FRecPonteiroGrid;
    TTipoOperacao FTipoOperacaoAnterior = toBrowser;
    int FNumMaximoRegistros = 0;
    bool FCreateAutoUpdate = false;
    QString FHelpContext;
    TConexaoServidor* FConexaoServidor = nullptr;
    // The current in-memory order of a title click: "IC" or "ID" + field name.
    QString FIndiceLista;
    // The list report of the table, set in ConfigurarFormulario; empty: nothing to print.
    QString FNomeRelatorio;
    TPesquisa* FPesquisaPadrao = nullptr;
    QPointer<QWidget> FFormPesquisa;

  private:
    // The saved-filter object of the window and the filter combo's queries (showing, step 4).
    void CriarPesquisaPadrao();
    // The business object was recreated: the saved filters (this window's and those of its
    // open filter window) search the new one.
    void AtualizarReferenciaPesquisa();
    void FecharFormPesquisa();
    void MontarTela();
    void LigarEventos();
    QWidget* MontarLista();
    QWidget* MontarDados();
    QWidget* MontarGrupos();

    bool mostrado_ = false;
    TClientDataSet* cdsDados_ = nullptr;
    TDataSource* dsDados_ = nullptr;
    TDataSetToCSVVorstal* dccCSV_ = nullptr;
    TFiltroEnter* filtroEnter_ = nullptr;
    QLabel* lTituloForm_ = nullptr;
    QPushButton* bbIncluir_ = nullptr;
    QPushButton* bbAlterar_ = nullptr;
    QPushButton* bbExcluir_ = nullptr;
    QPushButton* bbImprimir_ = nullptr;
    QPushButton* bbGravar_ = nullptr;
    QPushButton* bbFechar_ = nullptr;
    QPushButton* bbAjuda_ = nullptr;
    QPushButton* bbPesquisar_ = nullptr;
    QCheckBox* cbAutoIncluir_ = nullptr;
    QGroupBox* gFiltroPeriodo_ = nullptr;
    QComboBox* cbMes_ = nullptr;
    QSpinBox* sAno_ = nullptr;
    QCheckBox* cbPeriodoAuto_ = nullptr;
    QLineEdit* eNomeCampoPeriodo_ = nullptr;
    QTabWidget* pcPrincipal_ = nullptr;
    QWidget* tsLista_ = nullptr;
    QWidget* tsDados_ = nullptr;
    QLabel* lLista_ = nullptr;
    TComboBoxVorstal* cblSelecaoFiltro_ = nullptr;
    TDBGridVorstal* dbgDados_ = nullptr;
    QLineEdit* eDiretorio_ = nullptr;
    QLineEdit* eArquivoCSV_ = nullptr;
    QPushButton* bbDiretorio_ = nullptr;
    QPushButton* bbExportarCSV_ = nullptr;
    QLabel* lCampoPesquisa_ = nullptr;
    QLineEdit* eCampoPesquisa_ = nullptr;
    QTabWidget* pcDados_ = nullptr;
    QWidget* tsDadosPrincipais_ = nullptr;
    QWidget* pDados_ = nullptr;
};
