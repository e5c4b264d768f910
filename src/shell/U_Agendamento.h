#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"

class TListaFilhos;

// A scheduled job (tab_fagendamento): a load from the ERP or a purge of imported movement,
// queued by a window and worked by the job runner, which records its phases in tab_ffase_proc.
// Status: "00" scheduled, "01" running, "02" aborted, "03" cancelled by the user, "98" finished
// with log, "99" finished. The NCM codes that restrict an inventory load are its child rows.
class TAgendamento : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 idn_processamento MEMBER idn_processamento)
    Q_PROPERTY(TDateTime dta_agendamento MEMBER dta_agendamento)
    Q_PROPERTY(QString flg_tipo_agendamento MEMBER flg_tipo_agendamento)
    Q_PROPERTY(QString flg_tipo_processamento MEMBER flg_tipo_processamento)
    Q_PROPERTY(TDate dta_per_ini_param MEMBER dta_per_ini_param)
    Q_PROPERTY(TDate dta_per_fin_param MEMBER dta_per_fin_param)
    Q_PROPERTY(QString par_abrangencia MEMBER par_abrangencia)
    Q_PROPERTY(TDateTime dta_ini_proc MEMBER dta_ini_proc)
    Q_PROPERTY(TDateTime dta_fin_proc MEMBER dta_fin_proc)
    Q_PROPERTY(QString num_spid_sgbd MEMBER num_spid_sgbd)
    Q_PROPERTY(QString flg_status_proc MEMBER flg_status_proc)
    Q_PROPERTY(TListaFilhos* ListaAgendamentoNCM READ ListaAgendamentoNCM)

  public:
    Q_INVOKABLE explicit TAgendamento(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TAgendamento() override;

    // --- Columns (cod_usuario and cnpj_licenca are properties of the base) ---
    QString cod_fcontribuinte;
    qint64 idn_processamento = 0;
    TDateTime dta_agendamento;
    QString flg_tipo_agendamento;
    QString flg_tipo_processamento;
    TDate dta_per_ini_param;
    TDate dta_per_fin_param;
    QString par_abrangencia;
    TDateTime dta_ini_proc;
    TDateTime dta_fin_proc;
    QString num_spid_sgbd;
    QString flg_status_proc;

    // The NCM rows of an inventory load (created with the object, written after its row).
    TListaFilhos* ListaAgendamentoNCM() const { return FListaAgendamentoNCM; }

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fagendamento"); }
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // The NCM rows, after the schedule row.
    void ProcessarFilhos() override;
    // The base's checks, then (a schedule from a window without a tenant takes the logged
    // one): a closed start period and an identical schedule still waiting are refused with
    // EVorstalDBInformation.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    // False for the empty date; otherwise whether the period guard lets the taxpayer's books
    // (all establishments, either book) be changed at that date.
    bool ValidaPeriodoCarga(const QDate& Data);
    // True when no row with the same taxpayer, period, scope and status exists.
    bool ValidaAgendamento();
    QString SQLValidaAgendamento() const;
    // The taxpayer's schedules (cod_fcontribuinte), newest first, with readable descriptions;
    // the users are those of the tenant CnpjLicenca.
    QString SQLLerAgendamento(const QString& CnpjLicenca) const;

    // The phases of a schedule, in order.
    static QString SQLListaFaseProcessamento(const QString& CodContribuinte,
                                             qint64 IdProcessamento);
    // Cancels a schedule still waiting or running ("00", "01" -> "03", stamping dta_fin_proc),
    // in a transaction of its own. True when the row changed; false when it had already
    // finished. A failure is rolled back and raised.
    static bool SQLCancelaAgendamento(const QString& CodContribuinte, qint64 IdProcessamento,
                                      TConexaoServidor* ConexaoServidor);
    // The caption of a listing column (any other keeps its name in upper case).
    static QString DescricaoCampo(const QString& NomeCampo);

  private:
    TListaFilhos* FListaAgendamentoNCM = nullptr;
};
