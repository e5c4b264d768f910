#pragma once

#include <QDate>
#include <QString>

#include "U_MapeadorContribuicoes.h"

class QRadioButton;
class TClientDataSet;
class TDBMemoVorstal;
class TDataSource;
class TLookupComboVorstal;
class TProcTipoCredito;

// "Mapeamento de Tipo de Credito": for one month of the logged taxpayer, the purchase items by
// CFOP (header) and, under the chosen CFOP, by CST (detail); the user assigns a credit type to
// each CFOP/CST line and applies: the types are checked against their validity (invalid codes
// go to a CSV file), stored as the taxpayer's history and written into the month's items.
class TF_ProcMapaTipoCredito : public TF_MapeadorContribuicoes {
    Q_OBJECT
  public:
    explicit TF_ProcMapaTipoCredito(QWidget* parent = nullptr);
    ~TF_ProcMapaTipoCredito() override;

    void ConfigurarFormulario() override;
    void FormCreate();
    void FormShow() override;

    TProcTipoCredito* Proc() const;

    // The file of invalid codes: in PastaArquivo, or in the application folder when empty.
    static QString NomeArquivoInvalidos() { return QStringLiteral("Tipo_Credto_Invalidos.csv"); }
    QString PastaArquivo;
    QString CaminhoArquivoInvalidos() const;
    // How long the last step stays on show after applying (milliseconds).
    int PausaFinal = 5000;

    // The first and last day of the chosen month.
    QDate PrimeiroDia() const;
    QDate UltimoDia() const;
    // The credit type chosen in the lookup (COD_REC), empty without one.
    QString TipoCreditoEscolhido() const;
    void SetTipoCreditoEscolhido(const QString& Codigo);

    void btbMapearClick() override;
    void btbAplicarClick() override;
    void btbSairClick();
    void BB_AjudaClick();
    // Changing month, year or criterion closes both panels.
    void AntesdeMapear();
    // F6: the chosen type into the current detail line; F7: into every detail line.
    void RepetirLinhaCorrente();
    void RepetirTodasLinhas();
    // The detail of the header's current CFOP.
    void CarregarDetalhe();
    // The lookup's statement for a typed text or a stored key: the types valid on the month's
    // first day.
    QString SQLLookupTipoCredito(const QString& Valor) const;

    QRadioButton* RB_SemTipo = nullptr;
    TDBMemoVorstal* M_DescCFOP = nullptr;
    TLookupComboVorstal* LCC_NovoTipoCredito = nullptr;
    TDataSource* DS_Aux = nullptr;
    TClientDataSet* CDS_Aux = nullptr;

  protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
    void RepetirCodigoLinha() override;
    void RepetirCodigoTodas() override;

  private:
    void Montar();
    void Status(const QString& Titulo, const QString& Ponto, int Percentual);
    void StatusVazio();
    void FecharPaineis();
    // The object's period and criterion from the window.
    void CopiarParametros();
    void AtribuirLinhaCorrente();
    // Writes the invalid codes of the detail; returns how many (the file is deleted when none).
    int GravarInvalidos(const QDate& Referencia);

    qint64 FCFOPCarregado = -1;
    bool FCarregandoCab = false;
};
