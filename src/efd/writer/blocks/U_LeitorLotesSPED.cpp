#include "U_LeitorLotesSPED.h"

#include <atomic>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"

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
    FConexao->LerBytes(QStringLiteral("set cursor_tuple_fraction = 1"));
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
    FConexao->AbrirSQL(QStringLiteral("fetch forward %1 from ").arg(FTamanhoLote) + FCursor, Dados);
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
    FConexao->LerBytes(QStringLiteral("close ") + FCursor);
}
