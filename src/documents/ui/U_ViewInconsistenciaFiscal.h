#pragma once

#include <QWidget>

#include "U_FiltroInconsistenciaFiscal.h"
#include "U_InconsistenciaFiscal.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TComboValores;
class TDBGridVorstal;
class TDataSource;
class TField;

// The inconsistency viewer: the user picks an establishment, a date range, one of the three
// checks, the document kinds and a tolerance; the window lists the documents found, hands the
// chosen one (with its inconsistent items) to the fixing entry of its kind, and for the account
// check fills the SPED accounts through the server's procedures. The tolerance text lives in the
// program's INI (TOLERANCIA/VALOR).
class TF_ViewConsistenciaFiscal : public QWidget {
    Q_OBJECT
  public:
    static const QString kTitulo;
    static const QString kPreenchimentoConcluido;
    static const QString kResumo;

    explicit TF_ViewConsistenciaFiscal(QWidget* parent = nullptr);
    ~TF_ViewConsistenciaFiscal() override;

    TInconsistenciaFiscal* ObjetoNegocio() const { return FObjetoNegocio; }
    TProcessoInconsistencia ProcessoInconsistencia() const { return FProcessoInconsistencia; }
    // The kinds of the last search.
    const TDoctoFiltro& DoctoFiltro() const { return FDoctoFiltro; }
    // The document of the current header row.
    const TFiltroInconsistenciaFiscal& FiltroInconsistenciaFiscal() const {
        return FFiltroInconsistenciaFiscal;
    }
    // The kinds marked in the check group.
    TDoctoFiltro DoctoFiltroMarcado() const;

    void DTE_DataInicialChange();
    void DTE_DataFinalExit();
    void CB_DiferencasChange();
    void CG_DoctoFiltroClick();
    void edtToleranciaExit();
    void DS_CabecalhoDataChange();
    void BB_PesquisaClick();
    void BB_EditarDoctoClick();
    void BB_PreencheContaSPEDClick();
    void BB_AjudaClick();

    TComboValores* CB_Estabelecimento = nullptr;
    QDateEdit* DTE_DataInicial = nullptr;
    QDateEdit* DTE_DataFinal = nullptr;
    TComboValores* CB_Diferencas = nullptr;
    QGroupBox* CG_DoctoFiltro = nullptr;
    // By document kind: invoices, other documents, ECF.
    QList<QCheckBox*> CG_DoctoFiltroItens;
    QLineEdit* edtTolerancia = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_EditarDocto = nullptr;
    QPushButton* BB_Pesquisa = nullptr;
    QPushButton* BB_PreencheContaSPED = nullptr;
    QCheckBox* chkPreencheSomenteContaNula = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QLabel* L_Resumo = nullptr;
    QGroupBox* GB_Cabecalho = nullptr;
    TDBGridVorstal* DBG_Cabecalho = nullptr;
    QGroupBox* GB_Itens = nullptr;
    TDBGridVorstal* DBG_Itens = nullptr;
    TDataSource* DS_Cabecalho = nullptr;
    TDataSource* DS_Itens = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void MontarEstabelecimentos();
    // Clears the results and the current document; `TrocaProcesso` also sets the fill button
    // by the check.
    void Resetar(bool TrocaProcesso);
    // The tolerance text as a number (the thousands separators of its own mask allowed).
    double Tolerancia() const;
    void AtualizarResumo();

    TInconsistenciaFiscal* FObjetoNegocio = nullptr;
    TProcessoInconsistencia FProcessoInconsistencia = paValorContabil;
    TDoctoFiltro FDoctoFiltro;
    TFiltroInconsistenciaFiscal FFiltroInconsistenciaFiscal;
    bool FMostrado = false;
};
