#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

#include "U_ClasseNegocio.h"
#include "U_ListaFilhos.h"

// The book of a bookkeeping period: fiscal (ICMS and IPI, code "F"), contributions (PIS and
// COFINS, code "C"), or both (no code).
enum TTipoEscritaFiscal { tefFiscal, tefContribuicoes, tefIndiferente };

// "F", "C", or the empty text for tefIndiferente.
QString TipoEscritaFiscalToString(TTipoEscritaFiscal Tipo);

// A period: its first and last day (both null when there is none).
struct TRetornoPeriodoAberto {
    QDate DataInicial;
    QDate DataFinal;
};

// Answers of the period guard kept by whoever writes many rows in one run (an import): the
// same question (the same statement) is then asked of the server once. Periods closed or
// reopened meanwhile are seen by the next run, not by this one. Shared by the guards of the
// run's objects.
class TMemoriaEscrita {
  public:
    bool Procurar(const QString& Consulta, QVariantList& Resposta) const;
    void Guardar(const QString& Consulta, const QVariantList& Resposta);
    void Esquecer() { respostas_.clear(); }

  private:
    QHash<QString, QVariantList> respostas_;
};

// What the advisory check found: the neighbouring months' statuses and, when a change would be
// refused, the message to show.
struct TRetornoSituacaoAntesEDepois {
    QString SituacaoAnterior;
    QString SituacaoPosterior;
    bool ExibirMensagem = false;
    QString Mensagem;
};

// The bookkeeping-period guard over tab_fescrita_fiscal: one row per status of a monthly period
// of a taxpayer, establishment and book; "V" the period's current row, "H" a superseded one.
// Statuses: "A", "R", "S" open ("S" also a month without a row); "X", "Y" computed; "F", "G"
// closed ("Y" and "G" when the following period was already computed or closed); "I" the
// opening-balance period (also a December without a row).
//
// A status change (reopening, computing, closing) turns the current row into history and
// inserts a new current row with a new number, as one unit: with FlgControlaTransacao set in a
// transaction of its own, committed at the end; otherwise inside the caller's transaction,
// under a savepoint undone on failure. A failure leaves the stored rows and this object's
// columns as they were.
//
// Every statement is limited to the object's tenant (cnpj_licenca).
class TControleEscrita : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 num_fescrita_fiscal MEMBER num_fescrita_fiscal)
    Q_PROPERTY(QString flg_livro_fiscal MEMBER flg_livro_fiscal)
    Q_PROPERTY(TDateTime dta_ini_escrita MEMBER dta_ini_escrita)
    Q_PROPERTY(TDateTime dta_fim_escrita MEMBER dta_fim_escrita)
    Q_PROPERTY(QString flg_status_escrita MEMBER flg_status_escrita)
    Q_PROPERTY(TDateTime dta_status_escrita MEMBER dta_status_escrita)
    Q_PROPERTY(QString flg_status_envio MEMBER flg_status_envio)
    Q_PROPERTY(QString num_recibo_envio MEMBER num_recibo_envio)
    Q_PROPERTY(QString flg_ocorrencia_escrita MEMBER flg_ocorrencia_escrita)
    Q_PROPERTY(QString flg_status_escrita_novo MEMBER flg_status_escrita_novo)
    Q_PROPERTY(qint64 cod_escriturario MEMBER cod_escriturario)
    Q_PROPERTY(TDate dta_ini_exercicio MEMBER dta_ini_exercicio)
    Q_PROPERTY(TDate dta_fim_exercicio MEMBER dta_fim_exercicio)
    Q_PROPERTY(QString mes_escrita MEMBER mes_escrita)
    Q_PROPERTY(TClientDataSet* DataSetEscrita READ DataSetEscrita)
    Q_PROPERTY(TListaFilhos* ListaControleEscritaHistorico READ ListaControleEscritaHistorico)

  public:
    Q_INVOKABLE explicit TControleEscrita(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);
    ~TControleEscrita() override;

    // --- Columns of the period row (cod_usuario is the inherited property) ---
    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 num_fescrita_fiscal = 0;
    QString flg_livro_fiscal;
    TDateTime dta_ini_escrita;
    TDateTime dta_fim_escrita;
    QString flg_status_escrita;
    TDateTime dta_status_escrita;
    QString flg_status_envio;
    QString num_recibo_envio;
    QString flg_ocorrencia_escrita;

    // --- State of a change ---
    // The status the running change requests; read by the pre-validation.
    QString flg_status_escrita_novo;
    // The user performing the change; becomes cod_usuario of the new row.
    qint64 cod_escriturario = 0;
    // Kept for subclasses.
    TDate dta_ini_exercicio;
    TDate dta_fim_exercicio;
    QString mes_escrita;

    // Progress of a computation: the step text and percentage the running window owns.
    QString* PontoProcessamento = nullptr;
    int* PercProcessamento = nullptr;
    // Write them (when set) and let the event loop run once, so the window repaints.
    void AtualizarPontoProcessamento(const QString& Ponto);
    void AtualizarPercentualProcessamento(int Percentual);

    // The period list (MontarDataSetEscrita).
    TClientDataSet* DataSetEscrita() const { return FDataSetEscrita; }
    // The period's rows, current and superseded; nothing is written through it.
    TListaFilhos* ListaControleEscritaHistorico() const { return FListaControleEscritaHistorico; }

    // --- Inherited hooks ---
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fescrita_fiscal"); }
    // The tenant's periods.
    QString SQLListaCadastro() override;
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    void ProcessarFilhos() override {}
    // The order rules of the status changes (raises EVorstalError).
    void EfetuarPreValidacao() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The insert of a period row read from an import dataset (dates without time).
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // --- Status changes; the caller fills the period first ---
    virtual void EfetuarAberturaEscrita();
    virtual void EfetuarApuracaoEscrita();
    virtual void EfetuarFechamentoEscrita();
    // Opens SQLListaCadastro into DataSetEscrita (a dropped session is re-established first).
    virtual void MontarDataSetEscrita();
    // The status of the month before / after the period's month.
    virtual QString PegarStatusPeriodoAnterior();
    virtual QString PegarStatusPeriodoPosterior();
    // The query of the current status of dtaFimPeriodo's month for this object's taxpayer,
    // establishment and book, answering a default when the month has no row: "I" for a
    // December and "S" otherwise while inserting or altering, null for other operations.
    // sIdPeriodo ("A" or "P") only names the purpose.
    virtual QString MontarSQLValidacaoPeriodo(const QString& sIdPeriodo,
                                              const QDate& dtaFimPeriodo);
    // Keeps the answers of the period questions below (PermiteEdicaoPeriodo,
    // RetornaPeriodoAberto and the opening-balance checks) in Memoria; none: every question
    // goes to the server.
    void SetMemoria(std::shared_ptr<TMemoriaEscrita> Memoria) { FMemoria = std::move(Memoria); }
    // True when no current row covering the date is computed or closed ("F", "G", "X", "Y").
    // The contributions book ignores the establishment; an empty establishment means all of
    // them; tefIndiferente both books; an empty date is always editable. An empty tenant
    // (cnpj_licenca) or taxpayer is never editable, and MensagemPermissao says why.
    virtual bool PermiteEdicaoPeriodo(const QString& pCodContribuinte,
                                      const QString& pCodEstabelecimento, const QDate& dtMovto,
                                      TTipoEscritaFiscal pFlgLivroFiscal);
    // The month after the last computed or closed period (null dates when there is none).
    virtual TRetornoPeriodoAberto RetornaPeriodoAberto(const QString& pCodContribuinte,
                                                       const QString& pCodEstabelecimento,
                                                       TTipoEscritaFiscal pFlgLivroFiscal);
    // Why the last PermiteEdicaoPeriodo refused without looking at the periods (empty
    // otherwise), for the caller's message.
    QString MensagemPermissao() const { return FMensagemPermissao; }

    // --- Opening balance (the contributions book ignores the establishment) ---
    // True when no current row is computed or closed: the opening balance may still change.
    bool VerificaSaldoAbertura(const QString& CodContribuinte, const QString& CodEstabelecimento,
                               TTipoEscritaFiscal Livro);
    // True when no current "I" row exists yet: an opening balance may be entered.
    bool VerificaSaldoAberturaInclusao(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, TTipoEscritaFiscal Livro);
    // The last day of the current "I" row (null when there is none).
    QDate VerificaIntegracaoSaldoAbertura(const QString& CodContribuinte,
                                          const QString& CodEstabelecimento,
                                          TTipoEscritaFiscal Livro);
    // Reports, without raising, whether the change to Status would be refused.
    TRetornoSituacaoAntesEDepois VerificaSituacaoMovimentoAntesEDepois(const QString& Status);

  protected:
    // Runs the steps of a status change as one unit (see the class comment).
    void ExecutarMudancaStatus(const std::function<void()>& Passos);
    // "Y"/"G" when the following period is computed or closed, else "X"/"F".
    bool PeriodoPosteriorAvancado();
    // The current row's new number, "V", the server's time, the user and the status.
    void PrepararNovaLinha(const QString& Status);

  private:
    // " WHERE cnpj_licenca = ... AND cod_fcontribuinte = ..." plus the establishment and book
    // clauses, the establishment left out for the contributions book.
    QString FiltroPeriodos(const QString& CodContribuinte, const QString& CodEstabelecimento,
                           TTipoEscritaFiscal Livro) const;
    QString StatusVizinho(const QString& sIdPeriodo, const QDate& dtaFimPeriodo,
                          const QString& SemLinha);
    bool NenhumaLinha(const QString& Filtro, const QString& CondicaoStatus);
    // What the refusal of a month whose month before is open adds to its text: which months
    // are open and the way on (the opening balance or the months to compute first).
    QString OrientacaoAnteriorAberta();
    [[noreturn]] void RecusarAnteriorAberta();

    TClientDataSet* FDataSetEscrita = nullptr;
    TListaFilhos* FListaControleEscritaHistorico = nullptr;
    QString FMensagemPermissao;
    std::shared_ptr<TMemoriaEscrita> FMemoria;
    // The key of a question's answer in FMemoria: its terms and this guard's tenant.
    QString ChaveMemoria(QChar Pergunta, const QString& CodContribuinte,
                         const QString& CodEstabelecimento, const QDate& Data,
                         TTipoEscritaFiscal Livro) const;
};
