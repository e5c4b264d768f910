#pragma once

#include <QDialog>
#include <QString>

#include "U_AcessosSalvos.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TClientDataSet;
class TDataSource;
class TDBGridVorstal;
struct TRecDadosLogin;

// The login dialog: the saved entries (tenant and login), the taxpayers of
// the chosen tenant and the password. "&Logar" checks them against
// tab_usuario and writes the outcome into the data module's DadosLogin; with
// no database connection the work starts offline at once (user "0", no
// taxpayer). Only "&Logar" and "&Sair" close it. On a first start (no user at
// all) it creates the built-in administrator from the settings, or says how
// to give them.
class TF_Login : public QDialog {
    Q_OBJECT
  public:
    explicit TF_Login(QWidget* parent = nullptr);
    ~TF_Login() override;

    // "&Sair" was pressed in a login window: the program ends.
    static bool EncerramentoSolicitado();
    static void LimparEncerramento();
    // The login record of an offline login.
    static TRecDadosLogin DadosOffline();
    // The message of a refused login.
    static QString MensagemLoginInvalido();

    // The query of the current entry's taxpayers (head offices only).
    QString MontarSQLContribuintes() const;
    // Reloads the taxpayer list when there is an entry and the database is up.
    void CarregarContribuintes();
    // "&Logar".
    void RzBitBtn1Click();
    // "&Sair".
    void RzBitBtn2Click();
    // Adds a saved entry (replacing one of the same tenant and login) and goes to it.
    // Raises EVorstalAlert for an invalid entry.
    void IncluirAcesso(const TAcessoSalvo& Acesso);
    // Removes the current saved entry after a confirmation; true when removed.
    bool ExcluirAcessoAtual();
    // The search edit's Enter: filters the searched list on the searched column.
    void AplicarPesquisa();
    // A title click on a grid: sorts its list by that column (ascending, then
    // descending) and makes it the searched column.
    void TitleClick(TDBGridVorstal* Grid, int Coluna);
    // The grid became the one the search works on.
    void GridEntrou(TDBGridVorstal* Grid);

    bool FechouPeloBotao() const { return fechouPeloBotao_; }
    QString NomeArquivoCFG() const { return nomeArquivoCFG_; }
    QString NomeCampoPesquisaSimples() const { return nomeCampoPesquisa_; }
    TClientDataSet* DataSetAtivo() const { return dataSetAtivo_; }

    TClientDataSet* CDS_Acessos() const { return cdsAcessos_; }
    TClientDataSet* CDS_Contribuintes() const { return cdsContribuintes_; }
    TDBGridVorstal* DBG_Acessos() const { return dbgAcessos_; }
    TDBGridVorstal* DBG_Contribuinte() const { return dbgContribuinte_; }
    QLineEdit* E_Senha() const { return eSenha_; }
    QLineEdit* E_CampoPesquisaSimples() const { return ePesquisa_; }
    QLabel* L_ModuloDisplay() const { return lModulo_; }
    QLabel* L_PrimeiroAcesso() const { return lPrimeiroAcesso_; }
    QLabel* L_FiltroCampos() const { return lFiltroCampos_; }
    QLabel* L_CampoPesquisaSimples() const { return lCampoPesquisa_; }
    QPushButton* BB_Logar() const { return bbLogar_; }
    QPushButton* BB_Sair() const { return bbSair_; }
    QPushButton* BB_IncluirAcesso() const { return bbIncluirAcesso_; }
    QPushButton* BB_ExcluirAcesso() const { return bbExcluirAcesso_; }

  public slots:
    // Esc closes nothing.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void MontarTela();
    void FormCreate();
    void FormShow();
    void CarregarAcessos();
    void AcessoMudou();
    void BB_IncluirAcessoClick();
    void RotularContribuintes();
    void RemoverFiltros();
    static void OrdenarDecrescente(TClientDataSet* ds, const QString& campo);
    QLabel* RotuloDoGrid(TDBGridVorstal* Grid) const;

    QString nomeArquivoCFG_;
    bool fechouPeloBotao_ = false;
    TClientDataSet* dataSetAtivo_ = nullptr;
    QString nomeCampoPesquisa_;
    QString indiceAcessos_;
    QString indiceContribuintes_;
    QString chaveCarregada_;  // the entry whose taxpayers are listed
    bool mostrado_ = false;

    TClientDataSet* cdsAcessos_ = nullptr;
    TClientDataSet* cdsContribuintes_ = nullptr;
    TDataSource* dsAcessos_ = nullptr;
    TDataSource* dsContribuintes_ = nullptr;
    QTabWidget* pcLogin_ = nullptr;
    QLabel* lModulo_ = nullptr;
    QLabel* lAcessos_ = nullptr;
    QLabel* lContribuinte_ = nullptr;
    QLabel* lPrimeiroAcesso_ = nullptr;
    QLabel* lFiltroCampos_ = nullptr;
    QLabel* lCampoPesquisa_ = nullptr;
    TDBGridVorstal* dbgAcessos_ = nullptr;
    TDBGridVorstal* dbgContribuinte_ = nullptr;
    QLineEdit* ePesquisa_ = nullptr;
    QLineEdit* eSenha_ = nullptr;
    QPushButton* bbLogar_ = nullptr;
    QPushButton* bbSair_ = nullptr;
    QPushButton* bbIncluirAcesso_ = nullptr;
    QPushButton* bbExcluirAcesso_ = nullptr;
};
