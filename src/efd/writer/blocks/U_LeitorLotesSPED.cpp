#include "U_LeitorLotesSPED.h"

#include <atomic>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ErroServidor.h"

namespace {

// Cursors of readers open at the same time (a parent's and a child's) need names of their own.
std::atomic<int> gCursores{0};

}  // namespace

TLeitorLotesSPED::TLeitorLotesSPED(TConexaoServidor* Conexao, const QString& Sql, int TamanhoLote)
    : FConexao(Conexao),
      FCursor(QStringLiteral("efd_lote_%1").arg(++gCursores)),
      FTamanhoLote(TamanhoLote > 0 ? TamanhoLote : 1000) {
    // The driver path reads the rows at once.
    if (dynamic_cast<TConexaoServidorDBO*>(FConexao) == nullptr) {
        FSql = Sql;
        return;
    }
    // A cursor is planned for its first rows unless told otherwise; the whole result is read.
    // The session that holds the cursor is noted in the same round trip.
    FSessao = FConexao
                  ->LerBytes(QStringLiteral("select pg_backend_pid()::text from "
                                            "set_config('cursor_tuple_fraction', '1', false)"))
                  .value_or(QByteArray());
    FConexao->LerBytes(QStringLiteral("declare ") + FCursor +
                       QStringLiteral(" no scroll cursor with hold for ") + Sql);
    FAberto = true;
}

TLeitorLotesSPED::~TLeitorLotesSPED() {
    try {
        Fechar();
    } catch (...) {
        // A lost session took the cursor with it.
    }
}

bool TLeitorLotesSPED::Proximo(TClientDataSet& Dados) {
    if (FFim) {
        Dados.Close();
        return false;
    }
    if (!FAberto) {
        FFim = true;
        FConexao->AbrirSQL(FSql, Dados);
        return !Dados.IsEmpty();
    }
    try {
        FConexao->AbrirSQL(QStringLiteral("fetch forward %1 from ").arg(FTamanhoLote) + FCursor,
                           Dados);
    } catch (const std::exception& e) {
        // The connection ran the fetch again on a new session, where the cursor never was.
        if (TConexaoServidor::ConexaoPerdida(e) || !SessaoSubstituida())
            throw;
        FAberto = false;
        FFim = true;
        TErroServidor erro;
        erro.Mensagem = MensagemSessaoPerdida();
        erro.Detalhe = MensagemExcecao(e);
        erro.ConexaoPerdida = true;
        throw EErroServidorBD(erro);
    }
    if (Dados.IsEmpty()) {
        FFim = true;
        Fechar();
        return false;
    }
    if (Dados.RecordCount() < FTamanhoLote) {
        // The last batch: the cursor goes now, the rows stay for the caller.
        FFim = true;
        Fechar();
    }
    return true;
}

void TLeitorLotesSPED::Fechar() {
    if (!FAberto)
        return;
    FAberto = false;
    try {
        FConexao->LerBytes(QStringLiteral("close ") + FCursor);
    } catch (const std::exception& e) {
        // A cursor gone with its session needs no closing.
        if (TConexaoServidor::ConexaoPerdida(e) || !SessaoSubstituida())
            throw;
    }
}

bool TLeitorLotesSPED::SessaoSubstituida() {
    try {
        return FConexao->LerBytes(QStringLiteral("select pg_backend_pid()::text"))
                   .value_or(QByteArray()) != FSessao;
    } catch (...) {
        // The caller raises what the cursor's statement met.
        return false;
    }
}
