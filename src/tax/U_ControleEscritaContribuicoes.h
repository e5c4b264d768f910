#pragma once

#include <functional>

#include "U_ControleEscrita.h"

// The bookkeeping periods of the EFD Contribuições ("C"): the month grid of a fiscal year (Z
// reductions count as movement); reopening clears what the PIS/COFINS apuration computed for the
// period, computing runs it before the status changes. Each of the two runs with its status
// change in one transaction (the caller's, when it holds one), under the lock of the taxpayer's
// month: a failure leaves the month as it was, and a second session reaching the same month
// meanwhile is refused. Closing is the guard's.
class TControleEscritaContribuicoes : public TControleEscrita {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TControleEscritaContribuicoes(TConexaoServidor* ConexaoServidor,
                                                       QObject* parent = nullptr);

    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Refused by the order rules, or by the apuration when a closed later period used the
    // period's credits (the message names that period): nothing changes.
    void EfetuarAberturaEscrita() override;
    // A refusal or an engine failure leaves the status as it was.
    void EfetuarApuracaoEscrita() override;

    // Why the last computation could not write its F700 deduction, and the coupons it left out
    // for want of a registered equipment in use (a line each); empty when there is neither.
    QString AvisoApuracao;

  private:
    // Runs the steps in one transaction (a savepoint of the caller's when it holds one); a lost
    // session is raised with a message that says so.
    void EmTransacaoUnica(const std::function<void()>& Passos);
};
