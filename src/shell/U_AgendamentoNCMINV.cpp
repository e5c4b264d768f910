/*
 * Ties NCM rows to their schedule, checks them before a save and builds the queries that read them
 * back. The key comes from the parent: it is copied at construction and again whenever
 * AcertarChaveObjetoFilho runs.
 */
#include "U_AgendamentoNCMINV.h"

#include "U_Agendamento.h"
#include "U_ConexaoServidor.h"
#include "U_VorstalException.h"

TAgendamentoNCMINV::TAgendamentoNCMINV(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                       QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    AcertarChaveObjetoFilho(ObjetoPai);
}

TAgendamentoNCMINV::~TAgendamentoNCMINV() = default;

// A null parent, or one that is not a TAgendamento, makes the cast yield null, and the key fields
// then keep what they held.
void TAgendamentoNCMINV::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    if (const auto* agendamento = qobject_cast<const TAgendamento*>(ObjetoPai)) {
        cod_fcontribuinte = agendamento->cod_fcontribuinte;
        idn_processamento = agendamento->idn_processamento;
    }
}

void TAgendamentoNCMINV::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    // Trimmed first, so a code made of blanks alone is refused too.
    if (cod_fncm_parcial.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O NCM é de preenchimento Obrigatório!"));
}

// Leaving the column out of the insert lets the database fill it in; writing the 0 would store it
// as the number. A row that already has a number keeps the column.
void TAgendamentoNCMINV::ManipularDadoAntesOperacao(TRecAtributo& RecAtt) {
    if (RecAtt.NomeCampo == QLatin1String("NUM_FNCM_PARCIAL") && RecAtt.Tipoperacao == toInclusao &&
        RecAtt.ValorAtual.toLongLong() == 0)
        RecAtt.DesconsiderarCampo = true;
}

QString TAgendamentoNCMINV::SQLListarFilhos() {
    QString contribuinte = cod_fcontribuinte;
    qint64 numero = idn_processamento;
    // Reads the key from the parent at the time of the call, so a number the schedule received
    // after this row was built is used. The row's own copy serves when there is no such parent.
    if (const auto* agendamento = qobject_cast<const TAgendamento*>(FObjetoNegocioPai)) {
        contribuinte = agendamento->cod_fcontribuinte;
        numero = agendamento->idn_processamento;
    }
    return QStringLiteral(
               "select a.* from tab_fagendamento_ncm_inv a  where  a.cod_fcontribuinte "
               "   = ") +
           TConexaoServidor::Texto(contribuinte) +
           QStringLiteral("   and  a.idn_processamento = ") +
           TConexaoServidor::Texto(QString::number(numero));
}

QString TAgendamentoNCMINV::SQLListaAgendamentoNCMINV(const QString& CodContribuinte,
                                                      qint64 IdProcessamento) {
    return QStringLiteral("select * from tab_fagendamento_ncm_inv where cod_fcontribuinte = ") +
           TConexaoServidor::Texto(CodContribuinte) + QStringLiteral(" and  idn_processamento = ") +
           QString::number(IdProcessamento) + QStringLiteral("  order by num_fncm_parcial");
}
