/*
 * Takes and releases a PostgreSQL advisory lock so that two sessions do not compute the same month
 * at once. Both the constructor and Travar build the key text with Chaves and pass it to Tentar,
 * which asks the server without waiting and throws if the lock is refused. Only a lock taken for
 * the session is undone by the destructor; one taken in a transaction is left to the server to
 * release when that transaction ends.
 */
#include "U_TravaApuracao.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace {

// The first key of the months' advisory locks of each kind of computation.
int Classe(TTravaApuracao::TApuracao Apuracao) {
    // The two numbers must stay different, and the same in every running program: they keep the
    // kinds apart and let sessions meet on the same lock.
    return Apuracao == TTravaApuracao::taPisCofins ? 7320 : 7321;
}

QString Nome(TTravaApuracao::TApuracao Apuracao) {
    return Apuracao == TTravaApuracao::taPisCofins ? QStringLiteral("PIS/COFINS")
                                                   : QStringLiteral("ICMS/IPI");
}

}  // namespace

// The connection is kept by reference and used again on destruction, so it must outlive this
// object. The keys are stored as well, so the unlock names exactly the lock that was taken.
TTravaApuracao::TTravaApuracao(TConexaoServidor& Conexao, TApuracao Apuracao,
                               const QString& Contribuinte, const QString& Estabelecimento,
                               const QDate& Inicio)
    : conexao_(Conexao), chaves_(Chaves(Apuracao, Contribuinte, Estabelecimento, Inicio)) {
    if (Conexao.InTransaction()) {
        Tentar(Conexao, QStringLiteral("pg_try_advisory_xact_lock"), Apuracao, chaves_, Inicio);
        return;
    }
    Tentar(Conexao, QStringLiteral("pg_try_advisory_lock"), Apuracao, chaves_, Inicio);
    // Reached only when Tentar did not throw, so the flag marks a lock really held.
    daSessao_ = true;
}

TTravaApuracao::~TTravaApuracao() {
    if (!daSessao_)
        return;
    // An exception leaving a destructor would end the program, so a failed unlock is only logged,
    // and a failure of the logging itself is swallowed below.
    try {
        // A session that is gone took its lock with it.
        if (conexao_.Conectado()) {
            TClientDataSet ds;
            conexao_.AbrirSQL(QStringLiteral("select case when pg_advisory_unlock(") + chaves_ +
                                  QStringLiteral(") then 1 else 0 end as liberado"),
                              ds);
        }
    } catch (const std::exception& e) {
        try {
            conexao_.GravarLog(tlErro,
                               QStringLiteral("[TTravaApuracao] O período não foi liberado: ") +
                                   MensagemExcecao(e),
                               true);
        } catch (...) {
        }
    }
}

void TTravaApuracao::Travar(TConexaoServidor& Conexao, TApuracao Apuracao,
                            const QString& Contribuinte, const QString& Estabelecimento,
                            const QDate& Inicio) {
    Tentar(Conexao, QStringLiteral("pg_try_advisory_xact_lock"), Apuracao,
           Chaves(Apuracao, Contribuinte, Estabelecimento, Inicio), Inicio);
}

QString TTravaApuracao::MensagemEmAndamento(TApuracao Apuracao, const QDate& Inicio) {
    return QStringLiteral(
               "A apuração de %1 de %2 deste %3 já está em andamento em outra sessão. "
               "Aguarde o término e tente novamente.")
        .arg(Nome(Apuracao), Inicio.toString(QStringLiteral("MM/yyyy")),
             Apuracao == taIcmsIpi ? QStringLiteral("estabelecimento")
                                   : QStringLiteral("contribuinte"));
}

QString TTravaApuracao::Chaves(TApuracao Apuracao, const QString& Contribuinte,
                               const QString& Estabelecimento, const QDate& Inicio) {
    QString sujeito = Contribuinte;
    if (Apuracao == taIcmsIpi)
        sujeito += QLatin1Char('|') + Estabelecimento;
    // Only year and month enter the text, so any day of a month gives the same lock. Taxpayer 12,
    // establishment 3, in February 2024 gives 7321, hashtext('12|3|202402') for ICMS/IPI and 7320,
    // hashtext('12|202402') for PIS/COFINS.
    return QString::number(Classe(Apuracao)) + QStringLiteral(", hashtext(") +
           TConexaoServidor::Texto(sujeito + QLatin1Char('|') +
                                   Inicio.toString(QStringLiteral("yyyyMM"))) +
           QLatin1Char(')');
}

void TTravaApuracao::Tentar(TConexaoServidor& Conexao, const QString& Funcao, TApuracao Apuracao,
                            const QString& Chaves, const QDate& Inicio) {
    TClientDataSet ds;
    Conexao.AbrirSQL(QStringLiteral("select case when ") + Funcao + QLatin1Char('(') + Chaves +
                         QStringLiteral(") then 1 else 0 end as travado"),
                     ds);
    ds.First();
    // An empty answer counts as refused. The server grants a lock again to the session that
    // already holds it, so this stops other sessions, not a second attempt on the same connection.
    if (!ds.IsEmpty() && ds.Fields(0)->AsInteger() == 1)
        return;
    throw EVorstalError(MensagemEmAndamento(Apuracao, Inicio));
}
