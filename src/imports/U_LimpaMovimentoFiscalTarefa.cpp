#include "U_LimpaMovimentoFiscalTarefa.h"

#include "U_Abrangencia.h"
#include "U_ControleEscrita.h"
#include "U_LimpaMovimentoFiscal.h"
#include "U_VorstalException.h"

namespace {

// The first month of the range the guard keeps closed for the taxpayer (null when none).
QDate MesFechado(TConexaoServidor* conexao, const TAgendamentoEmExecucao& a) {
    auto guarda = TClasseNegocio::Novo<TControleEscrita>(conexao);
    guarda->Setcnpj_licenca(a.CnpjLicenca);
    for (QDate d = a.DataInicial; d <= a.DataFinal; d = QDate(d.year(), d.month(), 1).addMonths(1))
        if (!guarda->PermiteEdicaoPeriodo(a.CodContribuinte, QString(), d, tefIndiferente))
            return d;
    return QDate();
}

}  // namespace

void TTarefaLimpezaMovimento::Executar(TContextoAgendamento& Contexto) {
    const TAgendamentoEmExecucao& a = Contexto.Agendamento();
    const TAbrangencia abrangencia = TAbrangencia::Ler(a.Abrangencia, TAbrangencia::TipoLimpeza());
    if (!a.DataInicial.isValid() || !a.DataFinal.isValid() || a.DataInicial > a.DataFinal)
        throw EVorstalError(QStringLiteral("O período da limpeza é inválido."));
    const QDate fechado = MesFechado(Contexto.Conexao(), a);
    if (fechado.isValid())
        throw EVorstalDBInformation(
            QStringLiteral("O período %1 se encontra FECHADO para o contribuinte. "
                           "Nenhum movimento foi excluído.")
                .arg(fechado.toString(QStringLiteral("MM/yyyy"))));

    TFiltroLimpezaMovimento filtro;
    filtro.CodContribuinte = a.CodContribuinte;
    filtro.CodEstabelecimento = abrangencia.CodEstabelecimento;
    filtro.CodSistema = abrangencia.CodSistema;
    filtro.DataInicial = a.DataInicial;
    filtro.DataFinal = a.DataFinal;
    filtro.NumECF = abrangencia.NumECF;
    filtro.ExcluirAlterados = abrangencia.ExcluirAlterados;

    TLimpaMovimentoFiscal limpeza(Contexto.Conexao());
    qint64 total = 0;
    for (const TEtapaLimpeza& etapa : limpeza.Etapas(abrangencia.Processo, filtro)) {
        Contexto.IniciarFase(etapa.Descricao + QStringLiteral(" (") + etapa.Tabela +
                             QLatin1Char(')'));
        qint64 excluidos = 0;
        for (const QString& sql : etapa.Instrucoes)
            excluidos += Contexto.ExecutarSQL(sql);
        Contexto.EncerrarFase(excluidos, excluidos);
        total += excluidos;
    }
    Contexto.DefinirMensagemFinal(
        QStringLiteral("Limpeza finalizada com sucesso: %1 registro(s) excluído(s).").arg(total));
}
