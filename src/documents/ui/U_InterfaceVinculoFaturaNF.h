#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;
class TClientDataSet;
class TConexaoServidor;
class TDBGridVorstal;
class TDataSource;

// The link dialog of one stored invoice: lists the model "01" term-payment notes of the
// invoice's participant entered in the 200 days up to its first due date (those linked to the
// invoice, those without a link, or both) and links or unlinks a note at each tick, committing
// each change at once, apart from the invoice's own save. Shows the sum of the ticked notes.
class TF_InterfaceVinculoFaturaNF : public QDialog {
    Q_OBJECT
  public:
    // All texts as the register window hands them over; the due dates "DD/MM/YYYY", the
    // bookkeeping key a number.
    TF_InterfaceVinculoFaturaNF(QWidget* AOwner, const QString& Contribuinte,
                                const QString& Estabelecimento, const QString& Participante,
                                const QString& CodFaturaNf, const QString& DescFatura,
                                const QString& ValorTotalFatura, const QString& DtaIni,
                                const QString& DtaFim, const QString& CodSistema,
                                const QString& ChaveEscrita);
    ~TF_InterfaceVinculoFaturaNF() override;

    // 0 linked only, 1 unlinked only, 2 all, by the chosen option.
    int TipoFiltro() const;
    // The first due date (empty when the text is not a date).
    QDate PrimeiroVencimento() const { return FPrimeiroVencimento; }
    // Lists the notes of the chosen view, then the sum.
    void ListarNotas();
    // Writes the current row's link state (flg_nota_vinculada 'S' links, anything else
    // unlinks) and commits it, then the sum. Errors reach the caller.
    void GravarVinculoLinhaAtual();
    // The sum of vlr_docto_fiscal of the ticked rows into the label (kept with no rows).
    void CalcularTotalSelecionado();

    TClientDataSet* CDS_Notas() const { return FCDSNotas; }
    TDBGridVorstal* DBG_Notas = nullptr;
    QLabel* L_NumDocto = nullptr;
    QLabel* L_DescFatura = nullptr;
    QLabel* L_ValorTotal = nullptr;
    QLabel* L_PrimeiroVencimento = nullptr;
    QLabel* L_UltimoVencimento = nullptr;
    QLabel* L_ValorSelecionado = nullptr;
    QRadioButton* RB_Vinculadas = nullptr;
    QRadioButton* RB_SemVinculo = nullptr;
    QRadioButton* RB_Todas = nullptr;
    QPushButton* BB_Fechar = nullptr;

  protected:
    // The header labels, "0,00", the list and the sum.
    void showEvent(QShowEvent* event) override;

  private:
    TConexaoServidor* Conexao() const;

    QString FContribuinte;
    QString FEstabelecimento;
    QString FParticipante;
    QString FCodFaturaNf;
    QString FDescFatura;
    QString FValorTotalFatura;
    QString FDtaIni;
    QString FDtaFim;
    QString FCodSistema;
    qint64 FChaveEscrita = 0;
    QDate FPrimeiroVencimento;
    TClientDataSet* FCDSNotas = nullptr;
    TDataSource* FDSNotas = nullptr;
    bool FMostrado = false;
};
