#pragma once

#include <QString>

#include "U_CadTabelaCodigo.h"
#include "U_ClientDataSet.h"

class QCheckBox;
class TContaContabil;
class TDBComboBoxVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The register window of the logged taxpayer's chart of accounts, one accounting year at a time.
// A new account takes the latest year not after the period filter's; leaving the number field
// completes the number under the year's mask, proposes the next free number (complete-chart
// criterion) or zero-completes each group (posting accounts only), works out degree, parent and
// the parent's nature and proposes a reduced number. A reduced number already used in the year
// is refused, an account with children is not deleted, and "&Auto Incluir?" chains new accounts
// in the same year and group. "I&mprimir" prints the chart of the filter's year, or of every
// year with "Imprimir Tudo". While the year field is empty the number, reduced-number and
// "&Auto Incluir?" handlers do nothing.
class TF_CadContaContabil : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadContaContabil(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    QString AplicarFiltroPeriodo(const QString& strSQL) override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;
    void BB_GravarClick() override;
    void BB_FecharClick() override;
    void BB_ImprimirClick() override;
    void DBG_DadosDblClick() override;

    void CB_AutoIncluirClick();
    void LC_COD_EXERCICIO_CONTABILExit();
    void E_DES_NUM_CONTA_CONTABILExit();
    void E_DES_NUM_REDUZIDOExit();

    TLookupComboVorstal* LC_COD_EXERCICIO_CONTABIL = nullptr;
    TDBEditVorstal* E_DES_CONTA_CONTABIL = nullptr;
    TDBEditVorstal* E_DES_NUM_CONTA_CONTABIL = nullptr;
    TDBEditVorstal* E_DES_NUM_REDUZIDO = nullptr;
    TLookupComboVorstal* LC_COD_CONTA_CONTABIL_PAI = nullptr;
    TDBEditVorstal* E_COD_GRAU = nullptr;
    TLookupComboVorstal* LC_COD_CONTA_REF = nullptr;
    TDBComboBoxVorstal* DBC_COD_NAT_CC = nullptr;
    QCheckBox* CB_ImprimirTudo = nullptr;
    // The rows of the printed chart, and the nature list of the combo.
    TClientDataSet CDS_Rel;
    TClientDataSet CDS_Combo;

    // The year code last confirmed in the year field; carried into the next chained account.
    qint64 Cod_Exercicio_Contabil_Ant = 0;
    // The year of the last new account; 0 until then.
    qint64 AnoSelecionado = 0;
    // The reduced number the account had when its editing began; empty for a new account.
    QString Num_Reduzido_Ant;
    // The last confirmed number with its last group zeroed, without separators: where the next
    // chained account starts.
    QString Conta_Ant;

  protected:
    // Leaving the year, number and reduced-number editors runs their handlers, unless the
    // focus went to the close button.
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    TContaContabil* Conta() const;
    QString Contribuinte() const;
    // The year of the row (the year field's value); 0 while it is empty.
    qint64 Ano() const;
    QString NumeroDaLinha() const;
    void DefinirNumero(const QString& Numero);
    // The next free number under Numero, or Numero itself (with an alert) at a full group.
    QString ProximaConta(const QString& Numero);
    void AjustarMascaraNumero();
    // The year's reduced-number length, set with the year's mask; 0 until then.
    int FTamanhoReduzido = 0;
    void SincronizarPeriodo();
};
