#pragma once

#include <QDate>
#include <QString>

#include "U_MapeadorContribuicoes.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class TClientDataSet;
class TDBMemoVorstal;
class TDataSource;
class TLookupComboVorstal;
class TNaturezaReceita;

// "Mapeamento de Natureza de Receita": for one month of the logged taxpayer, the sales items and
// ECF rows of CSTs 02 to 09 per CST (header) and, under the chosen CST, per NCM/EX (detail).
// The user assigns a revenue nature to each NCM/EX line (F5 to F7); "&Aplicar" refuses natures
// no longer valid at the month's end (listed in a CSV file), then stores the choices as the
// taxpayer's defaults and writes them into the month's document items and ECF rows of the CST.
class TF_MapeadorNatRec : public TF_MapeadorContribuicoes {
    Q_OBJECT
  public:
    explicit TF_MapeadorNatRec(QWidget* parent = nullptr);
    ~TF_MapeadorNatRec() override;

    void ConfigurarFormulario() override;
    // The base's, then the month and year of the taxpayer's first open contributions period.
    void FormCreate();
    // The year of the saved period filter, when there is one.
    void FormShow() override;

    TNaturezaReceita* NaturezaReceita() const;

    // The file of the invalid natures: "Natureza_Receita_Invalidos.csv" in PastaArquivos (the
    // application folder unless set).
    QString ArquivoInvalidos() const;
    QString PastaArquivos;
    // How long the end of an apply stays on show before the map is read again (milliseconds);
    // the event loop runs meanwhile.
    int PausaAplicacao = 5000;

    void btbMapearClick() override;
    void btbAplicarClick() override;
    // F6: the lookup's nature into the current detail row; F7: into every detail row.
    void RepetirNaturezaLinha();
    void RepetirNaturezaTodas();

    QButtonGroup* BG_Criterio = nullptr;
    QRadioButton* RB_SemNatureza = nullptr;
    QGroupBox* P_Lancamento = nullptr;
    TDBMemoVorstal* M_DesNCM = nullptr;
    TLookupComboVorstal* LC_NatRec_CST = nullptr;
    TClientDataSet* CDS_NatRec = nullptr;
    TDataSource* DS_NatRec = nullptr;
    QLabel* L_Processamento = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;

  protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
    void RepetirCodigoLinha() override;
    void RepetirCodigoTodas() override;

  private:
    void Montar();
    // Any change of month, year or criterion: both panels close.
    void AntesdeMapear();
    void FecharPaineis();
    void FecharPainelDet();
    // The period and criterion of the chosen month into the business object.
    void ConfigurarPeriodo();
    void MontarDetalhe();
    void CabMudou();
    void Passo(const QString& Texto, int Percentual);
    void ZerarStatus();
    void AtribuirNatureza();
    QString NaturezaEscolhida() const;
    QString CSTAtual() const;
    QDate PrimeiroDiaMes() const;
    // Writes the file of the invalid natures of the detail rows; answers how many were.
    int ExportarInvalidos(const QDate& Referencia);

    bool FMontando = false;
    bool FOcupado = false;
    QString FCSTDetalhe;
};
