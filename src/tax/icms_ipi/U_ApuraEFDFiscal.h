#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

#include "U_ApuraSPED.h"
#include "U_ClasseNegocio.h"
#include "U_ICMSApuracao.h"
#include "U_ICMSDIFALApuracao.h"
#include "U_ICMSSTApuracao.h"
#include "U_IPIApuracao.h"
#include "U_ProcessamentoBase.h"
#include "U_TiposBasicos.h"

class TConexaoServidor;
class TTravaApuracao;

// Computes the monthly ICMS, ICMS-ST, DIFAL/FCP and IPI ledgers of one establishment and one
// bookkeeping period: the documents' sums, the manual adjustments and the previous period's
// credits, stored one ledger row at a time. Amounts are read and compared as exact Currency.
//
// Creating it already deletes the period's ledger rows (those stored under exactly these first
// and last days); Processar then validates and writes the four ledgers, each row committed by
// itself, and ends at 100 % leaving the progress texts as they are: the window that owns them
// clears them. One object serves one run.
//
// The object holds the lock of the establishment's month from its creation (before anything is
// deleted) to its end, or to the end of the caller's transaction when it runs inside one: a run
// of the same month started meanwhile in another session is refused with a message, nothing
// deleted or written.
class TApuraEFDFiscal : public TProcessamentoBase {
    Q_OBJECT
    Q_PROPERTY(QString Versao MEMBER FVersao)
    Q_PROPERTY(QString codfcontribuinte MEMBER fcodfcontribuinte)
    Q_PROPERTY(QString codfestabelecimento MEMBER fcodfestabelecimento)
    Q_PROPERTY(QDate dtainiescrita MEMBER fdtainiescrita)
    Q_PROPERTY(QDate dtafimescrita MEMBER fdtafimescrita)
    Q_PROPERTY(QString codfuf MEMBER fcod_fuf)

  public:
    TApuraEFDFiscal(const QString& codcontribuinte, const QString& codestabelecimento,
                    const QDate& dtaini, const QDate& dtafim, TConexaoServidor* ConexaoServidor,
                    QObject* parent = nullptr);
    ~TApuraEFDFiscal() override;

    // Validates, then "Apurando ICMS..." (40 %), "Apurando ICMS ST..." (60 %), "Apurando ICMS
    // DIFAL..." (80 %) and "Apurando IPI..." (100 %).
    void Processar() override;
    void EfetuarPreValidacao() override;
    // Refuses a period with DIFAL documents whose municipality belongs to no state, before
    // anything is written.
    void EfetuarValidacao() override;
    void AtualizarPontoProcessamento(const QString& PontoProc);
    void AtualizarPercentualProcessamento(int PercentualProc);
    // Raises the failure of a connection lost while the month of Inicio was computed, still
    // known as a lost connection: "A apuração de ICMS/IPI de 02/2024 foi interrompida: a
    // conexão com o servidor caiu durante o processamento. " + what stayed + " Apure o mês
    // novamente."
    [[noreturn]] static void ConexaoCaiu(const QDate& Inicio, const QString& OQueFicou);
    // What stayed when the lost session held the caller's transaction: nothing of the month.
    static QString NadaAlterado();
    // Whether the failure is the loss of the connection (the session gone, whatever layer
    // wrapped its error).
    static bool ConexaoPerdida(TConexaoServidor& Conexao, const std::exception& e);

    TNegocioPtr<TICMSApuracao> cnICMSApuracao;
    TNegocioPtr<TICMSSTApuracao> cnICMSSTApuracao;
    TNegocioPtr<TIPIApuracao> cnIPIApuracao;
    TNegocioPtr<TICMSDIFALApuracao> cnICMSDIFALApuracao;
    QString FVersao;
    QString fcodfcontribuinte;
    QString fcodfestabelecimento;
    QDate fdtainiescrita;
    QDate fdtafimescrita;
    QString fcod_fuf;
    // The step text and percentage owned by the window that shows the progress (may be null).
    QString* PontoProcessamento = nullptr;
    int* PercProcessamento = nullptr;

  private:
    // Runs a step of the computation; a lost connection is told in words (what stayed as it
    // was, what to do), never with the statement's text.
    void Passo(const std::function<void()>& Executar);
    void PegarVersaoLayout();
    void ExcluirApuracaoPeriodo();
    void ApurarICMS();
    void ApurarICMSST();
    void ApurarICMSDIFAL();
    void ApurarIPI();
    ApuraSPED::TPeriodoApuracao Periodo() const;
    // The named column of the query's first row; 0 without a row or for a null.
    Currency Valor(const QString& sSQL, const QString& Coluna);
    // The manual adjustments of SQLAjusteManualICMS or SQLAjusteManualICMSST, by use.
    struct TAjustesPorUtilizacao {
        Currency OutrosDebitos, EstornosCredito, OutrosCreditos, EstornosDebito, Deducoes,
            DebitosEspeciais;
    };
    TAjustesPorUtilizacao AjustesPorUtilizacao(const QString& sSQL);
    // The period's ST and IPI sums of each participant state (SQLApuraC190LocalPorUF), read
    // once for both ledgers: the column's value of the state, or of every state summed when
    // UF is empty.
    Currency SomaC190(const QString& UF, const QString& Coluna);
    bool FSomasC190Lidas = false;
    QHash<QString, QHash<QString, Currency>> FSomasC190;

    QString FLicenca;
    std::unique_ptr<TTravaApuracao> FTrava;
};
