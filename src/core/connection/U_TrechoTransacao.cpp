/*
 * Keeps a group of writes whole by opening a transaction, or a savepoint when one is already open,
 * and remembering which in propria_. Confirmar or Desfazer closes it once; the destructor undoes
 * whatever was left open.
 */
#include "U_TrechoTransacao.h"

#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"

TTrechoTransacao::TTrechoTransacao(TConexaoServidor& Conexao, const QString& Nome)
    : conexao_(Conexao), nome_(Nome) {
    propria_ = !conexao_.InTransaction();
    if (propria_)
        conexao_.StartTransaction();
    else
        conexao_.ExecutarSQL(QStringLiteral("SAVEPOINT ") + nome_);
    aberto_ = true;
}

TTrechoTransacao::~TTrechoTransacao() {
    if (!aberto_)
        return;
    try {
        Desfazer();
    } catch (const std::exception& e) {
        try {
            conexao_.GravarLog(
                tlErro,
                QStringLiteral("[TTrechoTransacao] Falha ao desfazer: ") + MensagemExcecao(e),
                true);
        } catch (...) {
        }
    } catch (...) {
    }
}

void TTrechoTransacao::Confirmar() {
    if (!aberto_)
        return;
    aberto_ = false;
    if (propria_)
        conexao_.CommitTransaction();
    else
        conexao_.ExecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + nome_);
}

void TTrechoTransacao::Desfazer() {
    if (!aberto_)
        return;
    // Lowered before the statements run, so a failed undo is not tried again by the destructor.
    aberto_ = false;
    if (propria_) {
        conexao_.RollBackTransaction();
        return;
    }
    // A caller's transaction lost with its session has nothing left to go back to.
    if (!conexao_.Conectado() || !conexao_.InTransaction())
        return;
    conexao_.ExecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + nome_);
    // Going back to a savepoint leaves it in place, so it still has to be released.
    conexao_.ExecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + nome_);
}
