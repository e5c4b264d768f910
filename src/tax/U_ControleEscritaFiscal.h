#pragma once

#include "U_ControleEscrita.h"

// The bookkeeping periods of the ICMS/IPI book ("F"): the month grid of a fiscal year (ECF items
// count as movement) and the computation of a period, which checks the order rules, runs the
// ICMS/IPI apuration and only then records the new status. Reopening and closing are the
// guard's.
class TControleEscritaFiscal : public TControleEscrita {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TControleEscritaFiscal(TConexaoServidor* ConexaoServidor,
                                                QObject* parent = nullptr);

    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // A refusal raises before the ledgers or the period rows are touched; an engine failure
    // leaves the status as it was.
    void EfetuarApuracaoEscrita() override;
};
