#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "U_ClasseNegocio.h"

class TConexaoServidor;
class TField;

// ECF units whose daily summaries in a period lack the reduction counter.
struct TPDVSemContador {
    bool Existe = false;
    // The ECF numbers in order, joined by ", ".
    QString ListaPDV;
};

// A request for an EFD file (tab_agendamento_sped). The window inserts it in "0"; the EFD
// queue of the job runner works it to "2" (the zip archive stored in the row) or ends it in
// "3" (failed or cancelled). A row is named by its identity, listed as the text
// CHV_AGENDAMENTO. Cancel, download and download stamp reach only the rows the list shows to
// the object's tenant, taxpayer and user (user 1 sees every user's rows).
class TAgendamentoSped : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_festabelecimento_filtro MEMBER cod_festabelecimento_filtro)
    Q_PROPERTY(QString cod_fcontabilista MEMBER cod_fcontabilista)
    Q_PROPERTY(QString flg_tipo_arq_sped MEMBER flg_tipo_arq_sped)
    Q_PROPERTY(QString num_versao_arq_sped MEMBER num_versao_arq_sped)
    Q_PROPERTY(QString num_recibo_retificacao MEMBER num_recibo_retificacao)
    Q_PROPERTY(QString flg_tipo_situacao MEMBER flg_tipo_situacao)
    Q_PROPERTY(QDateTime dta_agendamento MEMBER dta_agendamento)
    Q_PROPERTY(QDateTime dta_hora_agendamento MEMBER dta_hora_agendamento)
    Q_PROPERTY(QDateTime dta_inicio_escrita MEMBER dta_inicio_escrita)
    Q_PROPERTY(QDateTime dta_final_escrita MEMBER dta_final_escrita)
    Q_PROPERTY(QString flg_status_processamento MEMBER flg_status_processamento)
    Q_PROPERTY(QString des_status_processamento MEMBER des_status_processamento)
    Q_PROPERTY(QString flg_tipo_escrituracao MEMBER flg_tipo_escrituracao)
    Q_PROPERTY(QString des_arquivo MEMBER des_arquivo)
    Q_PROPERTY(QString perfil_contribuinte MEMBER perfil_contribuinte)
    Q_PROPERTY(QDateTime dta_inventario MEMBER dta_inventario)
    Q_PROPERTY(QString flg_motivo_inventario MEMBER flg_motivo_inventario)
    Q_PROPERTY(QDateTime dta_inventario2 MEMBER dta_inventario2)
    Q_PROPERTY(QString flg_motivo_inventario2 MEMBER flg_motivo_inventario2)

  public:
    Q_INVOKABLE explicit TAgendamentoSped(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_agendamento_sped"); }
    // The base check, then on insert and update the required columns in their order; each
    // missing one raises EVorstalAlert before any statement.
    void EfetuarPreValidacao() override;
    void FormatarCampoDataSet(TField* Campo) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The rows of the last 360 days (server date) of the tenant and taxpayer, of the user
    // unless he is 1, of the filtered establishment unless the filter is empty or "0".
    QString SQLListaCadastro() override;

    // The archive of the row `ChvAgendamento` within the list's scope.
    QString SQLDownloadSped(const QString& ChvAgendamento) const;
    // The stored archive of a row in "2" within the list's scope; nothing when the row is out
    // of reach, not finished, or finished without archive.
    std::optional<QByteArray> LerArquivoSped(const QString& ChvAgendamento);
    // Stamps the download time of a row within the list's scope, in a transaction of its own;
    // a failure is rolled back and logged, never raised.
    void SQLDtaHoraDownload(const QString& ChvAgendamento);
    // Cancels a waiting or running row within the list's scope through
    // pkg_sped_icms.atualizarstatusprocessamento and commits, the row locked from the reading of
    // its status to the commit. A finished row keeps its file. Answers whether the row was
    // cancelled (false: it had ended, TextoCancelamentoTardio); a row out of reach raises
    // EVorstalAlert.
    bool CancelarAgendamento(const QString& ChvAgendamento);
    // What the window tells when a cancel comes after the request ended.
    static QString TextoCancelamentoTardio() {
        return QStringLiteral(
            "O agendamento não foi cancelado: o processamento já havia terminado, e o que ele "
            "gravou foi mantido.");
    }

    // ECF units of the taxpayer (and establishment unless blank) with daily summaries in the
    // period whose reduction counter is null or 0. A failed query raises EVorstalError.
    static TPDVSemContador PDVSemContadorDeReducao(const QString& Contribuinte,
                                                   const QString& Estabelecimento,
                                                   const QDate& DataInicial, const QDate& DataFinal,
                                                   TConexaoServidor* ConexaoServidor);

    // The EFD Contribuições layout versions, oldest first: COD_FVERSAO, NUM_VERSAO, DES_LAYOUT,
    // DTA_INI.
    static QString SQLVersoesContribuicoes();
    // The EFD ICMS/IPI layout versions in force over the whole month from Inicio to Fim, oldest
    // first: COD_FVERSAO, NUM_VERSAO, DES_LAYOUT, DTA_INI, DTA_FIM.
    QString SQLVersoesFiscal(const QDate& Inicio, const QDate& Fim) const;
    // Fills the accounts of the taxpayer's items in the period (pkg_sped_icms); a failure is
    // logged and never raised, and leaves no open transaction of its own behind.
    void IntegrarContasContabeis(const QDate& Inicio, const QDate& Fim);

    // The row key of a list text; raises EVorstalAlert on anything but digits.
    static qint64 ChaveDoTexto(const QString& ChvAgendamento);

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_festabelecimento_filtro;
    QString cod_fcontabilista;
    QString flg_tipo_arq_sped;
    QString num_versao_arq_sped;
    QString num_recibo_retificacao;
    QString flg_tipo_situacao;
    QDateTime dta_agendamento;
    QDateTime dta_hora_agendamento;
    QDateTime dta_inicio_escrita;
    QDateTime dta_final_escrita;
    QString flg_status_processamento;
    QString des_status_processamento;
    QString flg_tipo_escrituracao;
    QString des_arquivo;
    QString perfil_contribuinte;
    QDateTime dta_inventario;
    QString flg_motivo_inventario;
    QDateTime dta_inventario2;
    QString flg_motivo_inventario2;

  private:
    // The condition on alias `Alias` that keeps a row within the list's scope.
    QString CondicaoEscopo(const QString& Alias) const;
};
