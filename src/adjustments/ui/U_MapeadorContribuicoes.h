#pragma once

#include <QString>
#include <QStringList>

#include "U_ProcessamentoPadrao.h"

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class TClientDataSet;
class TComboValores;
class TDBGridVorstal;
class TDataSource;
class TPainelStatus;

// The frame shared by the mapping windows of the contributions ledger: a title, a read-only
// header grid, the month/year and criterion filters, the side panel of operations, actions
// and status, and the keys F4 (map), F5 (lookup), F6/F7 (repeat the chosen code on the current
// or every detail row), F8 (apply) and Esc (leave). Each window builds its posting panel and
// supplies the mapping and applying.
class TF_MapeadorContribuicoes : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_MapeadorContribuicoes(QWidget* parent = nullptr);

    virtual void btbMapearClick() = 0;
    virtual void btbAplicarClick() = 0;

    // The chosen month (1 to 12), 0 without a choice.
    int MesEscolhido() const;
    // Whether the header and detail panels show rows.
    bool PainelCabAberto() const;
    bool PainelDetAberto() const;

    QLabel* L_Titulo = nullptr;
    TDBGridVorstal* dbgCab = nullptr;
    TDBGridVorstal* dbgDet = nullptr;
    TDataSource* DS_Cab = nullptr;
    TDataSource* DS_Det = nullptr;
    TComboValores* cbxMes = nullptr;
    QSpinBox* speAno = nullptr;
    QGroupBox* RG_CriterioMapeamento = nullptr;
    QRadioButton* RB_Todas = nullptr;
    QPushButton* btbAplicar = nullptr;
    QPushButton* btbMapear = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    TPainelStatus* G_Status = nullptr;

  protected:
    static bool ComLinhas(const TClientDataSet* DataSet);
    // Apply, map and leave together.
    void HabilitarBotoes(bool Habilitar);
    // Whether a month is chosen; without one the user is told to choose it.
    bool ConferirMes() const;

    void showEvent(QShowEvent* Evento) override;
    // Once, on the first showing.
    virtual void FormShow() {}

    // The title and the header grid.
    void MontarCabecalho(QVBoxLayout* Principal, const QString& Titulo);
    // The month/year and criterion filters; answers the second criterion's button.
    QRadioButton* MontarFiltros(QVBoxLayout* Principal, const QString& TextoSemCodigo);
    // The detail grid (read-only or not) inside the posting panel.
    void MontarGradeDetalhe(QGroupBox* Lancamento, QVBoxLayout* Layout, bool SomenteLeitura);
    // The side panel, the body into the window, and the buttons wired.
    void MontarLateral(QHBoxLayout* Corpo, const QString& TituloStatus);

    // The window's keys (no modifier); the lookup of F5 and the repeats of F6/F7 are the
    // window's. Answers whether the key was taken.
    bool TeclaMapeador(int Tecla, QComboBox* Lookup, Qt::FocusReason Razao);
    virtual void RepetirCodigoLinha() = 0;
    virtual void RepetirCodigoTodas() = 0;

    // The detail rows sorted by the column of a title click.
    void OrdenarDetalhe(int Coluna);
    // Runs the event loop for that long (milliseconds), nothing at zero or less.
    static void PausarEventos(int Milissegundos);
    // The file of invalid codes: Cabecalho and the codes, a line each, in Windows-1252 with CR LF,
    // replaced at once; without codes the file is removed. False, with Erro, when it could not
    // be written.
    static bool GravarArquivoInvalidos(const QString& Caminho, const QString& Cabecalho,
                                       const QStringList& Codigos, QString& Erro);
    // Tells how many invalid codes were exported to that file and offers to open it.
    static void OferecerArquivoInvalidos(int Quantidade, const QString& Caminho);

  private:
    bool FMostrado = false;
};
