/*
 * Holds what the chart-of-accounts writers share: resetting the count, reporting progress and
 * building the account query. A derived Processar calls the one here first, so the line count
 * starts at 0 on each run. Progress goes to strings owned by the caller, through pointers that may
 * be null. Copiar lets one writer delegate its work to another.
 */
#include "U_ExpContaContabil.h"

#include <QCoreApplication>

#include "U_ConexaoServidor.h"

TExpContaContabil::TExpContaContabil(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

void TExpContaContabil::Processar() {
    NumLinhasProcessadas = 0;
}

void TExpContaContabil::AtualizarPontoProcessamento(const QString& PontoProc) {
    if (PontoProcessamento != nullptr)
        *PontoProcessamento = PontoProc;
    // Pending events are handled so that a window can show the new text during a long run; without
    // an application object this step is skipped.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

void TExpContaContabil::AtualizarPercentualProcessamento(int PercentualProc) {
    if (PercProcessamento != nullptr)
        *PercProcessamento = QString::number(PercentualProc);
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

// The progress pointers are copied, not the strings, so both writers report to the same place. The
// line count is left out and has to be read back after the run.
void TExpContaContabil::Copiar(TExpContaContabil& Outro) const {
    Outro.Arquivo = Arquivo;
    Outro.PontoProcessamento = PontoProcessamento;
    Outro.PercProcessamento = PercProcessamento;
    Outro.CodEstabelecimento = CodEstabelecimento;
    Outro.Exercicio = Exercicio;
    Outro.Separadores = Separadores;
}

QString TExpContaContabil::SQLContaContabil(const QString& Estabelecimento, qint64 Exercicio) {
    // The final "order by 3" means the third selected column, the masked account number, so a
    // column inserted before it would change the sort. The left join keeps accounts whose year has
    // no description row.
    return QStringLiteral(
               "select c.cod_fcontribuinte, "
               "       ec.des_exercicio_contabil, "
               "       FNC_SQL_CONTA_FORMATADA(c.des_num_conta_contabil, "
               "c.cod_exercicio_contabil , c.cod_fcontribuinte) as des_num_conta_contabil, "
               "       FNC_SQL_CONTA_FORMATADA(c.des_num_conta_contabil_rel, "
               "c.cod_exercicio_contabil, c.cod_fcontribuinte) as des_num_conta_contabil_rel, "
               "       c.des_num_reduzido, "
               "       c.cod_exercicio_contabil, "
               "       c.des_conta_contabil, "
               "       c.cod_conta_contabil_pai, "
               "       c.cod_conta_ref, "
               "       c.cod_conta_contabil, "
               "       c.cod_grau, "
               "       c.cod_fsistema "
               "from tab_conta_contabil c "
               "  inner join tab_festabelecimento e "
               "  on (c.cod_fcontribuinte = e.cod_fcontribuinte) "
               "  left join tab_exercicio_contabil ec "
               "  on (c.COD_FCONTRIBUINTE = ec.COD_FCONTRIBUINTE) and "
               "     (c.COD_EXERCICIO_CONTABIL = ec.COD_EXERCICIO_CONTABIL) "
               "where (e.cod_festabelecimento = ") +
           TConexaoServidor::Texto(Estabelecimento) +
           QStringLiteral(") and       (c.cod_exercicio_contabil = ") + QString::number(Exercicio) +
           QStringLiteral(") order by ec.des_exercicio_contabil, 3 ");
}
