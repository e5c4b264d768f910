#pragma once

#include <QList>

#include "U_CadRegistroContribuicoes.h"

class QLabel;
class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The register of the PIS/COFINS credit control (records 1100 and 1500): the credits of each
// period of origin with what was used of them and the balances left. The computation of the
// contributions writes the automatic rows; users key the informed ones, which stay open to
// change only while no earlier period used their credit. Leaving a typed value recomputes the
// total, the available and the final balance.
class TF_CadCCreditoControle : public TF_CadRegistroContribuicoes {
    Q_OBJECT
  public:
    explicit TF_CadCCreditoControle(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void CarregarListaRegistros() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;

    // The total, the available and the final balance of the row being included or altered,
    // from its typed values; nothing while browsing.
    void EventoAtualizarSaldos();
    // The row shown can only be looked at: automatic, or with credit used in earlier periods.
    bool RegistroSomenteLeitura() const;

    TDBEditVorstal* E_NumControleCred = nullptr;
    TDBComboBoxVorstal* CB_TipoLancto = nullptr;
    TDBDateTimeEditVorstal* E_DtIniEscrita = nullptr;
    TDBDateTimeEditVorstal* E_DtFimEscrita = nullptr;
    TDBComboBoxVorstal* CB_TipoCredFiscal = nullptr;
    TDBComboBoxVorstal* CB_OrigemCred = nullptr;
    TLookupComboVorstal* CB_TipoCred = nullptr;
    TLookupComboVorstal* LBC_Participante = nullptr;
    TDBEditVorstal* E_ValCredAnt = nullptr;
    TDBEditVorstal* E_ValCredExtemp = nullptr;
    TDBEditVorstal* E_TOT_CRED_APU = nullptr;
    TDBEditVorstal* E_ValDescAnt = nullptr;
    TDBEditVorstal* E_ValPedRessarAnt = nullptr;
    TDBEditVorstal* E_ValCompAnt = nullptr;
    TDBEditVorstal* E_VlrCredDisp = nullptr;
    TDBEditVorstal* E_VlrCredDescEFD = nullptr;
    TDBEditVorstal* E_ValPedRessarEscr = nullptr;
    TDBEditVorstal* E_ValCompensEscr = nullptr;
    TDBEditVorstal* E_ValTransf = nullptr;
    TDBEditVorstal* E_ValOutras = nullptr;
    TDBEditVorstal* E_SLD_CRED_FIM = nullptr;
    // The arithmetic of the three balances, shown above each of them.
    QLabel* L_CalculoTotal = nullptr;
    QLabel* L_CalculoDisponivel = nullptr;
    QLabel* L_CalculoSaldo = nullptr;

  private:
    TDBEditVorstal* NovoValor(const QString& Nome, const QString& Campo, const QString& Rotulo,
                              bool Digitado);
    QLabel* NovaConta(const QString& Nome, const QString& Texto);

    // Every editor of the record page, in page order.
    QList<QWidget*> FEditores;
    // The balances, which only EventoAtualizarSaldos writes.
    QList<QWidget*> FCalculados;
};
