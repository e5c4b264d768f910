#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "U_CCreditoApur.h"
#include "U_CCreditoControle.h"
#include "U_ClasseNegocio.h"
#include "U_CreditoUtilizado.h"
#include "U_ProcessamentoBase.h"
#include "U_TiposBasicos.h"
#include "U_TiposFiscais.h"
#include "U_ccontribapur.h"

class TConexaoServidor;

// Computes one taxpayer's monthly PIS and COFINS: loads the period's credits and contributions,
// uses the period's credits (by credit type, then rate) and the balances of earlier periods
// (newest first) against the contribution, carries what is left in automatic credit-control
// rows and writes the automatic F700 deduction of a cumulative taxpayer. Amounts still to cover
// are exact Currency.
//
// The clearing and the computation (Processar) each stay whole, under the lock of the taxpayer's
// month: an own transaction when the connection has none, else part of the caller's, which then
// decides what commits; the ledger objects commit nothing on their own.
//
// Creating it clears the period: its credit and contribution rows, the uses the period made of
// earlier credits (each giving its amount back), the uses later periods made of its credits and
// its automatic control rows. It refuses, deleting nothing, when a closed later period used its
// credits. Processar ends at 90 % leaving the progress texts as they are: the window that owns
// them clears them. One object serves one run.
class TApuraEFDContribuicoes : public TProcessamentoBase {
    Q_OBJECT
    Q_PROPERTY(QString Versao MEMBER FVersao)
    Q_PROPERTY(QString codfcontribuinte MEMBER fcodfcontribuinte)
    Q_PROPERTY(QDate dtainiescrita MEMBER fdtainiescrita)
    Q_PROPERTY(QDate dtafimescrita MEMBER fdtafimescrita)

  public:
    TApuraEFDContribuicoes(const QString& codcontribuinte, const QDate& dtaini, const QDate& dtafim,
                           TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TApuraEFDContribuicoes() override;

    void Processar() override;
    void EfetuarPreValidacao() override;
    // Refuses a period with movements without revenue-nature code.
    void EfetuarValidacao() override;
    void AtualizarPontoProcessamento(const QString& PontoProc);
    // Takes the lock of the taxpayer's month for the connection's transaction, or refuses with
    // a message when another session computes or reopens that month.
    static void TravarPeriodo(TConexaoServidor& Conexao, const QString& Contribuinte,
                              const QDate& Inicio);
    void AtualizarPercentualProcessamento(int PercentualProc);

    TNegocioPtr<TCCreditoApur> cnCreditoApuracao;
    TNegocioPtr<Tccontribapur> cnContribApuracao;
    TNegocioPtr<TCCreditoControle> cnControleCredito;
    TNegocioPtr<TCreditoUtilizado> cnCreditoUtilizado;
    QString FVersao;
    QString fcodfcontribuinte;
    QDate fdtainiescrita;
    QDate fdtafimescrita;
    // The step text and percentage owned by the window that shows the progress (may be null).
    QString* PontoProcessamento = nullptr;
    int* PercProcessamento = nullptr;
    // Why the F700 deduction could not be written (logged too); empty when it was.
    QString AvisoDeducao;
    // The coupons the period holds that no registered equipment in use on their day covers:
    // neither the ledger nor the file counts them (TCuponsSemEquipamento), one warning each.
    QStringList AvisosCupons;

  private:
    void PegarVersaoLayout();
    void VerificarReabertura();
    void ExcluirApuracaoPeriodo();
    void CarregarMovimento();
    void AnotarCuponsSemEquipamento();
    void ApurarContribuicao(const QString& TipoContrib);
    void AtualizarUsoCredito(const TCCreditoApur& Cred);
    Currency UtilizarCreditosAnteriores(const Currency& R, const QString& TipoContrib);
    void GerarDeducoesF700();

    QString FLicenca;
    TTipoIncidenciaTributaria FIncidencia = titNaoCumulativo;
};
